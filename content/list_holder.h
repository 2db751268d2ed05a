// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace zorna {

// An ordered list of texts with the access rules every window relies on:
// reading past the end gives the empty text, writing at the count appends,
// and a sorted list keeps ascending order on every insert. Visible list boxes
// are views of a holder, so the store is the one source of truth.
class List_Holder : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Order { As_Added, Sorted };

    explicit List_Holder(Order order = Order::As_Added, QObject* parent = nullptr);

    int Count() const { return static_cast<int>(items_.size()); }
    QString Item(int index) const;
    double Number(int index) const; // the item by the number rule
    const QStringList& Items() const { return items_; }
    bool Is_Sorted() const { return order_ == Order::Sorted; }

    // Replaces the item below the count; at (or past) the count it appends.
    void Set_Item(int index, const QString& text);
    // Appends, or inserts at its sorted place; returns the position.
    int Add_Item(const QString& text);
    void Remove_Last();
    void Clear();
    void Set_Items(const QStringList& items);
    // From now on the list keeps ascending order (its items are sorted now).
    void Keep_Sorted();

    // Sorted lists order texts as a list box does: letter case aside first,
    // exact text second so that the order is total.
    static bool Sorts_Before(const QString& a, const QString& b);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    Order order_;
    QStringList items_;
};

} // namespace zorna
