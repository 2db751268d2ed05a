#pragma once

#include "controls.h"
#include "timer.h"
#include "window.h"

#include <array>

namespace zorna {

class Lesson;
class Content_Store;

// The tasks-and-dictionary window: the glossary above, the current task, its
// guidance and solution below, and the student's answer at the bottom. It is
// made hidden at start-up and lives for the whole run.
class Zorna_n : public ui::Window {
    Q_OBJECT
public:
    static constexpr double Design_Width = 11910;
    static constexpr double Design_Height = 8220;
    static constexpr qint32 Focus_Colour = 125 + 256 * 110 + 65536 * 105;

    explicit Zorna_n(Lesson& lesson);

    void Form_Load();
    void List_Un_Click(int index);
    void Show_Task_Picture(int n);
    void Text_Un_GotFocus(int index);

    // The managed control of a layout family of this window.
    ui::Placed* Control(QStringView family, int index);

    // --- controls (List_Un(2..4) are never shown and live in the store)
    std::array<ui::List_Box*, 2> List_Un{};
    std::array<ui::Text_Box*, 6> Text_Un{};
    ui::Picture_Box* Picture_Un0 = nullptr;
    ui::Label* Chasownik_Label0 = nullptr;
    ui::Timer* Timer_n = nullptr;

    ui::Menu_Entry* mnu_IzhodN = nullptr;
    ui::Menu_Entry* mnu_Tip_Wid = nullptr;
    ui::Menu_Entry* mnu_Pylen_Ekran = nullptr;
    ui::Menu_Entry* mnu_All_zadachi = nullptr;
    ui::Menu_Entry* zap_resheshenie = nullptr;
    std::array<ui::Menu_Entry*, 4> mnu_ZapReshen{}; // 1..3

    // --- state
    qint16 Current_Task = 0;
    double Remaining_Time = 0;
    double Guidance_Delay = 0;
    int Picture_Source = 0; // 0 term pictures, 1 task pictures, 2 solution pictures
    double Viewer_Picture = 0;
    quint8 Current_Term = 0;
    quint8 Focused_Box = 0;
    QString Save_File_Name;

private:
    void Build_Controls();
    void Build_Menus();
    Content_Store& Store();

    Lesson& lesson_;
};

} // namespace zorna
