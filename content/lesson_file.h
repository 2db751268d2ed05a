// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson_archive.h"
#include "lesson_loader.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace zorna {

// A lesson as one file: a zip archive of the lesson folder's files, exactly as
// an author edits them (UTF-8 texts and lists, JPEG pictures), after a small
// manifest. An author can open it with any archive tool; the programs read it
// through the same checks as a folder.
//
// The manifest comes first and uncompressed, so that its name stands at a
// fixed place in the file and a desktop can tell a lesson from other zips.
inline constexpr char Lesson_Manifest_Name[] = "zorna.manifest";
inline constexpr QStringView Lesson_File_Suffix = u".zorna";

struct Lesson_Manifest {
    int Format = Lesson_File_Format;
    QString Code;  // the lesson's code, as Zorna_Gra/Spi_GR.2.list gives it
    QString Title; // the plan's title, for a person who opens the file
};

// The files of a lesson folder, by path, as an author's folder holds them.
using Lesson_Folder_Files = QMap<QString, QByteArray>;

// The folder's files of a lesson the program carries (texts back in UTF-8
// with LF line breaks), for a file that an author unpacks and edits.
Lesson_Folder_Files Folder_Files(const Lesson_Archive& archive);

// The lesson file's bytes. The same files and manifest always give the same
// bytes, so a lesson packed twice is the same file.
QByteArray Write_Lesson_File_Bytes(const Lesson_Folder_Files& files,
                                   const Lesson_Manifest& manifest);

// A lesson file comes from outside. Before anything in it is used, the file
// must be a sound zip within the lesson's budget, with a manifest of this
// format, and every entry a plain file whose path stays inside the lesson;
// each entry's size is checked before it is unpacked, and no more is unpacked
// than it declared (a zip bomb is refused, not expanded). The entries are then
// read like a folder's files.
struct Lesson_File_Opening {
    Lesson_Folder_Reading Reading; // the archive, or the problems
    Lesson_Manifest Manifest;
};
Lesson_File_Opening Read_Lesson_File_Bytes(const QByteArray& bytes, const QString& name);
Lesson_File_Opening Read_Lesson_File(const QString& path);

// Whether `path` names a lesson file rather than a folder: a file (or
// nothing yet) ending in .zorna, or any file that is not a folder.
bool Is_Lesson_File_Path(const QString& path);

} // namespace zorna
