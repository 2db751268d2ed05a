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

// The user's decimal separator, as the lesson writes fractional numbers into
// its lists; the setup tool shows viewing times with the same one.
QChar System_Decimal_Separator();

} // namespace zorna
