// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "window.h"

namespace zorna {

// The picture at its natural size, in a window of its own beside the lesson.
class Picture_Viewer : public ui::Window {
    Q_OBJECT
public:
    static constexpr double Margin = 50;

    Picture_Viewer();

    // Shows the picture in a box of the given size (twips) and gives the
    // client area that size plus the margins; an open viewer keeps its place.
    void Show_Picture(const Picture_Holder& picture, double width, double height);
    // The same with the outer size given (the tasks window leaves more room below).
    void Show_Picture(const Picture_Holder& picture, double width, double height,
                      double outer_width, double outer_height);

    double Outer_Width() const { return outer_width_; }
    double Outer_Height() const { return outer_height_; }

    ui::Picture_Box* Grafika_G0 = nullptr;

private:
    double outer_width_ = 0;
    double outer_height_ = 0;
};

} // namespace zorna
