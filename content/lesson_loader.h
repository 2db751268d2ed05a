// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"
#include "lesson_archive.h"
#include "safe_file.h"

#include <QList>
#include <QStringList>

namespace zorna {

// Everything a lesson folder can do wrong, from a file the format does not
// know to a plan that is too long.
enum class Lesson_Fault {
    No_Folder,
    Cannot_Read,
    Too_Large,
    Not_Utf8,
    Carriage_Return,
    Outside_1251,
    List_Without_Final_Break,
    Not_Regular_File,
    Lesson_Too_Large,
    Too_Many_Names,
    Too_Many_Items,
    Not_A_Holder,
    Missing,
    Scrambled_Beside_List,
    Scrambled_Not_Hex,
    Scrambled_Without_Final_Break,
    // a lesson file (one file holding the lesson's files)
    No_Lesson_File,
    Lesson_File_Damaged,
    Manifest_Missing,
    Manifest_Format,
    Manifest_Code,
    Entry_Outside_Lesson,
    Entry_Link,
    Entry_Unreadable,
    Too_Many_Entries,
    Picture_Not_Decoded,
    Picture_Not_Jpeg,
    Picture_Too_Large,
    Plan_Without_Rows,
    Too_Many_Plan_Rows,
    Plan_Row_Without_Text,
    Viewing_Time_Too_Short,
    Picture_List_Too_Long,
    Missing_Picture,
    Start_Picture_Not_Number,
    Bad_Lesson_Code,
    Too_Many_Tasks,
};

// One problem of a lesson folder: which file, which item or line, which
// limit. The packer says it in English for the build log; the programs'
// --lesson says the same problem in Bulgarian. Both texts come from one table.
struct Lesson_Problem {
    Lesson_Fault Fault = Lesson_Fault::Missing;
    QString File;   // "Zorna_Dis/Plan_Zorna.0.list"; the folder for No_Folder
    QString Holder; // "Zorna_Dis.Plan_Zorna(0)", or empty for a file that names none
    int Item = -1;  // the item of a list, or -1
    int Line = 0;   // line and column in the file, or 0
    int Column = 0;
    QString Detail; // the character, the picture number, the other file, ...

    QString English() const;   // "Zorna_Dis.Plan_Zorna(0), item 51: more than 50 plan rows"
    QString Bulgarian() const; // "Zorna_Dis/Plan_Zorna.0.list, ред 52 (елемент 51): ..."
    bool operator==(const Lesson_Problem&) const = default;
};
QStringList English_Texts(const QList<Lesson_Problem>& problems);
QStringList Bulgarian_Texts(const QList<Lesson_Problem>& problems);

// Reads the lesson as its author edits it (UTF-8 files, one per holder) and
// turns it into the archive the program carries. Problems name the file and
// the line; an empty list means the folder is a well-formed lesson. Every
// file is read as outside input: regular files only, no link followed, each
// within its bound and the whole lesson within its own, so that a folder of
// huge files is refused before it fills the memory.
struct Lesson_Folder_Reading {
    Lesson_Archive Archive;
    QList<Lesson_Problem> Problems;
};
Lesson_Folder_Reading Read_Lesson_Folder(const QString& folder);

// Where a lesson's files are read from: an author's folder, or the entries of
// a lesson file. Paths are the archive's ("Zorna_Dis/Podtochki.4.txt"); both
// kinds go through the same checks, so a lesson is judged alike however it
// travels.
class Lesson_Source {
public:
    virtual ~Lesson_Source() = default;
    // The names in one group's folder, sorted; nothing (a problem says why)
    // when there are more than a lesson can have.
    virtual std::optional<QStringList> Names(const QString& group,
                                             QList<Lesson_Problem>& problems) const = 0;
    // A folder of its own (not a link): an author's folders beside the files
    // are no concern of the lesson's.
    virtual bool Is_Folder(const QString& path) const = 0;
    virtual bool Exists(const QString& path) const = 0;
    // The bytes of a file, at most `max_size` of them, as Read_Classroom_File
    // reads one.
    virtual File_Reading Read(const QString& path, qint64 max_size) const = 0;
};
Lesson_Folder_Reading Read_Lesson(const Lesson_Source& source);
// The shipped lesson's largest text has some 20 KB, its pictures some 50 KB
// and 560 x 440 points, its longest list 99 items, all of it about 1 MB.
inline constexpr qint64 Max_Lesson_Text_Size = 1024 * 1024; // a text or a list
inline constexpr qint64 Max_Lesson_Picture_Size = 4 * 1024 * 1024;
inline constexpr qint64 Max_Lesson_Size = 64 * 1024 * 1024; // every file together
// A lesson file: the format this program reads and writes, and how many
// entries it may hold (the format knows some 300 files).
inline constexpr int Lesson_File_Format = 1;
inline constexpr int Max_Lesson_File_Entries = 1000;
inline constexpr int Max_List_Items = 10000;
inline constexpr int Max_Picture_Side = 4096;     // points, either way
inline constexpr int Max_Names_In_A_Group = 2000; // names looked at in one folder

// Fills the store from an archive. Problems name the holder.
QList<Lesson_Problem> Load_Lesson(Content_Store& store, const Lesson_Archive& archive);

// The archive as the program carries it, from a sound lesson's: texts in
// UTF-8 and each picture's size measured, so that loading the lesson at
// start-up opens no code page converter and no image reader. It loads into
// the same store.
Lesson_Archive Archive_For_The_Program(const Lesson_Archive& archive);

// The limits a lesson must keep so that the windows can trust it. Each problem
// names the holder and the item.
QList<Lesson_Problem> Check_Lesson_Limits(const Content_Store& store);

// The archive path of a holder: "Zorna_Dis/Podtochki.4.txt".
QString Holder_Path(QStringView group, QStringView holder, int index, QStringView kind);

} // namespace zorna
