// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_viewer.h"

#include "twips.h"

namespace zorna {

Picture_Viewer::Picture_Viewer() : ui::Window(QStringLiteral("Zorna_Gra"), 3000, 3000) {
    Set_Caption(QStringLiteral("Пълен размер на графиката"));
    Grafika_G0 = new ui::Picture_Box(Client(), QStringLiteral("Grafika_G(0)"));
    Grafika_G0->Move(20, 20, 2000, 2000);
    Grafika_G0->setAccessibleName(QStringLiteral("Картина в пълен размер"));
    Close_On_Escape();
}

void Picture_Viewer::Show_Picture(const Picture_Holder& picture, double width, double height) {
    Show_Picture(picture, width, height, width + 2 * Margin, height + 2 * Margin);
}

void Picture_Viewer::Show_Picture(const Picture_Holder& picture, double width, double height,
                             double outer_width, double outer_height) {
    Grafika_G0->Move(20, 20, width, height);
    Grafika_G0->Set_Picture(picture);
    outer_width_ = outer_width;
    outer_height_ = outer_height;
    // The picture and its margins go to the client area. A window manager
    // adds its caption and frame around that; taken out of the size instead,
    // they would cut off the bottom of the picture the viewer exists to show.
    Set_Client_Size(outer_width_, outer_height_);
    show();
    raise();
}

} // namespace zorna
