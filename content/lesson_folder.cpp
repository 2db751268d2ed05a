// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_folder.h"

#include "lesson_file.h"
#include "safe_file.h"

#include <QDir>

namespace zorna {

namespace {
constexpr int Problems_In_A_Box = 12;
} // namespace

Lesson_Folder_Load Load_Lesson_Folder(const QString& folder) {
    Lesson_Folder_Load load;
    Lesson_Folder_Reading reading;
    std::optional<Lesson_Manifest> manifest;
    if (Is_Lesson_File_Path(folder)) {
        Lesson_File_Opening opening = Read_Lesson_File(folder);
        reading = std::move(opening.Reading);
        manifest = opening.Manifest;
    } else {
        reading = Read_Lesson_Folder(folder);
    }
    load.Problems = std::move(reading.Problems);
    if (!load.Problems.isEmpty())
        return load;
    auto store = std::make_unique<Content_Store>();
    load.Problems = Load_Lesson(*store, reading.Archive);
    if (load.Problems.isEmpty())
        load.Problems = Check_Lesson_Limits(*store);
    // The manifest names the lesson for whoever opens the file; a file whose
    // manifest says one lesson and whose files hold another was not packed
    // by a program, and is not trusted to be either.
    if (load.Problems.isEmpty() && manifest && manifest->Code != store->Lesson_Code()) {
        Lesson_Problem problem;
        problem.Fault = Lesson_Fault::Manifest_Code;
        problem.File = QString::fromLatin1(Lesson_Manifest_Name);
        problem.Detail = manifest->Code;
        load.Problems << problem;
    }
    if (load.Problems.isEmpty()) {
        load.Store = std::move(store);
        load.Archive = std::move(reading.Archive);
    }
    return load;
}

namespace {

// "в папката X" or "във файла X": where the lesson was looked for.
QString Where(const QString& folder) {
    return (Is_Lesson_File_Path(folder) ? QStringLiteral("във файла %1")
                                        : QStringLiteral("в папката %1"))
        .arg(QDir::toNativeSeparators(folder));
}

QString Refusal_Heading(const QString& folder, qsizetype count) {
    return QStringLiteral("Урокът %1 не може да бъде показан: %2.")
        .arg(Where(folder), count == 1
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
    out << QStringLiteral("Урокът %1 е изправен: „%2“, код %3, %4 реда в плана, %5 "
                          "задачи.\n")
               .arg(Where(folder), lesson.Zorna_Dis.Plan_Zorna(0).Item(0), lesson.Lesson_Code())
               .arg(lesson.Zorna_Dis.Plan_Zorna(0).Count() - 1)
               .arg(lesson.Zorna_Zad.Uslowie_L(0).Count() - 1);
    out.flush();
    return 0;
}

int Write_Lesson_File(const QString& target, const Lesson_Archive& archive,
                      const Content_Store& lesson, QTextStream& out, QTextStream& err) {
    Lesson_Manifest manifest;
    manifest.Code = lesson.Lesson_Code();
    manifest.Title = lesson.Zorna_Dis.Plan_Zorna(0).Item(0);
    const QByteArray bytes = Write_Lesson_File_Bytes(Folder_Files(archive), manifest);
    QString reason;
    if (bytes.isEmpty() || !Write_File_Safely(target, bytes, &reason)) {
        err << QStringLiteral("Файлът %1 не е записан: %2.\n")
                   .arg(QDir::toNativeSeparators(target),
                        reason.isEmpty() ? QStringLiteral("архивът не можа да бъде съставен")
                                         : reason);
        err.flush();
        return 1;
    }
    out << QStringLiteral("Урокът „%1“ (код %2) е записан във файла %3.\n")
               .arg(manifest.Title, manifest.Code, QDir::toNativeSeparators(target));
    out.flush();
    return 0;
}

int Pack_Lesson_Folder(const QString& folder, const QString& target, QTextStream& out,
                       QTextStream& err) {
    const Lesson_Folder_Load load = Load_Lesson_Folder(folder);
    if (!load.Store) {
        err << Refusal_Text(folder, load.Problems);
        err.flush();
        return 1;
    }
    return Write_Lesson_File(target, load.Archive, *load.Store, out, err);
}

} // namespace zorna
