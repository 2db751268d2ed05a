// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zorna {

// What a modal message box shows. The windows build these; the ui layer shows
// them (or, in tests, a scripted answerer reads them).
struct Message_Box {
    enum class Buttons { Ok, Yes_No };
    enum class Icon { None, Stop };

    QString Title;
    QString Text;
    Buttons Choice = Buttons::Ok;
    int Default_Button = 0; // 0 the first button, 1 the second
    Icon Symbol = Icon::None;

    bool operator==(const Message_Box&) const = default;
};

enum class Message_Answer { Ok, Yes, No, Closed };

} // namespace zorna
