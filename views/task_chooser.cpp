// SPDX-License-Identifier: GPL-3.0-or-later
#include "task_chooser.h"

#include "access.h"
#include "content_store.h"
#include "lesson_state.h"
#include "number_rule.h"
#include "switches.h"

namespace zorna {

Task_Chooser::Task_Chooser(Lesson_State& state)
    : ui::Window(QStringLiteral("Zorna_Glos"), 7395, 2025), state_(state) {
    Set_Caption(QStringLiteral("Тип и сложност на задачи"));
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    auto& lists = state.Store().Zorna_Glos.Wremena;
    Wremena3 = new ui::List_Box(Client(), QStringLiteral("Wremena(3)"), &lists(3));
    Wremena3->Move(100, 120, 7260, 915);
    connect(Wremena3, &ui::List_Box::Clicked, this, [this] { Choose_Level_Or_Kind(3); });
    Wremena5 = new ui::List_Box(Client(), QStringLiteral("Wremena(5)"), &lists(5));
    Wremena5->Move(100, 1080, 7260, 915);
    // A choice closes the chooser, so the arrows only look through the rows.
    for (auto* list : {Wremena3, Wremena5})
        list->Choose_By_Enter();
    Close_On_Escape();
    connect(Wremena5, &ui::List_Box::Clicked, this, [this] { Choose_Level_Or_Kind(5); });
    ui::Name_Controls(this, {{u"Wremena(3)", QStringLiteral("Задачи по ниво на сложност")},
                             {u"Wremena(5)", QStringLiteral("Задачи по вид")}});
}

void Task_Chooser::Choose_Level_Or_Kind(int index) {
    ui::List_Box* chosen = (index == 3) ? Wremena3 : Wremena5;
    ui::List_Box* other = (index == 3) ? Wremena5 : Wremena3;
    const QString row = chosen->Selected_Text();
    other->Clear_Selection();
    // Every row ends with its task's number; a row that does not names no task.
    const double position = Round_Half_Even(Number_Value(row.right(2)) - 1);
    state_.Set_Clock_Task(static_cast<int>(position));
    close();
    state_.Choose_Task(static_cast<int>(position));
}

void Task_Chooser::Apply_Start_Switches() {
    const Content_Store& store = state_.Store();
    if (Is_Zero(Switch_Value(store, switch_number::Chooser_Levels)))
        Wremena3->Set_Enabled(false);
    if (Is_Zero(Switch_Value(store, switch_number::Chooser_Kinds)))
        Wremena5->Set_Enabled(false);
}

void Task_Chooser::Open() {
    Wremena3->Clear_Selection();
    Wremena5->Clear_Selection();
    show();
    raise();
    activateWindow();
}

} // namespace zorna
