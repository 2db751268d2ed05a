// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zorna::setup {

class Setup_Window;

// Names every field of the window for a screen reader: the switch's number
// and effect, the task or plan row a field belongs to, the quantity it holds.
// A number beside a check box or a spin box in a grid means nothing read aloud.
void Name_Setup_Controls(Setup_Window& window);

} // namespace zorna::setup
