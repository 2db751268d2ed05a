// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_answers.h"

#include <optional>

namespace zorna::setup {

// Marking. A choice task is one whose author's working names an option by
// its number ("Отговор: 2. BB8"); an answer to it is right when the first
// number in it is that option. Every other task is open, and the teacher
// marks it; those marks live in a text file in the class's folder.

// "2. BB8" gives 2; a right answer that names no option gives nothing.
std::optional<int> Option_Number(const QString& right_option);

// The text that is marked: the student's answer from the task file, or the
// report's text when the file holds none (no file, an empty one, the
// author's solution, one that cannot be used).
QString Counted_Answer(const Task_Answer& answer);
bool Is_Answered(const Task_Answer& answer);
// Whether the file and the report both hold an answer, and they differ.
bool File_Differs_From_Report(const Task_Answer& answer);

// Task t of a student, counted from 1.
Mark Answer_Mark(const Class_Answers& answers, const Student_Answers& student, int task);
// Whether the teacher may mark the cell: an open task the student answered.
bool Teacher_May_Mark(const Class_Answers& answers, const Student_Answers& student, int task);

// Of the first `tasks` tasks: how many a student got right, and for each
// task the share of the students with a mark there that got it right, as a
// whole percentage (nothing where no student has a mark).
int Right_Count(const Class_Answers& answers, const Student_Answers& student, qsizetype tasks);
QList<std::optional<int>> Right_Shares(const Class_Answers& answers, qsizetype tasks);

// ------------------------------------------------------------ the marks file
// UTF-8 text, a line a mark: "+" (right) or "-" (wrong), a tab, the task's
// number, a tab, the folder's name as the table names it, with "\\", "\n"
// and "\r" in a name written as "\\\\", "\\n" and "\\r". Lines starting with
// "#" are comments. Written through the safe writer at every mark, so that
// a crash or a reload loses none.

inline constexpr qint64 Max_Marks_File_Size = 4 * 1024 * 1024;

QString Marks_File_Name(const QString& lesson_code); // "TEMA7-оценки.txt"
QByteArray Marks_File_Bytes(const Teacher_Marks& marks, const QString& lesson_code);
// Lines that are not marks are kept in `Other_Lines` and named in `notes`.
Teacher_Marks Parse_Marks_File(QByteArrayView bytes, QStringList& notes);

// Reads the class's marks file into `answers` (Marks_Path, Marks_File,
// Marks), noting in `answers.Notes` what could not be used.
void Read_Teacher_Marks(Class_Answers& answers, const QString& lesson_code);
// False, with a Bulgarian `reason`, when the file was not written; a file
// that was there but could not be read is never replaced.
bool Write_Teacher_Marks(const Class_Answers& answers, const QString& lesson_code, QString* reason);

} // namespace zorna::setup
