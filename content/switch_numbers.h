// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's switches by number, named once. The numbers are the setup
// file's own; the player reads them and the setup tool describes them, both
// through these names (docs/names.md has the table).
namespace zorna::switch_number {

inline constexpr int Task_List_Open = 1;
inline constexpr int Task_Clock_Shown = 3;
inline constexpr int Glossary_Open = 4;
inline constexpr int Guidance_Shown_When_Due = 5;
inline constexpr int Solutions_After_Time_Out = 6;
inline constexpr int Appearance_Menu = 7;
inline constexpr int Chooser_Levels = 8;
inline constexpr int Extra_Material_Page = 9;
inline constexpr int Plan_Open = 10;
inline constexpr int Save_Solution_Only = 11;
inline constexpr int Report_Written = 12;
inline constexpr int Pacing = 13;
inline constexpr int More_Tasks_Menu = 14;
inline constexpr int Save_Condition_And_Solution = 15;
inline constexpr int Tasks_Open_From_Start = 16;
inline constexpr int Plan_Stays_Free = 17;
inline constexpr int Unread_Row_Keeps_Time = 18;
// Switches 19 to 23 each open a pair of information pages, the first pair
// being 3 and 5; 19 also grows the plan strip.
inline constexpr int First_Page_Pair = 19;
inline constexpr int Last_Page_Pair = 23;
inline constexpr int Focus_Menus = 24;
inline constexpr int Ask_Before_Hard_Task = 25;
inline constexpr int Chooser_Kinds = 26;
inline constexpr int Scrambled_Tasks = 31;

inline constexpr int Count = 40;

} // namespace zorna::switch_number
