// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <optional>

namespace zorna {

// How an entry's texts are stored. A lesson read from a folder is in
// Windows-1251, as the classroom's files are; the copy compiled into the
// program is in UTF-8, so that starting the lesson needs no code page
// converter.
enum class Archive_Text : quint8 { Windows_1251 = 0, Utf8 = 1 };

// One holder's bytes as the program carries them: texts and lists with CR LF,
// pictures as JPEG. The path names the holder the way lesson_content/ does,
// e.g. "Zorna_Dis/Podtochki.4.txt".
struct Lesson_Archive_Entry {
    QString Path;
    QByteArray Bytes;
    Archive_Text Text = Archive_Text::Windows_1251;
    // A picture's size as measured when the lesson was packed: loading it
    // then reads no picture header. Empty when not measured.
    QSize Picture_Size;
};
using Lesson_Archive = QList<Lesson_Archive_Entry>;

QByteArray Write_Lesson_Archive(const Lesson_Archive& archive);
// `Borrowed` is for bytes that outlive everything read from them (the
// program's own, compiled in): the entries then point into them instead of
// copying, and a picture's bytes are not even read until it is shown.
enum class Archive_Bytes { Copied, Borrowed };
std::optional<Lesson_Archive> Read_Lesson_Archive(const QByteArray& bytes,
                                                  Archive_Bytes keep = Archive_Bytes::Copied);

} // namespace zorna
