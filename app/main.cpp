// SPDX-License-Identifier: GPL-3.0-or-later
// zorna: plays the lesson compiled into it, a lesson file (zorna FILE.zorna,
// as a file manager opens one), or, for an author, the lesson in a folder
// (--lesson DIR). --check-lesson checks a folder or file, --pack-lesson makes
// a lesson file of a folder and --export-lesson writes the built-in one.
// The menu entry adds --from-menu: the lesson then works in ~/Зорна/<code>,
// as it does when opened on a lesson file.
#include "class_folder.h"
#include "code_page.h"
#include "first_paint_probe.h"
#include "language.h"
#include "lesson.h"
#include "lesson_file.h"
#include "lesson_folder.h"
#include "lesson_start.h"
#include "message.h"
#include "program_start.h"
#include "lesson_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace {

struct Player_Command_Line {
    QString Error; // one line, when the line cannot be used
    bool Help = false;
    bool Version = false;
    bool From_Menu = false;
    bool Check_Only = false;
    bool On_File = false;  // opened on a lesson file, as a file manager does
    QString Folder;        // the lesson's folder or file, or empty for the shipped one
    QString Pack_Target;   // --pack-lesson: the lesson file to write
    QString Export_Target; // --export-lesson: the lesson file to write
};

bool Names_Lesson_File(const QString& path) {
    return path.endsWith(zorna::Lesson_File_Suffix, Qt::CaseInsensitive);
}

// Read before any application object exists: --help, --version and a wrong
// option must answer without a display.
Player_Command_Line Read_Command_Line(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    parser.addOptions(zorna::Player_Options());
    Player_Command_Line line;
    line.Error = zorna::Parse_Arguments(parser, arguments);
    if (!line.Error.isEmpty())
        return line;
    line.Help = parser.isSet(QStringLiteral("help"));
    line.Version = parser.isSet(QStringLiteral("version"));
    line.From_Menu = parser.isSet(QStringLiteral("from-menu"));
    const QStringList lessons = parser.values(QStringLiteral("lesson"));
    const QStringList checks = parser.values(QStringLiteral("check-lesson"));
    const QStringList packs = parser.values(QStringLiteral("pack-lesson"));
    const QStringList exports = parser.values(QStringLiteral("export-lesson"));
    QStringList positional = parser.positionalArguments();
    // --pack-lesson DIR FILE: the file is the one word on the line after the options.
    if (!packs.isEmpty() && !positional.isEmpty())
        line.Pack_Target = positional.takeFirst();
    // A file manager names the lesson file alone; any other word is a mistake.
    if (positional.size() == 1 && lessons.isEmpty() && checks.isEmpty() && packs.isEmpty() &&
        exports.isEmpty() &&
        (Names_Lesson_File(positional[0]) || QFileInfo(positional[0]).isFile())) {
        line.On_File = true;
        line.Folder = positional.takeFirst();
    }
    if (!positional.isEmpty()) {
        line.Error = QStringLiteral("неочакван аргумент „%1“").arg(positional[0]);
    } else if (lessons.size() + checks.size() + packs.size() + exports.size() +
                   (line.On_File ? 1 : 0) >
               1) {
        line.Error = QStringLiteral("урокът се посочва само веднъж");
    } else if (!exports.isEmpty()) {
        line.Export_Target = exports[0];
        if (!Names_Lesson_File(line.Export_Target))
            line.Error = QStringLiteral("--export-lesson иска име на файл, което завършва на .zorna");
    } else if (!packs.isEmpty()) {
        line.Folder = packs[0];
        if (line.Folder.isEmpty() || line.Pack_Target.isEmpty())
            line.Error = QStringLiteral("--pack-lesson иска папка с урок и име на файл");
        else if (!Names_Lesson_File(line.Pack_Target))
            line.Error = QStringLiteral("името на файла с урока трябва да завършва на .zorna");
    } else if (!checks.isEmpty() || !lessons.isEmpty()) {
        line.Check_Only = !checks.isEmpty();
        line.Folder = line.Check_Only ? checks[0] : lessons[0];
        if (line.Folder.isEmpty())
            line.Error = QStringLiteral("%1 иска папка или файл с урок")
                             .arg(line.Check_Only ? u"--check-lesson" : u"--lesson");
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    const Player_Command_Line line = Read_Command_Line(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Nothing here needs a display; only the lesson itself does.
    if (!line.Error.isEmpty()) {
        err << zorna::Usage_Error_Line(QStringLiteral("zorna"), line.Error);
        return zorna::Exit_Wrong_Usage;
    }
    if (line.Help) {
        out << zorna::Player_Help_Text();
        return 0;
    }
    if (line.Version) {
        out << zorna::Version_Line(QStringLiteral("zorna")) << "\n";
        return 0;
    }
    if (line.Check_Only || !line.Pack_Target.isEmpty() || !line.Export_Target.isEmpty()) {
        // No window: authors run these from scripts, without a display.
        QCoreApplication app(argc, argv);
        if (!zorna::Code_Page_Available()) {
            err << "zorna: тази инсталация на Qt не поддържа Windows-1251.\n";
            return 1;
        }
        if (!line.Export_Target.isEmpty())
            return zorna::Export_Shipped_Lesson(line.Export_Target, out, err);
        if (!line.Pack_Target.isEmpty())
            return zorna::Pack_Lesson_Folder(line.Folder, line.Pack_Target, out, err);
        return zorna::Check_Lesson_Folder(line.Folder, out, err);
    }

    zorna::Keep_Session_Bus_From_Starting();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("zorna"));
    zorna::ui::Speak_Bulgarian(app);
    if (!zorna::Code_Page_Available()) {
        QMessageBox::critical(
            nullptr, QStringLiteral("Електронен урок"),
            QStringLiteral("Тази инсталация на Qt не поддържа кодовата таблица Windows-1251.\n"
                           "Урокът не може да бъде показан."));
        return 1;
    }
    auto store = zorna::Open_Chosen_Lesson(line.Folder, QStringLiteral("Електронен урок"), err);
    if (!store)
        return 1;
    const QString code = store->Lesson_Code();
    if (line.From_Menu || line.On_File) {
        const auto folder = zorna::Enter_Menu_Class_Folder(zorna::Lesson_Class_Folder(code));
        if (!folder.Error.isEmpty())
            zorna::ui::Show_Message(
                {QStringLiteral("Електронен урок"),
                 QStringLiteral("Урокът не може да работи в своята папка: %1.\n"
                                "Той ще търси настройките и ще записва отговорите в папката "
                                "„%2“.")
                     .arg(folder.Error, QDir::currentPath())});
    }
    if (!zorna::May_Work_In_Current_Folder(code, err))
        return 1;
    zorna::Lesson_Options options;
    options.Decimal_Separator = zorna::System_Decimal_Separator();
    options.Fit_To_Screen = true;
    zorna::Lesson lesson(std::move(store), options);
    zorna::Probe_First_Paint(&lesson.Lesson_Window());
    lesson.Start();
    if (lesson.Ended())
        return 0;
    return app.exec();
}
