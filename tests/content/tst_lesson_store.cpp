// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson format: the shipped lesson's exact items, and a packer that
// refuses a lesson the windows could not trust.
#include "code_page.h"
#include "lesson_copy.h"
#include "lesson_loader.h"
#include "shipped_lesson.h"
#include "task_text.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace zorna;

namespace {

// The shipped lesson's folder, copied for a test to break.
struct Lesson_Copy : testing::Lesson_Copy {
    // ZORNA_LESSON_SOURCE_DIR comes from the build. The base class works on a copy of that folder,
    // so a test can overwrite or delete files without touching the source lesson.
    Lesson_Copy() : testing::Lesson_Copy(QStringLiteral(ZORNA_LESSON_SOURCE_DIR)) {}
};

// Every item, text and picture of a store, one line each, pictures by their
// size and by the size they decode to.
QStringList Everything_In(Content_Store& store) {
    // Turns a whole store into comparable lines, so two stores loaded different ways compare in
    // one QCOMPARE, and a mismatch names the holder that differs.
    QStringList lines;
    // The lambda is generic and is instantiated once for each family type that Visit_Families
    // hands it, together with the group and holder names.
    Visit_Families(store, [&lines](QStringView group, QStringView holder, auto& family) {
        using Holder = std::decay_t<decltype(family(0))>;
        // First and Last are both inclusive.
        for (int i = family.First(); i <= family.Last(); ++i) {
            // For example "Zorna_Gra.Spi_GR(3)", the same form the packer uses in its problem
            // texts.
            const QString name = QStringLiteral("%1.%2(%3)").arg(group, holder).arg(i);
            if constexpr (std::is_same_v<Holder, List_Holder>) {
                for (int k = 0; k < family(i).Count(); ++k)
                    lines << QStringLiteral("%1 item %2: %3").arg(name).arg(k).arg(family(i).Item(k));
            } else if constexpr (std::is_same_v<Holder, QString>) {
                lines << name + QStringLiteral(": ") + family(i);
            } else {
                // A picture is listed by its stored twips and by its decoded pixel size, so a
                // change in either measure or in decoding shows as a differing line.
                const QSize decoded = family(i).Image().size();
                lines << QStringLiteral("%1: %2 x %3 twips, decodes to %4 x %5")
                             .arg(name)
                             .arg(family(i).Width_Twips())
                             .arg(family(i).Height_Twips())
                             .arg(decoded.width())
                             .arg(decoded.height());
            }
        }
    });
    return lines;
}

// Returns count copies of item, each ending in '\n'. For example, Numbers(2, "0") gives "0\n0\n".
// The rows below use it to reach an exact item count.
QByteArray Numbers(int count, const char* item) {
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += QByteArray(item) + '\n';
    return list;
}

} // namespace

class Lesson_Store : public QObject {
    Q_OBJECT
private slots:
    void shipped_lesson_passes_the_packer() {
        Lesson_Copy copy;
        // The untouched shipped copy must give no problem at all.
        QCOMPARE(copy.Problems(), QStringList());
    }

    // Each row names a file relative to the copy, the bytes written over it, and the start of a
    // problem that must be reported. Only the start is matched, so the rest of the wording may
    // change.
    void packer_refuses_a_broken_lesson_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem");
        QTest::newRow("title alone")
            << "Zorna_Dis/Plan_Zorna.0.list" << QByteArray("Бройни системи\n")
            << "Zorna_Dis.Plan_Zorna(0): the plan needs";
        // With the title as item 0, the 24 rows are items 1 to 24, and the packer flags the last
        // of them, item 24.
        QTest::newRow("more rows than point texts")
            << "Zorna_Dis/Plan_Zorna.0.list"
            << QByteArray("Тема\n") + Numbers(24, "001 ред от плана")
            << "Zorna_Dis.Plan_Zorna(0), item 24: a plan row without a point text";
        QTest::newRow("start picture not a number")
            << "Zorna_Gra/Spi_GR.3.list" << QByteArray("няма\n") + Numbers(35, "0")
            << "Zorna_Gra.Spi_GR(3), item 0: the start picture must be a number";
        // "0\n8\n" plus 34 zeros gives 36 items, as many as the shipped Spi_GR(3) holds. Item 1
        // names picture 8, which the shipped lesson leaves empty.
        QTest::newRow("missing picture")
            << "Zorna_Gra/Spi_GR.3.list" << QByteArray("0\n8\n") + Numbers(34, "0")
            << "Zorna_Gra.Spi_GR(3), item 1: names picture 8";
        // 37 items run to index 36, one past the 36 allowed, so item 36 is flagged.
        QTest::newRow("too many picture numbers")
            << "Zorna_Gra/Spi_GR.1.list" << Numbers(37, "0")
            << "Zorna_Gra.Spi_GR(1), item 36: more than 36 items";
        // Item 2 is "0", a zero viewing time for a shown plan row.
        QTest::newRow("zero viewing time")
            << "Zorna_Glos/Wremena.2.list" << QByteArray("заглавие\n10\n0\n")
            << "Zorna_Glos.Wremena(2), item 2: a shown plan row needs";
        // A 16-character code, where the shipped lesson's code is "TEMA7".
        QTest::newRow("long lesson code")
            << "Zorna_Gra/Spi_GR.2.list" << QByteArray("TEMA7TEMA7TEMA7X\n")
            << "Zorna_Gra.Spi_GR(2), item 0: the lesson code";
        // "   3. " is six characters, so ≈ sits at column 7. Lines and columns count from 1.
        QTest::newRow("character outside the code page")
            << "Zorna_Dis/Podtochki.3.txt" << QByteArray("   3. ≈\n")
            << "Zorna_Dis/Podtochki.3.txt, line 1, column 7";
        QTest::newRow("fault at a file's first character")
            << "Zorna_Dis/Podtochki.3.txt" << QByteArray("≈ 3.\nпо-нататък\n")
            << "Zorna_Dis/Podtochki.3.txt, line 1, column 1: the character U+2248";
        // \xD0 opens a two-byte UTF-8 sequence whose second byte is cut off by the end of the
        // file.
        QTest::newRow("UTF-8 cut off at the end")
            << "Zorna_Dis/Podtochki.3.txt" << QByteArray("   3. текст\xD0")
            << "Zorna_Dis/Podtochki.3.txt: not UTF-8";
        // The CR right after "a" is at column 2, so CR LF line endings are refused in text files.
        QTest::newRow("CR in a file")
            << "Zorna_Dis/Podtochki.3.txt" << QByteArray("a\r\nb")
            << "Zorna_Dis/Podtochki.3.txt, line 1, column 2: a CR character";
        // A .list file must end each item, the last one included, with a line break.
        QTest::newRow("list without final line break")
            << "Zorna_Glos/Wremena.3.list" << QByteArray("надпис")
            << "Zorna_Glos/Wremena.3.list: the last item has no line break";
        // A file whose name matches no holder of the lesson is reported, not ignored.
        QTest::newRow("unknown file") << "Zorna_Dis/Podtochki.24.txt" << QByteArray("x")
                                      << "Zorna_Dis/Podtochki.24.txt: not a holder of the lesson";
        QTest::newRow("picture that does not decode")
            << "Zorna_Gra/Grafika_G.13.jpg" << QByteArray("not a picture")
            << "Zorna_Gra.Grafika_G(13): the picture cannot be decoded";
        // 101 items run to index 100, and item 100 is flagged as more than 99 tasks.
        QTest::newRow("too many tasks") << "Zorna_Zad/Uslowie_L.0.list" << Numbers(101, "01")
                                        << "Zorna_Zad.Uslowie_L(0), item 100: more than 99 tasks";
    }
    // Writes the row's bytes into a fresh copy and passes if any reported problem starts with the
    // expected text. On failure it prints every problem, one per line.
    void packer_refuses_a_broken_lesson() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        Lesson_Copy copy;
        copy.Write(file, content);
        const QStringList problems = copy.Problems();
        QVERIFY2(std::any_of(problems.begin(), problems.end(),
                             [&](const QString& p) { return p.startsWith(problem); }),
                 qPrintable(problems.join(u'\n')));
    }

    void packer_refuses_a_missing_holder() {
        Lesson_Copy copy;
        // With one holder file deleted, the report is that single line, naming both the file and
        // the holder.
        QVERIFY(QFile::remove(copy.Path(QStringLiteral("Zorna_Dis/Dopyln_M.5.txt"))));
        QCOMPARE(copy.Problems(),
                 QStringList{"Zorna_Dis/Dopyln_M.5.txt: missing (Zorna_Dis.Dopyln_M(5))"});
    }

    // The program carries the lesson in UTF-8 with its pictures measured;
    // what it unpacks must be exactly what the folder gives, scrambled rows
    // (which may hold any byte of the code page) included.
    void the_carried_archive_loads_the_same_store() {
        Lesson_Copy copy;
        // The plain list for Uslowie_L(4) is removed and replaced below by a .scrambled file
        // holding the same holder as hex rows.
        QVERIFY(QFile::remove(copy.Path(QStringLiteral("Zorna_Zad/Uslowie_L.4.list"))));
        // The second row holds CR LF and raw bytes that a .list file could not carry, since CR is
        // refused there.
        const QByteArray rows[] = {Scramble_Task_Row(u"Отговор: 10 = 2"),
                                   QByteArray("\r\n\x98\xC0\xFF\x01 end")};
        QByteArray scrambled;
        for (const QByteArray& row : rows)
            scrambled += row.toHex() + '\n';
        copy.Write(QStringLiteral("Zorna_Zad/Uslowie_L.4.scrambled"), scrambled);

        // The folder reading and its load must both be free of problems before the store from the
        // folder can serve as the reference.
        const auto reading = Read_Lesson_Folder(copy.Dir.path());
        QCOMPARE(English_Texts(reading.Problems), QStringList());
        Content_Store from_folder;
        QCOMPARE(Load_Lesson(from_folder, reading.Archive), QList<Lesson_Problem>());

        const QByteArray packed = Write_Lesson_Archive(Archive_For_The_Program(reading.Archive));
        const auto carried = Read_Lesson_Archive(packed);
        QVERIFY(carried);
        // Every .jpg entry must carry a non-empty stored size, and every other entry must be UTF-8
        // text. This bears out the comment above the slot.
        int pictures = 0;
        for (const auto& entry : *carried) {
            if (entry.Path.endsWith(u".jpg")) {
                QVERIFY2(!entry.Picture_Size.isEmpty(), qPrintable(entry.Path));
                ++pictures;
            } else {
                QCOMPARE(entry.Text, Archive_Text::Utf8);
            }
        }
        // Guards against the loop passing with no pictures at all.
        QVERIFY(pictures > 0);
        Content_Store from_program;
        QCOMPARE(Load_Lesson(from_program, *carried), QList<Lesson_Problem>());
        QCOMPARE(Everything_In(from_program), Everything_In(from_folder));
        // Read in place, as the program reads its own copy.
        const auto in_place = Read_Lesson_Archive(packed, Archive_Bytes::Borrowed);
        // Reading with Archive_Bytes::Borrowed must give the same store as the default reading.
        QVERIFY(in_place);
        Content_Store from_place;
        QCOMPARE(Load_Lesson(from_place, *in_place), QList<Lesson_Problem>());
        QCOMPARE(Everything_In(from_place), Everything_In(from_folder));
        // A cut archive is refused, not read past its end.
        QVERIFY(!Read_Lesson_Archive(packed.left(packed.size() - 10), Archive_Bytes::Borrowed));
        // The raw second row, decoded with Decode_1251, must come back unchanged as item 1,
        // through hex, packing, unpacking and loading.
        QCOMPARE(from_program.Zorna_Zad.Uslowie_L(4).Item(1), Decode_1251(rows[1]));
    }

    // An archive from elsewhere may state any size: one outside the lesson's
    // bounds is not believed, and the picture's own header is read.
    void a_stored_size_out_of_bounds_is_not_believed() {
        // Packs the shipped folder the way the program carries it, then reads it back.
        const auto shipped = Read_Lesson_Archive(Write_Lesson_Archive(
            Archive_For_The_Program(Read_Lesson_Folder(QStringLiteral(ZORNA_LESSON_SOURCE_DIR)).Archive)));
        QVERIFY(shipped);
        Lesson_Archive archive = *shipped;
        Content_Store honest;
        // The store loaded with the true sizes is the reference.
        Load_Lesson(honest, archive);
        // Every picture gets a stated width of Max_Picture_Side + 1, one past the bound.
        for (auto& entry : archive) {
            if (entry.Path.endsWith(u".jpg"))
                entry.Picture_Size = QSize(Max_Picture_Side + 1, 10);
        }
        Content_Store store;
        // The load still reports no problem, and the store matches the reference, so each size was
        // taken from the picture itself.
        QCOMPARE(Load_Lesson(store, archive), QList<Lesson_Problem>());
        QCOMPARE(Everything_In(store), Everything_In(honest));
    }

    void shipped_plan_and_times() {
        const auto store = Load_Shipped_Lesson();
        const auto& plan = store->Zorna_Dis.Plan_Zorna(0);
        // 12 items: the title as item 0 and 11 plan rows, numbered 001 to 011.
        QCOMPARE(plan.Count(), 12);
        QCOMPARE(plan.Item(0), QStringLiteral("Бройни системи"));
        QCOMPARE(plan.Item(1), QStringLiteral("001 1. Исторически сведения."));
        // The double blank inside the expected text is kept, so plan items are stored as written.
        QCOMPARE(plan.Item(5),
                 QStringLiteral(
                     "005 3б) Преобразуване на десетичен запис на  естествено число в 16-ичен"));
        QCOMPARE(plan.Item(11), QStringLiteral("011 4г) делене."));
        const auto& viewing = store->Zorna_Glos.Wremena(2);
        QCOMPARE(viewing.Item(0), QStringLiteral(" Време за разглеждане на точка от урока"));
        QCOMPARE(viewing.Count(), 24);
        // Viewing times follow 8 + 2k, so item 1 is 10 and item 23 is 54.
        for (int k = 1; k <= 23; ++k)
            QCOMPARE(viewing.Number(k), 8.0 + 2 * k);
        const auto& limits = store->Zorna_Glos.Wremena(1);
        QCOMPARE(limits.Count(), 40);
        QCOMPARE(limits.Item(1), QStringLiteral("20"));
        QCOMPARE(limits.Item(4), QStringLiteral("3200"));
        QCOMPARE(limits.Item(39), QStringLiteral("10200"));
        const auto& delays = store->Zorna_Glos.Wremena(0);
        QCOMPARE(delays.Item(0), QStringLiteral(" В"));
        QCOMPARE(delays.Item(1), QStringLiteral("5"));
        QCOMPARE(delays.Item(39), QStringLiteral("123"));
        const auto& levels = store->Zorna_Glos.Wremena(4);
        QCOMPARE(levels.Count(), 30);
        // Tasks 14, 20 and 28 are at level 2, and every other task from 1 to 29 is at level 1.
        for (int t = 1; t <= 29; ++t)
            QCOMPARE(levels.Item(t),
                     (t == 14 || t == 20 || t == 28) ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(store->Zorna_Glos.Wremena(6).Item(9), QStringLiteral("умножение"));
        QCOMPARE(store->Zorna_Glos.Wremena(6).Item(24), QStringLiteral("делене"));
    }

    void shipped_index_pictures_and_service_values() {
        const auto store = Load_Shipped_Lesson();
        const auto& index = store->Zorna_Zad.Uslowie_L(0);
        // Some items keep a trailing blank ("01 ", "05 "), so list items are not trimmed on load.
        QCOMPARE(index.Count(), 30);
        QCOMPARE(index.Item(0), QStringLiteral("15"));
        QCOMPARE(index.Item(1), QStringLiteral("01 "));
        QCOMPARE(index.Item(3), QStringLiteral("03"));
        QCOMPARE(index.Item(5), QStringLiteral("05 "));
        QCOMPARE(index.Item(29), QStringLiteral("29"));
        QCOMPARE(store->Lesson_Code(), QStringLiteral("TEMA7"));
        QCOMPARE(store->Zorna_Gra.Spi_GR(3).Count(), 36);
        QCOMPARE(store->Zorna_Gra.Spi_GR(3).Item(1), QStringLiteral("13"));
        QCOMPARE(store->Zorna_Gra.Grafika_G(13).Width_Twips(), 2775.0);
        QCOMPARE(store->Zorna_Gra.Grafika_G(13).Height_Twips(), 4575.0);
        // Pictures 0, 8, 9 and 16 are empty, 8 being the one the missing-picture row names.
        for (int p : {0, 8, 9, 16})
            QVERIFY(store->Zorna_Gra.Grafika_G(p).Is_Empty());
        // Same_Picture tells identical pictures apart from different ones: W(1) and W(3) match,
        // W(2) does not.
        QVERIFY(store->Zorna_Gra.Grafika_W(1).Same_Picture(store->Zorna_Gra.Grafika_W(3)));
        QVERIFY(!store->Zorna_Gra.Grafika_W(2).Same_Picture(store->Zorna_Gra.Grafika_W(1)));
        const auto& service = store->Zorna.List_Ur(3);
        QCOMPARE(service.Count(), 15);
        QCOMPARE(service.Item(1), QStringLiteral("pr"));
        QCOMPARE(service.Item(3), QStringLiteral("96"));
        QCOMPARE(service.Item(10), QStringLiteral("2009/10/28"));
        QCOMPARE(store->Zorna.List_Ur(1).Items(),
                 (QStringList{"01 кой термин е избрал,02 Коя задача е избрал, 03 време на задачата",
                              "0", "0", "0", "12", "0"}));
        // The row starts with 21 blanks, the same form the sorted-list test expects to sort first.
        QVERIFY(store->Zorna.List_Ur(2).Item(0).startsWith(QString(21, u' ') +
                                                           QStringLiteral("Оборотен")));
        const auto& appearance = store->Zorna_n.List_Un(2);
        QCOMPARE(appearance.Count(), 19);
        QCOMPARE(appearance.Item(7), QStringLiteral("32768"));
        QCOMPARE(appearance.Item(11), QStringLiteral("8"));
        QCOMPARE(store->Zorna_n.List_Un(3).Count(), 98);
        QCOMPARE(store->Zorna_n.List_Un(4).Count(), 99);
        QCOMPARE(store->Zorna_Glos.glos_All(0).Count(), 22);
        QCOMPARE(store->Zorna_Glos.glos_All(0).Item(18), QStringLiteral("кипу"));
        QCOMPARE(store->Zorna_Glos.Glos(22), QStringLiteral("Text1"));
        QCOMPARE(store->Zorna_Zad.Redowe_L(2).Item(7), QStringLiteral("11"));
    }
};

QTEST_GUILESS_MAIN(Lesson_Store)
#include "tst_lesson_store.moc"
