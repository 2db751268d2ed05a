// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson as one file: an author packs a folder, the programs open the file
// as they open a folder, the built-in lesson goes out and comes back the
// same, and a file from outside that is damaged or hostile is refused with
// its problem before anything in it is used.
#include "class_folder.h"
#include "drive_type.h"
#include "lesson_copy.h"
#include "lesson_file.h"
#include "lesson_folder.h"
#include "lesson_harness.h"
#include "lesson_start.h"
#include "lesson_window.h"
#include "shipped_lesson.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <zip.h>

using namespace zorna;
using namespace zorna::testing;

namespace {

// The exit code after a normal exit, or -1, together with both output streams read as UTF-8.
struct Run_Result {
    int Code = -1;
    QString Out;
    QString Err;
};

// The folder, when given, becomes the child's working directory. The refusal test uses this to
// check that nothing appears there. The program defaults to the player.
Run_Result Run(const QStringList& arguments, const QString& folder = {},
               const QString& program = QStringLiteral(ZORNA_PROGRAM)) {
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    // A crash reports -1, which no expected code matches.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Returns an empty array when the file cannot be opened.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A zip made entry by entry, as a hostile file would be: any name, any
// attributes, sizes that the reader must judge before unpacking.
struct Zip_Entry {
    // The entry's path inside the archive, stored exactly as given, even when it holds ".." or
    // starts with "/".
    QByteArray Name;
    QByteArray Bytes;
    // Unix mode bits: a regular file with rw-r--r--. A row can set link bits instead.
    zip_uint32_t Unix_Mode = 0100644;
};

// Builds the archive in memory with libzip. An empty buffer source is kept with an extra
// reference, so it outlives zip_close, which writes the finished archive into it. Each entry's
// data source points into that entry's QByteArray without copying it (the free flag is 0). This
// works because the entries are held by reference until zip_close has run.
QByteArray Make_Zip(const QList<Zip_Entry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(memory);
    zip_t* zip = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    for (const Zip_Entry& entry : entries) {
        zip_source_t* data =
            zip_source_buffer(zip, entry.Bytes.constData(), entry.Bytes.size(), 0);
        const zip_int64_t index = zip_file_add(zip, entry.Name.constData(), data, 0);
        // External attributes are set only for entries that were added. Unix zip tools keep the
        // file mode in the upper 16 bits, hence the shift by 16.
        if (index >= 0)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX, entry.Unix_Mode << 16);
    }
    zip_close(zip);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size of the finished archive is taken from the source's stat, and then exactly that many
    // bytes are read back.
    zip_source_stat(memory, &stat);
    zip_source_open(memory);
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    zip_source_read(memory, bytes.data(), stat.size);
    zip_source_close(memory);
    // This drops the reference taken by zip_source_keep. After it the buffer source is released.
    zip_source_free(memory);
    zip_error_fini(&error);
    return bytes;
}

// The built-in lesson's identity. The hostile rows vary the format and the code to provoke
// refusals.
const QByteArray Manifest = "format: 1\ncode: TEMA7\ntitle: Бройни системи\n";

// The shipped lesson's files as a lesson file holds them, manifest first.
QList<Zip_Entry> Shipped_Entries(const QByteArray& manifest = Manifest) {
    // The manifest comes first, so mid(1) can drop it. It is followed by every file of the shipped
    // lesson under its relative path.
    QList<Zip_Entry> entries{{Lesson_Manifest_Name, manifest}};
    const Lesson_Folder_Files files = Folder_Files(Shipped_Lesson_Archive());
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        entries.append({it.key().toUtf8(), it.value()});
    return entries;
}

// Takes the list by value and returns the changed copy, so several rows can start from the same
// base list.
QList<Zip_Entry> With(QList<Zip_Entry> entries, const Zip_Entry& more) {
    entries.append(more);
    return entries;
}

// Every entry with that name gets the new bytes. When no entry matches, the list comes back
// unchanged.
QList<Zip_Entry> Replacing(QList<Zip_Entry> entries, const QByteArray& name,
                           const QByteArray& bytes) {
    for (Zip_Entry& entry : entries)
        if (entry.Name == name)
            entry.Bytes = bytes;
    return entries;
}

// Hidden entries are listed too, so a stray dot file left by unpacking would make the comparison
// fail.
QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class Lesson_File_Test : public QObject {
    Q_OBJECT

private slots:
    void a_packed_folder_opens_in_the_lesson_window_with_its_change() {
        // A private copy of the source lesson with point text 1 rewritten. Its lines end in a bare
        // LF.
        Lesson_Copy lesson(QStringLiteral(ZORNA_LESSON_SOURCE_DIR));
        const QString changed = QStringLiteral("   1. Исторически сведения.\nТекст от файла.");
        lesson.Write(QStringLiteral("Zorna_Dis/Podtochki.1.txt"), changed.toUtf8());
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("урок.zorna"));
        // Pack the folder with the player, then check the packed file. Both must succeed and print
        // their success wording.
        const Run_Result packed = Run({QStringLiteral("--pack-lesson"), lesson.Dir.path(), file});
        QCOMPARE(packed.Code, 0);
        QVERIFY2(packed.Out.contains(QStringLiteral("е записан във файла")), qPrintable(packed.Out));
        const Run_Result checked = Run({QStringLiteral("--check-lesson"), file});
        QCOMPARE(checked.Code, 0);
        QVERIFY(checked.Out.startsWith(QStringLiteral("Урокът във файла ")));

        QString said;
        QTextStream err(&said);
        // The file is opened the same way --lesson opens a lesson. Any refusal text lands in
        // "said" and is shown if the store is null.
        auto store = Open_Chosen_Lesson(file, QStringLiteral("Електронен урок"), err);
        QVERIFY2(store, qPrintable(said));
        Classroom room;
        Set_Switches(*store, {10});
        const auto run = Make_Lesson(std::move(store), Drive_Fixed);
        {
            Scripted_Answerer missing_setup_file;
            missing_setup_file.Then(Message_Answer::Ok);
            run->Start();
        }
        // Clicking the first row of the plan shows that point's text in Text_U[1]. The bare LF
        // written above comes back as CRLF.
        ui::List_Box* plan = run->Lesson_Window().List_Ur0;
        const QRect row = plan->visualRect(run->Store().Zorna.List_Ur(0).index(0));
        QTest::mouseClick(plan->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(run->Lesson_Window().Text_U[1]->Text(),
                 QStringLiteral("   1. Исторически сведения.\r\nТекст от файла."));
    }

    // An author starts from the built-in lesson: its file unpacks to the
    // folder it was built from and packs again to the same bytes.
    void the_built_in_lesson_goes_out_and_comes_back_the_same() {
        QTemporaryDir out;
        const QString exported = out.filePath(QStringLiteral("tema7.zorna"));
        // --export-lesson writes the built-in lesson as a file. The file must then read without
        // problems and carry the TEMA7 manifest.
        QCOMPARE(Run({QStringLiteral("--export-lesson"), exported}).Code, 0);

        const Lesson_File_Opening opening = Read_Lesson_File(exported);
        QVERIFY(opening.Reading.Problems.isEmpty());
        QCOMPARE(opening.Manifest.Code, QStringLiteral("TEMA7"));
        QCOMPARE(opening.Manifest.Title, QStringLiteral("Бройни системи"));
        // The same holders with the same contents as the lesson compiled in
        // (which carries its texts in another encoding).
        QCOMPARE(Folder_Files(opening.Reading.Archive), Folder_Files(Shipped_Lesson_Archive()));

        // Unpacked, it is the folder the program was built from.
        const Lesson_Folder_Files files = Folder_Files(opening.Reading.Archive);
        // Each file in the export must equal, byte for byte, the file of the same name in the
        // source folder.
        const QDir source(QStringLiteral(ZORNA_LESSON_SOURCE_DIR));
        for (auto it = files.constBegin(); it != files.constEnd(); ++it)
            QVERIFY2(Read(source.filePath(it.key())) == it.value(), qPrintable(it.key()));

        const QString again = out.filePath(QStringLiteral("again.zorna"));
        // Packing the source folder again must give exactly the exported bytes, so the packer's
        // output depends on nothing but the folder.
        QCOMPARE(Run({QStringLiteral("--pack-lesson"), source.path(), again}).Code, 0);
        QVERIFY(Read(again) == Read(exported));
    }

    // Each row gives the bytes of a file and a fragment that the Bulgarian problem text must
    // contain.
    void each_hostile_file_is_refused_with_its_problem_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // A sound archive of the shipped lesson. Each row spoils it in one way.
        const QByteArray sound = Make_Zip(Shipped_Entries());
        QTest::newRow("cut short") << sound.left(sound.size() / 2)
                                   << QStringLiteral("архивът е повреден или непълен");
        QByteArray damaged = sound;
        // Inside the first picture's packed bytes: its checksum no longer holds.
        const qsizetype picture = damaged.indexOf("Zorna_Gra/Grafika_G.1.jpg");
        // XOR with 0x5a changes every one of the 60 bytes, because the mask is nonzero.
        for (qsizetype i = picture + 200; i < picture + 260; ++i)
            damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
        QTest::newRow("damaged") << damaged << QStringLiteral("повреден");
        QTest::newRow("not a zip") << QByteArray("format: 1\n") << QStringLiteral("повреден");
        // Without its first entry the archive has no manifest.
        QTest::newRow("no manifest") << Make_Zip(Shipped_Entries().mid(1))
                                     << QStringLiteral("няма описание на урок (zorna.manifest)");
        QTest::newRow("another format")
            << Make_Zip(Shipped_Entries("format: 2\ncode: TEMA7\n"))
            << QStringLiteral("записан във формат 2, а тази програма чете формат 1");
        QTest::newRow("another lesson's manifest")
            << Make_Zip(Shipped_Entries("format: 1\ncode: UROK9\n"))
            << QStringLiteral("zorna.manifest: описанието посочва урок UROK9");
        QTest::newRow("a parent step")
            << Make_Zip(With(Shipped_Entries(), {"Zorna_Dis/../../evil.txt", "x"}))
            << QStringLiteral("Zorna_Dis/../../evil.txt: пътят на записа излиза извън урока");
        QTest::newRow("an absolute path")
            << Make_Zip(With(Shipped_Entries(), {"/tmp/evil.txt", "x"}))
            << QStringLiteral("/tmp/evil.txt: пътят на записа излиза извън урока");
        // Mode 0120777 marks a Unix symbolic link. The entry's bytes are the link target, so a
        // reader that made the link would point outside the lesson.
        QTest::newRow("a link")
            << Make_Zip(With(Shipped_Entries(), {"Zorna_Dis/link.txt", "/etc/passwd",
                                                 0120777}))
            << QStringLiteral("Zorna_Dis/link.txt: записът е връзка");
        // Max_Lesson_File_Entries + 1 extra entries on top of the shipped ones keep the total
        // above the bound, however many files the lesson ships.
        QList<Zip_Entry> crowd = Shipped_Entries();
        for (int i = 0; i <= Max_Lesson_File_Entries; ++i)
            crowd.append({"extra/" + QByteArray::number(i), {}});
        QTest::newRow("too many entries")
            << Make_Zip(crowd) << QStringLiteral("във файла има повече от 1000 записа");
        // Zeros pack a thousandfold: small files that unpack past the bounds.
        QTest::newRow("one entry past its bound")
            << Make_Zip(Replacing(Shipped_Entries(), "Zorna_Dis/Podtochki.1.txt",
                                  QByteArray(2 * 1024 * 1024, 'a')))
            << QStringLiteral("Zorna_Dis/Podtochki.1.txt: файлът е по-голям от 1 MiB");
        // Seventeen entries of 4 MiB of zeros unpack to 68 MiB, which is past the 64 MiB bound for
        // the whole lesson.
        QList<Zip_Entry> bomb = Shipped_Entries();
        for (int i = 0; i < 17; ++i)
            bomb.append({"extra/" + QByteArray::number(i), QByteArray(4 * 1024 * 1024, '\0')});
        QTest::newRow("the whole past the lesson's bound")
            << Make_Zip(bomb) << QStringLiteral("64 MiB");
    }

    void each_hostile_file_is_refused_with_its_problem() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        QTemporaryDir outside;
        // The file is put one folder down, so both that folder and its parent can be checked
        // afterwards for anything written.
        const QString room = outside.filePath(QStringLiteral("клас"));
        QVERIFY(QDir().mkpath(room));
        const QString file = QDir(room).filePath(QStringLiteral("урок.zorna"));
        QFile write(file);
        QVERIFY(write.open(QIODevice::WriteOnly));
        write.write(bytes);
        write.close();

        // Loading inside the test process must refuse: no store, and the problem named among the
        // Bulgarian texts.
        const Lesson_Folder_Load load = Load_Lesson_Folder(file);
        QVERIFY(!load.Store);
        const QString said = Bulgarian_Texts(load.Problems).join(u'\n');
        QVERIFY2(said.contains(problem), qPrintable(said));

        // The programs say the same and leave every folder as it was.
        const Run_Result check = Run({QStringLiteral("--check-lesson"), file}, room);
        // A refused lesson exits with 1, not the 2 used for a wrong command line. The check runs
        // inside the file's own folder.
        QCOMPARE(check.Code, 1);
        QVERIFY2(check.Err.contains(problem), qPrintable(check.Err));
        QCOMPARE(Listing(room), QStringList{QStringLiteral("урок.zorna")});
        QCOMPARE(Listing(outside.path()), QStringList{QStringLiteral("клас")});
        // This is where the absolute-path row's entry would have landed.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/evil.txt")));
    }

    // The teacher prepares a class for the lesson in a file: its code names
    // the setup file.
    void the_setup_tool_takes_a_lesson_file() {
        Lesson_Copy lesson(QStringLiteral(ZORNA_LESSON_SOURCE_DIR));
        // The lesson code becomes UROK9, so the setup tool must name its file after that code.
        lesson.Write(QStringLiteral("Zorna_Gra/Spi_GR.2.list"), "UROK9\n");
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("урок.zorna"));
        QCOMPARE(Run({QStringLiteral("--pack-lesson"), lesson.Dir.path(), file}).Code, 0);
        const QString room = out.filePath(QStringLiteral("7а"));
        const Run_Result setup =
            Run({QStringLiteral("--lesson"), file, QStringLiteral("write"), room,
                 QStringLiteral("--preset"), QStringLiteral("open")},
                {}, QStringLiteral(ZORNA_SETUP_PROGRAM));
        // On failure the tool's standard error is shown.
        QVERIFY2(setup.Code == 0, qPrintable(setup.Err));
        QCOMPARE(Listing(room), QStringList{QStringLiteral("UROK9.ZFG")});
    }

    void a_command_line_that_cannot_pack_is_told() {
        QTemporaryDir out;
        // --pack-lesson with only a folder is a usage error (2), and --export-lesson to a .zip
        // name is refused the same way.
        const Run_Result no_file = Run({QStringLiteral("--pack-lesson"), out.path()});
        QCOMPARE(no_file.Code, 2);
        QVERIFY(no_file.Err.contains(QStringLiteral("--pack-lesson иска папка с урок и име")));
        const Run_Result suffix = Run({QStringLiteral("--export-lesson"), out.filePath("a.zip")});
        QCOMPARE(suffix.Code, 2);
        // Packing an empty folder fails with 1 and leaves no partial file behind.
        const Run_Result broken = Run({QStringLiteral("--pack-lesson"), out.path(),
                                       out.filePath(QStringLiteral("a.zorna"))});
        QCOMPARE(broken.Code, 1);
        QVERIFY(!QFile::exists(out.filePath(QStringLiteral("a.zorna"))));
    }

    // Each lesson keeps its own class folder, so that no report of one
    // lesson overwrites another's.
    void a_lesson_works_in_its_own_folder() {
        // A lesson's class folder is a subfolder named for its code.
        QTemporaryDir menu;
        QCOMPARE(Lesson_Class_Folder(QStringLiteral("UROK9"), menu.path()),
                 menu.filePath(QStringLiteral("UROK9")));
        // A class prepared before lessons had folders of their own stays.
        QFile old_setup(menu.filePath(QStringLiteral("TEMA7.ZFG")));
        QVERIFY(old_setup.open(QIODevice::WriteOnly));
        old_setup.close();
        // Once TEMA7.ZFG sits in the menu folder itself, TEMA7 keeps working there, while UROK9
        // still gets its own subfolder.
        QCOMPARE(Lesson_Class_Folder(QStringLiteral("TEMA7"), menu.path()), menu.path());
        QCOMPARE(Lesson_Class_Folder(QStringLiteral("UROK9"), menu.path()),
                 menu.filePath(QStringLiteral("UROK9")));

        // The result is the code of a setup file that belongs to a different lesson, and empty
        // when the file there is the lesson's own.
        QCOMPARE(Other_Lesson_In_Folder(menu.path(), QStringLiteral("TEMA7")), QString());
        QCOMPARE(Other_Lesson_In_Folder(menu.path(), QStringLiteral("UROK9")),
                 QStringLiteral("TEMA7"));

        // The classroom folder holds only UROK9's setup file. Working there for TEMA7 must be
        // refused with a single stop box naming both codes, and the folder must be left with just
        // that file.
        Classroom room;
        QFile other_setup(room.File(QStringLiteral("UROK9.ZFG")));
        QVERIFY(other_setup.open(QIODevice::WriteOnly));
        other_setup.close();
        QString said;
        QTextStream err(&said);
        Scripted_Answerer answerer;
        answerer.Then(Message_Answer::Ok);
        QVERIFY(!May_Work_In_Current_Folder(QStringLiteral("TEMA7"), err));
        QCOMPARE(answerer.Shown.size(), 1);
        QVERIFY(answerer.Shown[0].Text.contains(
            QStringLiteral("е подготвена за урок UROK9, а този урок е TEMA7")));
        QCOMPARE(answerer.Shown[0].Symbol, Message_Box::Icon::Stop);
        QCOMPARE(Listing(room.Path()), QStringList{QStringLiteral("UROK9.ZFG")});
    }
};

QTEST_MAIN(Lesson_File_Test)
#include "tst_lesson_file.moc"
