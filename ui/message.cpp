#include "message.h"

#include <QMessageBox>
#include <QPushButton>

namespace zorna::ui {

namespace {
Message_Answerer& Answerer() {
    static Message_Answerer answerer;
    return answerer;
}
} // namespace

void Set_Message_Answerer(Message_Answerer answerer) {
    Answerer() = std::move(answerer);
}

Message_Answer Show_Message(const Message_Box& box) {
    if (Answerer())
        return Answerer()(box);

    QMessageBox dialog;
    dialog.setWindowTitle(box.Title);
    QString text = box.Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    dialog.setText(text);
    dialog.setTextFormat(Qt::PlainText);
    dialog.setIcon(box.Symbol == Message_Box::Icon::Stop ? QMessageBox::Critical
                                                         : QMessageBox::NoIcon);
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* ok = nullptr;
    if (box.Choice == Message_Box::Buttons::Yes_No) {
        yes = dialog.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        no = dialog.addButton(QStringLiteral("Не"), QMessageBox::NoRole);
        dialog.setDefaultButton(box.Default_Button == 1 ? no : yes);
        dialog.setEscapeButton(no);
    } else {
        ok = dialog.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        dialog.setDefaultButton(ok);
        dialog.setEscapeButton(ok);
    }
    dialog.exec();
    const auto* clicked = dialog.clickedButton();
    if (clicked && clicked == yes)
        return Message_Answer::Yes;
    if (clicked && clicked == no)
        return Message_Answer::No;
    if (clicked && clicked == ok)
        return Message_Answer::Ok;
    return Message_Answer::Closed;
}

} // namespace zorna::ui
