// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's setup file: what the lesson accepts, refuses and applies.
#include "lesson_harness.h"
#include "number_rule.h"
#include "setup_file.h"
#include "shipped_lesson.h"
#include "switches.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>

using namespace zorna;
using namespace zorna::testing;

namespace {

// Each Reading loads a fresh store from the shipped lesson, so every test that writes a file first
// and then builds a Reading compares against shipped content. Messages and captions are recorded
// instead of shown, so the tests can check exactly which codes a read produced and in what order.
struct Reading {
    std::unique_ptr<Content_Store> Store = Load_Shipped_Lesson();
    QList<quint8> Messages;
    QStringList Captions;

    // The effects connect the reader to this struct: each message code and each caption the reader
    // emits is appended in order. An empty Messages list therefore means the file was accepted
    // without complaint.
    void Read() {
        Setup_Reader_Effects effects;
        effects.Show_Message = [this](quint8 code) { Messages.append(code); };
        effects.Set_All_Tasks_Caption = [this](const QString& caption) {
            Captions.append(caption);
        };
        // The decimal comma is what turns a fractional viewing time into text like "108,6" in
        // reading_speed_sets_viewing_times.
        effects.Decimal_Separator = u',';
        Read_Setup_File(*Store, effects);
    }
};

// Raw bytes let a test write files that Write_Setup_File would not produce: a wrong size, an
// altered length byte, or random content. A failing QVERIFY or QCOMPARE here returns only from
// this helper; the failure is recorded, but the calling test keeps running.
void Write_Bytes(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class Setup_File_Test : public QObject {
    Q_OBJECT
private slots:
    // With nothing written at the name, the read gives message 1 alone. Switch 10 and List_Ur(3)
    // item 1 both keep their shipped values, which shows that nothing was applied.
    void missing_file_shows_message_1_and_changes_nothing() {
        Classroom room;
        Reading reading;
        reading.Read();
        QCOMPARE(reading.Messages, QList<quint8>{1});
        QCOMPARE(Switch_Value(*reading.Store, 10), 0.0);
        QCOMPARE(reading.Store->Zorna.List_Ur(3).Item(1), QStringLiteral("pr"));
    }

    // Only exactly 600 bytes is accepted. One byte short, one byte over, and an empty file each
    // give message 3.
    void file_size_must_be_600_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<quint8>>("messages");
        QTest::newRow("599") << 599 << QList<quint8>{3};
        QTest::newRow("600") << 600 << QList<quint8>{};
        QTest::newRow("601") << 601 << QList<quint8>{3};
        QTest::newRow("empty") << 0 << QList<quint8>{3};
    }
    void file_size_must_be_600() {
        QFETCH(int, size);
        Classroom room;
        QByteArray bytes = Serialize_Setup_File(Setup_For_Shipped_Lesson({10}));
        // resize cuts the serialized file or pads it with zero bytes. At 600 the bytes stay
        // exactly as serialized, so the file passes and switch 10 is applied.
        bytes.resize(size, '\0');
        Write_Bytes(QStringLiteral("TEMA7.ZFG"), bytes);
        Reading reading;
        reading.Read();
        QTEST(reading.Messages, "messages");
        // Switch 10 is on in the written records, yet it stays 0 for every refused size. This
        // shows the size check comes before any value is applied.
        QCOMPARE(Switch_Value(*reading.Store, 10), size == 600 ? 1.0 : 0.0);
    }

    // The lesson code must match exactly. Another lesson's code, the right code in lower case, and
    // an empty text are all refused.
    void foreign_code_is_refused_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("another lesson") << "TEMA8";
        QTest::newRow("other letter case") << "tema7";
        QTest::newRow("empty") << "";
    }
    void foreign_code_is_refused() {
        QFETCH(QString, code);
        Classroom room;
        Setup_Records records = Setup_For_Shipped_Lesson({10});
        // Record 4 (index 3) carries the lesson code as its encoded text.
        QVERIFY(Encode_Record_Text(records[3], code));
        QVERIFY(Write_Setup_File(QStringLiteral("TEMA7.ZFG"), records));
        Reading reading;
        reading.Read();
        // A wrong code gives message 1, the same code a missing file gives, not message 3.
        QCOMPARE(reading.Messages, QList<quint8>{1});
        QCOMPARE(reading.Store->Zorna.List_Ur(3).Item(1), code); // the one change
        QCOMPARE(Switch_Value(*reading.Store, 10), 0.0);
        // 30 is the shipped count of Uslowie_L(0): item 0 plus 29 labels. task_counts shows this
        // count shrinking once a file is applied.
        QCOMPARE(reading.Store->Zorna_Zad.Uslowie_L(0).Count(), 30);
    }

    // Byte 84 of each 100-byte record holds its text length, and 16 is one more than the limit.
    // Only record 4's length is checked. Record 1's text is ignored and record 6 is not read at
    // all, so those two files still switch 10 on.
    void text_length_above_15_data() {
        QTest::addColumn<int>("record");
        QTest::addColumn<QList<quint8>>("messages");
        QTest::newRow("record 4, whose text is the lesson code") << 4 << QList<quint8>{3};
        QTest::newRow("record 1, text ignored") << 1 << QList<quint8>{};
        QTest::newRow("record 6, ignored entirely") << 6 << QList<quint8>{};
    }
    void text_length_above_15() {
        QFETCH(int, record);
        QFETCH(QList<quint8>, messages);
        Classroom room;
        QByteArray bytes = Serialize_Setup_File(Setup_For_Shipped_Lesson({10}));
        // For record 4 the offset is (4 - 1) * 100 + 84 = 384.
        bytes[(record - 1) * 100 + 84] = 16;
        Write_Bytes(QStringLiteral("TEMA7.ZFG"), bytes);
        Reading reading;
        reading.Read();
        QCOMPARE(reading.Messages, messages);
        QCOMPARE(Switch_Value(*reading.Store, 10), messages.isEmpty() ? 1.0 : 0.0);
    }

    // A FIFO and a directory at the file's name must both give message 3 without blocking. Opening
    // a FIFO for reading waits for a writer, so a reader that opened it here would hang the test.
    void what_is_not_a_regular_file_gives_message_3_at_once_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("directory") << "directory";
    }
    void what_is_not_a_regular_file_gives_message_3_at_once() {
        QFETCH(QString, kind);
        Classroom room;
        const QByteArray name = "TEMA7.ZFG";
        if (kind == u"fifo") {
            QCOMPARE(::mkfifo(name.constData(), 0644), 0); // a writer never comes
        } else {
            QVERIFY(QDir().mkdir(QString::fromLatin1(name)));
        }
        Reading reading;
        reading.Read();
        QCOMPARE(reading.Messages, QList<quint8>{3});
        QCOMPARE(Switch_Value(*reading.Store, 10), 0.0);
    }

    // A switch is on when its value is odd and off when it is even, negatives included: 7 and -3
    // turn switches on, 2 and -4 turn them off. Switch 40 is set although the shipped table lacks
    // it. The lists grow to 41 items, one per switch plus item 0. The new Zorna_n List_Un(4) item
    // 0 is " ", and Otgowori(2) item 0 keeps its shipped value.
    void switches_by_odd_and_even_values() {
        Classroom room;
        Setup_Records records = Setup_For_Shipped_Lesson();
        records[0].Values[3] = 2;  // switch 4, even
        records[0].Values[4] = 7;  // switch 5, odd
        records[0].Values[5] = -3; // switch 6, odd and negative
        records[0].Values[6] = -4; // switch 7
        records[0].Values[39] = 1; // switch 40, which the shipped table lacks
        QVERIFY(Write_Setup_File(QStringLiteral("TEMA7.ZFG"), records));
        Reading reading;
        reading.Read();
        QVERIFY(reading.Messages.isEmpty());
        const Content_Store& store = *reading.Store;
        QCOMPARE(Switch_Value(store, 4), 0.0);
        QCOMPARE(Switch_Value(store, 5), 1.0);
        QCOMPARE(Switch_Value(store, 6), 1.0);
        QCOMPARE(Switch_Value(store, 7), 0.0);
        QCOMPARE(Switch_Value(store, 40), 1.0);
        QCOMPARE(store.Zorna_Par.Otgowori(2).Count(), 41);
        QCOMPARE(store.Zorna_Par.Otgowori(2).Item(0),
                 Load_Shipped_Lesson()->Zorna_Par.Otgowori(2).Item(0));
        QCOMPARE(store.Zorna_n.List_Un(4).Count(), 41);
        QCOMPARE(store.Zorna_n.List_Un(4).Item(0), QStringLiteral(" "));
        // Task_Switch_Value must agree with Switch_Value for every switch from 1 to 40.
        for (int n = 1; n <= 40; ++n)
            QCOMPARE(Task_Switch_Value(store, n), Switch_Value(store, n));
    }

    // existing is record 1's Count and listed is record 2's Count. Uslowie_L(0) keeps item 0 plus
    // one label per existing task, at most the 29 shipped labels. In the first row 20 existing
    // tasks leave 21 items and the caption is "+ 5" (20 - 15). With 40 existing all 29 labels
    // stay, so the caption is "+ 14" (29 - 15). A negative count acts as 0. List_Un(1) follows
    // listed, capped at 99.
    void task_counts_data() {
        QTest::addColumn<qint32>("existing");
        QTest::addColumn<qint32>("listed");
        QTest::addColumn<int>("index_items");
        QTest::addColumn<int>("list_items");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("20 of 29, 15 listed") << 20 << 15 << 21 << 15 << QStringList{"+ 5 задачи"};
        QTest::newRow("40: nothing trimmed") << 40 << 15 << 30 << 15 << QStringList{"+ 14 задачи"};
        QTest::newRow("all listed keeps the caption") << 29 << 29 << 30 << 29 << QStringList{};
        QTest::newRow("negative counts as none") << -5 << 0 << 1 << 0 << QStringList{};
        QTest::newRow("more listed than labels") << 29 << 35 << 30 << 35 << QStringList{};
        QTest::newRow("far beyond the list") << 29 << 2000000000 << 30 << 99 << QStringList{};
    }
    void task_counts() {
        QFETCH(qint32, existing);
        QFETCH(qint32, listed);
        Classroom room;
        Setup_Records records = Setup_For_Shipped_Lesson();
        records[0].Count = existing;
        records[1].Count = listed;
        QVERIFY(Write_Setup_File(QStringLiteral("TEMA7.ZFG"), records));
        Reading reading;
        reading.Read();
        const Content_Store& store = *reading.Store;
        QTEST(store.Zorna_Zad.Uslowie_L(0).Count(), "index_items");
        QTEST(store.Zorna_n.List_Un(1).Count(), "list_items");
        QTEST(reading.Captions, "captions");
        // Item 0 holds the listed count as text, not capped: "2000000000" in the last row, even
        // though only 99 list items are made.
        QCOMPARE(store.Zorna_Zad.Uslowie_L(0).Item(0), QString::number(listed));
        // List entries past the last label are empty strings. With 35 listed and 29 labels,
        // entries 29 to 34 are empty.
        const int labels = store.Zorna_Zad.Uslowie_L(0).Count() - 1;
        for (int i = 0; i < store.Zorna_n.List_Un(1).Count(); ++i)
            QCOMPARE(store.Zorna_n.List_Un(1).Item(i),
                     i < labels ? store.Zorna_Zad.Uslowie_L(0).Item(i + 1) : QString());
    }

    // Only 3 tasks exist, so only items 1 to 3 of each times list take the written values, and
    // item 4 keeps its shipped text. Record 2's values go to Wremena(4), with -13 stored as "-3".
    // Record 3's go to Wremena(0) and record 4's to Wremena(1).
    void task_values_touch_only_existing_tasks() {
        Classroom room;
        Setup_Records records = Setup_For_Shipped_Lesson();
        records[0].Count = 3;
        for (int c = 0; c < 40; ++c) {
            records[1].Values[c] = -13;
            records[2].Values[c] = 77;
            records[3].Values[c] = 600;
        }
        records[2].Count = 105;
        records[3].Count = 20261213;
        QVERIFY(Write_Setup_File(QStringLiteral("TEMA7.ZFG"), records));
        Reading reading;
        reading.Read();
        const auto shipped = Load_Shipped_Lesson();
        const auto& times = reading.Store->Zorna_Glos.Wremena;
        for (int t = 1; t <= 3; ++t) {
            QCOMPARE(times(4).Item(t), QStringLiteral("-3"));
            QCOMPARE(times(0).Item(t), QStringLiteral("77"));
            QCOMPARE(times(1).Item(t), QStringLiteral("600"));
        }
        for (int list : {0, 1, 4})
            QCOMPARE(times(list).Item(4), shipped->Zorna_Glos.Wremena(list).Item(4));
        // Record 3's count and record 4's count reach List_Ur(3) items 3 and 10 as text, while
        // item 1 still holds the accepted code.
        QCOMPARE(reading.Store->Zorna.List_Ur(3).Item(3), QStringLiteral("105"));
        QCOMPARE(reading.Store->Zorna.List_Ur(3).Item(10), QStringLiteral("20261213"));
        QCOMPARE(reading.Store->Zorna.List_Ur(3).Item(1), QStringLiteral("TEMA7"));
    }

    // Record 5 gives one reading speed per plan row, and the viewing time is computed from that
    // row's text. Speed 5 with 2132 characters gives "108,6". Speed 32767 with 3900 characters
    // gives "1277915". Speed 0 on row 2 gives "2".
    void reading_speed_sets_viewing_times() {
        Classroom room;
        Setup_Records records = Setup_For_Shipped_Lesson();
        records[4].Values[0] = 5;
        records[4].Values[1] = 0;
        records[4].Values[2] = 32767;
        records[4].Values[20] = 9; // beyond the eleven plan rows: ignored
        QVERIFY(Write_Setup_File(QStringLiteral("TEMA7.ZFG"), records));
        Reading reading;
        // The row texts are replaced before Read, because the viewing times are computed from the
        // store's text at read time.
        reading.Store->Zorna_Dis.Podtochki(1) = QString(2132, u'а');
        reading.Store->Zorna_Dis.Podtochki(3) = QString(3900, u'б');
        reading.Read();
        const auto& viewing = reading.Store->Zorna_Glos.Wremena(2);
        QCOMPARE(viewing.Item(1), QStringLiteral("108,6"));
        QCOMPARE(Clamp_To_Int16(viewing.Number(1)), std::int16_t(108)); // the comma ends the number
        QCOMPARE(viewing.Item(2), QStringLiteral("2"));
        QCOMPARE(viewing.Item(3), QStringLiteral("1277915"));
        QCOMPARE(Clamp_To_Int16(viewing.Number(3)), std::int16_t(32767)); // clamped, not wrapped
        QCOMPARE(viewing.Item(21), QStringLiteral("50"));                 // shipped: 8 + 2k
    }

    // On Linux the lesson leaves the teacher's file exactly as it found it:
    // its mode and its bytes. A link at the name is not followed (it could
    // lead to any file of the user's), so its file is not even opened.
    void reading_leaves_the_file_as_it_was_data() {
        // The same file is read once at its own name and once through a symbolic link at the
        // lesson's name.
        QTest::addColumn<bool>("through_a_link");
        QTest::newRow("the file") << false;
        QTest::newRow("a link to it") << true;
    }
    void reading_leaves_the_file_as_it_was() {
        QFETCH(bool, through_a_link);
        Classroom room;
        // In the link case the data lives in teacher.zfg, and TEMA7.ZFG is only a link to it. The
        // read must refuse it with message 3 and apply nothing.
        const QString file =
            through_a_link ? QStringLiteral("teacher.zfg") : QStringLiteral("TEMA7.ZFG");
        QVERIFY(Write_Setup_File(file, Setup_For_Shipped_Lesson({10})));
        if (through_a_link)
            QVERIFY(QFile::link(file, QStringLiteral("TEMA7.ZFG")));
        const auto read_only =
            QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // The file is made read-only (0444) and its bytes are saved, so the check after the read
        // can prove that neither changed.
        QFile::setPermissions(file, read_only);
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();

        Reading reading;
        reading.Read();
        if (through_a_link) {
            QCOMPARE(reading.Messages, QList<quint8>{3});
            QCOMPARE(Switch_Value(*reading.Store, 10), 0.0);
        } else {
            QVERIFY(reading.Messages.isEmpty());
            QCOMPARE(Switch_Value(*reading.Store, 10), 1.0);
        }
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
        // The mask keeps the permission bits, including setuid, setgid and sticky, and drops the
        // file-type bits.
        QCOMPARE(status.st_mode & 07777, 0444u);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), bytes);
    }

    // Encoding keeps the length, XORs each character with a key that depends on its position, and
    // survives serializing and parsing, Cyrillic included. A 16-character text is refused,
    // matching the 15-character limit the reader enforces.
    void record_text_round_trip() {
        Setup_Record record;
        QVERIFY(Encode_Record_Text(record, QStringLiteral("TEMA7")));
        QCOMPARE(record.Text_Length, quint8(5));
        QCOMPARE(record.Text[0], quint8('T' ^ 12)); // key of position 1 is (1 + 11) mod 256
        QCOMPARE(Decode_Record_Text(record), QStringLiteral("TEMA7"));
        QVERIFY(Encode_Record_Text(record, QStringLiteral("Урок15")));
        QCOMPARE(Decode_Record_Text(Parse_Setup_Record(Serialize_Setup_Record(record))),
                 QStringLiteral("Урок15"));
        QVERIFY(!Encode_Record_Text(record, QString(16, u'A')));
    }

    // Whatever lies at the setup file's name, the lesson reads it without
    // crashing and either applies it or says why not.
    void any_600_bytes_are_safe() {
        // The fixed seed makes all 200 rounds repeat the same bytes on every run, so any failure
        // can be reproduced.
        Classroom room;
        QRandomGenerator random(20261213);
        for (int round = 0; round < 200; ++round) {
            QByteArray bytes(600, '\0');
            for (auto& byte : bytes)
                byte = static_cast<char>(random.bounded(256));
            // On even rounds, record 4 (bytes 300 to 399) is re-encoded with the valid code, so
            // the size and code checks pass and random values reach the apply step. Odd rounds
            // mostly exercise the refusals.
            if (round % 2 == 0) { // a valid code, so the rest is applied
                Setup_Record fourth = Parse_Setup_Record(QByteArrayView(bytes).sliced(300, 100));
                Encode_Record_Text(fourth, QStringLiteral("TEMA7"));
                bytes.replace(300, 100, Serialize_Setup_Record(fourth));
            }
            Write_Bytes(QStringLiteral("TEMA7.ZFG"), bytes);
            Reading reading;
            reading.Read();
            // A read raises at most one message, and random counts never push List_Un(1) past its
            // 99-item cap.
            QVERIFY(reading.Messages.size() <= 1);
            QVERIFY(reading.Store->Zorna_n.List_Un(1).Count() <= 99);
        }
    }
};

QTEST_GUILESS_MAIN(Setup_File_Test)
#include "tst_setup_file.moc"
