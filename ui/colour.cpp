// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zorna::ui {

namespace {

// A system colour reference names one of the classic desktop colours by the
// index in its low byte. Each is answered by the palette role that plays the
// same part on this desktop; an index outside the table gets the window face.
QPalette::ColorRole System_Role(int index) {
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 6:  // window frame
    case 16: // button shadow
        return QPalette::Mid;
    case 7: // menu text
    case 8: // window text
    case 9: // caption text
        return QPalette::Text;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 17: // grey (disabled) text
        return QPalette::PlaceholderText;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
    case 22: // 3-D light
        return QPalette::Light;
    case 21: // 3-D dark shadow
        return QPalette::Shadow;
    case 23: // tool tip text
        return QPalette::ToolTipText;
    case 24: // tool tip background
        return QPalette::ToolTipBase;
    default: // 15 button face, 4 menu, and the desktop's other surfaces
        return QPalette::Window;
    }
}

} // namespace

QColor To_QColor(qint32 colour) {
    if (colour < 0)
        return QGuiApplication::palette().color(System_Role(colour & 0xFF));
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

qint32 Colour_Value(double number) {
    const double whole = std::clamp(std::trunc(number), -2147483648.0, 4294967295.0);
    return static_cast<qint32>(static_cast<quint32>(static_cast<qint64>(whole)));
}

void Paint(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, qint32 colour) {
    QPalette palette = widget->palette();
    const QColor shade = To_QColor(colour);
    for (const auto role : roles)
        palette.setColor(role, shade);
    widget->setPalette(palette);
}

} // namespace zorna::ui
