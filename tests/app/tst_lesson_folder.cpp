// SPDX-License-Identifier: GPL-3.0-or-later
// An author's lesson folder at run time: the programs' --lesson and
// --check-lesson refuse exactly what the packer refuses, in Bulgarian, naming
// the file, the item and the limit; a sound folder runs as the shipped lesson.
#include "drive_type.h"
#include "lesson_copy.h"
#include "lesson_folder.h"
#include "lesson_harness.h"
#include "lesson_start.h"
#include "lesson_window.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace zorna;
using namespace zorna::testing;

namespace {

// The shipped lesson's folder, copied for a test to change.
struct Author_Lesson : testing::Lesson_Copy {
    // The copy lives in Dir, a temporary folder. Path gives its root, the folder a program is
    // pointed at.
    Author_Lesson() : testing::Lesson_Copy(QStringLiteral(ZORNA_LESSON_SOURCE_DIR)) {}
    QString Path() const { return Dir.path(); }
};

// Returns count lines, each ending in a newline. For example, Items(2, "0") is "0\n0\n".
QByteArray Items(int count, const char* item) {
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += QByteArray(item) + '\n';
    return list;
}

struct Run_Result {
    int Code = -1;
    QString Out;
    QString Err;
};

// Runs the program with its arguments and waits at most 60 seconds, killing a run that hangs. A
// crash gives code -1.
Run_Result Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Makes a solid image of the given size, encoded in the given format. This gives valid picture
// bytes in the wrong format or of the wrong size.
QByteArray Encoded_Picture(QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// True when any top-level widget is visible, which would mean a window of the refused lesson
// opened.
bool Any_Window_Shown() {
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
}

} // namespace

class Lesson_Folder : public QObject {
    Q_OBJECT
private slots:
    // Each row writes one file of the copied lesson. The in-process problem must begin with the
    // Bulgarian text (file, line, item), and the packer must print the English fragment.
    void every_kind_of_limit_is_refused_alike_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("bulgarian"); // how the problem begins: file, line, item
        QTest::addColumn<QString>("english");   // the packer's line for the same problem
        QTest::newRow("title alone")
            << "Zorna_Dis/Plan_Zorna.0.list" << QByteArray("Тема\n")
            << "Zorna_Dis/Plan_Zorna.0.list: планът трябва да има заглавие и поне един ред"
            << "Zorna_Dis.Plan_Zorna(0): the plan needs";
        QTest::newRow("more than 50 plan rows")
            << "Zorna_Dis/Plan_Zorna.0.list" << QByteArray("Тема\n") + Items(51, "001 ред")
            << "Zorna_Dis/Plan_Zorna.0.list, ред 52 (елемент 51): планът може да има най-много 50"
            << "Zorna_Dis.Plan_Zorna(0), item 51: more than 50 plan rows";
        QTest::newRow("a row without a point text")
            << "Zorna_Dis/Plan_Zorna.0.list" << QByteArray("Тема\n") + Items(24, "001 ред")
            << "Zorna_Dis/Plan_Zorna.0.list, ред 25 (елемент 24): ред от плана без текст на точка"
            << "Zorna_Dis.Plan_Zorna(0), item 24: a plan row without a point text";
        // The third line, item 2, gives a viewing time of 0, below the one-second minimum.
        QTest::newRow("viewing time under a second")
            << "Zorna_Glos/Wremena.2.list" << QByteArray("надпис\n10\n0\n")
            << "Zorna_Glos/Wremena.2.list, ред 3 (елемент 2): всеки показан ред от плана"
            << "Zorna_Glos.Wremena(2), item 2: a shown plan row";
        QTest::newRow("too many picture numbers")
            << "Zorna_Gra/Spi_GR.1.list" << Items(37, "0")
            << "Zorna_Gra/Spi_GR.1.list, ред 37 (елемент 36): списъкът може да има най-много 36"
            << "Zorna_Gra.Spi_GR(1), item 36: more than 36 items";
        // 36 items in all, within the bound, so only the unknown picture 9 at item 1 is faulted.
        QTest::newRow("a picture the lesson lacks")
            << "Zorna_Gra/Spi_GR.3.list" << QByteArray("0\n9\n") + Items(34, "0")
            << "Zorna_Gra/Spi_GR.3.list, ред 2 (елемент 1): посочена е картина 9"
            << "Zorna_Gra.Spi_GR(3), item 1: names picture 9";
        // 1 + 35 = 36 items, so the only fault is the word where the start picture's number should
        // be.
        QTest::newRow("start picture not a number")
            << "Zorna_Gra/Spi_GR.3.list" << QByteArray("начало\n") + Items(35, "0")
            << "Zorna_Gra/Spi_GR.3.list, ред 1 (елемент 0): началната картина трябва да е число"
            << "Zorna_Gra.Spi_GR(3), item 0: the start picture";
        // Sixteen characters, one more than the longest code allowed.
        QTest::newRow("lesson code too long")
            << "Zorna_Gra/Spi_GR.2.list" << QByteArray("TEMA7TEMA7TEMA7X\n")
            << "Zorna_Gra/Spi_GR.2.list, ред 1 (елемент 0): кодът на урока трябва да е от 1 до 15"
            << "Zorna_Gra.Spi_GR(2), item 0: the lesson code";
        QTest::newRow("more than 99 tasks")
            << "Zorna_Zad/Uslowie_L.0.list" << Items(101, "01")
            << "Zorna_Zad/Uslowie_L.0.list, ред 101 (елемент 100): урокът може да има най-много 99"
            << "Zorna_Zad.Uslowie_L(0), item 100: more than 99 tasks";
        // Columns count from 1: three spaces, then "3", "." and a space take columns 1 to 6, so
        // "≈" stands in column 7.
        QTest::newRow("a character outside the code page")
            << "Zorna_Dis/Podtochki.3.txt" << QByteArray("   3. ≈\n")
            << "Zorna_Dis/Podtochki.3.txt, ред 1, знак 7: знакът „≈“ (U+2248) го няма"
            << "Zorna_Dis/Podtochki.3.txt, line 1, column 7: the character U+2248";
        QTest::newRow("a misspelt file")
            << "Zorna_Dis/Podtochka.3.txt" << QByteArray("текст")
            << "Zorna_Dis/Podtochka.3.txt: такъв файл във формата на урока няма"
            << "Zorna_Dis/Podtochka.3.txt: not a holder of the lesson";
        QTest::newRow("a picture that is not one")
            << "Zorna_Gra/Grafika_G.13.jpg" << QByteArray("не е картина")
            << "Zorna_Gra/Grafika_G.13.jpg: картината не може да се разчете"
            << "Zorna_Gra.Grafika_G(13): the picture cannot be decoded";
        // Valid PNG bytes under a .jpg name. The format is judged by the content, not by the name.
        QTest::newRow("a PNG named .jpg")
            << "Zorna_Gra/Grafika_G.13.jpg" << Encoded_Picture(QSize(20, 10), "PNG")
            << "Zorna_Gra/Grafika_G.13.jpg: картината е във формат PNG, а урокът показва само JPEG"
            << "Zorna_Gra.Grafika_G(13): the picture is PNG; lesson pictures are JPEG";
        // One pixel wider than Max_Picture_Side, with any height: 4097 × 8.
        QTest::newRow("a picture larger than the lesson takes")
            << "Zorna_Gra/Grafika_G.13.jpg"
            << Encoded_Picture(QSize(Max_Picture_Side + 1, 8), "JPEG")
            << "Zorna_Gra/Grafika_G.13.jpg: картината е 4097 × 8 точки, а урокът приема най-много "
               "4096 × 4096"
            << "Zorna_Gra.Grafika_G(13): the picture is 4097 × 8 pixels, more than 4096 x 4096";
        QTest::newRow("a list of more items than a lesson needs")
            << "Zorna_Zad/Redowe_L.2.list" << Items(Max_List_Items + 1, "1")
            << "Zorna_Zad/Redowe_L.2.list: списъкът може да има най-много 10000 елемента"
            << "Zorna_Zad/Redowe_L.2.list: more than 10000 items";
    }
    // The broken copy is refused three ways: in process, by the build's packer and by the player's
    // --check-lesson.
    void every_kind_of_limit_is_refused_alike() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, bulgarian);
        QFETCH(QString, english);
        Author_Lesson lesson;
        lesson.Write(file, content);

        const Lesson_Folder_Load load = Load_Lesson_Folder(lesson.Path());
        QVERIFY(!load.Store);
        const QStringList said = Bulgarian_Texts(load.Problems);
        QVERIFY2(std::any_of(said.begin(), said.end(),
                             [&](const QString& p) { return p.startsWith(bulgarian); }),
                 qPrintable(said.join(u'\n')));

        // The build refuses the same folder for the same problems.
        const Run_Result packer =
            Run(QStringLiteral(ZORNA_PACK), {lesson.Path(), lesson.Dir.filePath("packed.cpp")});
        QCOMPARE(packer.Code, 1);
        QVERIFY2(packer.Err.contains(QStringLiteral("lesson_content: ") + english),
                 qPrintable(packer.Err));
        // The packer prints one "lesson_content: " line per problem, so it must find exactly as
        // many problems as the in-process load.
        QCOMPARE(packer.Err.count(QStringLiteral("lesson_content: ")), load.Problems.size());

        // And so does the program, without a window, in Bulgarian.
        const Run_Result check =
            Run(QStringLiteral(ZORNA_PROGRAM), {QStringLiteral("--check-lesson"), lesson.Path()});
        QCOMPARE(check.Code, 1);
        // The problem must start a line of standard error, after the heading. Standard output
        // stays empty.
        QVERIFY2(check.Err.contains(QStringLiteral("\n") + bulgarian), qPrintable(check.Err));
        QCOMPARE(check.Out, QString());
    }

    // An unchanged copy passes both. The summary numbers are those of the shipped lesson.
    void a_sound_folder_passes_the_packer_and_the_check() {
        Author_Lesson lesson;
        const Run_Result packer =
            Run(QStringLiteral(ZORNA_PACK), {lesson.Path(), lesson.Dir.filePath("packed.cpp")});
        QCOMPARE(packer.Code, 0);
        const Run_Result check =
            Run(QStringLiteral(ZORNA_PROGRAM), {QStringLiteral("--check-lesson"), lesson.Path()});
        QCOMPARE(check.Code, 0);
        QVERIFY2(check.Out.contains(QStringLiteral("е изправен: „Бройни системи“, код TEMA7, 11 "
                                                   "реда в плана, 29 задачи")),
                 qPrintable(check.Out));
        QCOMPARE(check.Err, QString());
    }

    void a_folder_that_cannot_be_read_is_named() {
        Author_Lesson lesson;
        const QString big = lesson.Dir.filePath(QStringLiteral("Zorna_Dis/Dopyln_M.3.txt"));
        // One byte past the text bound. The size alone triggers the refusal.
        QVERIFY(QFile::resize(big, Max_Lesson_Text_Size + 1));
        QCOMPARE(Bulgarian_Texts(Load_Lesson_Folder(lesson.Path()).Problems),
                 QStringList{"Zorna_Dis/Dopyln_M.3.txt: файлът е по-голям от 1 MiB"});
        // A folder that does not exist is named by the path that was given.
        QCOMPARE(Bulgarian_Texts(Load_Lesson_Folder(lesson.Dir.filePath("няма")).Problems),
                 QStringList{lesson.Dir.filePath("няма") + ": няма такава папка"});
    }

    // A link (here to a file that would pass), a FIFO and a folder at a
    // file's name: none is followed or waited for, and each is named for
    // what it is.
    void only_regular_files_are_read() {
        // The outside file holds text that would pass as point text 3. If the link were followed,
        // the loader would accept foreign content.
        Author_Lesson lesson;
        QTemporaryDir elsewhere;
        const QString secret = elsewhere.filePath(QStringLiteral("тайна.txt"));
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("   3. Чужд текст.\n");
        file.close();
        const auto at = [&](const char* name) {
            return lesson.Dir.filePath(QString::fromUtf8(name));
        };
        // Point text 3 becomes a link, point text 4 a FIFO (opening it for reading would block)
        // and point text 5 a folder.
        QVERIFY(QFile::remove(at("Zorna_Dis/Podtochki.3.txt")));
        QVERIFY(QFile::link(secret, at("Zorna_Dis/Podtochki.3.txt")));
        QVERIFY(QFile::remove(at("Zorna_Dis/Podtochki.4.txt")));
        QCOMPARE(::mkfifo(QFile::encodeName(at("Zorna_Dis/Podtochki.4.txt")).constData(), 0644), 0);
        QVERIFY(QFile::remove(at("Zorna_Dis/Podtochki.5.txt")));
        QVERIFY(QDir().mkdir(at("Zorna_Dis/Podtochki.5.txt")));
        QVERIFY(QDir().mkdir(at("Zorna_Dis/чернови"))); // the author's own: no concern

        const QString said =
            QStringLiteral(": не е обикновен файл (а връзка, папка, програмен канал или "
                           "устройство); връзки урокът не следва");
        // Exactly these three problems, in this order. The author's extra folder "чернови" is not
        // at a lesson file's name and raises none.
        QCOMPARE(
            Bulgarian_Texts(Load_Lesson_Folder(lesson.Path()).Problems),
            (QStringList{"Zorna_Dis/Podtochki.3.txt" + said, "Zorna_Dis/Podtochki.4.txt" + said,
                         "Zorna_Dis/Podtochki.5.txt" + said}));
        const Run_Result check =
            Run(QStringLiteral(ZORNA_PROGRAM), {QStringLiteral("--check-lesson"), lesson.Path()});
        QCOMPARE(check.Code, 1);
        QVERIFY2(check.Err.contains(QStringLiteral("Zorna_Dis/Podtochki.3.txt") + said),
                 qPrintable(check.Err));
    }

    // Files each within its bound, but more of them than a lesson needs:
    // refused at the file that goes past the whole lesson's bound.
    void the_whole_lesson_has_a_bound() {
        // All text files at their bound together still fit the whole-lesson bound, so .list files
        // are added until the total passes it. With 1 MiB per file and 64 MiB in all, the loop
        // stops at 65 files.
        Author_Lesson lesson;
        QStringList files;
        for (QDirIterator it(lesson.Path(), {QStringLiteral("*.txt")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            files << it.next();
        QVERIFY(files.size() * Max_Lesson_Text_Size < Max_Lesson_Size);
        for (QDirIterator it(lesson.Path(), {QStringLiteral("*.list")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext() && files.size() * Max_Lesson_Text_Size <= Max_Lesson_Size;)
            files << it.next();
        // Each file becomes exactly Max_Lesson_Text_Size bytes: one byte short of it, plus a
        // newline.
        for (const QString& name : std::as_const(files)) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(Max_Lesson_Text_Size - 1, 'a') + '\n');
        }
        const auto problems = Load_Lesson_Folder(lesson.Path()).Problems;
        // One problem only, reported at the file that crosses the bound. The files after it are
        // not read.
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems[0].Fault, Lesson_Fault::Lesson_Too_Large);
        QVERIFY2(problems[0].Bulgarian().endsWith(
                     QStringLiteral(": с този файл урокът става по-голям от 64 MiB; останалите "
                                    "файлове не са прочетени")),
                 qPrintable(problems[0].Bulgarian()));
    }

    // --lesson with a broken folder: one stop box and standard error say
    // why, and no window of the lesson opens.
    void a_refused_lesson_shows_no_window() {
        Author_Lesson lesson;
        // Two faults: a lesson code with a space, and a viewing time of 0 in the third line.
        lesson.Write(QStringLiteral("Zorna_Gra/Spi_GR.2.list"), "TEMA7 7\n");
        lesson.Write(QStringLiteral("Zorna_Glos/Wremena.2.list"),
                     QByteArray("надпис\n10\n0\n") + Items(9, "10"));
        QString said;
        QTextStream err(&said);
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Ok);
        // The lesson is refused: no store, and one stop box titled with the given caption.
        const auto store =
            Open_Chosen_Lesson(lesson.Path(), QStringLiteral("Електронен урок"), err);
        QVERIFY(!store);
        QCOMPARE(answers.Shown.size(), 1);
        const Message_Box& box = answers.Shown[0];
        QCOMPARE(box.Title, QStringLiteral("Електронен урок"));
        QCOMPARE(box.Symbol, Message_Box::Icon::Stop);
        const QString expected =
            QStringLiteral("Урокът в папката %1 не може да бъде показан: има 2 проблема.\n"
                           "Zorna_Glos/Wremena.2.list, ред 3 (елемент 2): всеки показан ред от "
                           "плана трябва да има време за разглеждане поне 1 секунда\n"
                           "Zorna_Gra/Spi_GR.2.list, ред 1 (елемент 0): кодът на урока трябва да "
                           "е от 1 до 15 букви или цифри")
                .arg(QDir::toNativeSeparators(lesson.Path()));
        // Standard error gets the message followed by a newline.
        QCOMPARE(said, expected + u'\n');
        // The box sets the problems apart from its first line.
        QCOMPARE(box.Text, QString(expected).replace(QStringLiteral("проблема.\n"),
                                                     QStringLiteral("проблема.\n\n")));
        // No window of the lesson may be visible after the refusal.
        QVERIFY(!Any_Window_Shown());
    }

    void a_long_list_of_problems_fits_the_box() {
        Author_Lesson lesson;
        // A timing list with only its caption gives 11 problems. The box is then handed all 22
        // problems (the list twice).
        lesson.Write(QStringLiteral("Zorna_Glos/Wremena.2.list"), "надпис\n");
        const auto problems = Load_Lesson_Folder(lesson.Path()).Problems;
        QCOMPARE(problems.size(), 11);
        const Message_Box box =
            Refusal_Box(QStringLiteral("Електронен урок"), lesson.Path(), problems + problems);
        // The heading line and a blank line, then 12 listed problems, each ending in a newline.
        // The final line sums up the other 10 of the 22.
        QCOMPARE(box.Text.count(u'\n'), 2 + 12);
        QVERIFY(box.Text.endsWith(QStringLiteral("… и още 10; всички са изброени в стандартния "
                                                 "изход за грешки.")));
    }

    void a_changed_point_text_shows_in_the_lesson_window() {
        Author_Lesson lesson;
        const QString changed = QStringLiteral("   1. Исторически сведения.\nНов текст от автора.");
        lesson.Write(QStringLiteral("Zorna_Dis/Podtochki.1.txt"), changed.toUtf8());
        QString said;
        QTextStream err(&said);
        // A changed but sound folder opens without a single word on the error stream.
        auto store = Open_Chosen_Lesson(lesson.Path(), QStringLiteral("Електронен урок"), err);
        QVERIFY(store);
        QCOMPARE(said, QString());

        Classroom room;
        Set_Switches(*store, {10});
        const auto run = Make_Lesson(std::move(store), Drive_Fixed);
        {
            Scripted_Answerer missing_setup_file;
            missing_setup_file.Then(Message_Answer::Ok);
            run->Start();
        }
        ui::List_Box* plan = run->Lesson_Window().List_Ur0;
        const QRect row = plan->visualRect(run->Store().Zorna.List_Ur(0).index(0));
        QTest::mouseClick(plan->viewport(), Qt::LeftButton, {}, row.center());
        // The bare LF written into the point text comes back as CRLF.
        QCOMPARE(run->Lesson_Window().Text_U[1]->Text(),
                 QStringLiteral("   1. Исторически сведения.\r\nНов текст от автора."));
    }

    // The teacher prepares a class for an author's lesson: its code names
    // the setup file, and a broken lesson is refused before anything is written.
    void the_setup_tool_takes_the_same_lesson() {
        Author_Lesson lesson;
        lesson.Write(QStringLiteral("Zorna_Gra/Spi_GR.2.list"), "UROK9\n");
        QTemporaryDir room;
        // With the preset "open", write creates the setup file named for the folder's code UROK9,
        // and none for the built-in TEMA7.
        Run_Result setup = Run(QStringLiteral(ZORNA_SETUP_PROGRAM),
                               {QStringLiteral("--lesson"), lesson.Path(), QStringLiteral("write"),
                                room.path(), QStringLiteral("--preset"), QStringLiteral("open")});
        QCOMPARE(setup.Code, 0);
        QVERIFY(QFile::exists(room.filePath(QStringLiteral("UROK9.ZFG"))));
        QVERIFY(!QFile::exists(room.filePath(QStringLiteral("TEMA7.ZFG"))));

        // A code with a space is refused: exit code 1, with the file, line and item named on
        // standard error.
        lesson.Write(QStringLiteral("Zorna_Gra/Spi_GR.2.list"), "UROK 9\n");
        setup = Run(QStringLiteral(ZORNA_SETUP_PROGRAM), {QStringLiteral("--lesson"), lesson.Path(),
                                                          QStringLiteral("write"), room.path()});
        QCOMPARE(setup.Code, 1);
        QVERIFY2(setup.Err.contains(QStringLiteral("Zorna_Gra/Spi_GR.2.list, ред 1 (елемент 0): "
                                                   "кодът на урока")),
                 qPrintable(setup.Err));
    }
};

// The tests create widgets and message boxes, so they need a full application object.
QTEST_MAIN(Lesson_Folder)
#include "tst_lesson_folder.moc"
