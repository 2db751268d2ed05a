// SPDX-License-Identifier: GPL-3.0-or-later
#include "shipped_lesson.h"

#include "lesson_loader.h"

#include <cstddef>

namespace zorna {

extern const unsigned char Shipped_Lesson_Bytes[];
extern const std::size_t Shipped_Lesson_Size;

Lesson_Archive Shipped_Lesson_Archive() {
    return Read_Lesson_Archive(
               QByteArray::fromRawData(reinterpret_cast<const char*>(Shipped_Lesson_Bytes),
                                       static_cast<qsizetype>(Shipped_Lesson_Size)))
        .value_or(Lesson_Archive{});
}

std::unique_ptr<Content_Store> Load_Shipped_Lesson() {
    auto store = std::make_unique<Content_Store>();
    const auto archive = Read_Lesson_Archive(
        QByteArray::fromRawData(reinterpret_cast<const char*>(Shipped_Lesson_Bytes),
                                static_cast<qsizetype>(Shipped_Lesson_Size)),
        Archive_Bytes::Borrowed);
    // The packer checked this archive when the program was built.
    if (archive)
        Load_Lesson(*store, *archive);
    return store;
}

} // namespace zorna
