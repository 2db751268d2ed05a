// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "safe_file.h"

#include <QString>

namespace zorna {

// A file the user names on purpose (`--csv FILE`, a save dialog), unlike the
// names the lesson picks in the classroom folder. The name is followed to
// what it leads to. A regular file there, or nothing, is written as every
// file is: beside it and renamed over it. A FIFO or a character device (a
// terminal, /dev/null, /dev/stdout of a pipe) is written through, never
// replaced; a FIFO that no program reads is refused at once instead of
// waiting for one. Anything else (a folder, a block device, a socket) is
// refused. `reason` as for Write_File_Safely.
bool Write_Named_File(const QString& path, const Piece_Producer& produce,
                      QString* reason = nullptr);

} // namespace zorna
