// SPDX-License-Identifier: GPL-3.0-or-later
// zorna-setup for scripts: write, show, --help, and what it says about bad
// files and bad options.
#include "class_summary.h"
#include "command_line.h"
#include "lesson_harness.h"
#include "number_rule.h"
#include "setup_tool_fixture.h"
#include "setup_values.h"
#include "shipped_lesson.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace zorna;
using namespace zorna::setup;
using namespace zorna::testing;

namespace {

// Holds what one in-process call to Run_Command returned and what it wrote to its output and error
// streams, so a test can check both streams separately.
struct Outcome {
    int Exit = -1;
    QString Out;
    QString Err;
};

// Runs the command line inside the test process rather than as a program, with ',' as the decimal
// separator, which is why the expected outputs read "1,05" and not "1.05".
Outcome Run(const QStringList& arguments) {
    // The function-local static loads the shipped lesson on the first call only, and every later
    // call in the process reuses it; it is const, so no command can change what the next one sees.
    static const auto lesson = Load_Shipped_Lesson();
    Outcome outcome;
    // Both streams write straight into the Outcome's strings, so whatever Run_Command prints ends
    // up in the returned value.
    QTextStream out(&outcome.Out);
    QTextStream err(&outcome.Err);
    outcome.Exit = Run_Command(arguments, *lesson, u',', out, err);
    return outcome;
}

// The line of `text` that starts with `start`, split at blanks.
QStringList Line(const QString& text, const QString& start) {
    // Only the first line that begins with `start` counts. Runs of blanks used to align columns
    // collapse, so "  12  1 (записано 7)" becomes {"12", "1", "(записано", "7)"}.
    for (const QString& line : text.split(u'\n'))
        if (line.startsWith(start))
            return line.split(u' ', Qt::SkipEmptyParts);
    // No matching line gives an empty list, which fails any comparison with the expected words.
    return {};
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without it.
class Command_Line_Test : public QObject {
    Q_OBJECT
private slots:
    // --help must exit with Exit_Done, write nothing to the error stream, and name each command
    // and option with its placeholder, plus each preset's key and title.
    void help_describes_every_command_and_preset() {
        const Outcome outcome = Run({QStringLiteral("--help")});
        QCOMPARE(outcome.Exit, Exit_Done);
        QCOMPARE(outcome.Err, QString());
        for (const QString& word : {QStringLiteral("write ПАПКА"), QStringLiteral("show ФАЙЛ"),
                                    QStringLiteral("--switch N=V"), QStringLiteral("--tasks N"),
                                    QStringLiteral("--listed N"), QStringLiteral("--speed S")})
            QVERIFY2(outcome.Out.contains(word), qPrintable(word));
        // Iterating All_Presets means a preset added there must also appear in the help text.
        for (Preset preset : All_Presets) {
            QVERIFY(outcome.Out.contains(Preset_Key(preset)));
            QVERIFY(outcome.Out.contains(Preset_Title(preset)));
        }
    }

    // The first --switch comes before --preset, yet it still overrides the preset: options are
    // applied after the preset, whatever their order on the line.
    void write_sets_the_preset_then_the_options() {
        Classroom room;
        const Outcome outcome =
            Run({QStringLiteral("write"), room.Path(), QStringLiteral("--switch"),
                 QStringLiteral("12=0"), QStringLiteral("--preset"), QStringLiteral("paced"),
                 QStringLiteral("--switch"), QStringLiteral("2=1"), QStringLiteral("--tasks"),
                 QStringLiteral("20"), QStringLiteral("--listed"), QStringLiteral("10"),
                 QStringLiteral("--speed"), QStringLiteral("9")});
        QCOMPARE(outcome.Exit, Exit_Done);
        QCOMPARE(outcome.Err, QString());
        // The output names the chosen preset by its title; "Урок с темпо" is the paced preset's
        // title.
        QVERIFY(outcome.Out.contains(QStringLiteral("Урок с темпо")));
        // write puts the file in the given folder under the name TEMA7.ZFG, and loading it against
        // the code TEMA7 must report no error.
        const Loaded_File loaded =
            Load_Setup_File(room.File(QStringLiteral("TEMA7.ZFG")), QStringLiteral("TEMA7"));
        QVERIFY(loaded.Error.isEmpty());
        const Setup_Values values = From_Records(*loaded.Records);
        // Switches are stored 0-based, so switch n is Switches[n - 1].
        QCOMPARE(values.Switches[12 - 1], 0); // the option wins over the preset
        QCOMPARE(values.Switches[2 - 1], 1);
        QCOMPARE(values.Switches[13 - 1], 1); // from the preset
        QCOMPARE(values.Existing_Tasks, 20);
        QCOMPARE(values.Listed_Tasks, 10);
        // --speed sets every plan row's reading speed; the first row and the eleventh row both get
        // 9.
        QCOMPARE(values.Reading_Speeds[0], 9);
        QCOMPARE(values.Reading_Speeds[10], 9);
    }

    // The words the window shows after "Запиши", for the file a script wrote.
    void show_says_what_students_will_see() {
        // The first run writes the test preset; the second run shows that file, so show reads what
        // write produced.
        Classroom room;
        QCOMPARE(Run({QStringLiteral("write"), room.Path(), QStringLiteral("--preset"),
                      QStringLiteral("test")})
                     .Exit,
                 Exit_Done);
        const Outcome outcome = Run({QStringLiteral("show"), room.File(QStringLiteral("TEMA7.ZFG"))});
        QCOMPARE(outcome.Exit, Exit_Done);
        // The expected text is built independently: shipped values with the test preset applied,
        // which is what write with only --preset produces.
        const auto lesson = Load_Shipped_Lesson();
        Setup_Values test = Shipped_Values(*lesson);
        Apply_Preset(test, Preset::Test);
        // show prints a heading and then each Class_Summary line indented by two spaces.
        QString expected = QStringLiteral("Какво ще видят учениците:\n");
        for (const QString& line : Class_Summary(*lesson, test, u','))
            expected += QStringLiteral("  ") + line + u'\n';
        QVERIFY2(outcome.Out.contains(expected), qPrintable(outcome.Out));
        // Guards against a vacuous match: the expected block must really contain the line saying
        // solutions are hidden.
        QVERIFY(expected.contains(QStringLiteral("Решения: не се показват")));
    }

    // A class's folder is often new: write makes it, parents included, but
    // never takes a file for one.
    void write_makes_a_missing_class_folder() {
        // "Уроци/7а" is two levels below the room and neither level exists, so write has to create
        // the parent folder as well.
        Classroom room;
        const QString folder = room.File(QStringLiteral("Уроци/7а"));
        Outcome outcome = Run(
            {QStringLiteral("write"), folder, QStringLiteral("--preset"), QStringLiteral("open")});
        QCOMPARE(outcome.Exit, Exit_Done);
        // When write creates the folder, its first line of output announces it, with the path
        // exactly as given.
        QVERIFY(outcome.Out.startsWith(QStringLiteral("Създадена папка: ") + folder + u'\n'));
        QVERIFY(Load_Setup_File(folder + QStringLiteral("/TEMA7.ZFG"), QStringLiteral("TEMA7"))
                    .Error.isEmpty());
        // Again: the folder is there now, and nothing says it was made.
        outcome = Run({QStringLiteral("write"), folder});
        QCOMPARE(outcome.Exit, Exit_Done);
        QVERIFY(!outcome.Out.contains(QStringLiteral("Създадена")));

        // A plain file with some bytes is placed where write expects a folder.
        QFile file(room.File(QStringLiteral("7б")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("бележка");
        file.close();
        outcome = Run({QStringLiteral("write"), file.fileName()});
        // Writing to it must fail with Exit_Bad_File and this exact message, and it must leave the
        // file's bytes as they were.
        QCOMPARE(outcome.Exit, Exit_Bad_File);
        QCOMPARE(outcome.Err, QStringLiteral("zorna-setup: %1 не е папка.\n").arg(file.fileName()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("бележка"));
    }

    // Builds raw records from the shipped values and changes single stored fields, so show has to
    // report stored values as well as what the lesson makes of them.
    void show_prints_what_the_file_holds() {
        Classroom room;
        const auto lesson = Load_Shipped_Lesson();
        Setup_Records records = To_Records(Shipped_Values(*lesson));
        // Values[11] of record 0 is switch 12; show prints it as on and also prints the stored 7.
        records[0].Values[11] = 7; // odd: switch 12 is on
        // Count of record 0 is the number of tasks, and Count of record 1 the number listed at the
        // start; show labels them records 1 and 2.
        records[0].Count = 20;
        records[1].Count = 12;
        records[1].Values[2] = 13; // task 3 gets level 3
        records[3].Values[4] = 1234;
        records[4].Values[1] = 9;
        // Version is kept in hundredths, so 105 is shown as "1,05"; record 3 holds the lesson code
        // in the file and the date in its Count, and both are labelled record 4.
        records[2].Count = 105;
        records[3].Count = 20261213;
        // Uses the same relative name that the show command below reads back.
        QVERIFY(Write_Setup_File(QStringLiteral("TEMA7.ZFG"), records));

        const Outcome outcome = Run({QStringLiteral("show"), QStringLiteral("TEMA7.ZFG")});
        QCOMPARE(outcome.Exit, Exit_Done);
        QCOMPARE(outcome.Err, QString());
        const QString& out = outcome.Out;
        QVERIFY(out.contains(QStringLiteral("Код на урока (запис 4): TEMA7 (този урок)\n")));
        QVERIFY(out.contains(QStringLiteral("Задачи в урока (запис 1): 20\n")));
        QVERIFY(out.contains(QStringLiteral("Задачи в списъка в началото (запис 2): 12\n")));
        QVERIFY(out.contains(QStringLiteral("Версия (запис 3): 105, в заглавието 1,05\n")));
        QVERIFY(out.contains(QStringLiteral("Дата (запис 4): 20261213\n")));
        QVERIFY(out.contains(
            QStringLiteral("Заглавие: Зорна - урочно съдържание. Бройни системи  Версия 1,05 от "
                           "20261213\n")));
        // Switch rows start with the switch number padded by blanks; switch 10 still shows 0 from
        // the shipped values.
        QCOMPARE(Line(out, QStringLiteral("  12  ")).mid(0, 4),
                 (QStringList{"12", "1", "(записано", "7)"}));
        QCOMPARE(Line(out, QStringLiteral("  10  ")).mid(0, 2), (QStringList{"10", "0"}));
        // Task 3's row shows level 3 and, in brackets, the stored 13; the whole row is compared
        // word for word.
        QCOMPARE(Line(out, QStringLiteral("  03 ")),
                 (QStringList{"03", "3", "87", "3100", "(ниво", "записано", "13)"}));
        QCOMPARE(Line(out, QStringLiteral("  05 ")), (QStringList{"05", "1", "89", "1234"}));
        // Task 21 lies past the 20 tasks set in record 1, so its row ends with a bracketed note in
        // place of a value.
        QCOMPARE(Line(out, QStringLiteral("  21    ")).last(), QStringLiteral("прилага)"));
        // The viewing time of plan row 2 at speed 9 is computed by the same functions the tool
        // uses and formatted with a comma.
        const QString viewing = Number_Text(Viewing_Time(*lesson, 2, 9), u',');
        QCOMPARE(Line(out, QStringLiteral("  ред  2 ")).mid(0, 5),
                 (QStringList{"ред", "2", "9", viewing, "с,"}));
    }

    // The rows come from the shared Bad_File_Rows, which supplies the int column "kind".
    void bad_files_are_reported_data() { Bad_File_Rows(); }
    void bad_files_are_reported() {
        QFETCH(int, kind);
        Classroom room;
        const QString path = room.File(QStringLiteral("TEMA7.ZFG"));
        Plant_Bad_File(path, Bad_File(kind));

        const Outcome shown = Run({QStringLiteral("show"), path});
        QCOMPARE(shown.Exit, Exit_Bad_File);
        QVERIFY(shown.Err.startsWith(QStringLiteral("zorna-setup: ")));
        // A file of another lesson is still shown, with the reason the lesson refuses it.
        QCOMPARE(!shown.Out.isEmpty(), Bad_File(kind) == Bad_File::Foreign);

        // Writing replaces any file there; only a folder at the name stays.
        const Outcome written = Run({QStringLiteral("write"), room.Path(),
                                     QStringLiteral("--preset"), QStringLiteral("open")});
        // When the name is taken by a folder, write cannot replace it and reports the file as not
        // written; any other bad file is overwritten with one that loads cleanly.
        if (Bad_File(kind) == Bad_File::Directory) {
            QCOMPARE(written.Exit, Exit_Bad_File);
            QVERIFY(written.Err.contains(QStringLiteral("не е записан")));
        } else {
            QCOMPARE(written.Exit, Exit_Done);
            QVERIFY(Load_Setup_File(path, QStringLiteral("TEMA7")).Error.isEmpty());
        }
    }

    // Starts the built program as a separate process, because only a real process shows the exit
    // code a shell script would get.
    void the_program_answers_scripts_with_its_exit_code() {
        Classroom room;
        // The relative name resolves in the test's working directory, which the child process
        // inherits, so the program finds this oversized file.
        Plant_Bad_File(QStringLiteral("TEMA7.ZFG"), Bad_File::Long);
        auto run = [](const QStringList& arguments) {
            QProcess program;
            program.start(QStringLiteral(ZORNA_SETUP_PROGRAM), arguments);
            // A hung program is killed after 30 seconds; its exit status is then not NormalExit,
            // and the check below fails.
            if (!program.waitForFinished(30000))
                program.kill();
            return std::tuple{program.exitStatus(), program.exitCode(),
                              QString::fromUtf8(program.readAllStandardOutput()),
                              QString::fromUtf8(program.readAllStandardError())};
        };
        auto [status, code, out, err] = run({QStringLiteral("show"), QStringLiteral("TEMA7.ZFG")});
        QCOMPARE(status, QProcess::NormalExit);
        QCOMPARE(code, Exit_Bad_File);
        // The error names the file's actual size in bytes.
        QVERIFY2(err.contains(QStringLiteral("има 601 байта")), qPrintable(err));

        // std::tie reuses the names bound above. From here on only exit codes and output are
        // checked, because the write replaced the oversized file.
        std::tie(status, code, out, err) =
            run({QStringLiteral("write"), room.Path(), QStringLiteral("--preset"),
                 QStringLiteral("test")});
        QCOMPARE(code, Exit_Done);
        QVERIFY(out.contains(QStringLiteral("Контролна: без решения и указания")));
        std::tie(status, code, out, err) =
            run({QStringLiteral("show"), QStringLiteral("TEMA7.ZFG")});
        QCOMPARE(code, Exit_Done);
        QVERIFY(out.contains(QStringLiteral("Код на урока (запис 4): TEMA7 (този урок)")));
    }

    // Each row gives an argument list and a fragment of the message it must produce. The limits
    // follow the shipped lesson: at most 29 tasks, switches up to 40, switch values 0 or 1.
    void bad_commands_change_nothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("unknown command") << QStringList{"make"} << "непозната команда";
        QTest::newRow("write without folder") << QStringList{"write"} << "write иска папка";
        QTest::newRow("unknown preset")
            << QStringList{"write", ".", "--preset", "all"} << "open, paced или test";
        QTest::newRow("switch 41")
            << QStringList{"write", ".", "--switch", "41=1"} << "няма превключвател 41";
        QTest::newRow("switch without value")
            << QStringList{"write", ".", "--switch", "12"} << "N=V";
        QTest::newRow("switch value 2")
            << QStringList{"write", ".", "--switch", "12=2"} << "Превключвател 12";
        QTest::newRow("tasks not a number")
            << QStringList{"write", ".", "--tasks", "много"} << "цяло число";
        QTest::newRow("too many tasks")
            << QStringList{"write", ".", "--tasks", "30"} << "само 29 задачи";
        QTest::newRow("more listed than tasks")
            << QStringList{"write", ".", "--tasks", "5", "--listed", "6"} << "Задачи в списъка";
        QTest::newRow("negative speed")
            << QStringList{"write", ".", "--speed", "-1"} << "скорост на четене";
        QTest::newRow("option without value")
            << QStringList{"write", ".", "--speed"} << "--speed иска стойност";
        QTest::newRow("unknown option")
            << QStringList{"write", ".", "--colour", "1"} << "непозната възможност";
        QTest::newRow("show without file") << QStringList{"show"} << "точно един файл";
        QTest::newRow("show a missing file")
            << QStringList{"show", "TEMA7.ZFG"} << "Няма файл TEMA7.ZFG";
    }
    // A refused command must exit with something other than Exit_Done, name the problem, print
    // nothing to standard output, and create no file. The rows write to ".", so a TEMA7.ZFG in the
    // working directory would mean something was written.
    void bad_commands_change_nothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        Classroom room;
        const Outcome outcome = Run(arguments);
        QVERIFY(outcome.Exit != Exit_Done);
        QVERIFY2(outcome.Err.contains(says), qPrintable(outcome.Err));
        QCOMPARE(outcome.Out, QString());
        QVERIFY(!QFile::exists(QStringLiteral("TEMA7.ZFG")));
    }
};

// QTEST_MAIN creates the application and runs the slots; the .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(Command_Line_Test)
#include "tst_setup_command_line.moc"
