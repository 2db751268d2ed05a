// SPDX-License-Identifier: GPL-3.0-or-later
// Scrambled task rows: the stored form a lesson author ships and the clear
// row the tasks window shows.
#include "code_page.h"
#include "content_store.h"
#include "lesson_copy.h"
#include "lesson_loader.h"
#include "task_text.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace zorna;

namespace {

// The shipped lesson's folder, copied for a test to change.
struct Lesson_Copy : testing::Lesson_Copy {
    // The source folder is fixed when the test is built. Each Lesson_Copy gives a test its own
    // copy to change.
    Lesson_Copy() : testing::Lesson_Copy(QStringLiteral(ZORNA_LESSON_SOURCE_DIR)) {}
};

// Returns the packer's exit code. QProcess::execute gives -2 when the packer cannot start and -1
// when it crashes, so only 0 counts as success.
int Scramble_With_Packer(const QString& clear, const QString& scrambled) {
    return QProcess::execute(QStringLiteral(ZORNA_PACK),
                             {QStringLiteral("--scramble-task"), clear, scrambled});
}

} // namespace

class Task_Text : public QObject {
    Q_OBJECT
private slots:
    // The last row covers codes 1 to 255, that is, every byte but 0.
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
        // The stored form is one byte longer than the row in code page 1251, because the filler
        // comes first.
        QCOMPARE(stored.size(), Encode_1251(clear).size() + 1);
        QCOMPARE(stored.front(), 'Z');
        // The stored bytes are decoded to text first, as a loaded lesson row holds them, and only
        // then unscrambled.
        QCOMPARE(Unscramble_Task_Row(Decode_1251(stored)), clear);
    }

    void the_stored_form_follows_the_key_sequence() {
        // "AB": A (0x41) ^ 129 = 0xC0, B (0x42) ^ 130 = 0xC0; stored reversed after the filler.
        QCOMPARE(Scramble_Task_Row(u"AB", '#'), QByteArray("#\xC0\xC0"));
        // Position 13 has the key 128, position 14 starts the cycle again at 129.
        const QByteArray stored = Scramble_Task_Row(QString(14, u'\0'));
        // A character of 0 leaves its key unchanged, so each stored byte here is the key itself.
        QCOMPARE(static_cast<uchar>(stored[1]), 129u); // the 14th character, stored first
        QCOMPARE(static_cast<uchar>(stored[2]), 128u);
        QCOMPARE(static_cast<uchar>(stored[14]), 129u);
    }

    // Changing the filler byte to several different values must leave the row the same. A stored
    // form holding only a filler, or nothing at all, gives an empty row.
    void the_filler_is_never_part_of_the_row() {
        QByteArray stored = Scramble_Task_Row(u"1. 11011010 ");
        for (char filler : {'\0', '\r', '\xFF', 'x'}) {
            stored[0] = filler;
            QCOMPARE(Unscramble_Task_Row(Decode_1251(stored)), QStringLiteral("1. 11011010 "));
        }
        QCOMPARE(Unscramble_Task_Row(u"x"), QString());
        QCOMPARE(Unscramble_Task_Row(u""), QString());
    }

    void a_lesson_ships_scrambled_rows_byte_for_byte() {
        Lesson_Copy lesson;
        // "‹" and "Џ" at positions 1 and 2 scramble to LF and CR, stored as CR LF.
        const QStringList clear{QStringLiteral("Каква е разликата?"), QString(),
                                QStringLiteral("‹Џ кое двоично число съответства на 218? "),
                                QStringLiteral("1. 11010110 "), QStringLiteral("2. 11011010 ")};
        // The clear rows go to a .list file with a line break after each. The packer then turns
        // that file into the .scrambled form.
        lesson.Write(QStringLiteral("Zorna_Zad/Uslowie_L.4.list"),
                     (clear.join(u'\n') + u'\n').toUtf8());
        QCOMPARE(
            Scramble_With_Packer(lesson.Path(QStringLiteral("Zorna_Zad/Uslowie_L.4.list")),
                                 lesson.Path(QStringLiteral("Zorna_Zad/Uslowie_L.4.scrambled"))),
            0);
        // Only the scrambled file is left behind, because a task with both files is refused (see
        // the test below).
        QVERIFY(QFile::remove(lesson.Path(QStringLiteral("Zorna_Zad/Uslowie_L.4.list"))));

        const auto reading = Read_Lesson_Folder(lesson.Dir.path());
        QCOMPARE(English_Texts(reading.Problems), QStringList());
        Content_Store store;
        QCOMPARE(English_Texts(Load_Lesson(store, reading.Archive)), QStringList());
        const auto& rows = store.Zorna_Zad.Uslowie_L(4);
        QCOMPARE(rows.Count(), clear.size());
        // Row 2's stored form holds a CR LF pair inside it, yet it is still read as a single row.
        QVERIFY(Encode_1251(rows.Item(2)).contains("\r\n"));
        for (int r = 0; r < clear.size(); ++r) {
            // Each loaded row must equal its scrambled form byte for byte, and must unscramble to
            // the clear row it came from.
            QCOMPARE(Encode_1251(rows.Item(r)), Scramble_Task_Row(clear[r]));
            QCOMPARE(Unscramble_Task_Row(rows.Item(r)), clear[r]);
        }
    }

    void a_broken_scrambled_file_is_refused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("keep_list");
        QTest::addColumn<QString>("problem");
        QTest::newRow("not hexadecimal")
            << QByteArray("20C0\nзаразено\n") << false
            << "Zorna_Zad/Uslowie_L.4.scrambled, line 2: a scrambled row";
        QTest::newRow("half a byte") << QByteArray("20C\n") << false
                                     << "Zorna_Zad/Uslowie_L.4.scrambled, line 1: a scrambled row";
        QTest::newRow("no last line break")
            << QByteArray("20C0") << false << "Zorna_Zad/Uslowie_L.4.scrambled: the last row";
        QTest::newRow("beside its list")
            << QByteArray("20C0\n") << true
            << "Zorna_Zad/Uslowie_L.4.scrambled: the task has its rows";
    }
    void a_broken_scrambled_file_is_refused() {
        QFETCH(QByteArray, content);
        QFETCH(bool, keep_list);
        QFETCH(QString, problem);
        Lesson_Copy lesson;
        lesson.Write(QStringLiteral("Zorna_Zad/Uslowie_L.4.scrambled"), content);
        // In the "beside its list" row, the .list file stays, and having both files is itself the
        // problem reported.
        if (!keep_list)
            QVERIFY(QFile::remove(lesson.Path(QStringLiteral("Zorna_Zad/Uslowie_L.4.list"))));
        const QStringList problems = English_Texts(Read_Lesson_Folder(lesson.Dir.path()).Problems);
        // Exactly one problem must be reported, and it is matched by its start, as in the data
        // rows.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].startsWith(problem), qPrintable(problems[0]));
    }
};

// No widgets are used in these tests, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(Task_Text)
#include "tst_task_text.moc"
