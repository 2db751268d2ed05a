// SPDX-License-Identifier: GPL-3.0-or-later
// zorna-setup: the teacher's setup tool. Without a command it opens its
// window; `write`, `show`, `answers` and `--help` serve scripts. With
// --lesson DIR or --lesson FILE.zorna it prepares the class for an author's
// lesson instead of the shipped one.
#include "class_folder.h"
#include "code_page.h"
#include "command_line.h"
#include "language.h"
#include "lesson_folder.h"
#include "lesson_start.h"
#include "program_start.h"
#include "setup_window.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Read before any application object exists: the command line, --help,
    // --version and a wrong option need no display.
    const zorna::setup::Setup_Command_Line line = zorna::setup::Read_Command_Line(arguments);
    if (!line.Error.isEmpty()) {
        QTextStream(stderr) << zorna::Usage_Error_Line(QStringLiteral("zorna-setup"), line.Error);
        return zorna::setup::Exit_Bad_Usage;
    }
    if (line.Version) {
        QTextStream(stdout) << zorna::Version_Line(QStringLiteral("zorna-setup")) << "\n";
        return zorna::setup::Exit_Done;
    }

    if (line.Help || !line.Command.isEmpty()) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (!zorna::Code_Page_Available()) {
            err << "zorna-setup: тази инсталация на Qt не поддържа Windows-1251.\n";
            return zorna::setup::Exit_Bad_File;
        }
        const auto lesson = zorna::Open_Chosen_Lesson(line.Lesson_Folder, {}, err);
        if (!lesson)
            return zorna::setup::Exit_Bad_File;
        return zorna::setup::Run_Command(arguments, *lesson, zorna::System_Decimal_Separator(), out,
                                         err);
    }
    if (line.Arguments.size() > 1) {
        QTextStream(stderr) << zorna::Usage_Error_Line(
            QStringLiteral("zorna-setup"),
            QStringLiteral("непозната команда „%1“").arg(line.Arguments[0]));
        return zorna::setup::Exit_Bad_Usage;
    }

    zorna::Keep_Session_Bus_From_Starting();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("zorna-setup"));
    zorna::ui::Speak_Bulgarian(app); // the folder dialog and Qt's own menus
    if (!zorna::Code_Page_Available()) {
        QMessageBox::critical(nullptr, QStringLiteral("Зорна — режим Настройка"),
                              QStringLiteral("Тази инсталация на Qt не поддържа кодовата "
                                             "таблица Windows-1251."));
        return 1;
    }
    QTextStream err(stderr);
    const auto lesson = zorna::Open_Chosen_Lesson(line.Lesson_Folder,
                                                  QStringLiteral("Зорна — режим Настройка"), err);
    if (!lesson)
        return 1;
    zorna::setup::Setup_Window window(*lesson, zorna::System_Decimal_Separator());
    if (line.Arguments.size() == 1) {
        window.Open_Folder(line.Arguments[0]);
    } else if (line.From_Menu) {
        // The folder in which the lesson started from the menu works.
        const auto folder =
            zorna::Enter_Menu_Class_Folder(zorna::Lesson_Class_Folder(lesson->Lesson_Code()));
        if (folder.Error.isEmpty())
            window.Open_Folder(folder.Folder);
    }
    window.show();
    return app.exec();
}
