// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

namespace zorna {

// Every file the programs write goes through here. The bytes go to a fresh
// file made beside the target with exclusive creation, every write, flush and
// close is checked, and only then is it renamed over the name. A rename
// replaces a symbolic link at the name instead of writing through it, so a
// link planted in a shared classroom folder cannot redirect a student's
// answers. On any failure the old file stays byte for byte as it was and
// `reason` gets a short Bulgarian phrase for the box the caller shows
// ("папката не позволява запис", …), to follow a colon.
bool Write_File_Safely(const QString& path, QByteArrayView bytes, QString* reason = nullptr);

// The same for output made piece by piece (a table a line at a time), so
// that it never stands whole in memory: `produce` gives each piece to the
// writer it gets, which says false when the piece could not be written.
using Piece_Writer = std::function<bool(QByteArrayView)>;
using Piece_Producer = std::function<bool(const Piece_Writer&)>;
bool Write_File_Safely_In_Pieces(const QString& path, const Piece_Producer& produce,
                                 QString* reason = nullptr);

// Writes every byte to an open file, again after an interruption; false with
// errno set when a byte could not be written (a full disk shows as ENOSPC).
bool Write_All(int fd, QByteArrayView bytes);

// Whether a file could be written at `path` now, asked by making and removing
// a temporary file beside it, so that a fault shows before there is anything
// to lose. `reason` as for the writer.
bool Can_Write_File(const QString& path, QString* reason = nullptr);

// Files in the classroom folder are outside input: opened once without
// blocking (a FIFO at the name must not hang the lesson) and without
// following a link at the name (a link could show any file of the user's),
// checked on the open file to be a regular file of at most `max_size` bytes,
// read and closed, never changed. Gives nothing when any of that fails.
std::optional<QByteArray> Read_Regular_File(const QString& path, qint64 max_size);

// The same, saying why nothing was read, for readers that tell the user.
enum class Read_Fault {
    None,
    Missing,
    Not_Regular, // a link, a folder, a FIFO, a device, ...
    Too_Large,   // above `max_size`, or grew while it was read
    Cannot_Read, // no permission, an input/output error, ...
};
struct File_Reading {
    std::optional<QByteArray> Bytes;
    Read_Fault Fault = Read_Fault::None;
    qint64 Size = 0; // what the open file said, also when it is too large
};
File_Reading Read_Classroom_File(const QString& path, qint64 max_size);

} // namespace zorna
