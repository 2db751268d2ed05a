// SPDX-License-Identifier: GPL-3.0-or-later
#include "focus_view.h"

#include "access.h"
#include "colour.h"
#include "lesson_state.h"
#include "number_rule.h"
#include "store_slots.h"
#include "twips.h"

#include <QCloseEvent>
#include <cmath>

namespace zorna {

Focus_View::Focus_View(Lesson_State& state)
    : ui::Window(QStringLiteral("Zorna_Zad"), 11715, 6915), state_(state) {
    Set_Caption(QStringLiteral("Изберете желана стойност за размер на шрифта"));
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    for (int size = 10; size <= 40; size += 2)
        font_sizes_.Add_Item(QString::number(size));

    List_font = new ui::List_Box(Client(), QStringLiteral("List_font"), &font_sizes_);
    List_font->Move(120, 120, 1815, 330);
    List_font->Set_Font(QStringLiteral("Arial"), 0);
    List_font->Set_Tool_Tip(QStringLiteral(" Изберете желан размер на шрифта"));
    connect(List_font, &ui::List_Box::Clicked, this, &Focus_View::Choose_Size);

    Obsho_Pole = new ui::Text_Box(Client(), QStringLiteral("Obsho_Pole"));
    Obsho_Pole->Move(120, 600, 11500, 6315);
    Obsho_Pole->Set_Locked(true);
    Obsho_Pole->Set_Tool_Tip(QStringLiteral("Настройте размерите на цялата форма чрез мишката"));
    connect(this, &ui::Window::Resized, this, &Focus_View::Fit_Focus_Field);
    Close_On_Escape();
    ui::Name_Controls(this, {{u"List_font", QStringLiteral("Размер на шрифта")},
                             {u"Obsho_Pole", QStringLiteral("Текст във фокус")}});
}

void Focus_View::Load() {
    Obsho_Pole->Set_Font(Obsho_Pole->font().family(),
                         font_sizes_.Number(List_font->Selected_Position() + 1));
    Obsho_Pole->Set_Back_Colour(state_.Look_Colour(slot::Look::Text_Back_Colour));
    Obsho_Pole->Set_Fore_Colour(state_.Look_Colour(slot::Look::Text_Fore_Colour));
    Set_Back_Colour(state_.Look_Colour(slot::Look::Form_Colour));
    Fit_Focus_Field();
}

void Focus_View::Choose_Size() {
    const int position = List_font->Selected_Position();
    Obsho_Pole->Set_Font(Obsho_Pole->font().family(), font_sizes_.Number(position));
    state_.Remember_Focus_Size(font_sizes_.Item(position), position);
}

void Focus_View::Take_Look() {
    const List_Holder& rows = state_.Look();
    Set_Back_Colour(ui::Colour_Value(rows.Number(slot::Look::Form_Colour)));
    Obsho_Pole->Set_Back_Colour(ui::Colour_Value(rows.Number(slot::Look::Text_Back_Colour)));
    Obsho_Pole->Set_Fore_Colour(ui::Colour_Value(rows.Number(slot::Look::Text_Fore_Colour)));
}

void Focus_View::Fit_Focus_Field() {
    const double list_band = Round_Half_Even(List_font->Height() * 4);
    const double outer_width = ui::To_Twips(frameGeometry().width());
    const double outer_height = ui::To_Twips(frameGeometry().height());
    double height = Obsho_Pole->Height();
    if (outer_height > list_band)
        height = std::trunc(outer_height - list_band);
    Obsho_Pole->Move(Obsho_Pole->Left(), Obsho_Pole->Top(), std::trunc(0.95 * outer_width), height);
}

void Focus_View::Open(const QString& text, bool locked, int size_position) {
    if (closed_) {
        List_font->Clear_Selection();
        Load();
        closed_ = false;
    }
    Obsho_Pole->Set_Locked(locked);
    Obsho_Pole->Set_Text(text);
    List_font->Select_Position(size_position);
    show();
    raise();
    activateWindow();
}

void Focus_View::closeEvent(QCloseEvent* event) {
    closed_ = true;
    event->accept();
}

} // namespace zorna
