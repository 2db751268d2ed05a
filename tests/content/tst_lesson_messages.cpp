// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson window's message catalogue, exactly as the student sees it.
#include "lesson_messages.h"

#include <QTest>

using namespace zorna;

// Each slot builds the box for one message code with Lesson_Message and checks the title, text,
// buttons and icon the student would see.
class Lesson_Messages : public QObject {
    Q_OBJECT
private slots:
    void missing_setup_file() {
        const Message_Box box = Lesson_Message(1);
        QCOMPARE(box.Title, QStringLiteral("Електронен урок"));
        // Splitting on CR LF also checks the separator, because a lone LF would leave one long
        // line. The two blanks ending the second line and the blank ending the fourth belong to
        // the expected text.
        const QStringList lines = box.Text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines, (QStringList{"1", "Липсва съответстващ конфигурационен файл  ",
                                     "Моля, копирайте изпълнимия и коректния конфигурационен файл",
                                     "в основната директория на урока "}));
        // The last line is not followed by a line break.
        QVERIFY(!box.Text.endsWith(u'\n'));
        QCOMPARE(box.Choice, Message_Box::Buttons::Ok);
        QCOMPARE(box.Symbol, Message_Box::Icon::Stop);
    }

    void incorrect_setup_file() {
        const Message_Box box = Lesson_Message(3);
        // The text is compared whole, including the blank left after the colon before the CR LF.
        QCOMPARE(
            box.Text,
            QStringLiteral("3\r\nИзползваният конфигурационния файл е некоректен!\r\n"
                           "Кодът на несъответствие е: \r\nМоля, минете през режим Настройка."));
        QCOMPARE(box.Symbol, Message_Box::Icon::Stop);
        QCOMPARE(box.Choice, Message_Box::Buttons::Ok);
    }

    void leaving_asks_with_no_as_default() {
        const Message_Box box = Lesson_Message(2);
        QCOMPARE(box.Text, QStringLiteral("Желаете ли изход от урока?"));
        QCOMPARE(box.Choice, Message_Box::Buttons::Yes_No);
        // Default_Button is 1 here, which the slot's name reads as No.
        QCOMPARE(box.Default_Button, 1);
        QCOMPARE(box.Symbol, Message_Box::Icon::None);
        QCOMPARE(Answer_Text(Message_Answer::Yes), QStringLiteral("Yes"));
        QCOMPARE(Answer_Text(Message_Answer::No), QStringLiteral("No"));
        // Only Yes maps to "Yes". A closed box or an Ok reads as "No", so only an explicit Yes
        // leaves the lesson.
        QCOMPARE(Answer_Text(Message_Answer::Closed), QStringLiteral("No"));
        QCOMPARE(Answer_Text(Message_Answer::Ok), QStringLiteral("No"));
    }

    void unknown_codes_give_an_empty_box() {
        // Codes 0, 5 and 255, the last being the largest quint8, have no message. They keep the
        // lesson title, Ok and no icon, but give empty text.
        for (quint8 code : {quint8(0), quint8(5), quint8(255)}) {
            const Message_Box box = Lesson_Message(code);
            QCOMPARE(box.Title, QStringLiteral("Електронен урок"));
            QVERIFY(box.Text.isEmpty());
            QCOMPARE(box.Choice, Message_Box::Buttons::Ok);
            QCOMPARE(box.Symbol, Message_Box::Icon::None);
        }
    }
};

QTEST_GUILESS_MAIN(Lesson_Messages)
#include "tst_lesson_messages.moc"
