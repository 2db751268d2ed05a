// SPDX-License-Identifier: GPL-3.0-or-later
#include "slider.h"

namespace zorna::ui {

Slider::Slider(QWidget* parent, const QString& name, int minimum, int maximum, int small_step,
               int large_step)
    : QSlider(Qt::Horizontal), Placed(this, parent, name) {
    setRange(minimum, maximum);
    setSingleStep(small_step);
    setPageStep(large_step);
    connect(this, &QSlider::valueChanged, this, [this](int position) {
        if (!quiet_)
            emit Moved(position);
    });
}

void Slider::Set_Position(int position) {
    quiet_ = true;
    setValue(position);
    quiet_ = false;
}

Option_Button::Option_Button(QWidget* parent, const QString& name) : Placed(this, parent, name) {
    // A swatch shows its colour over the whole button, not just inside the mark.
    setBackgroundRole(QPalette::Window);
    connect(this, &QAbstractButton::clicked, this, &Option_Button::Chosen);
}

} // namespace zorna::ui
