#include "colour.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace zorna::ui {

namespace {
QColor System_Colour(int index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5:
        return palette.color(QPalette::Base); // window background
    case 8:
        return palette.color(QPalette::Text); // window text
    case 13:
        return palette.color(QPalette::Highlight);
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 15:
        return palette.color(QPalette::Button); // button face
    case 18:
        return palette.color(QPalette::ButtonText);
    default:
        return palette.color(QPalette::Window);
    }
}
} // namespace

QColor To_QColor(qint32 colour) {
    if (colour < 0)
        return System_Colour(colour & 0xFF);
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void Paint(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, qint32 colour) {
    QPalette palette = widget->palette();
    const QColor shade = To_QColor(colour);
    for (const auto role : roles)
        palette.setColor(role, shade);
    widget->setPalette(palette);
}

} // namespace zorna::ui
