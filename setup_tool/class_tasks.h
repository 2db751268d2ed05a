// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_answers.h"

namespace zorna::setup {

// How many tasks the class had: the setup file copied with the students'
// folders (or lying in the class's folder) says how many tasks existed for
// the class; a task someone still answered beyond it is kept in view. When
// no folder holds a usable setup file, every task of the lesson counts.
int Class_Task_Count(const Class_Answers& answers, const Content_Store& lesson);

} // namespace zorna::setup
