// SPDX-License-Identifier: GPL-3.0-or-later
#include "content_store.h"

namespace zorna {

// The plan's work list and the glossary's term list keep themselves sorted;
// every other list keeps the order in which items were written.
Zorna_Group::Zorna_Group() {
    List_Ur(2).Keep_Sorted();
}

Zorna_n_Group::Zorna_n_Group() {
    List_Un(0).Keep_Sorted();
}

} // namespace zorna
