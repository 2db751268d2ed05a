// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "message_box.h"

namespace zorna {

inline const QString Message_Title = QStringLiteral("Електронен урок");

// The lesson window's catalogue: the box for a message code. Code 1 is a
// missing or foreign setup file, 2 the question on leaving, 3 a setup file
// of the wrong size or shape; other codes give an empty box.
Message_Box Lesson_Message(quint8 code);

// "Yes" for the Yes button, "No" for every other way the box was closed.
QString Answer_Text(Message_Answer answer);

} // namespace zorna
