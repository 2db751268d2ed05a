// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_folder.h"

#include <QDir>

namespace zorna {

namespace {
constexpr int Problems_In_A_Box = 12;
} // namespace

Lesson_Folder_Load Load_Lesson_Folder(const QString& folder) {
    Lesson_Folder_Load load;
    auto reading = Read_Lesson_Folder(folder);
    load.Problems = std::move(reading.Problems);
    if (!load.Problems.isEmpty())
        return load;
    auto store = std::make_unique<Content_Store>();
    load.Problems = Load_Lesson(*store, reading.Archive);
    if (load.Problems.isEmpty())
        load.Problems = Check_Lesson_Limits(*store);
    if (load.Problems.isEmpty()) {
        load.Store = std::move(store);
        load.Archive = std::move(reading.Archive);
    }
    return load;
}

namespace {

QString Refusal_Heading(const QString& folder, qsizetype count) {
    return QStringLiteral("Урокът в папката %1 не може да бъде показан: %2.")
        .arg(QDir::toNativeSeparators(folder), count == 1
                                                   ? QStringLiteral("има един проблем")
                                                   : QStringLiteral("има %1 проблема").arg(count));
}

} // namespace

QString Refusal_Text(const QString& folder, const QList<Lesson_Problem>& problems) {
    QString text = Refusal_Heading(folder, problems.size()) + u'\n';
    for (const auto& problem : problems)
        text += problem.Bulgarian() + u'\n';
    return text;
}

Message_Box Refusal_Box(const QString& title, const QString& folder,
                        const QList<Lesson_Problem>& problems) {
    Message_Box box;
    box.Title = title;
    box.Symbol = Message_Box::Icon::Stop;
    box.Text = Refusal_Heading(folder, problems.size()) + QStringLiteral("\n\n") +
               Bulgarian_Texts(problems.mid(0, Problems_In_A_Box)).join(u'\n');
    if (problems.size() > Problems_In_A_Box)
        box.Text += QStringLiteral("\n… и още %1; всички са изброени в стандартния изход за "
                                   "грешки.")
                        .arg(problems.size() - Problems_In_A_Box);
    return box;
}

int Check_Lesson_Folder(const QString& folder, QTextStream& out, QTextStream& err) {
    const Lesson_Folder_Load load = Load_Lesson_Folder(folder);
    if (!load.Store) {
        err << Refusal_Text(folder, load.Problems);
        err.flush();
        return 1;
    }
    const Content_Store& lesson = *load.Store;
    out << QStringLiteral("Урокът в папката %1 е изправен: „%2“, код %3, %4 реда в плана, %5 "
                          "задачи.\n")
               .arg(QDir::toNativeSeparators(folder), lesson.Zorna_Dis.Plan_Zorna(0).Item(0),
                    lesson.Lesson_Code())
               .arg(lesson.Zorna_Dis.Plan_Zorna(0).Count() - 1)
               .arg(lesson.Zorna_Zad.Uslowie_L(0).Count() - 1);
    out.flush();
    return 0;
}

} // namespace zorna
