// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_window.h"

#include "access.h"
#include "code_page.h"
#include "colour.h"
#include "content_store.h"
#include "drive_type.h"
#include "fonts.h"
#include "lesson_messages.h"
#include "lesson_state.h"
#include "message.h"
#include "number_rule.h"
#include "safe_file.h"
#include "setup_file.h"
#include "store_slots.h"
#include "switches.h"

#include <QCloseEvent>
#include <cmath>

namespace zorna {

using ui::Rgb;

const QString Lesson_Window::Report_Name_Scrambled = QStringLiteral("shifar@zorna.urok");
const QString Lesson_Window::Report_Name_Plain = QStringLiteral("otgovori@zorna.urok");

namespace {

const QString Initial_Point_Text =
    QStringLiteral("Съдържание на избраната точка/подточка от урока\r\n");
const QString Plan_Refused_Text = QStringLiteral("Достъпът до учебния материал е забранен!");
const QString Plan_Strip_Tip =
    QStringLiteral(" Лявата (зелената) част представя какъв материал от плана е преминат, а "
                   "дясната (червената) оставащият ");
const QString Report_Heading = QStringLiteral("Има въведен текст по следните задачи:");
const QString Report_Failed_Text = QStringLiteral(
    "Отговорите не можаха да бъдат записани във файла \"%1\": %2.\r\n"
    "Урокът остава отворен и отговорите се пазят. Моля, повикайте учителя и след това "
    "изберете отново \"Изход\".\r\n\r\n"
    "Да се затвори ли урокът въпреки това, без отговорите да бъдат записани?");
const QString Report_Replaced_Text = QStringLiteral(
    "Отговорите са записани във файла \"%1\", но тези знаци не могат да бъдат записани в него "
    "и са заменени с \"?\": %2.");
const QString Report_Impossible_Text = QStringLiteral(
    "Отговорите на учениците няма да могат да бъдат записани при изход от урока: %1.\r\n"
    "Моля, повикайте учителя, преди да започнете работа.");
const QString Drive_Refuses_Report = QStringLiteral(
    "урокът е стартиран от мрежово устройство, компактдиск или друг носител, на който "
    "урокът не записва");

// The managed control families of the proportional layout, in the order in
// which they get their rows; kinds from 11 on belong to the tasks window.
struct Layout_Kind {
    int Kind_Number;
    QStringView Family;
    int Highest_Index;
};
constexpr Layout_Kind Layout_Count[] = {
    {1, u"Text_U", 1},           {11, u"Text_Un", 4},   {2, u"Label_U", 3},
    {12, u"Chasownik_Label", 0}, {3, u"Picture_Ur", 0}, {13, u"Picture_Un", 0},
    {4, u"List_Ur", 0},          {14, u"List_Un", 1},   {5, u"Shape_Lenta", 3},
};

// The look's font size is kept as the number rule reads it back: a dot before
// the decimals, whatever the machine's locale. A comma would end the number
// there and turn the 9.75 points that the platform shows for 10 into 9.
QString Point_Size_Text(double points) {
    return Number_Text(std::round(points * 10000) / 10000, u'.');
}

} // namespace

Lesson_Window::Lesson_Window(Lesson_State& state)
    : ui::Window(QStringLiteral("Zorna"), Design_Width, Design_Height), state_(state) {
    Set_Caption(QStringLiteral("Зорна - урочно съдържание."));
    Set_Back_Colour(Rgb(128, 0, 0));
    QFont font(QStringLiteral("Times New Roman"), 12);
    setFont(font);
    Build_Menus();
    Build_Controls();
    Timer1 = new ui::Timer(this, QStringLiteral("Timer1"));
    connect(Timer1, &ui::Timer::Tick, this, &Lesson_Window::Pace_Tick);
    connect(this, &ui::Window::Resized, this, &Lesson_Window::Place_Controls);
}

Content_Store& Lesson_Window::Store() {
    return state_.Store();
}
const Content_Store& Lesson_Window::Store() const {
    return state_.Store();
}

void Lesson_Window::Build_Controls() {
    QWidget* client = Client();
    const qint32 dark_red = Rgb(192, 0, 0);
    const qint32 green = Rgb(0, 128, 0);

    // Shapes first: the transparent labels that carry their tool tips lie on top.
    const qint32 shape_colours[] = {Rgb(192, 192, 0), Rgb(224, 224, 224), Rgb(192, 0, 0),
                                    Rgb(0, 192, 0)};
    for (int i = 0; i < 4; ++i)
        Shape_Lenta[i] =
            new ui::Filled_Rect(client, QStringLiteral("Shape_Lenta(%1)").arg(i), shape_colours[i]);
    Shape_Lenta[0]->Move(11500, 495, 195, 5000);
    Shape_Lenta[1]->Move(11500, 5500, 195, 15);
    Shape_Lenta[2]->Move(360, 7200, 11000, 195);
    Shape_Lenta[3]->Move(360, 7200, 15, 195);

    for (int i = 0; i < 3; ++i) {
        Text_U[i] = new ui::Text_Box(client, QStringLiteral("Text_U(%1)").arg(i));
        Text_U[i]->Set_Locked(true);
    }
    Text_U[0]->Move(1150, 160, 10000, 900);
    Text_U[0]->Set_Back_Colour(green);
    Text_U[0]->Set_Fore_Colour(ui::System_Window_Text);
    Text_U[0]->Set_Tool_Tip(QStringLiteral(" Тема на урока"));
    Text_U[1]->Move(1845, 2505, 9360, 4305);
    Text_U[1]->Set_Back_Colour(green);
    Text_U[1]->Set_Fore_Colour(ui::System_Window_Text);
    Text_U[1]->Set_Text(Initial_Point_Text);
    Text_U[1]->Set_Tool_Tip(QStringLiteral(" Имате ограничено време да запишете темата и плана на "
                                           "урока! Използвайте бутон \"Фокус\""));
    // A work copy of the point text for the focus view; never shown.
    Text_U[2]->Move(1845, 7560, 2000, 300);
    Text_U[2]->Set_Visible(false);

    const QString label_captions[] = {QStringLiteral("План"), {}, {}, QStringLiteral("Тема")};
    for (int i = 0; i < 4; ++i)
        Label_U[i] = new ui::Label(client, QStringLiteral("Label_U(%1)").arg(i), label_captions[i]);
    Label_U[3]->Move(100, 165, 735, 420);
    Label_U[3]->Set_Back_Colour(dark_red);
    Label_U[3]->Set_Tool_Tip(QStringLiteral(" Ако нямате къде или с какво да пишете, моля "
                                            "заповядайте на дъската. Там има и място, и тебешир."));
    Label_U[0]->Move(100, 1200, 735, 420);
    Label_U[0]->Set_Back_Colour(dark_red);
    Label_U[0]->Set_Tool_Tip(QStringLiteral(" Планът на урока, трябва да бъде записан. "));
    Label_U[2]->Move(11400, 495, 1195, 5000);
    Label_U[2]->Set_Transparent(true);
    Label_U[2]->Set_Tool_Tip(QStringLiteral(
        "Показва оставащащото време, за което трябва да се напише заглавието и плана на урока"));
    Label_U[1]->Move(360, 7200, 11000, 355);
    Label_U[1]->Set_Transparent(true);
    for (auto* label : {Label_U[0], Label_U[3]})
        label->setAlignment(Qt::AlignCenter);

    List_Ur0 = new ui::List_Box(client, QStringLiteral("List_Ur(0)"), &Store().Zorna.List_Ur(0));
    List_Ur0->Move(1150, 1200, 10000, 1200);
    List_Ur0->Set_Back_Colour(green);
    List_Ur0->Set_Fore_Colour(Rgb(201, 206, 206));
    List_Ur0->Set_Tool_Tip(QStringLiteral("План на урока - точка/подточка "));
    List_Ur0->Choose_By_Enter(); // a chosen row starts its clock and may lock the plan
    connect(List_Ur0, &ui::List_Box::Clicked, this, &Lesson_Window::Choose_Plan_Row);

    Picture_Ur0 = new ui::Picture_Box(client, QStringLiteral("Picture_Ur(0)"));
    Picture_Ur0->Move(150, 2520, 1545, 2160);
    // The primary button opens the picture; the hint named the other one.
    Picture_Ur0->Set_Tool_Tip(QStringLiteral(" Щракнете с левия бутон или натиснете Enter, за да "
                                             "видите изображението в пълен размер "));
    connect(Picture_Ur0, &ui::Picture_Box::Clicked, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            Open_Plan_Picture();
    });

    for (auto* label : Label_U)
        label->raise();

    Picture_Ur0->Open_By_Keyboard();
    Picture_Ur0->Set_Description(QStringLiteral("Enter показва изображението в пълен размер"));
    Text_U[1]->Set_Description(
        QStringLiteral("Времето за записване е ограничено; „Фокус“ показва текста едро"));
    // The time gauge speaks through the label that lies over it.
    Label_U[2]->Set_Role_Name(QStringLiteral("Оставащо време за точката"));
    Label_U[2]->Set_Description(QStringLiteral("Време за записване на темата и плана"));
    Label_U[2]->Reachable_By_Keyboard();
    ui::Name_Controls(this, {{u"Text_U(0)", QStringLiteral("Тема на урока")},
                             {u"Text_U(1)", QStringLiteral("Съдържание на избраната точка")},
                             {u"Label_U(0)", QStringLiteral("План")},
                             {u"Label_U(1)", QStringLiteral("Напредък по плана")},
                             {u"Label_U(3)", QStringLiteral("Тема")},
                             {u"List_Ur(0)", QStringLiteral("План на урока")},
                             {u"Picture_Ur(0)", QStringLiteral("Илюстрация към точката")},
                             {u"Shape_Lenta(0)", QStringLiteral("Лента на оставащото време")},
                             {u"Shape_Lenta(1)", QStringLiteral("Отметка на изтеклото време")},
                             {u"Shape_Lenta(2)", QStringLiteral("Лента на плана")},
                             {u"Shape_Lenta(3)", QStringLiteral("Преминатата част от плана")}});
    ui::Order_Focus(client);
}

void Lesson_Window::Build_Menus() {
    Izhod = Add_Bar_Entry(QStringLiteral("Izhod"), QStringLiteral("Изход"));
    mnu_Fokus = Add_Bar_Entry(QStringLiteral("mnu_Fokus"), QStringLiteral("Фокус"));
    mnu_Cwqt = Add_Bar_Entry(QStringLiteral("mnu_Cwqt"), QStringLiteral("Цвят/шрифт"));
    mnu_Wyprosi = Add_Bar_Entry(QStringLiteral("mnu_Wyprosi"), QStringLiteral("Задачи/Речник"));
    mnu_Sydyrv_plan =
        Add_Menu(QStringLiteral("mnu_Sydyrv_plan"), QStringLiteral("Информация за урока"));
    const QString pages[] = {QStringLiteral("Допълнителен материал"),
                             QStringLiteral("Използвана литература & Internet site"),
                             QStringLiteral("Държавни образователни изисквания"),
                             QStringLiteral("Продължителност на урока"),
                             QStringLiteral("Цел на урока"),
                             QStringLiteral("Междупредметни връзки"),
                             QStringLiteral("Вътрешно предметни връзки"),
                             QStringLiteral("Необходими пособия"),
                             QStringLiteral("Ход на урока")};
    for (int i = 1; i <= 9; ++i) {
        Sydyrv_pla[i] =
            Add_Entry(mnu_Sydyrv_plan, QStringLiteral("Sydyrv_pla(%1)").arg(i), pages[i - 1]);
        connect(Sydyrv_pla[i], &ui::Menu_Entry::Chosen, this, [this, i] { Show_Information_Page(i); });
    }
    awtor0 = Add_Menu(QStringLiteral("awtor0"), QStringLiteral("Автори"));
    const QString authors[] = {QStringLiteral("Спонсор"), QStringLiteral("Автор на урока"),
                               QStringLiteral("За програмата")};
    for (int i = 1; i <= 3; ++i) {
        awtori[i] = Add_Entry(awtor0, QStringLiteral("awtori(%1)").arg(i), authors[i - 1]);
        connect(awtori[i], &ui::Menu_Entry::Chosen, this, [this, i] { Show_Author(i); });
    }
    connect(Izhod, &ui::Menu_Entry::Chosen, this, &Lesson_Window::Leave_Lesson);
    connect(mnu_Fokus, &ui::Menu_Entry::Chosen, this, &Lesson_Window::Open_Focus_View);
    connect(mnu_Wyprosi, &ui::Menu_Entry::Chosen, this, &Lesson_Window::Open_Tasks);
    connect(mnu_Cwqt, &ui::Menu_Entry::Chosen, this, &Lesson_Window::Open_Appearance);
}

// ---------------------------------------------------------------- appearance

void Lesson_Window::Open_Appearance() {
    Capture_Appearance();
}

void Lesson_Window::Capture_Appearance() {
    state_.Open_Appearance();
}

void Lesson_Window::Capture_Look(List_Holder& rows) const {
    const ui::Text_Box* topic = Text_U[0];
    rows.Set_Item(slot::Look::Font_Name, topic->font().family());
    rows.Set_Item(slot::Look::Font_Points, Point_Size_Text(ui::Shown(topic->font()).Points));
    rows.Set_Item(slot::Look::Form_Colour, QString::number(Back_Colour()));
    rows.Set_Item(slot::Look::Text_Fore_Colour, QString::number(topic->Fore_Colour()));
    rows.Set_Item(slot::Look::Text_Back_Colour, QString::number(topic->Back_Colour()));
    rows.Set_Item(slot::Look::Button_Colour, QString::number(Label_U[3]->Back_Colour()));
}

void Lesson_Window::Take_Look() {
    const List_Holder& rows = state_.Look();
    auto colour = [&rows](int row) { return ui::Colour_Value(rows.Number(row)); };
    const qint32 form = colour(slot::Look::Form_Colour);
    Set_Back_Colour(form);
    for (ui::Placed* control :
         std::initializer_list<ui::Placed*>{Label_U[1], Label_U[2], Picture_Ur0})
        control->Set_Back_Colour(form);
    for (ui::Label* button : {Label_U[0], Label_U[3]})
        button->Set_Back_Colour(colour(slot::Look::Button_Colour));
    for (ui::Placed* field : std::initializer_list<ui::Placed*>{Text_U[0], Text_U[1], List_Ur0}) {
        field->Set_Back_Colour(colour(slot::Look::Text_Back_Colour));
        field->Set_Fore_Colour(colour(slot::Look::Text_Fore_Colour));
        field->Set_Font(rows.Item(slot::Look::Font_Name), rows.Number(slot::Look::Font_Points));
    }
}

// ---------------------------------------------------------------- start-up

void Lesson_Window::Load() {
    Step_Budget = 1;
    Tick_Count = 0;
    Plan_Row_Count = static_cast<std::int16_t>(Store().Zorna_Dis.Plan_Zorna(0).Count() - 1);
    Capture_Layout();

    Setup_Reader_Effects effects;
    effects.Show_Message = [this](quint8 code) { Show_Lesson_Message(code); };
    effects.Set_All_Tasks_Caption = [this](const QString& caption) {
        state_.Set_All_Tasks_Caption(caption);
    };
    effects.Decimal_Separator = state_.Decimal_Separator();
    Read_Setup_File(Store(), effects);

    Apply_Start_Switches();
    Check_Report_Can_Be_Written();

    Row_Time[0] = 0;
    const int rows = std::min<int>(Plan_Row_Count, Row_Table_Size - 1);
    for (int k = 1; k <= rows; ++k) {
        Row_Done[k] = 0;
        Row_Time[k] = Viewing_Time(k);
    }
    Row_Done[0] = static_cast<std::uint8_t>(std::clamp<int>(Plan_Row_Count, 0, 255));
    if (Is_Zero(Switch_Value(Store(), switch_number::Tasks_Open_From_Start)))
        mnu_Wyprosi->Set_Enabled(false);
    Set_Caption(Build_Caption());
    Set_Up_Gauges();
    Picture_Shown = 0;
    Fill_Plan();
    state_.Set_Clock_Task(0);
    Timer1->Set_Enabled(true);
}

std::int16_t Lesson_Window::Viewing_Time(int row) const {
    return Paced_Seconds(Store().Zorna_Glos.Wremena(2).Number(row));
}

void Lesson_Window::Apply_Start_Switches() {
    Content_Store& store = Store();
    auto switch_is_zero = [&store](int number) { return Is_Zero(Switch_Value(store, number)); };

    // The tasks window and the chooser apply theirs.
    state_.Announce_Start_Switches();
    if (switch_is_zero(switch_number::Appearance_Menu))
        mnu_Cwqt->Set_Enabled(false);
    if (switch_is_zero(switch_number::Extra_Material_Page))
        Sydyrv_pla[1]->Set_Enabled(false);
    if (switch_is_zero(switch_number::Plan_Open)) {
        List_Ur0->Set_Enabled(false);
        Text_U[1]->Set_Text(Plan_Refused_Text);
    }
    if (switch_is_zero(switch_number::Pacing)) {
        Shape_Lenta[0]->Set_Visible(false);
        Shape_Lenta[1]->Set_Visible(false);
    }
    for (int s = switch_number::First_Page_Pair; s <= switch_number::Last_Page_Pair; ++s) {
        if (switch_is_zero(s)) {
            const int page = 3 + s - switch_number::First_Page_Pair;
            Sydyrv_pla[page]->Set_Enabled(false);
            Sydyrv_pla[page + 2]->Set_Enabled(false);
        }
    }
    for (int j = 1; j <= 9; ++j) {
        if (store.Zorna_Dis.Dopyln_M(j).isEmpty())
            Sydyrv_pla[j]->Set_Enabled(false);
    }
    if (switch_is_zero(switch_number::Focus_Menus))
        mnu_Fokus->Set_Enabled(false);
}

void Lesson_Window::Fill_Plan() {
    Content_Store& store = Store();
    const auto& plan = store.Zorna_Dis.Plan_Zorna(0);
    auto& sorted = store.Zorna.List_Ur(2);
    int appended = 0;
    for (int i = 1; i < plan.Count(); ++i) {
        if (plan.Item(i).size() < 7)
            continue;
        sorted.Add_Item(plan.Item(i));
        ++appended;
    }
    for (int j = 1; j <= appended; ++j)
        store.Zorna.List_Ur(0).Add_Item(sorted.Item(j).mid(4));
    Text_U[0]->Set_Text(plan.Item(0));

    Current_Picture = std::floor(store.Zorna_Gra.Spi_GR(3).Number(0));
    if (Current_Picture > 0) {
        Picture_Ur0->Set_Picture(store.Zorna_Gra.Grafika_G(static_cast<int>(Current_Picture)));
        Picture_Shown = 1;
    } else {
        Picture_Ur0->Set_Picture(store.Zorna_Gra.Grafika_W(1));
    }
}

QString Lesson_Window::Build_Caption() const {
    const auto& service = Store().Zorna.List_Ur(3);
    return Lesson_Caption(Store().Zorna_Dis.Plan_Zorna(0).Item(0), service.Number(3),
                          service.Item(10), state_.Decimal_Separator());
}

Message_Answer Lesson_Window::Show_Lesson_Message(quint8 code) {
    return ui::Show_Message(Lesson_Message(code));
}

// ---------------------------------------------------------------- layout

ui::Placed* Lesson_Window::Control(QStringView family, int index) {
    if (ui::Placed* control = Own_Control(family, index))
        return control;
    return other_controls_ ? other_controls_(family, index) : nullptr;
}

ui::Placed* Lesson_Window::Own_Control(QStringView family, int index) {
    if (family == u"Text_U")
        return Text_U.at(index);
    if (family == u"Label_U")
        return Label_U.at(index);
    if (family == u"Picture_Ur")
        return Picture_Ur0;
    if (family == u"List_Ur")
        return List_Ur0;
    if (family == u"Shape_Lenta")
        return Shape_Lenta.at(index);
    return nullptr;
}

void Lesson_Window::Capture_Layout() {
    int row = 0;
    for (const auto& kind : Layout_Count) {
        if (kind.Family == u"Shape_Lenta")
            Gauge_Row = row;
        for (int i = 0; i <= kind.Highest_Index && row < Layout_Rows; ++i, ++row) {
            const QRectF place = Captured_Place(kind.Family, i);
            Layout_Ratio[row] = {
                static_cast<float>(Scale_Width()) / static_cast<float>(place.left()),
                static_cast<float>(Scale_Height()) / static_cast<float>(place.top()),
                static_cast<float>(Scale_Width()) / static_cast<float>(place.width()),
                static_cast<float>(Scale_Height()) / static_cast<float>(place.height())};
        }
    }
    Layout_Rows_Used = row;
    Set_Up_Gauges();
}

QRectF Lesson_Window::Captured_Place(QStringView family, int index) {
    if (const ui::Placed* control = Control(family, index))
        return control->Geometry();
    return other_design_places_ ? other_design_places_(family, index) : QRectF();
}

QRectF Lesson_Window::Current_Size(int row) const {
    const float width = static_cast<float>(Scale_Width());
    const float height = static_cast<float>(Scale_Height());
    const auto& ratio = Layout_Ratio[row];
    return QRectF(width / ratio[0], height / ratio[1], width / ratio[2], height / ratio[3]);
}

void Lesson_Window::Place_Controls() {
    int row = 0;
    for (const auto& kind : Layout_Count) {
        for (int i = 0; i <= kind.Highest_Index && row < Layout_Rows_Used; ++i, ++row) {
            if (ui::Placed* control = Control(kind.Family, i))
                control->Move(Current_Size(row));
        }
    }
    layout_placed_ = true;
}

// Only the other window's controls: this window's gauges have moved on
// since the last resize and keep where they are.
void Lesson_Window::Place_Other_Controls() {
    if (!layout_placed_)
        return;
    int row = 0;
    for (const auto& kind : Layout_Count) {
        for (int i = 0; i <= kind.Highest_Index && row < Layout_Rows_Used; ++i, ++row) {
            if (Own_Control(kind.Family, i))
                continue;
            if (ui::Placed* control = Control(kind.Family, i))
                control->Move(Current_Size(row));
        }
    }
}

// ---------------------------------------------------------------- plan and pacing

void Lesson_Window::Choose_Plan_Row() {
    Content_Store& store = Store();
    if (Is_Zero(Switch_Value(store, switch_number::Plan_Open)))
        return;
    const auto& plan = store.Zorna_Dis.Plan_Zorna(0);
    const int last_item = plan.Count() - 1;
    const int k = List_Ur0->Selected_Position() + 1;
    if (k < 1 || k >= Row_Table_Size)
        return;
    Row_Time[0] = static_cast<std::int16_t>(k);

    const QString shown = List_Ur0->Selected_Text();
    int found = 0;
    for (int i = 0; i <= last_item; ++i) {
        if (plan.Item(i).right(shown.size()) == shown) {
            found = i;
            Text_U[1]->Set_Text(store.Zorna_Dis.Podtochki(i));
        }
    }
    Show_Plan_Picture(std::floor(store.Zorna_Gra.Spi_GR(3).Number(found)), true);

    if (Row_Done[k] == 0) {
        const std::int16_t seconds = (Switch_Value(store, switch_number::Unread_Row_Keeps_Time) == 0) ? Viewing_Time(k) : Row_Time[k];
        Row_Time[k] = seconds;
        Step_Budget = std::max<std::int16_t>(seconds, 1);
        Reset_Time_Gauge();
    }
    if (Is_Zero(Switch_Value(store, switch_number::Plan_Stays_Free)))
        List_Ur0->Set_Enabled(false);
    Tell_Row_Time();
}

// What the gauge shows, for a student who cannot see it.
void Lesson_Window::Tell_Row_Time() {
    const int row = Row_Time[0];
    if (row < 1 || row >= Row_Table_Size)
        return;
    const int seconds = Row_Time[row];
    Label_U[2]->Set_Spoken_Value(seconds == 1 ? QStringLiteral("1 секунда")
                                              : QStringLiteral("%1 секунди").arg(seconds));
}

void Lesson_Window::Show_Plan_Picture(double number, bool mark_shown) {
    Current_Picture = number;
    if (number > 0) {
        Picture_Ur0->Set_Picture(Store().Zorna_Gra.Grafika_G(static_cast<int>(number)));
        if (mark_shown)
            Picture_Shown = 1;
    } else {
        Picture_Ur0->Set_Picture(Store().Zorna_Gra.Grafika_W(1));
    }
}

void Lesson_Window::Pace_Tick() {
    ++Tick_Count;
    if (Tick_Count % 10 == 0)
        Pacing_Step();
}

void Lesson_Window::Pacing_Step() {
    Content_Store& store = Store();
    if (Row_Time[0] == 0)
        return;
    const int p = List_Ur0->Selected_Position() + 1;
    if (p < 1 || p >= Row_Table_Size)
        return;
    if (Row_Time[p] == 0) {
        Release_Time_Gauge();
        return;
    }
    if (Is_On(Switch_Value(store, switch_number::Pacing)) && Row_Time[p] > 0) {
        Shape_Lenta[0]->Set_Visible(true);
        Shape_Lenta[1]->Set_Visible(true);
        mnu_Wyprosi->Set_Enabled(false);
    }
    --Row_Time[p];
    Tell_Row_Time();

    Time_Gauge.Elapsed_Top -= Time_Gauge.Step;
    Time_Gauge.Remaining_Height -= Time_Gauge.Step;
    if (Time_Gauge.Remaining_Height < 1)
        Time_Gauge.Remaining_Height = 0;
    Time_Gauge.Elapsed_Height += Time_Gauge.Step;
    Shape_Lenta[0]->Move(Shape_Lenta[0]->Left(), Shape_Lenta[0]->Top(), Shape_Lenta[0]->Width(),
                         Time_Gauge.Remaining_Height);
    Shape_Lenta[1]->Move(Shape_Lenta[1]->Left(), Time_Gauge.Elapsed_Top, Shape_Lenta[1]->Width(),
                         Time_Gauge.Elapsed_Height);

    if (Row_Time[p] == 0) {
        Row_Done[p] = 1;
        --Row_Done[0];
        if (Row_Done[0] == 0)
            mnu_Wyprosi->Set_Enabled(true);
        if (Is_One(Switch_Value(store, switch_number::Tasks_Open_From_Start)))
            mnu_Wyprosi->Set_Enabled(true);
        Advance_Plan_Strip();
    }
}

void Lesson_Window::Reset_Time_Gauge() {
    Time_Gauge.Elapsed_Top = static_cast<float>(Current_Size(Gauge_Row + 1).top());
    Time_Gauge.Remaining_Height = static_cast<float>(Current_Size(Gauge_Row).height());
    Time_Gauge.Elapsed_Height = static_cast<float>(Current_Size(Gauge_Row + 1).height());
    const int whole_height = static_cast<int>(Round_Half_Even(Time_Gauge.Remaining_Height));
    Time_Gauge.Step = static_cast<float>(whole_height / std::max<int>(Step_Budget, 1));
}

void Lesson_Window::Release_Time_Gauge() {
    Shape_Lenta[0]->Set_Visible(false);
    Shape_Lenta[1]->Set_Visible(false);
    List_Ur0->Set_Enabled(true);
}

void Lesson_Window::Advance_Plan_Strip() {
    if (Is_Zero(Switch_Value(Store(), switch_number::First_Page_Pair))) {
        Shape_Lenta[2]->Set_Visible(false);
        Shape_Lenta[3]->Set_Visible(false);
        return;
    }
    Shape_Lenta[2]->Set_Visible(true);
    Shape_Lenta[3]->Set_Visible(true);
    Label_U[1]->Set_Tool_Tip(Plan_Strip_Tip);
    if (Plan_Strip.Rows_Advanced > Plan_Row_Count - 1)
        return;
    Plan_Strip.Rows_Advanced += 1;
    Plan_Strip.Remaining_Left += Plan_Strip.Step;
    Plan_Strip.Remaining_Width -= Plan_Strip.Step;
    if (Plan_Strip.Remaining_Width < 10) {
        Plan_Strip.Remaining_Width = 0;
        Shape_Lenta[2]->Set_Visible(false);
    }
    Plan_Strip.Covered_Width += Plan_Strip.Step;
    Shape_Lenta[2]->Move(Plan_Strip.Remaining_Left, Shape_Lenta[2]->Top(),
                         Plan_Strip.Remaining_Width, Shape_Lenta[2]->Height());
    Shape_Lenta[3]->Move(Shape_Lenta[3]->Left(), Shape_Lenta[3]->Top(), Plan_Strip.Covered_Width,
                         Shape_Lenta[3]->Height());
}

void Lesson_Window::Set_Up_Gauges() {
    if (Round_Half_Even(Switch_Value(Store(), switch_number::Pacing)) > 0)
        Step_Budget = 10;
    Reset_Time_Gauge();
    const QRectF remaining = Current_Size(Gauge_Row + 2);
    Plan_Strip.Remaining_Left = static_cast<float>(remaining.left());
    Plan_Strip.Remaining_Width = static_cast<float>(remaining.width());
    Plan_Strip.Covered_Width = static_cast<float>(Current_Size(Gauge_Row + 3).width());
    Plan_Strip.Rows_Advanced = 0;
    const int whole_width = static_cast<int>(Round_Half_Even(Plan_Strip.Remaining_Width));
    Plan_Strip.Step = static_cast<float>(whole_width / std::max<int>(Plan_Row_Count, 1));
}

// ---------------------------------------------------------------- pages and pictures

void Lesson_Window::Show_Information_Page(int i) {
    const Content_Store& store = Store();
    Text_U[1]->Set_Text(store.Zorna_Dis.Dopyln_M(i));
    const auto& information_picture = store.Zorna_Gra.Grafika_W(3);
    if (!information_picture.Same_Picture(store.Zorna_Gra.Grafika_W(1))) {
        Picture_Ur0->Set_Picture(information_picture);
        Current_Picture = 3;
        Picture_Shown = 2;
    }
}

void Lesson_Window::Show_Author(int i) {
    if (i < 1 || i > 3)
        return;
    Text_U[1]->Set_Text(Store().Zorna_Par.Reklama_Par(i));
    if (i == 1) {
        Current_Picture = 2;
        Picture_Shown = 2;
        Picture_Ur0->Set_Picture(Store().Zorna_Gra.Grafika_W(2));
    }
}

void Lesson_Window::Press_On_Window(int button, QPoint position) {
    if (button == 2)
        mnu_Sydyrv_plan->Menu()->popup(position);
}

void Lesson_Window::mousePressEvent(QMouseEvent* event) {
    const int button =
        event->button() == Qt::RightButton ? 2 : (event->button() == Qt::LeftButton ? 1 : 4);
    Press_On_Window(button, event->globalPosition().toPoint());
}

void Lesson_Window::Open_Plan_Picture() {
    if (Current_Picture < 1)
        return;
    const auto& pictures = Store().Zorna_Gra;
    const int number = static_cast<int>(Current_Picture);
    const Picture_Holder* source = nullptr;
    if (Picture_Shown == 1)
        source = &pictures.Grafika_G(number);
    else if (Picture_Shown == 2)
        source = &pictures.Grafika_W(number);
    if (!source)
        return;
    const double width = Round_Half_Even(source->Width_Twips());
    const double height = source->Height_Twips();
    if (Picture_Ur0->Width() > width && Picture_Ur0->Height() > height)
        return;
    state_.Show_Picture(*source, QSizeF(width, height));
}

// ---------------------------------------------------------------- the other windows

void Lesson_Window::Open_Focus_View() {
    Text_U[2]->Set_Text(Text_U[1]->Text());
    const double position = Round_Half_Even(state_.Focus_Size_Position());
    state_.Open_Focus_View(Text_U[2]->Text(), true, static_cast<int>(position));
}

// The tasks window is on the screen before the lesson window goes and before
// a task is chosen: a question that choosing may ask never stands alone, and
// the run never has a moment without a window.
void Lesson_Window::Open_Tasks() {
    Timer1->Set_Enabled(false);
    state_.Bring_Tasks_Window();
    // A window the program never placed is placed afresh by the window
    // manager each time it is shown again, and one that avoids the tasks
    // window still on the screen puts it lower every time. Pinned where it
    // stands, it comes back there.
    move(pos());
    hide();
    state_.Start_Task_Work();
}

void Lesson_Window::Resume() {
    Timer1->Set_Enabled(true);
    show();
}

// ---------------------------------------------------------------- leaving

void Lesson_Window::Leave_Lesson() {
    if (Show_Lesson_Message(2) != Message_Answer::Yes)
        return;
    QString reason;
    QString replaced;
    if (!Write_Entered_Text_Report(&reason, &replaced)) {
        // The answers exist only in memory: the lesson stays open for the
        // teacher to free the folder, unless the class really must stop.
        Message_Box box;
        box.Title = Message_Title;
        box.Text = Report_Failed_Text.arg(Report_Name(), reason);
        box.Choice = Message_Box::Buttons::Yes_No;
        box.Default_Button = 1;
        box.Symbol = Message_Box::Icon::Stop;
        if (ui::Show_Message(box) != Message_Answer::Yes)
            return;
    } else if (!replaced.isEmpty()) {
        Message_Box box;
        box.Title = Message_Title;
        box.Text = Report_Replaced_Text.arg(Report_Name(), replaced);
        ui::Show_Message(box);
    }
    state_.End_Program();
}

QString Lesson_Window::Report_Name() const {
    return Is_One(Switch_Value(Store(), switch_number::Scrambled_Tasks)) ? Report_Name_Scrambled : Report_Name_Plain;
}

// Told at start-up, before anyone has typed an answer that would be lost.
void Lesson_Window::Check_Report_Can_Be_Written() {
    if (Switch_Value(Store(), switch_number::Report_Written) < 1)
        return;
    QString reason;
    if (!Files_May_Be_Written(Current_Drive_Type()))
        reason = Drive_Refuses_Report;
    else if (Can_Write_File(Report_Name(), &reason))
        return;
    Message_Box box;
    box.Title = Message_Title;
    box.Text = Report_Impossible_Text.arg(reason);
    box.Symbol = Message_Box::Icon::Stop;
    ui::Show_Message(box);
}

bool Lesson_Window::Write_Entered_Text_Report(QString* reason, QString* replaced_characters) {
    const Content_Store& store = Store();
    if (Switch_Value(store, switch_number::Report_Written) < 1)
        return true;
    if (!Files_May_Be_Written(Current_Drive_Type()))
        return true;
    const QString name = Report_Name();

    const QString line_end = QStringLiteral("\r\n");
    QString report = Report_Heading + line_end;
    const int tasks = store.Zorna_Zad.Uslowie_L(0).Count();
    QStringList replaced;
    for (int t = 1; t <= tasks; ++t) {
        QString text = state_.Answer(t);
        if (text.size() <= 5)
            continue;
        // As in the task files: what the code page cannot hold becomes "?"
        // and is named, never a silent substitute byte.
        if (const QString lost = Replace_Outside_1251(text); !lost.isEmpty())
            replaced << QStringLiteral("задача %1: %2").arg(t).arg(lost);
        report += QStringLiteral("Задача  ") + QString::number(t) + line_end + text + line_end;
    }
    if (!Write_File_Safely(name, Encode_1251(report), reason))
        return false;
    if (replaced_characters)
        *replaced_characters = replaced.join(QStringLiteral("; "));
    return true;
}

void Lesson_Window::closeEvent(QCloseEvent* event) {
    // Closing by the frame would throw away the entered answers without a
    // word; it asks and reports exactly as "Изход" does.
    if (!state_.Ended())
        Leave_Lesson();
    event->setAccepted(state_.Ended());
}

} // namespace zorna
