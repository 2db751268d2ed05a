// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"

#include <QRadioButton>
#include <QSlider>

namespace zorna::ui {

// A horizontal slider over whole numbers that tells the user's moves (mouse,
// arrow keys, page keys) from positions set by the program: only the first
// raise Moved.
class Slider : public QSlider, public Placed {
    Q_OBJECT
public:
    Slider(QWidget* parent, const QString& name, int minimum, int maximum, int small_step,
           int large_step);
    int Position() const { return value(); }
    void Set_Position(int position); // not a user move: raises nothing

signals:
    void Moved(int position);

private:
    bool quiet_ = false;
};

// An option button of a group, of which at most one is marked; a group can
// start with none marked. Its background can serve as a colour swatch.
class Option_Button : public QRadioButton, public Placed {
    Q_OBJECT
public:
    Option_Button(QWidget* parent, const QString& name);
    bool Marked() const { return isChecked(); }
    void Mark() { setChecked(true); } // not a choice: raises nothing

signals:
    void Chosen(); // a click by the user, also on the button already marked
};

} // namespace zorna::ui
