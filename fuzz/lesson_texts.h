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

// The shipped texts are decoded once; a fresh store takes them over as shared
// copies, since decoding the lesson anew for every input would cost the
// targets most of their runs.
inline std::unique_ptr<Content_Store> Fresh_Store() {
    struct Decoded {
        QList<QStringList> Lists;
        QStringList Texts;
    };
    static const Decoded decoded = [] {
        Decoded kept;
        Content_Store prototype;
        if (!Load_Lesson(prototype, Shipped_Texts()).isEmpty())
            qFatal("the shipped texts do not load");
        Visit_Families(prototype, [&](QStringView, QStringView, auto& family) {
            using Holder = std::decay_t<decltype(family(0))>;
            for (int i = family.First(); i <= family.Last(); ++i) {
                if constexpr (std::is_same_v<Holder, List_Holder>)
                    kept.Lists << family(i).Items();
                else if constexpr (std::is_same_v<Holder, QString>)
                    kept.Texts << family(i);
            }
        });
        return kept;
    }();
    auto store = std::make_unique<Content_Store>();
    qsizetype list = 0;
    qsizetype text = 0;
    Visit_Families(*store, [&](QStringView, QStringView, auto& family) {
        using Holder = std::decay_t<decltype(family(0))>;
        for (int i = family.First(); i <= family.Last(); ++i) {
            if constexpr (std::is_same_v<Holder, List_Holder>)
                family(i).Set_Items(decoded.Lists[list++]);
            else if constexpr (std::is_same_v<Holder, QString>)
                family(i) = decoded.Texts[text++];
        }
    });
    return store;
}

} // namespace zorna::fuzz
