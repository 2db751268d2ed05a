// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbered slots of the store's memory lists, named once. The numbers
// are the lesson format's own (docs/names.md maps each to the code); the
// player and the setup tool both read these names.
namespace zorna::slot {

// Zorna.List_Ur(1): what one window leaves for another.
namespace Carry_Over {
inline constexpr int Glossary_Term = 1;       // list position of the term last shown
inline constexpr int Clock_Task = 2;          // the task whose clock runs (a number or a position)
inline constexpr int Focus_Points = 4;        // the focus view's font size, in points
inline constexpr int Focus_Size_Position = 5; // that size's position in the focus view's list
} // namespace Carry_Over

// Zorna_n.List_Un(2): the lesson's look, the rows the appearance window edits.
namespace Look {
inline constexpr int Font_Name = 1;
inline constexpr int Font_Points = 2;
inline constexpr int Form_Colour = 3;
inline constexpr int Text_Back_Colour = 7;
inline constexpr int Text_Fore_Colour = 11;
inline constexpr int Button_Colour = 15;
} // namespace Look

} // namespace zorna::slot
