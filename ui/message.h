// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "message_box.h"

#include <functional>

namespace zorna::ui {

// Every message box of the program passes here: a modal box with Bulgarian
// buttons, or, while a test has installed one, its scripted answerer.
Message_Answer Show_Message(const Message_Box& box);

// True while a box waits for its answer. The lesson's world has one thread:
// while a question is open nothing else happens, so the lesson's timers let
// their ticks pass (Qt's modal boxes would otherwise run them in a nested loop).
bool Message_Open();

using Message_Answerer = std::function<Message_Answer(const Message_Box&)>;
void Set_Message_Answerer(Message_Answerer answerer); // empty: real boxes

} // namespace zorna::ui
