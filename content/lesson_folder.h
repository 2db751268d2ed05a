// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"
#include "lesson_archive.h"
#include "lesson_loader.h"
#include "message_box.h"

#include <QStringList>
#include <QTextStream>
#include <memory>

namespace zorna {

// A lesson read from a folder in the format of lesson_content/, or from a
// lesson file that holds such a folder (lesson_file.h), checked as the
// build checks the shipped one: the packer and the programs' --lesson go
// through here, so a folder that builds also runs, and one that is refused is
// refused by both for the same reasons. A store is given only for a sound
// lesson; nothing half-loaded ever reaches a window.
struct Lesson_Folder_Load {
    std::unique_ptr<Content_Store> Store; // null when there are problems
    Lesson_Archive Archive;               // what the packer compiles in
    QList<Lesson_Problem> Problems;
};
Lesson_Folder_Load Load_Lesson_Folder(const QString& folder);

// The Bulgarian account of a refused lesson: a first line that names the
// folder, then one line a problem.
QString Refusal_Text(const QString& folder, const QList<Lesson_Problem>& problems);
// The same in a stop box titled `title`, cut to the first problems so that the
// box fits a screen; the full list goes to standard error.
Message_Box Refusal_Box(const QString& title, const QString& folder,
                        const QList<Lesson_Problem>& problems);

// --check-lesson: checks without a window. Prints every problem to `err`, or
// to `out` that the lesson is sound; gives the exit status (0 only for a
// sound lesson).
int Check_Lesson_Folder(const QString& folder, QTextStream& out, QTextStream& err);

// Writes a checked lesson as one lesson file at `target`, through the safe
// writer. Says to `out` what was written, or to `err` why nothing was; gives
// the exit status.
int Write_Lesson_File(const QString& target, const Lesson_Archive& archive,
                      const Content_Store& lesson, QTextStream& out, QTextStream& err);
// --pack-lesson: the lesson in `folder`, refused with every problem as
// --check-lesson would name them, or written as a lesson file.
int Pack_Lesson_Folder(const QString& folder, const QString& target, QTextStream& out,
                       QTextStream& err);

} // namespace zorna
