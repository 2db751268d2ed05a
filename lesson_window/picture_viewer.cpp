#include "picture_viewer.h"

#include "twips.h"

namespace zorna {

Zorna_Gra::Zorna_Gra() : ui::Window(QStringLiteral("Zorna_Gra"), 3000, 3000) {
    Set_Caption(QStringLiteral("Пълен размер на графиката"));
    Grafika_G0 = new ui::Picture_Box(Client(), QStringLiteral("Grafika_G(0)"));
    Grafika_G0->Move(20, 20, 2000, 2000);
}

void Zorna_Gra::Show_Picture(const Picture_Holder& picture, double width, double height) {
    Grafika_G0->Move(20, 20, width, height);
    Grafika_G0->Set_Picture(picture);
    outer_width_ = width + 2 * Margin;
    outer_height_ = height + 2 * Margin;
    // The rule is about the outer size: the frame, known once the window is
    // shown, is taken out of what the client gets.
    show();
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(ui::To_Pixels(outer_width_) - frame.width(),
           ui::To_Pixels(outer_height_) - frame.height());
    raise();
}

} // namespace zorna
