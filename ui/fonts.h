// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QStringList>
#include <functional>

namespace zorna::ui {

// What the platform really draws for a requested font: a missing family is
// replaced by a look-alike, and a size is snapped to whole pixels (10 points
// come out as 9.75 on a 96 dpi screen).
struct Shown_Font {
    QString Family;
    double Points = 0;
};

// The platform's fonts, behind one provider so that tests can stand in for
// the machine's font collection.
struct Font_Provider {
    std::function<QStringList()> Screen_Fonts;     // in the platform's order
    std::function<Shown_Font(const QFont&)> Shown; // what a requested font becomes
};

QStringList Screen_Fonts();
Shown_Font Shown(const QFont& font);

// Replaces the provider; an empty member keeps asking the platform for that question.
void Set_Font_Provider(Font_Provider provider);

} // namespace zorna::ui
