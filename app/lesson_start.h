// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"

#include <QString>
#include <QTextStream>
#include <memory>

namespace zorna {

// The lesson a program runs: the one compiled into it when `folder` is empty,
// otherwise the lesson in `folder`, checked exactly as the build checks the
// shipped one. A lesson that breaks a limit is not given: every problem goes
// to `err` and the first of them into a stop box titled `box_title` (none
// without a title, for the command line), and the caller ends with a non-zero
// status before any window has opened.
std::unique_ptr<Content_Store> Open_Chosen_Lesson(const QString& folder, const QString& box_title,
                                                  QTextStream& err);

// Started in a folder that a teacher prepared for another lesson (its setup
// file lies there, this lesson's does not), the lesson would overwrite that
// lesson's report: it says so in a stop box and to `err`, and gives false;
// the caller ends before anything is written.
bool May_Work_In_Current_Folder(const QString& code, QTextStream& err);

// --export-lesson: the built-in lesson as a lesson file at `target`, for an
// author to start from. The exit status; what happened is said to `out` or
// `err`.
int Export_Shipped_Lesson(const QString& target, QTextStream& out, QTextStream& err);

// The user's decimal separator, as the lesson writes fractional numbers into
// its lists; the setup tool shows viewing times with the same one.
QChar System_Decimal_Separator();

} // namespace zorna
