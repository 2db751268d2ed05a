// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "setup_values.h"

#include <QCommandLineOption>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace zorna::setup {

// Exit codes of the command line.
inline constexpr int Exit_Done = 0;
inline constexpr int Exit_Bad_File = 1;  // a file that cannot be read, used or written
inline constexpr int Exit_Bad_Usage = 2; // an unknown command or a wrong option

// Every option the tool's command line knows, the commands' own included.
QList<QCommandLineOption> Setup_Options();

// The command line as QCommandLineParser reads it.
struct Setup_Command_Line {
    QString Error; // one line in Bulgarian, when the line cannot be used
    bool Help = false;
    bool Version = false;
    bool From_Menu = false;
    QString Lesson_Folder; // --lesson: an author's lesson instead of the shipped one
    QString Command;       // write, show or answers; empty for the window
    QStringList Arguments; // the command's own (or the window's folder)
    std::optional<QString> Preset;
    QStringList Switches;
    std::optional<QString> Tasks;
    std::optional<QString> Listed;
    std::optional<QString> Speed;
    std::optional<QString> Csv;
    std::optional<QString> Csv_Separator; // "," or ";"
};

// `arguments` without the program's name.
Setup_Command_Line Read_Command_Line(const QStringList& arguments);

// True when the arguments (without the program's name) ask for the command
// line rather than the window.
bool Is_Command(const QStringList& arguments);

// Runs `write`, `show`, `answers` or `--help`. Everything goes to `out`, every error to
// `err`; nothing here shows a window. `write` makes its folder when it is missing.
int Run_Command(const QStringList& arguments, const Content_Store& lesson, QChar decimal_separator,
                QTextStream& out, QTextStream& err);

QString Help_Text(const Content_Store& lesson);

// Everything a setup file holds that the lesson reads, in the teacher's words.
QString Describe_Setup_File(const Setup_Records& records, const Content_Store& lesson,
                            QChar decimal_separator);

} // namespace zorna::setup
