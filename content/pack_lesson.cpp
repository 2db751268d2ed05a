// SPDX-License-Identifier: GPL-3.0-or-later
// zorna-pack: checks the lesson as its author wrote it and turns it into the
// archive compiled into the program. A lesson that breaks a limit never
// builds, so the running program can trust its content. It also scrambles a
// task's rows for an author who ships them scrambled.
#include "code_page.h"
#include "lesson_folder.h"
#include "safe_file.h"
#include "task_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

using namespace zorna;

namespace {

// --scramble-task: turns a task's list of clear rows, as an author writes it,
// into the scrambled file that ships instead of it.
int Scramble_Task_File(const QString& clear_path, const QString& scrambled_path, QTextStream& err) {
    QFile file(clear_path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "zorna-pack: cannot read " << clear_path << '\n';
        return 1;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(file.readAll());
    if (utf8.hasError() || text.contains(u'\r') || First_Character_Outside_1251(text) >= 0 ||
        (!text.isEmpty() && !text.endsWith(u'\n'))) {
        err << "zorna-pack: " << clear_path
            << " is not a list of the lesson (UTF-8, LF after every row, Windows-1251 "
               "characters only)\n";
        return 1;
    }
    QStringList rows = text.split(u'\n');
    rows.removeLast();
    QByteArray scrambled;
    for (const auto& row : rows)
        scrambled += Scramble_Task_Row(row).toHex().toUpper() + '\n';
    QString reason;
    if (!Write_File_Safely(scrambled_path, scrambled, &reason)) {
        err << "zorna-pack: cannot write " << scrambled_path << " (" << reason << ")\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const bool scramble = args.size() == 4 && args[1] == u"--scramble-task";
    if (args.size() != 3 && !scramble) {
        err << "usage: zorna-pack <lesson folder> <output .cpp>\n"
               "       zorna-pack --scramble-task <task rows .list> <output .scrambled>\n";
        return 2;
    }
    if (!Code_Page_Available()) {
        err << "zorna-pack: this Qt has no Windows-1251 converter\n";
        return 1;
    }
    if (scramble)
        return Scramble_Task_File(args[2], args[3], err);
    const auto load = Load_Lesson_Folder(args[1]);
    if (!load.Store) {
        for (const auto& problem : load.Problems)
            err << "lesson_content: " << problem.English() << '\n';
        err << "zorna-pack: the lesson was not built\n";
        return 1;
    }

    const QByteArray archive = Write_Lesson_Archive(Archive_For_The_Program(load.Archive));
    QByteArray source = "// Made by zorna-pack from lesson_content/; do not edit.\n"
                        "#include <cstddef>\n"
                        "namespace zorna {\n"
                        "extern const unsigned char Shipped_Lesson_Bytes[];\n"
                        "extern const std::size_t Shipped_Lesson_Size;\n"
                        "const unsigned char Shipped_Lesson_Bytes[] = {\n";
    for (qsizetype i = 0; i < archive.size(); ++i) {
        source += QByteArray::number(static_cast<uchar>(archive[i]));
        source += (i % 24 == 23) ? ",\n" : ",";
    }
    source += "};\nconst std::size_t Shipped_Lesson_Size = " + QByteArray::number(archive.size()) +
              ";\n}\n";

    QString reason;
    if (!Write_File_Safely(args[2], source, &reason)) {
        err << "zorna-pack: cannot write " << args[2] << " (" << reason << ")\n";
        return 1;
    }
    return 0;
}
