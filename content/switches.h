// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"
#include "switch_numbers.h"

namespace zorna {

// A switch is the first character of its item read as a digit; anything
// else, an empty item and a missing item read 0. The rest of the item is a
// comment for the teacher.
double First_Character_Switch(const List_Holder& table, int number);

// The lesson window reads the switch table Zorna_Par.Otgowori(2)...
double Switch_Value(const Content_Store& store, int number);
// ...the tasks window its own copy Zorna_n.List_Un(4).
double Task_Switch_Value(const Content_Store& store, int number);

// The four ways a switch is tested. Each use names its test; with the values
// 0 and 1 that a setup file writes the last three agree.
constexpr bool Is_Zero(double value) {
    return value < 1;
}
constexpr bool Is_One(double value) {
    return value == 1;
}
constexpr bool Is_On(double value) {
    return value > 0;
}
constexpr bool Is_At_Least_One(double value) {
    return value >= 1;
}

} // namespace zorna
