// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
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

// Whether a file could be written at `path` now, asked by making and removing
// a temporary file beside it, so that a fault shows before there is anything
// to lose. `reason` as for the writer.
bool Can_Write_File(const QString& path, QString* reason = nullptr);

// Files in the classroom folder are outside input: opened once without
// blocking (a FIFO at the name must not hang the lesson), checked on the open
// file to be a regular file of at most `max_size` bytes, read and closed,
// never changed. Gives nothing when any of that fails.
std::optional<QByteArray> Read_Regular_File(const QString& path, qint64 max_size);

} // namespace zorna
