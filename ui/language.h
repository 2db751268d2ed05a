// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace zorna::ui {

// Qt's own texts (a scroll bar's menu, a spin box's edit menu, the buttons
// and captions of a file dialog) reach the user in Bulgarian, whatever the
// desktop's language. The catalogue travels inside the program.
bool Speak_Bulgarian(QCoreApplication& application);

} // namespace zorna::ui
