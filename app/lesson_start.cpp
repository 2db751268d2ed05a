// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_start.h"

#include "class_folder.h"
#include "lesson_folder.h"
#include "message.h"
#include "shipped_lesson.h"

#include <QDir>
#include <QLocale>

namespace zorna {

std::unique_ptr<Content_Store> Open_Chosen_Lesson(const QString& folder, const QString& box_title,
                                                  QTextStream& err) {
    // An empty folder means the lesson built into the program, which is loaded without the folder
    // checks, so no refusal is possible on this path.
    if (folder.isEmpty())
        return Load_Shipped_Lesson();
    Lesson_Folder_Load load = Load_Lesson_Folder(folder);
    if (load.Store)
        return std::move(load.Store);
    // The full list of problems goes to `err` and is flushed before any box is shown, so a script
    // or terminal has the whole text even while the box is waiting.
    err << Refusal_Text(folder, load.Problems);
    err.flush();
    // An empty title means command-line use, and only the text on `err` is given.
    if (!box_title.isEmpty())
        ui::Show_Message(Refusal_Box(box_title, folder, load.Problems));
    return nullptr;
}

bool May_Work_In_Current_Folder(const QString& code, QTextStream& err) {
    // An empty answer means the current folder was not prepared for another lesson, so the lesson
    // may work and write here.
    const QString other = Other_Lesson_In_Folder(QDir::currentPath(), code);
    if (other.isEmpty())
        return true;
    Message_Box refusal;
    refusal.Title = QStringLiteral("Електронен урок");
    refusal.Symbol = Message_Box::Icon::Stop;
    // `%3` appears twice and takes this lesson's code both times; `%1` is the current folder in
    // the platform's own separators and `%2` the other lesson's code.
    refusal.Text = QStringLiteral("Папката „%1“ е подготвена за урок %2, а този урок е %3.\n"
                                  "Урокът не записва нищо в нея, за да не заличи отговорите на "
                                  "другия урок. Стартирайте го в неговата папка или го отворете "
                                  "от менюто: тогава той работи в папката ~/Зорна/%3.")
                       .arg(QDir::toNativeSeparators(QDir::currentPath()), other, code);
    err << refusal.Text << "\n";
    err.flush();
    ui::Show_Message(refusal);
    return false;
}

int Export_Shipped_Lesson(const QString& target, QTextStream& out, QTextStream& err) {
    return Write_Lesson_File(target, Shipped_Lesson_Archive(), *Load_Shipped_Lesson(), out, err);
}

QChar System_Decimal_Separator() {
    const QString separator = QLocale::system().decimalPoint();
    // An empty separator falls back to a comma; a longer one keeps only its first character.
    return separator.isEmpty() ? QChar(u',') : separator[0];
}

} // namespace zorna
