// SPDX-License-Identifier: GPL-3.0-or-later
#include "switches.h"

namespace zorna {

double First_Character_Switch(const List_Holder& table, int number) {
    const QString item = table.Item(number);
    if (item.isEmpty())
        return 0;
    const QChar first = item[0];
    if (first < u'0' || first > u'9')
        return 0;
    return first.unicode() - u'0';
}

double Switch_Value(const Content_Store& store, int number) {
    return First_Character_Switch(store.Zorna_Par.Otgowori(2), number);
}

double Task_Switch_Value(const Content_Store& store, int number) {
    return First_Character_Switch(store.Zorna_n.List_Un(4), number);
}

} // namespace zorna
