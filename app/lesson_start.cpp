// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_start.h"

#include "lesson_folder.h"
#include "message.h"
#include "shipped_lesson.h"

#include <QLocale>

namespace zorna {

std::unique_ptr<Content_Store> Open_Chosen_Lesson(const QString& folder, const QString& box_title,
                                                  QTextStream& err) {
    if (folder.isEmpty())
        return Load_Shipped_Lesson();
    Lesson_Folder_Load load = Load_Lesson_Folder(folder);
    if (load.Store)
        return std::move(load.Store);
    err << Refusal_Text(folder, load.Problems);
    err.flush();
    if (!box_title.isEmpty())
        ui::Show_Message(Refusal_Box(box_title, folder, load.Problems));
    return nullptr;
}

QChar System_Decimal_Separator() {
    const QString separator = QLocale::system().decimalPoint();
    return separator.isEmpty() ? QChar(u',') : separator[0];
}

} // namespace zorna
