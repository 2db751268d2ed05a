// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace zorna {

// A lesson may store the rows of its tasks scrambled, so that the answers
// cannot be read out of the program with a text viewer. A clear row of n
// characters is stored as n + 1 characters: one filler that is thrown away,
// then the scrambled characters in reverse order. The character at position
// i (from 1) is its Windows-1251 code XOR the key (i mod 13) + 128.
constexpr int Scramble_Cycle = 13;
constexpr int Scramble_Base = 128;

// The stored form of a clear row, as Windows-1251 bytes. Any of the 256
// byte values may come out, CR and LF included.
QByteArray Scramble_Task_Row(QStringView clear, char filler = ' ');

// The clear row of a stored one. An empty stored row has no filler to drop
// and gives the empty text.
QString Unscramble_Task_Row(QStringView stored);

} // namespace zorna
