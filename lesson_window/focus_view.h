#pragma once

#include "controls.h"
#include "list_holder.h"
#include "window.h"

namespace zorna {

class Lesson;

// The focus view: the text of the point (or of a task box) in a large field
// whose font size the student picks, for reading from a projector.
class Zorna_Zad : public ui::Window {
    Q_OBJECT
public:
    explicit Zorna_Zad(Lesson& lesson);

    void Form_Load();
    void List_font_Click();
    void Fit_Focus_Field();

    ui::List_Box* List_font = nullptr;
    ui::Text_Box* Obsho_Pole = nullptr;

private:
    Lesson& lesson_;
    List_Holder font_sizes_;
};

} // namespace zorna
