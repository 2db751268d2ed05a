// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's author files go through the same reader in the packer and in a
// future run-time loader. Any bytes in any one holder's file must end either
// in named problems or in a lesson that loads, passes or fails its limits,
// and packs into an archive that reads back as it was written.
//
// Input: the first byte picks the holder's file among the shipped lesson's
// texts and lists, the rest is that file's new content.
#include "fuzz_support.h"
#include "lesson_archive.h"
#include "lesson_loader.h"

#include <QDirIterator>
#include <QFile>

using namespace zorna;

namespace {

struct Lesson_Copy {
    QString Folder;
    QStringList Files; // relative paths of the texts and lists
    QHash<QString, QByteArray> Original;
};

// The shipped lesson's author files, pictures left out to keep each run quick.
const Lesson_Copy& Copy() {
    static const Lesson_Copy copy = [] {
        Lesson_Copy c;
        c.Folder = fuzz::Scratch_Folder() + QStringLiteral("/lesson");
        const QDir source(QStringLiteral(ZORNA_LESSON_SOURCE_DIR));
        QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = source.relativeFilePath(it.next());
            if (path.endsWith(u".jpg"))
                continue;
            QFile in(source.filePath(path));
            if (!in.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(path));
            c.Original.insert(path, in.readAll());
            c.Files << path;
        }
        c.Files.sort();
        if (c.Files.isEmpty())
            qFatal("no lesson files in %s", ZORNA_LESSON_SOURCE_DIR);
        for (const auto& path : c.Files) {
            QDir().mkpath(QFileInfo(c.Folder + u'/' + path).path());
            QFile out(c.Folder + u'/' + path);
            if (!out.open(QIODevice::WriteOnly) || out.write(c.Original[path]) < 0)
                qFatal("cannot copy %s", qPrintable(path));
        }
        return c;
    }();
    return copy;
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile out(Copy().Folder + u'/' + path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start_Qt();
    if (size == 0)
        return 0;
    const Lesson_Copy& copy = Copy();
    const QString path = copy.Files[data[0] % copy.Files.size()];
    Put(path, fuzz::Bytes(data + 1, size - 1));

    // As the packer does it.
    const auto reading = Read_Lesson_Folder(copy.Folder);
    for (const auto& problem : reading.Problems) {
        if (problem.English().isEmpty() || problem.Bulgarian().isEmpty())
            qFatal("a problem without words");
    }
    if (reading.Problems.isEmpty()) {
        Content_Store store;
        const auto problems = Load_Lesson(store, reading.Archive);
        if (problems.isEmpty())
            Check_Lesson_Limits(store);
        const QByteArray packed = Write_Lesson_Archive(reading.Archive);
        const auto unpacked = Read_Lesson_Archive(packed);
        if (!unpacked || unpacked->size() != reading.Archive.size())
            qFatal("the archive does not read back");
        for (qsizetype i = 0; i < unpacked->size(); ++i) {
            if ((*unpacked)[i].Path != reading.Archive[i].Path ||
                (*unpacked)[i].Bytes != reading.Archive[i].Bytes)
                qFatal("the archive changed %s", qPrintable(reading.Archive[i].Path));
        }
    }

    Put(path, copy.Original[path]);
    return 0;
}
