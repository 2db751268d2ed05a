// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "list_holder.h"
#include "window.h"

namespace zorna {

class Lesson_State;

// The focus view: the text of the point (or of a task box) in a large field
// whose font size the student picks, for reading from a projector.
class Focus_View : public ui::Window {
    Q_OBJECT
public:
    explicit Focus_View(Lesson_State& state);

    void Load();
    void Choose_Size();
    void Fit_Focus_Field();

    // Shows a copy of a text in the field, locked or open to typing, at the
    // size of the given position of the size list. A view the user closed
    // is loaded again first, as if it were new.
    void Open(const QString& text, bool locked, int size_position);
    // Gives the applied look's colours to the field; the size stays the student's.
    void Take_Look();

    ui::List_Box* List_font = nullptr;
    ui::Text_Box* Obsho_Pole = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Lesson_State& state_;
    bool closed_ = false;
    List_Holder font_sizes_;
};

} // namespace zorna
