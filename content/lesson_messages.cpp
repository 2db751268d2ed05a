// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_messages.h"

#include <QStringList>

namespace zorna {

namespace {

// Codes 1 and 3 report a fault of the setup file: the code on the first
// line, then the advice, under a stop sign.
Message_Box Setup_Fault(quint8 code, const QStringList& lines) {
    Message_Box box;
    box.Title = Message_Title;
    box.Text = (QStringList{QString::number(code)} + lines).join(QStringLiteral("\r\n"));
    box.Default_Button = 1;
    box.Symbol = Message_Box::Icon::Stop;
    return box;
}

} // namespace

Message_Box Lesson_Message(quint8 code) {
    switch (code) {
    case 1:
        return Setup_Fault(
            code, {QStringLiteral("Липсва съответстващ конфигурационен файл  "),
                   QStringLiteral("Моля, копирайте изпълнимия и коректния конфигурационен файл"),
                   QStringLiteral("в основната директория на урока ")});
    case 2: {
        Message_Box box;
        box.Title = Message_Title;
        box.Text = QStringLiteral("Желаете ли изход от урока?");
        box.Choice = Message_Box::Buttons::Yes_No;
        box.Default_Button = 1;
        return box;
    }
    case 3:
        return Setup_Fault(code,
                           {QStringLiteral("Използваният конфигурационния файл е некоректен!"),
                            QStringLiteral("Кодът на несъответствие е: "),
                            QStringLiteral("Моля, минете през режим Настройка.")});
    default: {
        Message_Box box;
        box.Title = Message_Title;
        return box;
    }
    }
}

QString Answer_Text(Message_Answer answer) {
    return answer == Message_Answer::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace zorna
