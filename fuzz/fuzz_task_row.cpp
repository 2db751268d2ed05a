// SPDX-License-Identifier: GPL-3.0-or-later
// The tasks window's Unscramble turns each stored task row back into the
// clear text through Unscramble_Task_Row; the rows come from the lesson and,
// scrambled, may hold any byte. Any row must unscramble without a fault, and
// any clear row the code page can hold must come back from its stored form.
//
// Input: the first byte picks the filler, the rest is a row's bytes.
#include "code_page.h"
#include "fuzz_support.h"
#include "task_text.h"

#include <cstring>

using namespace zorna;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start_Qt();
    if (size == 0)
        return 0;
    const char filler = static_cast<char>(data[0]);
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);

    // A stored row as the lesson carries it.
    const QString stored = Decode_1251(bytes);
    const QString clear = Unscramble_Task_Row(stored);
    if (!stored.isEmpty() && clear.size() != stored.size() - 1)
        qFatal("a row of %lld characters unscrambled to %lld", qlonglong(stored.size()),
               qlonglong(clear.size()));

    // The same bytes as clear text: scrambled and back.
    if (First_Character_Outside_1251(stored) < 0) {
        const QByteArray scrambled = Scramble_Task_Row(stored, filler);
        if (Unscramble_Task_Row(Decode_1251(scrambled)) != stored)
            qFatal("a clear row did not come back from its stored form");
    }

    // Any text at all, lone surrogates included.
    QString units(static_cast<qsizetype>((size - 1) / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data + 1, static_cast<size_t>(units.size()) * 2);
    Unscramble_Task_Row(units);
    return 0;
}
