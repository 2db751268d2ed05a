// Scrambled task rows: the stored form a lesson author ships and the clear
// row the tasks window shows.
#include "code_page.h"
#include "task_text.h"

#include <QTest>

using namespace zorna;

class Task_Text : public QObject {
    Q_OBJECT
private slots:
    void scrambling_then_unscrambling_gives_the_row_back_data() {
        QTest::addColumn<QString>("clear");
        QTest::newRow("empty") << QString();
        QTest::newRow("one character") << QStringLiteral("1");
        QTest::newRow("thirteen characters") << QStringLiteral("1234567890123");
        QTest::newRow("longer than the key cycle, blanks at both ends")
            << QStringLiteral("  В случая неверният отговор е 3. Чрез тях могат да се опишат "
                              "безкрайно много числа с определен набор знаци. ");
        QTest::newRow("Cyrillic only")
            << QStringLiteral("ЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯжзийклмнопрстуфхцч");
        QTest::newRow("every code of the page") << [] {
            QByteArray all;
            for (int code = 1; code < 256; ++code)
                all += static_cast<char>(code);
            return Decode_1251(all);
        }();
    }
    void scrambling_then_unscrambling_gives_the_row_back() {
        QFETCH(QString, clear);
        const QByteArray stored = Scramble_Task_Row(clear, 'Z');
        QCOMPARE(stored.size(), Encode_1251(clear).size() + 1);
        QCOMPARE(stored.front(), 'Z');
        QCOMPARE(Unscramble_Task_Row(Decode_1251(stored)), clear);
    }

    void the_stored_form_follows_the_key_sequence() {
        // "AB": A (0x41) ^ 129 = 0xC0, B (0x42) ^ 130 = 0xC0; stored reversed after the filler.
        QCOMPARE(Scramble_Task_Row(u"AB", '#'), QByteArray("#\xC0\xC0"));
        // Position 13 has the key 128, position 14 starts the cycle again at 129.
        const QByteArray stored = Scramble_Task_Row(QString(14, u'\0'));
        QCOMPARE(static_cast<uchar>(stored[1]), 129u); // the 14th character, stored first
        QCOMPARE(static_cast<uchar>(stored[2]), 128u);
        QCOMPARE(static_cast<uchar>(stored[14]), 129u);
    }

    void the_filler_is_never_part_of_the_row() {
        QByteArray stored = Scramble_Task_Row(u"1. 11011010 ");
        for (char filler : {'\0', '\r', '\xFF', 'x'}) {
            stored[0] = filler;
            QCOMPARE(Unscramble_Task_Row(Decode_1251(stored)), QStringLiteral("1. 11011010 "));
        }
        QCOMPARE(Unscramble_Task_Row(u"x"), QString());
        QCOMPARE(Unscramble_Task_Row(u""), QString());
    }
};

QTEST_GUILESS_MAIN(Task_Text)
#include "tst_task_text.moc"
