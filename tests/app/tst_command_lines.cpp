// SPDX-License-Identifier: GPL-3.0-or-later
// Both programs' command lines as a shell meets them: help, version and a
// wrong option answer without a display, and the help and the man pages
// name every option.
#include "command_line.h"
#include "program_start.h"
#include "shipped_lesson.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using namespace zorna;

namespace {

// The result of one finished run of a program: Code is the exit code after a normal exit and -1
// otherwise, while Out and Err hold standard output and standard error, read as UTF-8.
struct Run_Result {
    int Code = -1;
    QString Out;
    QString Err;
};

// Run with no display of any kind: a program that wanted one would abort.
Run_Result Run_Without_Display(const QString& program, const QStringList& arguments) {
    // Start from the test's own environment and remove every variable that could point Qt at a
    // screen: the X11 display, the Wayland display and any forced platform plugin. An expected
    // exit code then shows that the option was answered before a GUI was ever needed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Wait at most 60 seconds. A program that hangs is killed so that the suite goes on.
    if (!process.waitForFinished(60000))
        process.kill();
    // The exit code counts only after a normal exit. A crash gives -1, which no row expects, so
    // the comparison of codes fails on it.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A man page as a reader sees its words: "\-" is a dash.
QString Man_Page(const QString& path) {
    // A missing or unreadable page gives an empty string. The test reports that case with the
    // page's path.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // In man page source a hyphen is written "\-", so "--help" is stored as "\-\-help". After the
    // replacement a plain search for "--help" finds it.
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

} // namespace

// Each *_data slot fills a table of rows, and QTest runs the slot of the same name once for each
// row.
class Command_Lines : public QObject {
    Q_OBJECT

private slots:
    void Help_Version_And_Wrong_Options_Need_No_Display_data();
    void Help_Version_And_Wrong_Options_Need_No_Display();
    void The_Man_Pages_Name_Every_Option_data();
    void The_Man_Pages_Name_Every_Option();
};

// The columns are the program, its arguments, the expected exit code, a fragment that standard
// output must contain, and the exact standard error. Help and version exit with 0, and every wrong
// command line exits with 2.
void Command_Lines::Help_Version_And_Wrong_Options_Need_No_Display_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");   // a part of the standard output
    QTest::addColumn<QString>("error"); // the whole standard error
    // The program paths and the version come from string-literal macros, so the test runs the
    // binaries that were built with it.
    const QString player = QStringLiteral(ZORNA_PROGRAM);
    const QString setup = QStringLiteral(ZORNA_SETUP_PROGRAM);
    const QString version = QStringLiteral(ZORNA_VERSION);

    QTest::newRow("zorna --help") << player << QStringList{"--help"} << 0
                                  << "  zorna --check-lesson ПАПКА"
                                  << "";
    QTest::newRow("zorna -h") << player << QStringList{"-h"} << 0 << "Употреба:"
                              << "";
    // The "\n" after the version makes the fragment end where the line ends. For example, a
    // version "1.2" would not match an output of "zorna 1.20".
    QTest::newRow("zorna --version")
        << player << QStringList{"--version"} << 0 << "zorna " + version + "\n"
        << "";
    QTest::newRow("zorna -v") << player << QStringList{"-v"} << 0 << "zorna " + version << "";
    // Wrong command lines print nothing on standard output. They print one line on standard error
    // that quotes the offending word and points to --help.
    QTest::newRow("zorna unknown")
        << player << QStringList{"--colour", "red"} << 2 << ""
        << "zorna: непозната възможност „--colour“. Вижте zorna --help.\n";
    QTest::newRow("zorna unknown short")
        << player << QStringList{"-x"} << 2 << ""
        << "zorna: непозната възможност „-x“. Вижте zorna --help.\n";
    QTest::newRow("zorna missing value") << player << QStringList{"--lesson"} << 2 << ""
                                         << "zorna: --lesson иска стойност. Вижте zorna --help.\n";
    QTest::newRow("zorna stray word") << player << QStringList{"урок"} << 2 << ""
                                      << "zorna: неочакван аргумент „урок“. Вижте zorna --help.\n";
    // --lesson and --check-lesson each name a lesson, so giving both is refused like any other
    // usage error.
    QTest::newRow("zorna two lessons")
        << player << QStringList{"--lesson", "a", "--check-lesson", "b"} << 2 << ""
        << "zorna: урокът се посочва само веднъж. Вижте zorna --help.\n";

    QTest::newRow("zorna-setup --help")
        << setup << QStringList{"--help"} << 0 << "zorna-setup write ПАПКА"
        << "";
    QTest::newRow("zorna-setup -h") << setup << QStringList{"-h"} << 0 << "--version, -v"
                                    << "";
    QTest::newRow("zorna-setup --version")
        << setup << QStringList{"--version"} << 0 << "zorna-setup " + version + "\n"
        << "";
    QTest::newRow("zorna-setup -v")
        << setup << QStringList{"-v"} << 0 << "zorna-setup " + version << "";
    QTest::newRow("zorna-setup unknown")
        << setup << QStringList{"--colour"} << 2 << ""
        << "zorna-setup: непозната възможност „--colour“. Вижте zorna-setup --help.\n";
    QTest::newRow("zorna-setup missing value")
        << setup << QStringList{"write", "7а", "--tasks"} << 2 << ""
        << "zorna-setup: --tasks иска стойност. Вижте zorna-setup --help.\n";
    // show accepts none of the options that belong to write. The message lists all five of them.
    QTest::newRow("zorna-setup option of another command")
        << setup << QStringList{"show", "TEMA7.ZFG", "--preset", "open"} << 2 << ""
        << "zorna-setup: --preset, --switch, --tasks, --listed и --speed са за write. "
           "Вижте zorna-setup --help.\n";
    QTest::newRow("zorna-setup two words for the window")
        << setup << QStringList{"make", "7а"} << 2 << ""
        << "zorna-setup: непозната команда „make“. Вижте zorna-setup --help.\n";
}

// Standard error is compared first, so a failure shows the program's own message before any
// mismatch of codes.
void Command_Lines::Help_Version_And_Wrong_Options_Need_No_Display() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, error);
    const Run_Result result = Run_Without_Display(program, arguments);
    QCOMPARE(result.Err, error);
    QCOMPARE(result.Code, code);
    // For a failing command line the whole of standard output must be empty. For help and version
    // it must contain the fragment, and the full output is printed if it does not.
    if (code != 0)
        QCOMPARE(result.Out, QString());
    else
        QVERIFY2(result.Out.contains(out), qPrintable(result.Out));
}

// Each row pairs one man page, English or Bulgarian, with its program's help text and the list of
// names that both must mention. The setup tool's list adds its three commands to its option
// spellings.
void Command_Lines::The_Man_Pages_Name_Every_Option_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QStringList>("names");
    const QStringList player = Option_Spellings(Player_Options());
    const QStringList setup =
        Option_Spellings(setup::Setup_Options()) + QStringList{"write", "show", "answers"};
    const QString help_player = Player_Help_Text();
    // The setup tool's help text is built from a lesson, so the shipped lesson is loaded here to
    // produce it.
    const QString help_setup = setup::Help_Text(*Load_Shipped_Lesson());
    const QString man = QStringLiteral(ZORNA_MAN_DIR);
    QTest::newRow("zorna, English") << man + "/zorna.1" << help_player << player;
    QTest::newRow("zorna, Bulgarian") << man + "/bg/zorna.1" << help_player << player;
    QTest::newRow("zorna-setup, English") << man + "/zorna-setup.1" << help_setup << setup;
    QTest::newRow("zorna-setup, Bulgarian") << man + "/bg/zorna-setup.1" << help_setup << setup;
}

void Command_Lines::The_Man_Pages_Name_Every_Option() {
    QFETCH(QString, page);
    QFETCH(QString, help);
    QFETCH(QStringList, names);
    const QString text = Man_Page(page);
    QVERIFY2(!text.isEmpty(), qPrintable(page));
    // This guards the name list itself. It must hold both a long and a short spelling, so an empty
    // list cannot pass the loop below without checking anything.
    QVERIFY(names.contains(QStringLiteral("--help")) && names.contains(QStringLiteral("-v")));
    for (const QString& name : names) {
        // Every name must appear both in the man page and in the help text. A failure names the
        // page and the missing option.
        QVERIFY2(text.contains(name), qPrintable(page + u' ' + name));
        QVERIFY2(help.contains(name), qPrintable(name));
    }
}

// The test runs under a core application with no GUI, so the test process itself needs no display
// either.
QTEST_GUILESS_MAIN(Command_Lines)
#include "tst_command_lines.moc"
