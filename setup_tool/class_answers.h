// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zorna::setup {

// What the lesson leaves in a student's folder, read back for the teacher.
// Every file is outside input: copied from a classroom computer, in
// Windows-1251, of any size and content, or not a file at all. What cannot
// be read is marked, never fatal, and nothing is read past a bound.

// The report's two names, as the lesson window writes them (switch 31 picks).
inline const QString Report_Name_Plain = QStringLiteral("otgovori@zorna.urok");
inline const QString Report_Name_Scrambled = QStringLiteral("shifar@zorna.urok");

inline constexpr qint64 Max_Report_Size = 4 * 1024 * 1024;
inline constexpr qint64 Max_Task_File_Size = 1024 * 1024;
inline constexpr int Max_Student_Folders = 500;
inline constexpr int Max_Folder_Entries = 5000; // names looked at in one folder

enum class File_State {
    Missing,
    Read,
    Too_Large,  // above its bound: not read at all
    Unreadable, // not a regular file, no permission, ...
    Damaged,    // read, but not what the lesson writes
};

// What a task file holds, told by its content (the three kinds of "Запис").
enum class Task_File_Kind { Answer, Condition_And_Answer, Author_Solution };

struct Task_Answer {
    bool In_Report = false; // the report lists the task: its text is longer than 5 characters
    QString Report_Text;    // the text the report holds for it
    File_State File = File_State::Missing;
    Task_File_Kind Kind = Task_File_Kind::Answer;
    QString File_Name; // as found in the folder, e.g. "TEMA7_05.TXT"
    QString Answer;    // the student's answer from the file (Answer, Condition_And_Answer)
    QString File_Text; // the whole file, for a closer look
};

struct Student_Answers {
    QString Name; // the folder's name
    File_State Report = File_State::Missing;
    QString Report_Name;
    QList<Task_Answer> Tasks; // task t at t - 1
    QStringList Notes;        // Bulgarian: what could not be read, and why
};

struct Class_Answers {
    QString Folder;
    QString Error;             // Bulgarian, when the folder itself cannot be read
    QStringList Right_Options; // task t at t - 1: "2. BB8", or empty where the task names none
    QList<Student_Answers> Students;
    QStringList Notes;
};

// The option the last row of a task's solution names ("Отговор: 2. BB8"
// gives "2. BB8"), whether the lesson stores its rows in clear or scrambled.
QString Right_Option(const Content_Store& lesson, int task);

// Reads one student's folder, and a folder holding one folder a student (or
// a computer), in the order a person counts them ("7" before "10"). A class
// folder that holds the lesson's files itself counts as a student's too.
Student_Answers Read_Student_Folder(const QString& path, const QString& name,
                                    const Content_Store& lesson);
Class_Answers Read_Class_Answers(const QString& folder, const Content_Store& lesson);

// --------------------------------------------------------- the one table
// The window, the terminal, the CSV file and the printed page all show this
// table: a row of headings, the right options, then one row a student.

struct Answer_Table {
    QStringList Headings;
    QList<QStringList> Rows;
};
// `short_cells`: answers cut to a length that fits a column (the screen and
// the page); the CSV file gets them whole.
Answer_Table Make_Answer_Table(const Class_Answers& answers, bool short_cells);
QString Cell_Text(const Task_Answer& answer, bool short_cell);
QString Report_State_Text(File_State state);
QString Legend_Text();

// UTF-8 with a byte order mark (so that a spreadsheet knows it), commas, CR LF.
QByteArray Answers_Csv(const Class_Answers& answers);
// For the terminal: columns aligned, notes and the legend below.
QString Answers_Text(const Class_Answers& answers);
// For printing and PDF: a titled table on landscape pages.
QString Answers_Html(const Class_Answers& answers, const QString& lesson_title);

} // namespace zorna::setup
