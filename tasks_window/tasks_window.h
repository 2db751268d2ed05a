// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "message_box.h"
#include "timer.h"
#include "window.h"

#include <array>

namespace zorna {

class Lesson_State;
class Content_Store;

// A family of controls that share a name, reachable as the lesson names them
// (Text_Un(2)) and as an array (Text_Un[2], range for).
template <typename Control, std::size_t Count> struct Control_Family {
    std::array<Control*, Count> Items{};

    Control* operator()(int index) const { return Items.at(static_cast<std::size_t>(index)); }
    Control*& operator[](std::size_t index) { return Items[index]; }
    Control* operator[](std::size_t index) const { return Items[index]; }
    Control* at(std::size_t index) const { return Items.at(index); }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }
};

// The two questions the tasks window asks while a task is being chosen.
Message_Box Task_Prompt(quint8 code);

// The tasks-and-dictionary window: the glossary above, the current task, its
// guidance and solution below, and the student's answer at the bottom. It is
// made hidden once the lesson window has been painted, or when first needed,
// and lives for the whole run.
class Tasks_Window : public ui::Window {
    Q_OBJECT
public:
    static constexpr double Design_Width = 11910;
    static constexpr double Design_Height = 8220;
    static constexpr qint32 Focus_Colour = 125 + 256 * 110 + 65536 * 105;

    explicit Tasks_Window(Lesson_State& state);

    void Load();
    // The setup file's switches for this window, once the lesson window read it.
    void Apply_Start_Switches();
    void Set_All_Tasks_Caption(const QString& caption);
    // Opening from the lesson window: in front first, then the clock and a task.
    void Show_In_Front();
    void Begin_Task_Work();
    // A task chosen outside this window (the chooser), as a list position.
    void Select_Task_Position(int position);
    // Gives the applied look rows to this window's controls.
    void Take_Look();

    // --- terms and tasks
    void Choose_In_List(int index);
    int Confirm_Task_Change();
    void Show_Task();
    void Show_Task_Picture(int n);
    QString Unscramble(const QString& text) const;
    Message_Answer Show_Task_Prompt(quint8 code);

    // --- the task clock
    void Task_Tick();
    void Load_Task_Time(int kind);
    double Level_Factor(int task) const;
    void Show_Guidance();
    void Show_Solution();
    void Task_Time_Out();
    // Said to a screen reader: the task shown and its question; the end of its time.
    void Announce_Task();
    void Tell_Time_Out(int task);
    // What the time-out shows: the solution, or the refusal when the lesson keeps it closed.
    void Show_Solution_Or_Refusal();
    bool Solution_Closed(int task) const;
    bool Automatic_Guidance_Allowed() const;

    // --- saving
    void Save_Task(int index);
    void Make_Save_File_Name();
    // True when the file was written; otherwise the student has been told why.
    bool Write_Task_File(int mode);

    // --- the level and type chooser, the full task list
    void Open_Chooser_By_Level_And_Kind();
    void Show_All_Tasks();

    // --- the way back, the focus view, focus colouring, pictures
    void Back_To_Lesson();
    void Open_Focus_View();
    void Box_Got_Focus(int index);
    // The focus went from the text boxes to another control of this window:
    // no box keeps the focus colour, and "Фокус" still shows the last box.
    void Box_Lost_Focus();
    void Open_Task_Picture();

    // The managed control of a layout family of this window.
    ui::Placed* Control(QStringView family, int index);
    // Where that control stands in the design, in twips; empty for a family
    // this window does not hold.
    static QRectF Design_Place(QStringView family, int index);

    // --- controls (List_Un(2..4) are never shown and live in the store)
    Control_Family<ui::List_Box, 2> List_Un;
    Control_Family<ui::Text_Box, 6> Text_Un;
    ui::Picture_Box* Picture_Un0 = nullptr;
    ui::Label* Chasownik_Label0 = nullptr;
    ui::Timer* Timer_n = nullptr;

    ui::Menu_Entry* mnu_IzhodN = nullptr;
    ui::Menu_Entry* mnu_Tip_Wid = nullptr;
    ui::Menu_Entry* mnu_Pylen_Ekran = nullptr;
    ui::Menu_Entry* mnu_All_zadachi = nullptr;
    ui::Menu_Entry* zap_resheshenie = nullptr;
    Control_Family<ui::Menu_Entry, 4> mnu_ZapReshen; // 1..3

    // --- state
    qint16 Current_Task = 0;
    double Remaining_Time = 0;
    double Guidance_Delay = 0;
    int Picture_Source = 0; // 0 term pictures, 1 task pictures, 2 solution pictures
    double Viewer_Picture = 0;
    quint8 Current_Term = 0;
    quint8 Focused_Box = 0;
    QString Save_File_Name;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Build_Controls();
    void Build_Menus();
    bool May_Replace_With(int mode, const QString& text);
    void Keep_Clock_Of_Shown_Task();
    int Selected_Task() const; // the task at the selected position; 0 when none
    Content_Store& Store();
    const Content_Store& Store() const;

    Lesson_State& state_;
};

} // namespace zorna
