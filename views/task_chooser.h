// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "window.h"

namespace zorna {

class Lesson_State;

// The task-type chooser: every offered task by its level and by its kind of
// solution; the tasks window fills it before it opens it.
class Task_Chooser : public ui::Window {
    Q_OBJECT
public:
    explicit Task_Chooser(Lesson_State& state);

    // The setup file's switches for the two lists.
    void Apply_Start_Switches();
    // Opens with nothing chosen, over the window that asked.
    void Open();

    // A choice in Wremena(3) or Wremena(5) selects the task it names.
    void Choose_Level_Or_Kind(int index);

    ui::List_Box* Wremena3 = nullptr; // Wremena(3), the levels
    ui::List_Box* Wremena5 = nullptr; // Wremena(5), the kinds

private:
    Lesson_State& state_;
};

} // namespace zorna
