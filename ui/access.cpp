// SPDX-License-Identifier: GPL-3.0-or-later
#include "access.h"

#include "controls.h"

#include <algorithm>
#include <vector>

namespace zorna::ui {

void Name_Controls(QWidget* window, std::initializer_list<Control_Name> names) {
    for (const auto& [object_name, accessible_name] : names) {
        auto* control = window->findChild<QWidget*>(object_name.toString());
        Q_ASSERT_X(control, "Name_Controls", qPrintable(object_name.toString()));
        if (control)
            control->setAccessibleName(accessible_name);
    }
}

void Order_Focus(QWidget* client) {
    std::vector<Placed*> controls;
    for (auto* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* placed = dynamic_cast<Placed*>(child);
        if (placed && child->focusPolicy() & Qt::TabFocus)
            controls.push_back(placed);
    }
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Placed* a, const Placed* b) { return a->Top() < b->Top(); });
    constexpr double Row_Height = 300;
    for (auto row = controls.begin(); row != controls.end();) {
        const double first_top = (*row)->Top();
        auto end = std::find_if(row, controls.end(), [first_top](const Placed* control) {
            return control->Top() - first_top >= Row_Height;
        });
        std::stable_sort(row, end,
                         [](const Placed* a, const Placed* b) { return a->Left() < b->Left(); });
        row = end;
    }
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1]->Widget(), controls[i]->Widget());
}

} // namespace zorna::ui
