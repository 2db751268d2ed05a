// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "setup_values.h"

#include <QStringList>

namespace zorna::setup {

// What a class gets from these values, in the words a teacher reads: the
// plan, the tasks and their times, solutions, guidance, the glossary, the
// report. One line a topic. The window shows these lines beside "Запиши",
// and `zorna-setup show` prints the same lines for a file.
QStringList Class_Summary(const Content_Store& lesson, const Setup_Values& values,
                          QChar decimal_separator);

// "5 мин", "1 мин 30 с", "45 с", "2 ч 17 мин".
QString Duration_Text(qint64 seconds);

} // namespace zorna::setup
