// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shipped lesson's texts and lists without its pictures: a fresh store
// filled from them is the store the setup reader and the task rows meet at
// run time, made quickly enough to be made afresh for every input.
#include "content_store.h"
#include "lesson_archive.h"
#include "lesson_loader.h"

#include <cstddef>
#include <memory>

namespace zorna {
extern const unsigned char Shipped_Lesson_Bytes[];
extern const std::size_t Shipped_Lesson_Size;
} // namespace zorna

namespace zorna::fuzz {

inline const Lesson_Archive& Shipped_Texts() {
    static const Lesson_Archive texts = [] {
        Lesson_Archive kept;
        const auto archive = Read_Lesson_Archive(
            QByteArray::fromRawData(reinterpret_cast<const char*>(Shipped_Lesson_Bytes),
                                    static_cast<qsizetype>(Shipped_Lesson_Size)));
        if (!archive)
            qFatal("the shipped lesson does not read back");
        for (const auto& entry : *archive) {
            if (!entry.Path.endsWith(u".jpg"))
                kept.append(entry);
        }
        return kept;
    }();
    return texts;
}

inline std::unique_ptr<Content_Store> Fresh_Store() {
    auto store = std::make_unique<Content_Store>();
    Load_Lesson(*store, Shipped_Texts()); // pictures are not required
    return store;
}

} // namespace zorna::fuzz
