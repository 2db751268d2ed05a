// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QRectF>
#include <cmath>

namespace zorna::ui {

// Positions and sizes are kept in twips, as the lesson's geometry is written;
// the screen gets whole logical pixels, 15 twips each.
inline constexpr double Twips_Per_Pixel = 15.0;

inline int To_Pixels(double twips) {
    return static_cast<int>(std::lround(twips / Twips_Per_Pixel));
}
inline double To_Twips(int pixels) {
    return pixels * Twips_Per_Pixel;
}
// Edges are rounded, not sizes, so that neighbouring controls stay flush.
inline QRect To_Pixels(const QRectF& twips) {
    const int left = To_Pixels(twips.left());
    const int top = To_Pixels(twips.top());
    return QRect(left, top, std::max(0, To_Pixels(twips.left() + twips.width()) - left),
                 std::max(0, To_Pixels(twips.top() + twips.height()) - top));
}

} // namespace zorna::ui
