// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QSize>
#include <functional>
#include <optional>

namespace zorna::setup {

// What the lesson leaves in a student's folder, read back for the teacher.
// Every file is outside input: copied from a classroom computer, in
// Windows-1251, of any size and content, or not a file at all. What cannot
// be read is marked, never fatal, and nothing is read past a bound. Of what
// is read, only what the table and its detail box show is kept, within a
// budget for the whole class, so that 500 folders at every file's bound
// take no more memory than a few.

// The report's two names, as the lesson window writes them (switch 31 picks).
inline const QString Report_Name_Plain = QStringLiteral("otgovori@zorna.urok");
inline const QString Report_Name_Scrambled = QStringLiteral("shifar@zorna.urok");

inline constexpr qint64 Max_Report_Size = 4 * 1024 * 1024;
inline constexpr qint64 Max_Task_File_Size = 1024 * 1024;
inline constexpr int Max_Student_Folders = 500;
inline constexpr int Max_Folder_Entries = 5000; // names looked at in one folder
// An answer, or a report's text for a task, is kept up to about a page; the
// whole class keeps at most Max_Kept_Total characters of them, and past that
// only as much of each as a cell on the screen shows.
inline constexpr qsizetype Max_Kept_Characters = 4000;
inline constexpr qint64 Max_Kept_Total = 32 * 1024 * 1024;

enum class File_State {
    Missing,
    Read,
    Too_Large,  // above its bound: not read at all
    Unreadable, // not a regular file, no permission, ...
    Damaged,    // read, but not what the lesson writes
};

// What a task file holds, told by its content (the three kinds of "Запис").
enum class Task_File_Kind { Answer, Condition_And_Answer, Author_Solution };

// The beginning of a text read from a student's file, and how long it was.
struct Kept_Text {
    QString Text;
    qint64 Length = 0; // of the whole text, in characters
    bool Is_Cut() const { return Text.size() < Length; }
};

struct Task_Answer {
    bool In_Report = false; // the report lists the task: its text is longer than 5 characters
    Kept_Text Report_Text;  // the text the report holds for it
    File_State File = File_State::Missing;
    Task_File_Kind Kind = Task_File_Kind::Answer;
    QString File_Name; // as found in the folder, e.g. "TEMA7_05.TXT"
    Kept_Text Answer;  // the student's answer from the file (Answer, Condition_And_Answer)
};

struct Student_Answers {
    QString Name; // the folder's name
    File_State Report = File_State::Missing;
    QString Report_Name;
    QList<Task_Answer> Tasks; // task t at t - 1
    QStringList Notes;        // Bulgarian: what could not be read, and why
};

// A cell's mark: a choice task is marked by the option its answer names, an
// open task by the teacher.
enum class Mark { None, Right, Wrong };

// What the teacher marked of the open tasks, by folder name and task. It
// holds marks of folders no longer in view too, so that saving loses none.
struct Teacher_Marks {
    QHash<QString, QHash<int, bool>> By_Folder; // true: right
    QStringList Other_Lines; // lines of the file that are not marks, written back as they were
    Mark Of(const QString& folder, int task) const;
    void Set(const QString& folder, int task, Mark mark);
    bool operator==(const Teacher_Marks&) const = default;
};

struct Class_Answers {
    QString Folder;
    QString Error;             // Bulgarian, when the folder itself cannot be read
    QStringList Right_Options; // task t at t - 1: "2. BB8", or empty where the task names none
    QList<Student_Answers> Students;
    QStringList Notes; // also which folders were left out past Max_Student_Folders
    QString Marks_Path; // the teacher's marks file in the class's folder
    File_State Marks_File = File_State::Missing;
    Teacher_Marks Marks;
};

// The option the last row of a task's solution names ("Отговор: 2. BB8"
// gives "2. BB8"), whether the lesson stores its rows in clear or scrambled.
QString Right_Option(const Content_Store& lesson, int task);

// Reads one student's folder, and a folder holding one folder a student (or
// a computer), in the order a person counts them ("7" before "10"). A class
// folder that holds the lesson's files itself counts as a student's too.
// Past Max_Student_Folders, the folders last in that order are left out,
// whichever order the disk lists them in.
Student_Answers Read_Student_Folder(const QString& path, const QString& name,
                                    const Content_Store& lesson);
Class_Answers Read_Class_Answers(const QString& folder, const Content_Store& lesson);

// What may still be kept of the students' texts in one reading of a class.
class Text_Budget {
public:
    explicit Text_Budget(qint64 characters = Max_Kept_Total) : left_(characters) {}
    // The beginning of a Windows-1251 text: up to Max_Kept_Characters while
    // the budget lasts, then only what a cell on the screen shows.
    Kept_Text Keep(QByteArrayView bytes);
    bool Ran_Out() const { return ran_out_; }

private:
    qint64 left_;
    bool ran_out_ = false;
};

// The report and a task file from their bytes, as the folder reader reads
// them (also for the fuzz target). Parse_Report gives false for bytes that
// are not a report as the lesson writes it, and then marks no task.
bool Parse_Report(QByteArrayView bytes, QList<Task_Answer>& tasks, Text_Budget& budget);
void Parse_Task_File(QByteArrayView bytes, const QString& name, int task,
                     const Content_Store& lesson, Task_Answer& answer, QStringList& notes,
                     Text_Budget& budget);

// --------------------------------------------------------- the one table
// The window, the terminal, the CSV file and the printed page all show this
// table: a row of headings, the right options, one row a student, then the
// share of right answers per task. After the tasks comes the column of right
// answers a student, and last the notes.

struct Answer_Table {
    QStringList Headings;
    QList<QStringList> Rows;
    QList<QList<Mark>> Marks; // as Rows: each cell's mark, None outside the students' answers
    QList<std::optional<int>> Shares; // "Верни, %" of each task shown
};
// `short_cells`: answers cut to a length that fits a column (the screen);
// the CSV file and the page get them whole. `tasks`: the columns of tasks 1
// to `tasks` (the class's count, `Class_Task_Count`); below 0, every task.
Answer_Table Make_Answer_Table(const Class_Answers& answers, bool short_cells, int tasks = -1);
QString Cell_Text(const Task_Answer& answer, bool short_cell);
// A cell as the screen, the terminal and the page show it: "✓ " or "✗ " before it.
QString Marked_Cell(const QString& cell, Mark mark);
QString Report_State_Text(File_State state);
QString Legend_Text();

// UTF-8 with a byte order mark (so that a spreadsheet knows it), CR LF, fields
// parted by `separator` (a comma, or the semicolon a spreadsheet with
// Bulgarian regional settings expects), given to `write` a line at a time;
// stops and gives false when a write fails.
bool Write_Answers_Csv(const Class_Answers& answers,
                       const std::function<bool(QByteArrayView)>& write, int tasks = -1,
                       QChar separator = u',');
QByteArray Answers_Csv(const Class_Answers& answers, int tasks = -1, QChar separator = u',');
// For the terminal: columns aligned, notes and the legend below.
QString Answers_Text(const Class_Answers& answers, int tasks = -1);
// For printing and PDF: a titled table, answers whole and wrapped; below it
// the image at `chart` (a resource of the document), `chart_size` wide and
// high, when one is named.
QString Answers_Html(const Class_Answers& answers, const QString& lesson_title, int tasks = -1,
                     const QString& chart = {}, QSize chart_size = {});

} // namespace zorna::setup
