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
#include "zorna.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const bool from_menu = zorna::Take_From_Menu_Option(arguments);
    const zorna::Lesson_Option option = zorna::Take_Lesson_Option(arguments, true);
    QTextStream err(stderr);
    if (!option.Error.isEmpty()) {
        err << "zorna: " << option.Error << ".\n"
            << "Употреба: zorna [--lesson ПАПКА | --check-lesson ПАПКА]\n";
        return 2;
    }
    if (option.Check_Only) {
        // No window: authors run this from scripts, without a display.
        QCoreApplication app(argc, argv);
        if (!zorna::Code_Page_Available()) {
            err << "zorna: тази инсталация на Qt не поддържа Windows-1251.\n";
            return 1;
        }
        QTextStream out(stdout);
        return zorna::Check_Lesson_Folder(option.Folder, out, err);
    }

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
    auto store = zorna::Open_Chosen_Lesson(option.Folder, QStringLiteral("Електронен урок"), err);
    if (!store)
        return 1;
    if (from_menu) {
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
    zorna::Lesson lesson(std::move(store), options);
    zorna::Probe_First_Paint(&lesson.Zorna());
    lesson.Start();
    if (lesson.Ended())
        return 0;
    return app.exec();
}
