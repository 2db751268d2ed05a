// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

#include <initializer_list>

class QWidget;

namespace zorna::ui {

// A lesson colour: red + 256 * green + 65536 * blue, or, with the top bit
// set, a reference to one of the platform's system colours.
QColor To_QColor(qint32 colour);
constexpr qint32 Rgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}
// A number read from a list as a 32-bit colour value; values with the top
// bit set, written unsigned or signed, stay system colour references.
qint32 Colour_Value(double number);
// Gives the widget the lesson colour in the given palette roles.
void Paint(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, qint32 colour);

inline constexpr qint32 System_Window_Text = static_cast<qint32>(0x80000008u);

} // namespace zorna::ui
