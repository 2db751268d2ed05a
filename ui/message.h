#pragma once

#include "message_box.h"

#include <functional>

namespace zorna::ui {

// Every message box of the program passes here: a modal box with Bulgarian
// buttons, or, while a test has installed one, its scripted answerer.
Message_Answer Show_Message(const Message_Box& box);

using Message_Answerer = std::function<Message_Answer(const Message_Box&)>;
void Set_Message_Answerer(Message_Answerer answerer); // empty: real boxes

} // namespace zorna::ui
