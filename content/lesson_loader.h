#pragma once

#include "content_store.h"
#include "lesson_archive.h"

#include <QStringList>

namespace zorna {

// Reads the lesson as its author edits it (UTF-8 files, one per holder) and
// turns it into the archive the program carries. Problems name the file and
// the line; an empty list means the folder is a well-formed lesson.
struct Lesson_Folder_Reading {
    Lesson_Archive Archive;
    QStringList Problems;
};
Lesson_Folder_Reading Read_Lesson_Folder(const QString& folder);

// Fills the store from an archive. Problems name the holder.
QStringList Load_Lesson(Content_Store& store, const Lesson_Archive& archive);

// The limits a lesson must keep so that the windows can trust it. Each problem
// names the holder and the item.
QStringList Check_Lesson_Limits(const Content_Store& store);

// The archive path of a holder: "Zorna_Dis/Podtochki.4.txt".
QString Holder_Path(QStringView group, QStringView holder, int index, QStringView kind);

} // namespace zorna
