// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "setup_values.h"

#include <QStringList>
#include <QTextStream>

namespace zorna::setup {

// Exit codes of the command line.
inline constexpr int Exit_Done = 0;
inline constexpr int Exit_Bad_File = 1;  // a file that cannot be read, used or written
inline constexpr int Exit_Bad_Usage = 2; // an unknown command or a wrong option

// True when the arguments (without the program's name) ask for the command
// line rather than the window.
bool Is_Command(const QStringList& arguments);

// Runs `write`, `show`, `answers` or `--help`. Everything goes to `out`, every error to
// `err`; nothing here shows a window.
int Run_Command(const QStringList& arguments, const Content_Store& lesson, QChar decimal_separator,
                QTextStream& out, QTextStream& err);

QString Help_Text(const Content_Store& lesson);

// Everything a setup file holds that the lesson reads, in the teacher's words.
QString Describe_Setup_File(const Setup_Records& records, const Content_Store& lesson,
                            QChar decimal_separator);

} // namespace zorna::setup
