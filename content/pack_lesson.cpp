// zorna-pack: checks the lesson as its author wrote it and turns it into the
// archive compiled into the program. A lesson that breaks a limit never
// builds, so the running program can trust its content.
#include "code_page.h"
#include "lesson_loader.h"
#include "safe_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace zorna;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: zorna-pack <lesson folder> <output .cpp>\n";
        return 2;
    }
    if (!Code_Page_Available()) {
        err << "zorna-pack: this Qt has no Windows-1251 converter\n";
        return 1;
    }
    const auto reading = Read_Lesson_Folder(args[1]);
    QStringList problems = reading.Problems;
    Content_Store store;
    if (problems.isEmpty())
        problems += Load_Lesson(store, reading.Archive);
    if (problems.isEmpty())
        problems += Check_Lesson_Limits(store);
    if (!problems.isEmpty()) {
        for (const auto& problem : problems)
            err << "lesson_content: " << problem << '\n';
        err << "zorna-pack: the lesson was not built\n";
        return 1;
    }

    const QByteArray archive = Write_Lesson_Archive(reading.Archive);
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
