// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "message_box.h"
#include "timer.h"
#include "window.h"

#include <array>
#include <cstdint>
#include <functional>

namespace zorna {

class Lesson_State;
class Content_Store;
class List_Holder;

// The lesson window: the topic, the plan, the text and picture of the chosen
// row, and the two gauges that pace the lesson. Its load is the start-up of
// the whole program.
class Lesson_Window : public ui::Window {
    Q_OBJECT
public:
    static constexpr double Design_Width = 11880;
    static constexpr double Design_Height = 8190;
    static constexpr int Row_Table_Size = 51; // rows 1..50, entry 0 a summary

    explicit Lesson_Window(Lesson_State& state);

    // The proportional layout also places the tasks window's controls; the
    // root gives the families this window does not hold: each control once
    // its window exists (null before), and where it stands in the design,
    // which is what the layout captures when that window is not made yet.
    using Control_Finder = std::function<ui::Placed*(QStringView family, int index)>;
    using Place_Finder = std::function<QRectF(QStringView family, int index)>;
    void Set_Other_Controls(Control_Finder finder, Place_Finder design_places) {
        other_controls_ = std::move(finder);
        other_design_places_ = std::move(design_places);
    }
    // For a window made after the layout has moved the controls to a window
    // size: its controls go where that layout would have put them.
    void Place_Other_Controls();

    // --- start-up
    void Load();
    void Apply_Start_Switches();
    void Fill_Plan();
    QString Build_Caption() const;
    Message_Answer Show_Lesson_Message(quint8 code);

    // --- proportional layout
    void Capture_Layout();
    void Place_Controls();

    // --- plan navigation and pacing
    void Choose_Plan_Row();
    void Pace_Tick();
    void Pacing_Step();
    void Reset_Time_Gauge();
    void Release_Time_Gauge();
    void Advance_Plan_Strip();
    void Set_Up_Gauges();

    // --- information, authors, pictures
    void Show_Information_Page(int i);
    void Show_Author(int i);
    void Press_On_Window(int button, QPoint position);
    void Open_Plan_Picture();

    // --- the other windows
    void Open_Focus_View();
    void Open_Tasks();
    // Back from the tasks window: the pacing clock runs again.
    void Resume();

    // --- appearance
    void Open_Appearance();
    void Capture_Appearance();
    // Copies this window's current look into appearance rows.
    void Capture_Look(List_Holder& rows) const;
    // Gives the applied look rows to this window's controls.
    void Take_Look();

    // --- leaving
    void Leave_Lesson();
    // False, with a reason to show, when the report should have been
    // written and could not be; nothing written by rule counts as done.
    // `replaced_characters` names, task by task, what was written as "?".
    bool Write_Entered_Text_Report(QString* reason = nullptr,
                                   QString* replaced_characters = nullptr);
    QString Report_Name() const;
    void Check_Report_Can_Be_Written();

    // The two report names; the name switch chooses between them.
    static const QString Report_Name_Scrambled;
    static const QString Report_Name_Plain;

    // --- controls
    std::array<ui::Text_Box*, 3> Text_U{};
    std::array<ui::Label*, 4> Label_U{};
    ui::List_Box* List_Ur0 =
        nullptr; // List_Ur(0); List_Ur(1..3) are never shown and live in the store
    ui::Picture_Box* Picture_Ur0 = nullptr;
    std::array<ui::Filled_Rect*, 4> Shape_Lenta{};
    ui::Timer* Timer1 = nullptr;

    ui::Menu_Entry* Izhod = nullptr;
    ui::Menu_Entry* mnu_Fokus = nullptr;
    ui::Menu_Entry* mnu_Cwqt = nullptr;
    ui::Menu_Entry* mnu_Wyprosi = nullptr;
    ui::Menu_Entry* mnu_Sydyrv_plan = nullptr;
    std::array<ui::Menu_Entry*, 10> Sydyrv_pla{}; // 1..9
    ui::Menu_Entry* awtor0 = nullptr;
    std::array<ui::Menu_Entry*, 4> awtori{}; // 1..3

    // The managed control of a layout family, in this window or the tasks window.
    ui::Placed* Control(QStringView family, int index);

    // --- state
    std::int16_t Plan_Row_Count = 0;
    std::array<std::uint8_t, Row_Table_Size> Row_Done{};
    std::array<std::int16_t, Row_Table_Size> Row_Time{};
    std::int32_t Tick_Count = 0;
    std::int16_t Step_Budget = 1;
    std::uint8_t Picture_Shown = 0;
    double Current_Picture = 0;

    struct Time_Gauge_Record {
        float Elapsed_Top = 0, Remaining_Height = 0, Elapsed_Height = 0, Step = 0;
    } Time_Gauge;
    struct Plan_Strip_Record {
        float Remaining_Left = 0, Remaining_Width = 0, Covered_Width = 0, Rows_Advanced = 0,
              Step = 0;
    } Plan_Strip;

    static constexpr int Layout_Rows = 71;
    std::array<std::array<float, 4>, Layout_Rows> Layout_Ratio{};
    int Layout_Rows_Used = 0;
    int Gauge_Row = 0;

    // The current-size geometry of a managed control from its captured row.
    QRectF Current_Size(int row) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Build_Controls();
    void Build_Menus();
    void Show_Plan_Picture(double number, bool mark_shown);
    void Tell_Row_Time();
    std::int16_t Viewing_Time(int row) const;
    Content_Store& Store();
    const Content_Store& Store() const;

    QRectF Captured_Place(QStringView family, int index);
    ui::Placed* Own_Control(QStringView family, int index);

    Lesson_State& state_;
    Control_Finder other_controls_;
    Place_Finder other_design_places_;
    bool layout_placed_ = false;
};

} // namespace zorna
