// SPDX-License-Identifier: GPL-3.0-or-later
// zorna: plays the lesson compiled into it, or, for an author, the lesson in
// a folder (--lesson DIR); --check-lesson DIR only checks that folder.
// The menu entry adds --from-menu: the class folder is then ~/Зорна.
#include "class_folder.h"
#include "code_page.h"
#include "first_paint_probe.h"
#include "language.h"
#include "lesson.h"
#include "lesson_folder.h"
#include "lesson_start.h"
#include "message.h"
#include "program_start.h"
#include "lesson_window.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

namespace {

struct Player_Command_Line {
    QString Error; // one line, when the line cannot be used
    bool Help = false;
    bool Version = false;
    bool From_Menu = false;
    bool Check_Only = false;
    QString Folder; // the author's lesson, or empty for the shipped one
};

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
    if (!parser.positionalArguments().isEmpty())
        line.Error = QStringLiteral("неочакван аргумент „%1“").arg(parser.positionalArguments()[0]);
    else if (lessons.size() + checks.size() > 1)
        line.Error = QStringLiteral("урокът се посочва само веднъж");
    else if (!checks.isEmpty() || !lessons.isEmpty()) {
        line.Check_Only = !checks.isEmpty();
        line.Folder = line.Check_Only ? checks[0] : lessons[0];
        if (line.Folder.isEmpty())
            line.Error = QStringLiteral("%1 иска папка с урок")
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
    if (line.Check_Only) {
        // No window: authors run this from scripts, without a display.
        QCoreApplication app(argc, argv);
        if (!zorna::Code_Page_Available()) {
            err << "zorna: тази инсталация на Qt не поддържа Windows-1251.\n";
            return 1;
        }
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
    if (line.From_Menu) {
        const auto folder = zorna::Enter_Menu_Class_Folder();
        if (!folder.Error.isEmpty())
            zorna::ui::Show_Message(
                {QStringLiteral("Електронен урок"),
                 QStringLiteral("Урокът не може да работи в своята папка: %1.\n"
                                "Той ще търси настройките и ще записва отговорите в папката "
                                "„%2“.")
                     .arg(folder.Error, QDir::currentPath())});
    }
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
