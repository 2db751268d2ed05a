/*
 * Builds the tasks-and-dictionary window's menus and controls over the lesson's content store,
 * then handles choosing a glossary term, showing its picture and colouring the focused text box.
 * The two lists are given the store's Zorna_n lists as their items. A glossary click sets
 * Current_Term and Picture_Source, which Show_Task_Picture then reads to pick an image. Focus in
 * boxes 0 to 4 repaints all five and records Focused_Box, and Control hands layout code the widget
 * behind a family name.
 */
#include "zorna_n.h"

#include "colour.h"
#include "content_store.h"
#include "lesson.h"
#include "number_rule.h"
#include "switches.h"

#include <cmath>

namespace zorna {

using ui::Rgb;

Zorna_n::Zorna_n(Lesson& lesson)
    : ui::Window(QStringLiteral("Zorna_n"), Design_Width, Design_Height), lesson_(lesson) {
    Set_Caption(QStringLiteral("Зорна - задачи + речник"));
    Set_Back_Colour(Rgb(128, 0, 0));
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    Build_Menus();
    Build_Controls();
    Timer_n = new ui::Timer(this, QStringLiteral("Timer_n"));
}

Content_Store& Zorna_n::Store() {
    return lesson_.Store();
}

void Zorna_n::Build_Controls() {
    QWidget* client = Client();
    const QString task_list_tip = QStringLiteral(" Изберете от списъка желан номер въпрос/задача ");

    Picture_Un0 = new ui::Picture_Box(client, QStringLiteral("Picture_Un(0)"));
    Picture_Un0->Move(480, 50, 3300, 2580);
    Picture_Un0->Set_Tool_Tip(
        QStringLiteral("Илюстрация към съдържанието на термините, условието/решението на "
                       "задача. Щракнете с левия клавиш на мишката за мащаб."));

    // Only List_Un(0) is connected to List_Un_Click here; List_Un(1), the task list, gets no click
    // handler in this file.
    List_Un[0] =
        new ui::List_Box(client, QStringLiteral("List_Un(0)"), &Store().Zorna_n.List_Un(0));
    List_Un[0]->Move(3820, 50, 7700, 915);
    List_Un[0]->Set_Tool_Tip(QStringLiteral(" Списък с използваната терминология "));
    connect(List_Un[0], &ui::List_Box::Clicked, this, [this] { List_Un_Click(0); });
    List_Un[1] =
        new ui::List_Box(client, QStringLiteral("List_Un(1)"), &Store().Zorna_n.List_Un(1));
    List_Un[1]->Move(480, 2650, 1125, 915);
    List_Un[1]->Set_Tool_Tip(task_list_tip);
    for (auto* list : List_Un)
        list->Set_Back_Colour(Rgb(0, 128, 0));

    const QString text_tips[] = {
        QStringLiteral(
            " В това поле се въвежда от обучавания отговора на поставения въпрос/задача  "),
        QStringLiteral(" Определения, дефиниции за използваната терминология  "),
        QStringLiteral(" Съдържание на въпроси/условия на задачи  "),
        QStringLiteral(" Решение на задача/обяснения на въпроса  "),
        QStringLiteral(" Указания за текущия въпрос/задача  "),
        QStringLiteral(" Указания за текущия въпрос/задача  ")};
    const QRectF text_places[] = {{480, 6150, 11050, 1500}, {3820, 1000, 7700, 1605},
                                  {1680, 2650, 9850, 1035}, {480, 4245, 11055, 1890},
                                  {1680, 3720, 9850, 450},  {480, 7680, 3255, 450}};
    // Every box but 5 is locked, and box 5 is hidden and has no focus handler, so it never takes
    // part in focus colouring.
    for (int i = 0; i < 6; ++i) {
        Text_Un[i] = new ui::Text_Box(client, QStringLiteral("Text_Un(%1)").arg(i));
        Text_Un[i]->Move(text_places[i]);
        Text_Un[i]->Set_Tool_Tip(text_tips[i]);
        Text_Un[i]->Set_Locked(i != 5);
        Text_Un[i]->Set_Back_Colour(Rgb(0, 128, 0));
        connect(Text_Un[i], &ui::Text_Box::Got_Focus, this, [this, i] {
            if (i <= 4)
                Text_Un_GotFocus(i);
        });
    }
    Text_Un[5]->Set_Visible(false);

    Chasownik_Label0 = new ui::Label(client, QStringLiteral("Chasownik_Label(0)"));
    Chasownik_Label0->Move(480, 3750, 1095, 375);
    Chasownik_Label0->Set_Back_Colour(Rgb(192, 0, 0));
    Chasownik_Label0->setAlignment(Qt::AlignCenter);
    Chasownik_Label0->Set_Tool_Tip(QStringLiteral(" Оставащо време "));
}

void Zorna_n::Build_Menus() {
    mnu_IzhodN = Add_Bar_Entry(QStringLiteral("mnu_IzhodN"), QStringLiteral("Връщане към урока"));
    mnu_Tip_Wid =
        Add_Bar_Entry(QStringLiteral("mnu_Tip_Wid"), QStringLiteral("Ниво/Вид на задачи"));
    mnu_Pylen_Ekran = Add_Bar_Entry(QStringLiteral("mnu_Pylen_Ekran"), QStringLiteral("Фокус"));
    mnu_All_zadachi =
        Add_Bar_Entry(QStringLiteral("mnu_All_zadachi"), QStringLiteral("Допълнително"));
    mnu_All_zadachi->Set_Enabled(false);
    zap_resheshenie = Add_Menu(QStringLiteral("zap_resheshenie"), QStringLiteral("Запис"));
    const QString saves[] = {QStringLiteral("Запис условие+решение"),
                             QStringLiteral("Запис само решение"),
                             QStringLiteral("Решение на автора")};
    // The entries fill indices 1 to 3, leaving mnu_ZapReshen[0] null, so a loop over the whole
    // family must skip that slot.
    for (int i = 1; i <= 3; ++i)
        mnu_ZapReshen[i] =
            Add_Entry(zap_resheshenie, QStringLiteral("mnu_ZapReshen(%1)").arg(i), saves[i - 1]);
    mnu_ZapReshen[1]->Set_Visible(false);
}

void Zorna_n::Form_Load() {
    // A selected position below 1 means no task is chosen yet, so task 1 is taken and the answer
    // box is unlocked.
    if (List_Un[1]->Selected_Position() < 1) {
        Current_Task = 1;
        Text_Un[0]->Set_Locked(false);
    }
    // This only paints box 2 in the focus colour and sets Focused_Box to 2; it does not move the
    // keyboard focus.
    Text_Un_GotFocus(2);
    if (Task_Switch_Value(Store(), 15) < 1)
        mnu_ZapReshen[1]->Set_Enabled(false);
}

void Zorna_n::List_Un_Click(int index) {
    Content_Store& store = Store();
    if (index != 0)
        return;
    // The glossary position is written as text before the lookup, so it is recorded even when no
    // term name matches.
    store.Zorna.List_Ur(1).Set_Item(1, QString::number(List_Un[0]->Selected_Position()));
    const QString name = List_Un[0]->Selected_Text();
    const auto& terms = store.Zorna_Glos.glos_All(0);
    // The loop does not stop at a match, so the last equal name wins. With no match, the
    // definition box and Current_Term keep their previous values, and the picture of the previous
    // term is shown again.
    for (int i = 0; i < terms.Count(); ++i) {
        if (terms.Item(i) == name) {
            Text_Un[1]->Set_Text(store.Zorna_Glos.Glos(i));
            Current_Term = static_cast<quint8>(i);
        }
    }
    Picture_Source = 0;
    Show_Task_Picture(Current_Term);
}

void Zorna_n::Show_Task_Picture(int n) {
    const auto& pictures = Store().Zorna_Gra;
    // Only the whole part decides whether there is a picture. For example, 0.9 truncates to 0 and
    // shows Grafika_W(1), while 3.0 passes and is rounded to index 3.
    const double number = pictures.Spi_GR(Picture_Source).Number(n);
    if (std::trunc(number) >= 1)
        Picture_Un0->Set_Picture(pictures.Grafika_G(static_cast<int>(Round_Half_Even(number))));
    else
        Picture_Un0->Set_Picture(pictures.Grafika_W(1));
}

void Zorna_n::Text_Un_GotFocus(int index) {
    // The normal colour is read from item 7 of the never-shown List_Un(2) on each call, so a look
    // change takes effect at the next focus.
    const qint32 normal = static_cast<qint32>(Store().Zorna_n.List_Un(2).Number(7));
    for (int i = 0; i <= 4; ++i)
        Text_Un[i]->Set_Back_Colour(i == index ? Focus_Colour : normal);
    Focused_Box = static_cast<quint8>(index);
}

ui::Placed* Zorna_n::Control(QStringView family, int index) {
    // For Text_Un and List_Un, std::array::at throws std::out_of_range on a bad index.
    // Chasownik_Label and Picture_Un ignore the index, and an unknown family gives nullptr.
    if (family == u"Text_Un")
        return Text_Un.at(index);
    if (family == u"Chasownik_Label")
        return Chasownik_Label0;
    if (family == u"Picture_Un")
        return Picture_Un0;
    if (family == u"List_Un")
        return List_Un.at(index);
    return nullptr;
}

} // namespace zorna
