// SPDX-License-Identifier: GPL-3.0-or-later
#include "message.h"

#include "timer.h"

#include <QMessageBox>
#include <QPushButton>

namespace zorna::ui {

namespace {
Message_Answerer& Answerer() {
    static Message_Answerer answerer;
    return answerer;
}

int& Open_Boxes() {
    static int open = 0;
    return open;
}

struct Box_Open_Mark {
    Box_Open_Mark() {
        if (Open_Boxes()++ == 0)
            Hold_Lesson_Time();
    }
    ~Box_Open_Mark() {
        if (--Open_Boxes() == 0)
            Release_Lesson_Time();
    }
    Box_Open_Mark(const Box_Open_Mark&) = delete;
    Box_Open_Mark& operator=(const Box_Open_Mark&) = delete;
};

Message_Answer Ask(const Message_Box& box);
} // namespace

bool Message_Open() {
    return Open_Boxes() > 0;
}

void Set_Message_Answerer(Message_Answerer answerer) {
    Answerer() = std::move(answerer);
}

Message_Answer Show_Message(const Message_Box& box) {
    const Box_Open_Mark open;
    if (Answerer())
        return Answerer()(box);
    return Ask(box);
}

namespace {

Message_Answer Ask(const Message_Box& box) {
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

} // namespace

} // namespace zorna::ui
