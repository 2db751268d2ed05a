// SPDX-License-Identifier: GPL-3.0-or-later
// zorna-setup: the teacher's setup tool. Without a command it opens its
// window; `write`, `show`, `answers` and `--help` serve scripts. With
// --lesson DIR it prepares the class for an author's lesson instead of the
// shipped one.
#include "class_folder.h"
#include "code_page.h"
#include "command_line.h"
#include "language.h"
#include "lesson_folder.h"
#include "lesson_start.h"
#include "setup_window.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const bool from_menu = zorna::Take_From_Menu_Option(arguments);
    const zorna::Lesson_Option option = zorna::Take_Lesson_Option(arguments, false);
    if (!option.Error.isEmpty()) {
        QTextStream(stderr) << "zorna-setup: " << option.Error << ".\n";
        return zorna::setup::Exit_Bad_Usage;
    }

    if (zorna::setup::Is_Command(arguments)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (!zorna::Code_Page_Available()) {
            err << "zorna-setup: тази инсталация на Qt не поддържа Windows-1251.\n";
            return zorna::setup::Exit_Bad_File;
        }
        const auto lesson = zorna::Open_Chosen_Lesson(option.Folder, {}, err);
        if (!lesson)
            return zorna::setup::Exit_Bad_File;
        return zorna::setup::Run_Command(arguments, *lesson, zorna::System_Decimal_Separator(), out,
                                         err);
    }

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
    const auto lesson =
        zorna::Open_Chosen_Lesson(option.Folder, QStringLiteral("Зорна — режим Настройка"), err);
    if (!lesson)
        return 1;
    zorna::setup::Setup_Window window(*lesson, zorna::System_Decimal_Separator());
    if (arguments.size() == 1) {
        window.Open_Folder(arguments[0]);
    } else if (from_menu) {
        // The folder in which the lesson started from the menu works.
        const auto folder = zorna::Enter_Menu_Class_Folder();
        if (folder.Error.isEmpty())
            window.Open_Folder(folder.Folder);
    }
    window.show();
    return app.exec();
}
