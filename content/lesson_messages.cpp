#include "lesson_messages.h"

#include <QStringList>

namespace zorna {

Message_Box Lesson_Message(quint8 code) {
    Message_Box box;
    box.Title = Message_Title;
    switch (code) {
    case 1:
        box.Text = QStringList{QString::number(code),
                               QStringLiteral("Липсва съответстващ конфигурационен файл  "),
                               QStringLiteral("Моля, копирайте изпълнимия и коректния конфигурационен файл"),
                               QStringLiteral("в основната директория на урока ")}
                       .join(QStringLiteral("\r\n"));
        box.Default_Button = 1;
        box.Symbol = Message_Box::Icon::Stop;
        break;
    case 2:
        box.Text = QStringLiteral("Желаете ли изход от урока?");
        box.Choice = Message_Box::Buttons::Yes_No;
        box.Default_Button = 1;
        break;
    case 3:
        box.Text = QStringList{QString::number(code),
                               QStringLiteral("Използваният конфигурационния файл е некоректен!"),
                               QStringLiteral("Кодът на несъответствие е: "),
                               QStringLiteral("Моля, минете през режим Настройка.")}
                       .join(QStringLiteral("\r\n"));
        box.Default_Button = 1;
        box.Symbol = Message_Box::Icon::Stop;
        break;
    default:
        break;
    }
    return box;
}

QString Answer_Text(Message_Answer answer) {
    return answer == Message_Answer::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace zorna
