// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson_loader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace zorna::testing {

// A copy of the shipped lesson's folder that a test may change or break.
// The test names the folder it copies (the build passes it in).
struct Lesson_Copy {
    QTemporaryDir Dir;

    explicit Lesson_Copy(const QString& source_folder) {
        const QDir source(source_folder);
        QDirIterator files(source.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString target = Dir.filePath(source.relativeFilePath(path));
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(path, target);
        }
    }
    QString Path(const QString& name) const { return Dir.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // What the packer would say of the folder: its reading, loading and limits.
    QStringList Problems() const {
        const auto reading = Read_Lesson_Folder(Dir.path());
        if (!reading.Problems.isEmpty())
            return English_Texts(reading.Problems);
        Content_Store store;
        const auto loading = Load_Lesson(store, reading.Archive); // before the limits
        return English_Texts(loading + Check_Lesson_Limits(store));
    }
};

} // namespace zorna::testing
