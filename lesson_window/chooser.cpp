#include "chooser.h"

#include "content_store.h"
#include "lesson.h"

namespace zorna {

Zorna_Glos::Zorna_Glos(Lesson& lesson) : ui::Window(QStringLiteral("Zorna_Glos"), 7395, 2025) {
    Set_Caption(QStringLiteral("Тип и сложност на задачи"));
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    auto& lists = lesson.Store().Zorna_Glos.Wremena;
    Wremena3 = new ui::List_Box(Client(), QStringLiteral("Wremena(3)"), &lists(3));
    Wremena3->Move(100, 120, 7260, 915);
    Wremena5 = new ui::List_Box(Client(), QStringLiteral("Wremena(5)"), &lists(5));
    Wremena5->Move(100, 1080, 7260, 915);
}

} // namespace zorna
