// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace zorna {

// One holder's bytes as the program carries them: texts and lists in
// Windows-1251 with CR LF, pictures as JPEG. The path names the holder the
// way lesson_content/ does, e.g. "Zorna_Dis/Podtochki.4.txt".
struct Lesson_Archive_Entry {
    QString Path;
    QByteArray Bytes;
};
using Lesson_Archive = QList<Lesson_Archive_Entry>;

QByteArray Write_Lesson_Archive(const Lesson_Archive& archive);
std::optional<Lesson_Archive> Read_Lesson_Archive(const QByteArray& bytes);

} // namespace zorna
