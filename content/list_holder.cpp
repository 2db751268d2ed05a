// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_holder.h"

#include "number_rule.h"

#include <algorithm>

namespace zorna {

List_Holder::List_Holder(Order order, QObject* parent)
    : QAbstractListModel(parent), order_(order) {}

QString List_Holder::Item(int index) const {
    if (index < 0 || index >= Count())
        return {};
    return items_[index];
}

double List_Holder::Number(int index) const {
    return Number_Value(Item(index));
}

void List_Holder::Set_Item(int index, const QString& text) {
    if (index < 0)
        return;
    if (index >= Count()) {
        Add_Item(text);
        return;
    }
    items_[index] = text;
    emit dataChanged(this->index(index), this->index(index));
}

bool List_Holder::Sorts_Before(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

int List_Holder::Add_Item(const QString& text) {
    int position = Count();
    if (order_ == Order::Sorted) {
        const auto place = std::upper_bound(items_.begin(), items_.end(), text, Sorts_Before);
        position = static_cast<int>(place - items_.begin());
    }
    beginInsertRows({}, position, position);
    items_.insert(position, text);
    endInsertRows();
    return position;
}

void List_Holder::Remove_Last() {
    if (items_.isEmpty())
        return;
    beginRemoveRows({}, Count() - 1, Count() - 1);
    items_.removeLast();
    endRemoveRows();
}

void List_Holder::Clear() {
    beginResetModel();
    items_.clear();
    endResetModel();
}

void List_Holder::Set_Items(const QStringList& items) {
    beginResetModel();
    items_ = items;
    if (order_ == Order::Sorted)
        std::stable_sort(items_.begin(), items_.end(), Sorts_Before);
    endResetModel();
}

void List_Holder::Keep_Sorted() {
    order_ = Order::Sorted;
    Set_Items(items_);
}

int List_Holder::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant List_Holder::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return items_[index.row()];
    return {};
}

} // namespace zorna
