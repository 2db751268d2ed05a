// zorna: plays the lesson compiled into it.
#include "code_page.h"
#include "language.h"
#include "lesson.h"
#include "shipped_lesson.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

int main(int argc, char** argv) {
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
    zorna::Lesson_Options options;
    const QString separator = QLocale::system().decimalPoint();
    if (!separator.isEmpty())
        options.Decimal_Separator = separator[0];
    zorna::Lesson lesson(zorna::Load_Shipped_Lesson(), options);
    lesson.Start();
    if (lesson.Ended())
        return 0;
    return app.exec();
}
