// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks_window.h"

#include "access.h"
#include "code_page.h"
#include "colour.h"
#include "content_store.h"
#include "drive_type.h"
#include "lesson_messages.h"
#include "lesson_state.h"
#include "message.h"
#include "number_rule.h"
#include "safe_file.h"
#include "store_slots.h"
#include "switches.h"
#include "task_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace zorna {

using ui::Rgb;

namespace {

const QString Line_Break = QStringLiteral("\r\n");
const QString Guidance_Notice = QStringLiteral("Имате достъп до допълнително упътване за въпроса");
const QString Solution_Refused = QStringLiteral("Нямате достъп за разглеждане на решението!");
const QString Solution_Not_Shown =
    QStringLiteral("Решението на автора още не е показано и няма какво да бъде записано. "
                   "Файлът \"%1\" не е променен.");
const QString Empty_Answer_Question =
    QStringLiteral("Полето за отговор е празно, а във файла \"%1\" има записан отговор.\r\n"
                   "Да бъде ли заменен записаният отговор с празен файл?");

// Tenths are what the clock counts in; kept to the nearest tenth, 0.1 taken
// two hundred times from 20 lands on 0 and not a hair beside it.
double To_Tenths(double seconds) {
    return std::round(seconds * 10) / 10;
}

Message_Box Notice(const QString& text, Message_Box::Icon icon) {
    Message_Box box;
    box.Title = Message_Title;
    box.Text = text;
    box.Symbol = icon;
    return box;
}

} // namespace

Message_Box Task_Prompt(quint8 code) {
    Message_Box box;
    box.Title = Message_Title;
    box.Choice = Message_Box::Buttons::Yes_No;
    box.Default_Button = 1;
    box.Text = (code == 3) ? QStringLiteral("Задачата е с повишена трудност! ") + Line_Break +
                                 QStringLiteral("Смятате ли, че ще се справите?")
                           : QStringLiteral("Да премина ли към друга задача?");
    return box;
}

namespace {

// Where the managed controls stand in the design, in twips. The lesson
// window's proportional layout reads these too, before this window is made.
const QRectF Text_Places[] = {{480, 6150, 11050, 1500}, {3820, 1000, 7700, 1605},
                              {1680, 2650, 9850, 1035}, {480, 4245, 11055, 1890},
                              {1680, 3720, 9850, 450},  {480, 7680, 3255, 450}};
const QRectF List_Places[] = {{3820, 50, 7700, 915}, {480, 2650, 1125, 915}};
const QRectF Picture_Place(480, 50, 3300, 2580);
const QRectF Clock_Place(480, 3750, 1095, 375);

} // namespace

QRectF Tasks_Window::Design_Place(QStringView family, int index) {
    if (family == u"Text_Un" && index >= 0 && index < 6)
        return Text_Places[index];
    if (family == u"List_Un" && index >= 0 && index < 2)
        return List_Places[index];
    if (family == u"Picture_Un" && index == 0)
        return Picture_Place;
    if (family == u"Chasownik_Label" && index == 0)
        return Clock_Place;
    return {};
}

Tasks_Window::Tasks_Window(Lesson_State& state)
    : ui::Window(QStringLiteral("Zorna_n"), Design_Width, Design_Height), state_(state) {
    Set_Caption(QStringLiteral("Зорна - задачи + речник"));
    Set_Back_Colour(Rgb(128, 0, 0));
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    Build_Menus();
    Build_Controls();
    Timer_n = new ui::Timer(this, QStringLiteral("Timer_n"));
    connect(Timer_n, &ui::Timer::Tick, this, &Tasks_Window::Task_Tick);
}

Content_Store& Tasks_Window::Store() {
    return state_.Store();
}
const Content_Store& Tasks_Window::Store() const {
    return state_.Store();
}

void Tasks_Window::Build_Controls() {
    QWidget* client = Client();
    const QString task_list_tip = QStringLiteral(" Изберете от списъка желан номер въпрос/задача ");

    Picture_Un0 = new ui::Picture_Box(client, QStringLiteral("Picture_Un(0)"));
    Picture_Un0->Move(Picture_Place);
    connect(Picture_Un0, &ui::Picture_Box::Clicked, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            Open_Task_Picture();
    });
    Picture_Un0->Set_Tool_Tip(
        QStringLiteral("Илюстрация към съдържанието на термините, условието/решението на "
                       "задача. Щракнете с левия клавиш на мишката или натиснете Enter за "
                       "мащаб."));

    List_Un[0] =
        new ui::List_Box(client, QStringLiteral("List_Un(0)"), &Store().Zorna_n.List_Un(0));
    List_Un[0]->Move(List_Places[0]);
    List_Un[0]->Set_Tool_Tip(QStringLiteral(" Списък с използваната терминология "));
    connect(List_Un[0], &ui::List_Box::Clicked, this, [this] { Choose_In_List(0); });
    List_Un[1] =
        new ui::List_Box(client, QStringLiteral("List_Un(1)"), &Store().Zorna_n.List_Un(1));
    List_Un[1]->Move(List_Places[1]);
    List_Un[1]->Set_Tool_Tip(task_list_tip);
    List_Un[1]->Choose_By_Enter(); // a chosen task may ask whether to leave the one shown
    connect(List_Un[1], &ui::List_Box::Clicked, this, [this] { Choose_In_List(1); });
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
    for (int i = 0; i < 6; ++i) {
        Text_Un[i] = new ui::Text_Box(client, QStringLiteral("Text_Un(%1)").arg(i));
        Text_Un[i]->Move(Text_Places[i]);
        Text_Un[i]->Set_Tool_Tip(text_tips[i]);
        Text_Un[i]->Set_Locked(i != 5);
        Text_Un[i]->Set_Back_Colour(Rgb(0, 128, 0));
        connect(Text_Un[i], &ui::Text_Box::Got_Focus, this, [this, i] {
            if (i <= 4)
                Box_Got_Focus(i);
        });
    }
    Text_Un[5]->Set_Visible(false);
    // A menu opened from this window, another window or none keeps the
    // colour where it is: the student comes back to that box.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this || now == menuWidget())
            return;
        if (std::find(Text_Un.begin(), Text_Un.begin() + 5, now) == Text_Un.begin() + 5)
            Box_Lost_Focus();
    });

    Chasownik_Label0 = new ui::Label(client, QStringLiteral("Chasownik_Label(0)"));
    Chasownik_Label0->Move(Clock_Place);
    Chasownik_Label0->Set_Back_Colour(Rgb(192, 0, 0));
    Chasownik_Label0->setAlignment(Qt::AlignCenter);
    Chasownik_Label0->Set_Tool_Tip(QStringLiteral(" Оставащо време "));

    Picture_Un0->Open_By_Keyboard();
    Picture_Un0->Set_Description(QStringLiteral("Enter показва изображението в пълен размер"));
    Chasownik_Label0->Set_Role_Name(QStringLiteral("Оставащо време"));
    Chasownik_Label0->Reachable_By_Keyboard(); // the student may ask how long is left
    ui::Name_Controls(this, {{u"Picture_Un(0)", QStringLiteral("Илюстрация")},
                             {u"List_Un(0)", QStringLiteral("Списък с термини")},
                             {u"Text_Un(1)", QStringLiteral("Определение на термина")},
                             {u"List_Un(1)", QStringLiteral("Списък със задачи")},
                             {u"Text_Un(2)", QStringLiteral("Условие на задачата")},
                             {u"Text_Un(4)", QStringLiteral("Указание към задачата")},
                             {u"Text_Un(3)", QStringLiteral("Решение на автора")},
                             {u"Text_Un(0)", QStringLiteral("Отговор на ученика")}});
    ui::Order_Focus(client);
}

void Tasks_Window::Build_Menus() {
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
    for (int i = 1; i <= 3; ++i)
        mnu_ZapReshen[i] =
            Add_Entry(zap_resheshenie, QStringLiteral("mnu_ZapReshen(%1)").arg(i), saves[i - 1]);
    mnu_ZapReshen[1]->Set_Visible(false);

    connect(mnu_IzhodN, &ui::Menu_Entry::Chosen, this, &Tasks_Window::Back_To_Lesson);
    connect(mnu_Tip_Wid, &ui::Menu_Entry::Chosen, this, &Tasks_Window::Open_Chooser_By_Level_And_Kind);
    connect(mnu_Pylen_Ekran, &ui::Menu_Entry::Chosen, this, &Tasks_Window::Open_Focus_View);
    connect(mnu_All_zadachi, &ui::Menu_Entry::Chosen, this, &Tasks_Window::Show_All_Tasks);
    for (int i = 1; i <= 3; ++i)
        connect(mnu_ZapReshen[i], &ui::Menu_Entry::Chosen, this,
                [this, i] { Save_Task(i); });
}

void Tasks_Window::Load() {
    if (List_Un[1]->Selected_Position() < 1) {
        Current_Task = 1;
        Text_Un[0]->Set_Locked(false);
    }
    Box_Got_Focus(2);
    if (Task_Switch_Value(Store(), switch_number::Save_Condition_And_Solution) < 1)
        mnu_ZapReshen[1]->Set_Enabled(false);
}

// After the lesson window has read the setup file: the switches that close
// or open parts of this window. They read the lesson window's switch table.
void Tasks_Window::Apply_Start_Switches() {
    Content_Store& store = Store();
    auto switch_is_zero = [&store](int number) { return Is_Zero(Switch_Value(store, number)); };

    if (!Files_May_Be_Written(Current_Drive_Type()))
        zap_resheshenie->Set_Enabled(false);
    if (switch_is_zero(switch_number::Task_List_Open))
        List_Un[1]->Set_Enabled(false);
    if (switch_is_zero(switch_number::Task_Clock_Shown))
        Chasownik_Label0->Set_Visible(false);
    const auto& terms = store.Zorna_Glos.glos_All(0);
    for (int i = 1; i < terms.Count(); ++i)
        store.Zorna_n.List_Un(0).Add_Item(terms.Item(i));
    if (switch_is_zero(switch_number::Glossary_Open)) {
        List_Un[0]->Set_Enabled(false);
        Text_Un[1]->Set_Text(QStringLiteral("Достъпът до речника е забранен!"));
    } else {
        const double last_term = Round_Half_Even(state_.Glossary_Term_Position());
        List_Un[0]->Select_Position(static_cast<int>(last_term));
    }
    if (switch_is_zero(switch_number::Save_Solution_Only))
        mnu_ZapReshen[2]->Set_Enabled(false);
    if (switch_is_zero(switch_number::Save_Condition_And_Solution)) {
        mnu_ZapReshen[1]->Set_Visible(false);
    } else {
        mnu_ZapReshen[1]->Set_Visible(true);
        mnu_ZapReshen[1]->Set_Enabled(true);
    }
    if (switch_is_zero(switch_number::Focus_Menus))
        mnu_Pylen_Ekran->Set_Enabled(false);
    if (Is_One(Switch_Value(store, switch_number::More_Tasks_Menu)))
        mnu_All_zadachi->Set_Enabled(true);
}

void Tasks_Window::Set_All_Tasks_Caption(const QString& caption) {
    mnu_All_zadachi->Set_Caption(caption);
}

// Over the lesson window, before that goes: a question that choosing the
// first task may ask never stands without a window behind it.
void Tasks_Window::Show_In_Front() {
    show();
    raise();
    activateWindow();
}

void Tasks_Window::Begin_Task_Work() {
    Timer_n->Set_Enabled(true);
    if (List_Un[1]->Selected_Position() < 0) {
        List_Un[1]->Select_Position(0);
        state_.Set_Clock_Task(List_Un[1]->Selected_Position());
    }
}

void Tasks_Window::Select_Task_Position(int position) {
    List_Un[1]->Select_Position(position);
}

void Tasks_Window::Take_Look() {
    const List_Holder& rows = state_.Look();
    auto colour = [&rows](int row) { return ui::Colour_Value(rows.Number(row)); };
    const qint32 form = colour(slot::Look::Form_Colour);
    Set_Back_Colour(form);
    Picture_Un0->Set_Back_Colour(form);
    for (int i = 0; i <= 4; ++i) {
        Text_Un[i]->Set_Back_Colour(colour(slot::Look::Text_Back_Colour));
        Text_Un[i]->Set_Fore_Colour(colour(slot::Look::Text_Fore_Colour));
        Text_Un[i]->Set_Font(rows.Item(slot::Look::Font_Name),
                             rows.Number(slot::Look::Font_Points));
    }
}

int Tasks_Window::Selected_Task() const {
    return List_Un[1]->Selected_Position() + 1;
}

// ---------------------------------------------------------------- terms and tasks

void Tasks_Window::Choose_In_List(int index) {
    Content_Store& store = Store();
    if (index == 0) {
        state_.Set_Glossary_Term_Position(List_Un[0]->Selected_Position());
        const QString name = List_Un[0]->Selected_Text();
        const auto& terms = store.Zorna_Glos.glos_All(0);
        for (int i = 0; i < terms.Count(); ++i) {
            if (terms.Item(i) == name) {
                Text_Un[1]->Set_Text(store.Zorna_Glos.Glos(i));
                Current_Term = static_cast<quint8>(i);
            }
        }
        Picture_Source = 0;
        Show_Task_Picture(Current_Term);
        return;
    }
    if (index != 1 || Selected_Task() < 1)
        return;

    const int go = (Selected_Task() == Current_Task) ? 1 : Confirm_Task_Change();
    if (go < 1) {
        List_Un[1]->Select_Position(0);
        Current_Task = 1;
        state_.Set_Clock_Task(1);
    }
    if (store.Zorna_Glos.Wremena(1).Number(Selected_Task()) > 0)
        Text_Un[0]->Set_Locked(false);
    Show_Task();
}

// "No" puts the selection back on the task that was shown; that selection
// shows it again, without a question, before the caller goes on.
int Tasks_Window::Confirm_Task_Change() {
    Timer_n->Set_Enabled(false);
    int result = 1;
    if (Show_Task_Prompt(2) != Message_Answer::Yes) {
        Keep_Clock_Of_Shown_Task();
        const int q = std::max(Current_Task - 1, 0);
        List_Un[1]->Select_Position(q);
        result = q;
    }
    Timer_n->Set_Enabled(true);
    return result;
}

// "No" keeps the task that was shown, and its clock with it. The clock's
// task may be written as a list position (the lesson window writes one when
// it opens this window, the way back writes one too); read as a task number
// it would name another task, and showing the kept task again would restart
// its clock. The clock that runs is the shown task's, so that is what is
// written before the kept task is shown again.
void Tasks_Window::Keep_Clock_Of_Shown_Task() {
    if (Current_Task > 0)
        state_.Set_Clock_Task(Current_Task);
}

void Tasks_Window::Show_Task() {
    Content_Store& store = Store();
    const int t = Selected_Task();
    if (store.Zorna_Glos.Wremena(4).Number(t) > 1 && Is_On(Task_Switch_Value(store, switch_number::Ask_Before_Hard_Task)) &&
        Show_Task_Prompt(3) != Message_Answer::Yes) {
        Keep_Clock_Of_Shown_Task();
        List_Un[1]->Select_Position(Current_Task - 1);
        return;
    }
    state_.Set_Answer(Current_Task, Text_Un[0]->Text());

    if (state_.Clock_Task() != t) {
        Chasownik_Label0->Set_Caption({});
        Load_Task_Time(1);
    }
    Current_Task = static_cast<qint16>(t);
    state_.Set_Clock_Task(t);

    for (int i = 2; i <= 4; ++i)
        Text_Un[i]->Set_Text({});
    Picture_Source = 1;
    Show_Task_Picture(t);

    const auto& rows = store.Zorna_Zad.Uslowie_L(t);
    const int first = Clamp_To_Int16(store.Zorna_Zad.Redowe_L(1).Number(t));
    const int solution = Clamp_To_Int16(store.Zorna_Zad.Redowe_L(2).Number(t));
    QString condition;
    for (int r = first; r <= solution - 1; ++r)
        condition += Line_Break + Unscramble(rows.Item(r));
    Text_Un[2]->Set_Text(condition);
    Text_Un[0]->Set_Text(state_.Answer(t));
    Announce_Task();
}

// Which task is open and what it asks, for a student who cannot see the
// window: the condition opens with an empty line, so the question is its
// first line with words.
void Tasks_Window::Announce_Task() {
    const int t = Selected_Task();
    if (t < 1)
        return;
    QString question;
    for (const QString& line : Text_Un[2]->Text().split(Line_Break)) {
        question = line.trimmed();
        if (!question.isEmpty())
            break;
    }
    QString sentence = QStringLiteral("Задача %1: %2").arg(t).arg(question);
    if (Text_Un[0]->Locked())
        sentence += QStringLiteral(" Времето за тази задача е изтекло и отговорът не може да "
                                   "се променя.");
    ui::Announce(this, sentence);
}

void Tasks_Window::showEvent(QShowEvent* event) {
    ui::Window::showEvent(event);
    Announce_Task();
}

void Tasks_Window::Show_Task_Picture(int n) {
    const auto& pictures = Store().Zorna_Gra;
    const double number = pictures.Spi_GR(Picture_Source).Number(n);
    if (std::trunc(number) >= 1)
        Picture_Un0->Set_Picture(pictures.Grafika_G(static_cast<int>(Round_Half_Even(number))));
    else
        Picture_Un0->Set_Picture(pictures.Grafika_W(1));
}

QString Tasks_Window::Unscramble(const QString& text) const {
    if (Is_Zero(Task_Switch_Value(Store(), switch_number::Scrambled_Tasks)))
        return text;
    return Unscramble_Task_Row(text);
}

Message_Answer Tasks_Window::Show_Task_Prompt(quint8 code) {
    return ui::Show_Message(Task_Prompt(code));
}

// ---------------------------------------------------------------- the task clock

double Tasks_Window::Level_Factor(int task) const {
    const double level = Store().Zorna_Glos.Wremena(4).Number(task);
    if (level <= 1)
        return 1;
    return level <= 2 ? 10 : 1000;
}

void Tasks_Window::Load_Task_Time(int kind) {
    const int t = Selected_Task();
    const auto& times = Store().Zorna_Glos.Wremena;
    if (kind == 1)
        Remaining_Time = Level_Factor(t) * times(1).Number(t);
    else if (kind == 2)
        Guidance_Delay = Level_Factor(t) * times(0).Number(t);
}

void Tasks_Window::Task_Tick() {
    Content_Store& store = Store();
    const int t = Selected_Task();
    if (t < 1 || !Text_Un[3]->Text().isEmpty())
        return;
    // A locked answer box is a task whose time is up: it shows again what
    // its time-out showed, the refusal included, and gives guidance only as
    // a counting clock would.
    if (Text_Un[0]->Locked()) {
        Remaining_Time = 0;
        Chasownik_Label0->Set_Caption({});
        if (Automatic_Guidance_Allowed())
            Show_Guidance();
        Show_Solution_Or_Refusal();
        return;
    }
    if (Remaining_Time <= 0) {
        Task_Time_Out();
        return;
    }
    Remaining_Time = To_Tenths(Remaining_Time - 0.1);
    Chasownik_Label0->Set_Caption(QString::number(static_cast<qint64>(std::floor(Remaining_Time))));
    Load_Task_Time(2);
    const double elapsed = To_Tenths(store.Zorna_Glos.Wremena(1).Number(t) - Remaining_Time);
    Text_Un[5]->Set_Text(Number_Text(elapsed, state_.Decimal_Separator()));
    if (Automatic_Guidance_Allowed() && elapsed - Guidance_Delay > -1) {
        Show_Guidance();
        store.Zorna_Glos.Wremena(0).Set_Item(t, QStringLiteral("0"));
    }
}

bool Tasks_Window::Automatic_Guidance_Allowed() const {
    return Round_Half_Even(Store().Zorna_Par.Otgowori(2).Number(switch_number::Guidance_Shown_When_Due)) > 0;
}

// Task 1 always keeps its solution; the others show it only when the lesson opens it.
bool Tasks_Window::Solution_Closed(int task) const {
    return Is_Zero(Task_Switch_Value(Store(), switch_number::Solutions_After_Time_Out)) && task > 1;
}

void Tasks_Window::Show_Solution_Or_Refusal() {
    if (Solution_Closed(Selected_Task()))
        Text_Un[3]->Set_Text(Solution_Refused);
    else
        Show_Solution();
}

void Tasks_Window::Show_Guidance() {
    if (!Text_Un[4]->Text().isEmpty())
        return;
    const int row = Is_On(Task_Switch_Value(Store(), switch_number::Scrambled_Tasks)) ? 1 : 0;
    Text_Un[4]->Set_Text(Guidance_Notice + Line_Break + Line_Break +
                         Unscramble(Store().Zorna_Zad.Uslowie_L(Selected_Task()).Item(row)));
}

void Tasks_Window::Show_Solution() {
    if (!Text_Un[0]->Locked())
        return;
    const int t = Selected_Task();
    const auto& rows = Store().Zorna_Zad.Uslowie_L(t);
    const int first = Clamp_To_Int16(Store().Zorna_Zad.Redowe_L(2).Number(t));
    QString solution;
    for (int r = std::max(first, 0); r < rows.Count(); ++r)
        solution += Line_Break + Unscramble(rows.Item(r));
    Text_Un[3]->Set_Text(solution);
    Picture_Source = 2;
    Show_Task_Picture(t);
}

// A task whose time is up keeps 0 as its limit for the rest of the run.
void Tasks_Window::Task_Time_Out() {
    const int t = Selected_Task();
    Text_Un[0]->Set_Locked(true);
    auto& times = Store().Zorna_Glos.Wremena;
    times(1).Set_Item(t, QStringLiteral("0"));
    times(0).Set_Item(t, QStringLiteral("0"));
    Show_Solution_Or_Refusal();
    Tell_Time_Out(t);
}

// The answer box locks under the student's hands; a student who cannot see
// it must hear why typing stopped, and what came in its place.
void Tasks_Window::Tell_Time_Out(int task) {
    QString sentence = QStringLiteral("Времето за задача %1 изтече. Отговорът е заключен и не "
                                      "може да се променя.")
                           .arg(task);
    const QString solution = Text_Un[3]->Text().trimmed();
    if (solution == Solution_Refused)
        sentence += u' ' + Solution_Refused;
    else if (!solution.isEmpty())
        sentence += QStringLiteral(" Решението на автора е показано.");
    ui::Announce(this, sentence);
}

// ---------------------------------------------------------------- saving

void Tasks_Window::Save_Task(int index) {
    Make_Save_File_Name();
    if (index < 1 || index > 3) {
        List_Un[1]->Set_Enabled(true);
        return;
    }
    // Saving is what opens the task list in a lesson that keeps it closed;
    // a save that failed has not earned that.
    if (Write_Task_File(index))
        List_Un[1]->Set_Enabled(true);
}

void Tasks_Window::Make_Save_File_Name() {
    const QString t = QString::number(Selected_Task());
    const QString num = (t.size() > 1) ? t.right(2) : QStringLiteral("0") + t.right(1);
    Save_File_Name = Store().Lesson_Code() + u'_' + num + QStringLiteral(".TXT");
}

bool Tasks_Window::Write_Task_File(int mode) {
    QString text;
    if (mode == 1)
        text = QStringLiteral("Условие на задачата:") + Line_Break + Text_Un[2]->Text() +
               QStringLiteral("Представено решение:") + Line_Break;
    if (mode < 3)
        text += Text_Un[0]->Text();
    if (mode == 3)
        text = Text_Un[3]->Text();
    if (!May_Replace_With(mode, text))
        return false;

    // The file stays Windows-1251; what the page cannot hold is written as
    // "?" and named to the student, never dropped without a word.
    const QString lost = Replace_Outside_1251(text);

    QString reason;
    if (!Write_File_Safely(Save_File_Name, Encode_1251(text), &reason)) {
        ui::Show_Message(Notice(QStringLiteral("Файлът \"%1\" не можа да бъде записан: %2.")
                                    .arg(Save_File_Name, reason),
                                Message_Box::Icon::Stop));
        return false;
    }
    if (!lost.isEmpty())
        ui::Show_Message(Notice(QStringLiteral("Файлът \"%1\" е записан, но тези знаци не могат "
                                               "да бъдат записани в него и са заменени с \"?\": %2")
                                    .arg(Save_File_Name, lost),
                                Message_Box::Icon::None));
    return true;
}

// A save never turns a file that holds the student's words into nothing
// unasked: an author's solution that is not shown is not saved at all, and
// an empty answer replaces a saved one only when the student says so.
bool Tasks_Window::May_Replace_With(int mode, const QString& text) {
    if (!text.isEmpty() || mode == 1)
        return true;
    if (mode == 3) {
        ui::Show_Message(Notice(Solution_Not_Shown.arg(Save_File_Name), Message_Box::Icon::None));
        return false;
    }
    const QFileInfo saved(Save_File_Name);
    if (!saved.exists() || saved.size() == 0)
        return true;
    Message_Box question =
        Notice(Empty_Answer_Question.arg(Save_File_Name), Message_Box::Icon::None);
    question.Choice = Message_Box::Buttons::Yes_No;
    question.Default_Button = 1;
    return ui::Show_Message(question) == Message_Answer::Yes;
}

// ---------------------------------------------------------------- level, type, all tasks

void Tasks_Window::Open_Chooser_By_Level_And_Kind() {
    Content_Store& store = Store();
    auto& levels = store.Zorna_Glos.Wremena(3);
    auto& kinds = store.Zorna_Glos.Wremena(5);
    QStringList level_rows, kind_rows;
    for (int i = 1; i <= store.Zorna_n.List_Un(1).Count(); ++i) {
        const QString task = QStringLiteral(" за задача ") + QString::number(i);
        level_rows << QStringLiteral("Сложност ") + store.Zorna_Glos.Wremena(4).Item(i) + task;
        kind_rows << store.Zorna_Glos.Wremena(6).Item(i) + task;
    }
    levels.Set_Items(level_rows);
    kinds.Set_Items(kind_rows);
    state_.Open_Chooser();
}

void Tasks_Window::Show_All_Tasks() {
    Content_Store& store = Store();
    const int p = List_Un[1]->Selected_Position();
    const auto& index = store.Zorna_Zad.Uslowie_L(0);
    QStringList labels;
    for (int i = 1; i < index.Count(); ++i)
        labels << index.Item(i);
    store.Zorna_n.List_Un(1).Set_Items(labels);
    List_Un[1]->Select_Position(p);
    mnu_All_zadachi->Set_Enabled(false);
    mnu_All_zadachi->Set_Caption(QStringLiteral("+0 задачи"));
}

// ---------------------------------------------------------------- the way back and the focus view

void Tasks_Window::Back_To_Lesson() {
    const int p = List_Un[1]->Selected_Position();
    state_.Set_Answer(p + 1, Text_Un[0]->Text());
    state_.Set_Clock_Task(p);
    Timer_n->Set_Enabled(false);
    state_.Return_To_Lesson();
    hide();
}

// The frame's close button is the way back too: a run must never be left
// with no window on the screen.
void Tasks_Window::closeEvent(QCloseEvent* event) {
    if (state_.Ended()) {
        event->accept();
        return;
    }
    Back_To_Lesson();
    event->ignore();
}

void Tasks_Window::Open_Focus_View() {
    Text_Un[5]->Set_Text(Text_Un(Focused_Box)->Text());
    const double position = Round_Half_Even(state_.Focus_Size_Position());
    state_.Open_Focus_View(Text_Un[5]->Text(), Focused_Box != 0, static_cast<int>(position));
}

void Tasks_Window::Box_Got_Focus(int index) {
    const qint32 normal = state_.Look_Colour(slot::Look::Text_Back_Colour);
    for (int i = 0; i <= 4; ++i)
        Text_Un[i]->Set_Back_Colour(i == index ? Focus_Colour : normal);
    Focused_Box = static_cast<quint8>(index);
}

void Tasks_Window::Box_Lost_Focus() {
    const qint32 normal = state_.Look_Colour(slot::Look::Text_Back_Colour);
    for (int i = 0; i <= 4; ++i)
        Text_Un[i]->Set_Back_Colour(normal);
}

void Tasks_Window::Open_Task_Picture() {
    const auto& pictures = Store().Zorna_Gra;
    if (Picture_Un0->Picture().Same_Picture(pictures.Grafika_W(1)))
        return;
    const int t = Selected_Task();
    switch (Picture_Source) {
    case 0:
        Viewer_Picture = pictures.Spi_GR(0).Number(Current_Term);
        break;
    case 1:
        Viewer_Picture = pictures.Spi_GR(1).Number(t);
        break;
    default: {
        // A task whose solution has no picture of its own shows the task's.
        const double solution = pictures.Spi_GR(2).Number(t);
        const double task = pictures.Spi_GR(1).Number(t);
        Viewer_Picture = (solution < 1 && task > 0) ? task : solution;
    }
    }
    const auto& picture = pictures.Grafika_G(static_cast<int>(Round_Half_Even(Viewer_Picture)));
    const double width = picture.Width_Twips();
    const double height = picture.Height_Twips();
    if (Picture_Un0->Width() > width && Picture_Un0->Height() > height)
        return;
    state_.Show_Picture(picture, QSizeF(width, height), QSizeF(width + 100, height + 150));
}

// ---------------------------------------------------------------- layout

ui::Placed* Tasks_Window::Control(QStringView family, int index) {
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
