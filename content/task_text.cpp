// SPDX-License-Identifier: GPL-3.0-or-later
#include "task_text.h"

#include "code_page.h"

#include <algorithm>

namespace zorna {

namespace {

// Scrambling and unscrambling are the same XOR over the same key sequence.
void Apply_Keys(QByteArray& codes) {
    int k = 0;
    for (char& code : codes) {
        k = (k + 1) % Scramble_Cycle;
        code = static_cast<char>(static_cast<unsigned char>(code) ^ (k + Scramble_Base));
    }
}

} // namespace

QByteArray Scramble_Task_Row(QStringView clear, char filler) {
    QByteArray codes = Encode_1251(clear);
    Apply_Keys(codes);
    std::reverse(codes.begin(), codes.end());
    return filler + codes;
}

QString Unscramble_Task_Row(QStringView stored) {
    // Every byte value has its own character in the code page, so the stored
    // row comes back to exactly the bytes it was packed from.
    QByteArray codes = Encode_1251(stored);
    if (codes.isEmpty())
        return {};
    std::reverse(codes.begin(), codes.end());
    codes.chop(1); // the filler
    Apply_Keys(codes);
    return Decode_1251(codes);
}

} // namespace zorna
