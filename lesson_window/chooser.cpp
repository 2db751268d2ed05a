// SPDX-License-Identifier: GPL-3.0-or-later
#include "chooser.h"

#include "access.h"
#include "content_store.h"
#include "lesson.h"
#include "number_rule.h"
#include "zorna_n.h"

namespace zorna {

Zorna_Glos::Zorna_Glos(Lesson& lesson)
    : ui::Window(QStringLiteral("Zorna_Glos"), 7395, 2025), lesson_(lesson) {
    Set_Caption(QStringLiteral("Тип и сложност на задачи"));
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    auto& lists = lesson.Store().Zorna_Glos.Wremena;
    Wremena3 = new ui::List_Box(Client(), QStringLiteral("Wremena(3)"), &lists(3));
    Wremena3->Move(100, 120, 7260, 915);
    connect(Wremena3, &ui::List_Box::Clicked, this, [this] { Wremena_Click(3); });
    Wremena5 = new ui::List_Box(Client(), QStringLiteral("Wremena(5)"), &lists(5));
    Wremena5->Move(100, 1080, 7260, 915);
    // A choice closes the chooser, so the arrows only look through the rows.
    for (auto* list : {Wremena3, Wremena5})
        list->Choose_By_Enter();
    Close_On_Escape();
    connect(Wremena5, &ui::List_Box::Clicked, this, [this] { Wremena_Click(5); });
    ui::Name_Controls(this, {{u"Wremena(3)", QStringLiteral("Задачи по ниво на сложност")},
                             {u"Wremena(5)", QStringLiteral("Задачи по вид")}});
}

void Zorna_Glos::Wremena_Click(int index) {
    ui::List_Box* chosen = (index == 3) ? Wremena3 : Wremena5;
    ui::List_Box* other = (index == 3) ? Wremena5 : Wremena3;
    const QString row = chosen->Selected_Text();
    other->Clear_Selection();
    // Every row ends with its task's number; a row that does not names no task.
    const double position = Round_Half_Even(Number_Value(row.right(2)) - 1);
    lesson_.Store().Zorna.List_Ur(1).Set_Item(2, QString::number(position));
    close();
    lesson_.Zorna_n().List_Un[1]->Select_Position(static_cast<int>(position));
}

} // namespace zorna
