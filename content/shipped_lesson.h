// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"
#include "lesson_archive.h"

#include <memory>

namespace zorna {

// The lesson compiled into the program, freshly loaded: every call gives a
// new store in its shipped state.
std::unique_ptr<Content_Store> Load_Shipped_Lesson();

// The same lesson as the program carries it, for writing it out.
Lesson_Archive Shipped_Lesson_Archive();

} // namespace zorna
