// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "setup_file.h"
#include "setup_values.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace zorna::testing {

// Values a teacher might set, none of them equal to the shipped ones.
inline setup::Setup_Values Teachers_Values(const Content_Store& lesson) {
    // Starting from the shipped values means only the fields set below differ from them, so a test
    // can tell which values were read back from a file and which came from the lesson.
    setup::Setup_Values values = setup::Shipped_Values(lesson);
    // Switch numbers here count from 1 and the array from 0, so switch 4 lands in Switches[3] and
    // switch 27 in Switches[26].
    for (int n : {4, 10, 12, 13})
        values.Switches[n - 1] = 1;
    values.Switches[27 - 1] = 0;
    values.Existing_Tasks = 20;
    // Listed_Tasks stays below Existing_Tasks (12 of 20), so a reader that mixes up the two counts
    // gives a visibly different result.
    values.Listed_Tasks = 12;
    values.Levels[2] = 7;
    values.Guidance_Delays[4] = 33;
    values.Time_Limits[5] = 1234;
    values.Reading_Speeds[0] = 5;
    values.Reading_Speeds[1] = 0;
    values.Reading_Speeds[2] = 17;
    values.Version_Hundredths = 105;
    values.Date = 20261213;
    return values;
}

// The things a classroom folder may hold at the setup file's name that are
// not a usable setup file.
enum class Bad_File { Empty, Short, Long, Random, Directory, Fifo, Unreadable, Foreign };

// Fills the rows of a QTest data function with one int column named "kind"; the matching test
// fetches it with QFETCH(int, kind) and casts it back to Bad_File.
inline void Bad_File_Rows() {
    QTest::addColumn<int>("kind");
    QTest::newRow("0 bytes") << int(Bad_File::Empty);
    // The Short and Long rows are one byte under and one byte over Setup_File_Size, so only an
    // exact size check rejects both.
    QTest::newRow("599 bytes") << int(Bad_File::Short);
    QTest::newRow("601 bytes") << int(Bad_File::Long);
    QTest::newRow("random bytes") << int(Bad_File::Random);
    QTest::newRow("a directory") << int(Bad_File::Directory);
    QTest::newRow("a FIFO") << int(Bad_File::Fifo);
    if (::geteuid() != 0) // nothing is unreadable to root
        QTest::newRow("unreadable") << int(Bad_File::Unreadable);
    QTest::newRow("another lesson") << int(Bad_File::Foreign);
}

// Creates at `path` one thing that must not be taken for a setup file. Short, Long and Unreadable
// are built from `valid`, so passing a real file's bytes makes those kinds differ from a good file
// only by length or by permissions.
inline void Plant_Bad_File(const QString& path, Bad_File kind,
                           const QByteArray& valid = QByteArray(Setup_File_Size, '\0')) {
    // A failing QVERIFY or QCOMPARE returns from this lambda, not from Plant_Bad_File, but QTest
    // has already recorded the failure; `return write(...)` compiles because both sides are void.
    auto write = [&path](const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    switch (kind) {
    case Bad_File::Empty:
        return write({});
    case Bad_File::Short:
        return write(valid.left(Setup_File_Size - 1));
    case Bad_File::Long:
        return write(valid + '\0');
    case Bad_File::Random: {
        QByteArray bytes(Setup_File_Size, '\0');
        // A fixed seed gives the same 600 random bytes on every run, so a failure with this row
        // can be repeated.
        QRandomGenerator random(7);
        for (char& byte : bytes)
            byte = static_cast<char>(random.bounded(256));
        return write(bytes);
    }
    case Bad_File::Directory:
        // mkpath creates `path` itself as a directory, so the setup file's name is taken by a
        // folder.
        QVERIFY(QDir().mkpath(path));
        return;
    case Bad_File::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        return;
    case Bad_File::Unreadable:
        write(valid);
        // The file first gets valid content, so only the empty permission set (no read bit for
        // anyone) makes it unusable.
        QVERIFY(QFile::setPermissions(path, {}));
        return;
    case Bad_File::Foreign: {
        // A well-formed file from default records whose record 3 text is "tema7": its size and
        // layout pass, and only that text is left to reject it.
        Setup_Records records;
        Encode_Record_Text(records[3], QStringLiteral("tema7"));
        return write(Serialize_Setup_File(records));
    }
    }
}

} // namespace zorna::testing
