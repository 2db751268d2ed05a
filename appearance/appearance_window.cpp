// SPDX-License-Identifier: GPL-3.0-or-later
#include "appearance_window.h"

#include "access.h"
#include "colour.h"
#include "content_store.h"
#include "fonts.h"
#include "lesson_state.h"
#include "number_rule.h"

#include <QKeyEvent>
#include <cmath>

namespace zorna {

namespace {

constexpr double Row_Tops[] = {1560, 2040, 2520, 3000};

const QString Slider_Tips[] = {QStringLiteral("Промяна на стойн остта на червената съставка "),
                               QStringLiteral("Промяна на стойн остта на зелената съставка "),
                               QStringLiteral("Промяна на стойн остта на синята съставка ")};
const QString Part_Tips[] = {
    QStringLiteral("Цифрова стойност на червения цвят в обхвата [0 - 255] "),
    QStringLiteral("Цифрова стойност на зеления цвят в обхвата [0 - 255] "),
    QStringLiteral("Цифрова стойност на синия цвят в обхвата [0 - 255] ")};
const QString Target_Captions[] = {QStringLiteral("Цвят форма"), QStringLiteral("Фон текст"),
                                   QStringLiteral("Цвят текст"), QStringLiteral("Цвят бутон")};
const QString Target_Tips[] = {
    QStringLiteral(" За настройване цвета на фона на формата "),
    QStringLiteral(" За настройване цвета на фона в текстовите полета "),
    QStringLiteral(" За настройване цвета на текста в текстовите полета "),
    QStringLiteral(" За настройване цвета на фона на бутоните ")};

} // namespace

Appearance_Window::Appearance_Window(Lesson_State& state) : ui::Window(QStringLiteral("Cwiat"), 5535, 4710), state_(state) {
    Set_Caption(QStringLiteral("Формиране на цвят/избор на шрифт"));
    setFont(QFont(QStringLiteral("Times New Roman"), 9));
    // Until the form colour is edited the window keeps its own grey.
    Set_Back_Colour(ui::Rgb(128, 128, 128));
    mnu_zapis = Add_Bar_Entry(QStringLiteral("mnu_zapis"), QStringLiteral("Запис"));
    mnu_Otkaz = Add_Bar_Entry(QStringLiteral("mnu_Otkaz"), QStringLiteral("Отказ"));
    connect(mnu_zapis, &ui::Menu_Entry::Chosen, this, &Appearance_Window::Save_Look);
    connect(mnu_Otkaz, &ui::Menu_Entry::Chosen, this, &Appearance_Window::Cancel_Look);
    for (int size = 8; size <= 14; ++size)
        font_sizes_.Add_Item(QString::number(size));
    rows_.Set_Items(state.Look().Items());
    Build_Controls();
}

// Esc abandons the choice as "Отказ" does; the controls pass it on unused.
void Appearance_Window::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Cancel_Look();
        return;
    }
    ui::Window::keyPressEvent(event);
}

void Appearance_Window::Build_Controls() {
    QWidget* client = Client();
    auto label = [client](const QString& name, const QString& caption, const QRectF& place,
                          const QString& tip) {
        auto* made = new ui::Label(client, name, caption);
        made->Move(place);
        made->Set_Tool_Tip(tip);
        made->Set_Transparent(true);
        return made;
    };

    picColor = new ui::Picture_Box(client, QStringLiteral("picColor"));
    picColor->Move(240, 120, 5055, 915);
    picColor->Set_Tool_Tip(QStringLiteral("Получен изходен цвят"));
    Label_Cv[3] = label(
        QStringLiteral("Label_Cv(3)"), QStringLiteral("Цвят"), {795, 1150, 4020, 255},
        QStringLiteral("Показва цифровата стойност на формирания цвят в 16-ична бройна система "));

    const QString letters[] = {QStringLiteral("Ч"), QStringLiteral("З"), QStringLiteral("С")};
    const QString parts[] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    for (int k = 0; k < 3; ++k) {
        const double top = Row_Tops[k];
        Label_Cv[k] =
            label(QStringLiteral("Label_Cv(%1)").arg(k), letters[k], {120, top, 320, 315}, {});
        Slider1[k] = new ui::Slider(client, QStringLiteral("Slider1(%1)").arg(k), 0, 255, 1, 10);
        Slider1[k]->Move(440, top, 3000, 315);
        Slider1[k]->Set_Tool_Tip(Slider_Tips[k]);
        connect(Slider1[k], &ui::Slider::Moved, this, [this, k] { Slider_Moved(k); });
        Label_ST[k] = label(QStringLiteral("Label_ST(%1)").arg(k), parts[k], {3440, top, 315, 315},
                            Part_Tips[k]);
    }
    for (int t = 0; t < 4; ++t) {
        Option1[t] = new ui::Option_Button(client, QStringLiteral("Option1(%1)").arg(t));
        Option1[t]->Move(3860, Row_Tops[t], 345, 285);
        Option1[t]->Set_Tool_Tip(Target_Tips[t]);
        connect(Option1[t], &ui::Option_Button::Chosen, this, [this, t] { Choose_Colour_Target(t); });
        // The caption beside the first two buttons has its tip without the leading blank.
        Label_Cv[5 + t] =
            label(QStringLiteral("Label_Cv(%1)").arg(5 + t), Target_Captions[t],
                  {4200, Row_Tops[t], 1155, 285}, t < 2 ? Target_Tips[t].mid(1) : Target_Tips[t]);
    }

    List_font[0] = new ui::List_Box(client, QStringLiteral("List_font(0)"), &font_names_);
    List_font[0]->Move(600, 2900, 2655, 1200);
    List_font[0]->Set_Tool_Tip(QStringLiteral(" Определя избрания шрифт "));
    Label_Cv[4] = label(QStringLiteral("Label_Cv(4)"), QStringLiteral("Размер  шрифт"),
                        {3860, 3450, 1490, 285},
                        QStringLiteral("Показва размера на буквите във формирания текст "));
    List_font[1] = new ui::List_Box(client, QStringLiteral("List_font(1)"), &font_sizes_);
    List_font[1]->Move(3840, 3840, 855, 735);
    List_font[1]->Set_Tool_Tip(QStringLiteral(" Определя размера на буквите "));
    for (int index = 0; index < 2; ++index)
        connect(List_font[index], &ui::List_Box::Clicked, this,
                [this, index] { Choose_Font(index); });

    Text_Cv0 = new ui::Text_Box(client, QStringLiteral("Text_Cv(0)"));
    Text_Cv0->Move(600, 4200, 2655, 405);
    Text_Cv0->Set_Text(QStringLiteral("Шрифт"));
    Text_Cv0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text_Cv0->Set_Tool_Tip(
        QStringLiteral("Полето илюстрира шрифт, размер на букви, цвят и фон на букви "));

    const QString part_names[] = {QStringLiteral("Стойност на червената съставка"),
                                  QStringLiteral("Стойност на зелената съставка"),
                                  QStringLiteral("Стойност на синята съставка")};
    for (int k = 0; k < 3; ++k)
        Label_ST[k]->Set_Role_Name(part_names[k]);
    ui::Name_Controls(this, {{u"picColor", QStringLiteral("Получен цвят")},
                             {u"Label_Cv(0)", QStringLiteral("Червено")},
                             {u"Label_Cv(1)", QStringLiteral("Зелено")},
                             {u"Label_Cv(2)", QStringLiteral("Синьо")},
                             {u"Slider1(0)", QStringLiteral("Червена съставка")},
                             {u"Slider1(1)", QStringLiteral("Зелена съставка")},
                             {u"Slider1(2)", QStringLiteral("Синя съставка")},
                             {u"Option1(0)", QStringLiteral("Цвят на формата")},
                             {u"Option1(1)", QStringLiteral("Фон на текста")},
                             {u"Option1(2)", QStringLiteral("Цвят на текста")},
                             {u"Option1(3)", QStringLiteral("Цвят на бутоните")},
                             {u"List_font(0)", QStringLiteral("Шрифт")},
                             {u"List_font(1)", QStringLiteral("Размер на шрифта")},
                             {u"Text_Cv(0)", QStringLiteral("Образец на шрифта и цветовете")}});
    ui::Order_Focus(client);
}

List_Holder& Appearance_Window::Appearance_Store() {
    return rows_;
}

qint32 Appearance_Window::Stored_Colour(int row) {
    return ui::Colour_Value(Appearance_Store().Number(row));
}

// ---------------------------------------------------------------- opening

void Appearance_Window::Load() {
    List_Holder& rows = Appearance_Store();
    const QString stored_name = rows.Item(1);
    QFont own = font();
    own.setFamily(stored_name);
    setFont(own);

    Fill_Font_List();
    for (int i = 0; i < font_names_.Count(); ++i) {
        if (font_names_.Item(i) == stored_name)
            List_font[0]->Select_Position(i);
    }
    // A font that is not installed is drawn in a look-alike; the list then
    // marks the look-alike, so the user sees which font the sample really shows.
    if (!font_names_.Items().contains(stored_name))
        List_font[0]->Select_Position(
            font_names_.Items().indexOf(ui::Shown(QFont(stored_name)).Family));

    const QString stored_size = rows.Item(2);
    Text_Cv0->Set_Font(Text_Cv0->font().family(), rows.Number(2));
    for (int i = 0; i < font_sizes_.Count(); ++i) {
        if (font_sizes_.Item(i) == stored_size)
            List_font[1]->Select_Position(i);
    }

    Colour_Target = 0;
    Show_Chosen_Colour();
    for (int k = 0; k < 3; ++k)
        Slider1[k]->Set_Position(static_cast<int>(rows.Number(4 + k)));
}

// ---------------------------------------------------------------- colour composer

void Appearance_Window::Split_Colour(const qint32& colour) {
    Red_Part = colour & 0xFF;
    Green_Part = (colour >> 8) & 0xFF;
    Blue_Part = (colour >> 16) & 0xFF;
}

void Appearance_Window::Show_Chosen_Colour() {
    const qint32 form = Stored_Colour(3);
    picColor->Set_Back_Colour(form);
    Option1[0]->Set_Back_Colour(form);
    const qint32 text_ground = Stored_Colour(7);
    Text_Cv0->Set_Back_Colour(text_ground);
    Option1[1]->Set_Back_Colour(text_ground);
    const qint32 text = Stored_Colour(11);
    Text_Cv0->Set_Fore_Colour(text);
    Option1[2]->Set_Back_Colour(text);
    Option1[3]->Set_Back_Colour(Stored_Colour(15));

    List_Holder& rows = Appearance_Store();
    for (int t = 0; t <= 3; ++t) {
        const int r = 4 * t + 3;
        Split_Colour(Stored_Colour(r));
        rows.Set_Item(r + 1, QString::number(Red_Part));
        rows.Set_Item(r + 2, QString::number(Green_Part));
        rows.Set_Item(r + 3, QString::number(Blue_Part));
    }
}

void Appearance_Window::Compose_From_Sliders() {
    Current_Colour =
        ui::Rgb(Slider1[0]->Position(), Slider1[1]->Position(), Slider1[2]->Position());
}

void Appearance_Window::Show_Colour_Parts() {
    for (int k = 0; k < 3; ++k)
        Label_ST[k]->Set_Caption(QString::number(Slider1[k]->Position()));
    switch (Colour_Target) {
    case 0:
        Set_Back_Colour(Current_Colour);
        break;
    case 1:
        Text_Cv0->Set_Back_Colour(Current_Colour);
        break;
    case 2:
        Text_Cv0->Set_Fore_Colour(Current_Colour);
        break;
    default:
        break;
    }
    Option1[Colour_Target]->Set_Back_Colour(Current_Colour);
    picColor->Set_Back_Colour(Current_Colour);
    Label_Cv[3]->Set_Caption(QStringLiteral("Цвят в 10/16-тичен код = %1 /H%2")
                                 .arg(Current_Colour)
                                 .arg(QString::number(Current_Colour, 16).toUpper()));
}

void Appearance_Window::Choose_Colour_Target(int i) {
    Option1[i]->Mark();
    Colour_Target = static_cast<quint8>(i);
    const List_Holder& rows = Appearance_Store();
    for (int k = 0; k < 3; ++k)
        Slider1[k]->Set_Position(static_cast<int>(rows.Number(4 * i + 4 + k)));
    Compose_From_Sliders();
    Show_Colour_Parts();
}

void Appearance_Window::Slider_Moved(int i) {
    List_Holder& rows = Appearance_Store();
    const int r = 4 * Colour_Target + 3;
    rows.Set_Item(r + 1 + i, QString::number(Slider1[i]->Position()));
    Compose_From_Sliders();
    rows.Set_Item(r, QString::number(Current_Colour));
    Show_Colour_Parts();
}

// ---------------------------------------------------------------- font chooser

void Appearance_Window::Fill_Font_List() {
    font_names_.Clear();
    for (const QString& name : ui::Screen_Fonts())
        font_names_.Add_Item(name);
    const QString own = font().family();
    for (int j = 0; j < font_names_.Count(); ++j) {
        if (font_names_.Item(j) == own)
            List_font[0]->Select_Position(j);
    }
}

void Appearance_Window::Choose_Font(int index) {
    List_Holder& rows = Appearance_Store();
    if (index == 0) {
        const QString name = List_font[0]->Selected_Text();
        Text_Cv0->Set_Font(name, 0);
        rows.Set_Item(1, name);
        return;
    }
    const double points = static_cast<float>(font_sizes_.Number(List_font[1]->Selected_Position()));
    Text_Cv0->Set_Font(Text_Cv0->font().family(), points);
    const double shown = ui::Shown(Text_Cv0->font()).Points;
    rows.Set_Item(2, QString::number(static_cast<int>(Round_Half_Even(shown))));
}

// ---------------------------------------------------------------- closing

void Appearance_Window::Save_Look() {
    state_.Look().Set_Items(rows_.Items());
    state_.Apply_Look(Text_Cv0->font().family());
    close();
}

void Appearance_Window::Cancel_Look() {
    close();
}

} // namespace zorna
