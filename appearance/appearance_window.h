// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "list_holder.h"
#include "slider.h"
#include "window.h"

#include <array>

namespace zorna {

class Lesson_State;

// The appearance window: composes the four colours of the lesson's look from
// red, green and blue parts and chooses one font and size. It works on its
// own copy of the appearance rows (Zorna_n.List_Un(2)): other windows read
// those rows too, so the store takes the copy only on "Запис", which also
// gives the look to the windows. "Отказ", Esc and the frame leave both as
// they were.
class Appearance_Window : public ui::Window {
    Q_OBJECT
public:
    explicit Appearance_Window(Lesson_State& state);

    // The opening sequence: the stored font, then the stored colours.
    void Load();

    // --- colour composer
    void Split_Colour(const qint32& colour);
    void Show_Chosen_Colour();
    void Show_Colour_Parts();
    void Choose_Colour_Target(int i);
    void Slider_Moved(int i);

    // --- font chooser
    void Fill_Font_List();
    void Choose_Font(int index);

    // --- closing
    void Save_Look();
    void Cancel_Look();

    // The appearance rows this window edits, a copy of the store's.
    List_Holder& Rows() { return rows_; }

    // --- controls
    ui::Picture_Box* picColor = nullptr;
    std::array<ui::Label*, 9> Label_Cv{};
    std::array<ui::Slider*, 3> Slider1{};
    std::array<ui::Label*, 3> Label_ST{};
    std::array<ui::Option_Button*, 4> Option1{};
    std::array<ui::List_Box*, 2> List_font{};
    ui::Text_Box* Text_Cv0 = nullptr; // Text_Cv(0)
    ui::Menu_Entry* mnu_zapis = nullptr;
    ui::Menu_Entry* mnu_Otkaz = nullptr;

    // --- state, while the window is open
    quint8 Colour_Target = 0;
    qint32 Current_Colour = 0;
    int Red_Part = 0;
    int Green_Part = 0;
    int Blue_Part = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build_Controls();
    void Compose_From_Sliders();
    List_Holder& Appearance_Store();
    qint32 Stored_Colour(int row);

    Lesson_State& state_;
    List_Holder rows_;
    List_Holder font_names_{List_Holder::Order::Sorted};
    List_Holder font_sizes_;
};

} // namespace zorna
