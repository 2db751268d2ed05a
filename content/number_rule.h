// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace zorna {

// The one way a list item becomes a number: blanks, tabs and line feeds are
// ignored, then the longest leading decimal number (sign, digits, one dot) is
// taken; a comma ends it; anything else gives 0.
double Number_Value(QStringView text);

// Rounds to the nearest whole number, halves to the even neighbour.
double Round_Half_Even(double value);

// A rounded number that lands in one of the 16-bit tables of the lesson.
// Outside values are clamped, never wrapped: a huge viewing time must stay
// huge, not turn negative.
std::int16_t Clamp_To_Int16(double value);

// The number as text, shortest form, with the given decimal separator and no
// group separators ("108,6", "1,05", "-3").
QString Number_Text(double value, QChar decimal_separator);

} // namespace zorna
