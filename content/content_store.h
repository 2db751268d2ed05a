// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list_holder.h"
#include "picture_holder.h"

#include <QString>
#include <deque>
#include <memory>

namespace zorna {

// An indexed family of holders of one name, e.g. Podtochki(0..23). An index
// outside the family gives a spare empty holder: lessons are checked when
// they are built, but a reader must never step outside memory.
template <typename Holder> class Holder_Family {
public:
    template <typename... Args>
    Holder_Family(int first, int last, const Args&... args) : first_(first), last_(last) {
        for (int i = first; i <= last + 1; ++i) // one spare past the end
            holders_.push_back(Make(args...));
    }
    Holder& operator()(int index) { return Ref(holders_[Slot(index)]); }
    const Holder& operator()(int index) const { return Ref(holders_[Slot(index)]); }
    int First() const { return first_; }
    int Last() const { return last_; }

private:
    using Stored =
        std::conditional_t<std::is_base_of_v<QObject, Holder>, std::unique_ptr<Holder>, Holder>;
    template <typename... Args> static Stored Make(const Args&... args) {
        if constexpr (std::is_base_of_v<QObject, Holder>)
            return std::make_unique<Holder>(args...);
        else
            return Holder(args...);
    }
    static Holder& Ref(Stored& s) {
        if constexpr (std::is_base_of_v<QObject, Holder>)
            return *s;
        else
            return s;
    }
    static const Holder& Ref(const Stored& s) {
        if constexpr (std::is_base_of_v<QObject, Holder>)
            return *s;
        else
            return s;
    }
    std::size_t Slot(int index) const {
        if (index < first_ || index > last_)
            return static_cast<std::size_t>(last_ - first_ + 1);
        return static_cast<std::size_t>(index - first_);
    }
    int first_;
    int last_;
    std::deque<Stored> holders_;
};

using List_Family = Holder_Family<List_Holder>;
using Text_Family = Holder_Family<QString>;
using Picture_Family = Holder_Family<Picture_Holder>;

// The groups keep the names of the forms that held the lesson's data, so that
// a read such as store.Zorna_Dis.Podtochki(4) speaks the lesson's language.
struct Zorna_Dis_Group {
    List_Family Plan_Zorna{0, 0};
    Text_Family Podtochki{0, 23};
    Text_Family Dopyln_M{0, 9};
};

struct Zorna_Glos_Group {
    List_Family Wremena{0, 6};
    List_Family glos_All{0, 0};
    Text_Family Glos{0, 23};
};

struct Zorna_Zad_Group {
    List_Family Uslowie_L{0, 35};
    List_Family Redowe_L{0, 2};
};

struct Zorna_Gra_Group {
    Picture_Family Grafika_G{0, 16};
    Picture_Family Grafika_W{1, 3};
    List_Family Spi_GR{0, 3};
};

struct Zorna_Par_Group {
    List_Family Otgowori{2, 2};
    Text_Family Reklama_Par{1, 3};
};

// Lists of the two main windows that carry state between windows.
struct Zorna_Group {
    Zorna_Group();
    List_Family List_Ur{0, 3};
};

struct Zorna_n_Group {
    Zorna_n_Group();
    List_Family List_Un{0, 4};
};

class Content_Store {
public:
    Content_Store() = default;
    Content_Store(const Content_Store&) = delete;
    Content_Store& operator=(const Content_Store&) = delete;

    Zorna_Dis_Group Zorna_Dis;
    Zorna_Glos_Group Zorna_Glos;
    Zorna_Zad_Group Zorna_Zad;
    Zorna_Gra_Group Zorna_Gra;
    Zorna_Par_Group Zorna_Par;
    Zorna_Group Zorna;
    Zorna_n_Group Zorna_n;

    // The lesson code names the setup file and the task save files.
    QString Lesson_Code() const { return Zorna_Gra.Spi_GR(2).Item(0); }
};

// Calls visit(group name, holder name, family) for every family of the store,
// in one fixed order. The lesson loader and the packer use it, so the store's
// shape is written down once.
template <typename Visitor> void Visit_Families(Content_Store& store, Visitor&& visit) {
    visit(u"Zorna_Dis", u"Plan_Zorna", store.Zorna_Dis.Plan_Zorna);
    visit(u"Zorna_Dis", u"Podtochki", store.Zorna_Dis.Podtochki);
    visit(u"Zorna_Dis", u"Dopyln_M", store.Zorna_Dis.Dopyln_M);
    visit(u"Zorna_Glos", u"Wremena", store.Zorna_Glos.Wremena);
    visit(u"Zorna_Glos", u"glos_All", store.Zorna_Glos.glos_All);
    visit(u"Zorna_Glos", u"Glos", store.Zorna_Glos.Glos);
    visit(u"Zorna_Zad", u"Uslowie_L", store.Zorna_Zad.Uslowie_L);
    visit(u"Zorna_Zad", u"Redowe_L", store.Zorna_Zad.Redowe_L);
    visit(u"Zorna_Gra", u"Grafika_G", store.Zorna_Gra.Grafika_G);
    visit(u"Zorna_Gra", u"Grafika_W", store.Zorna_Gra.Grafika_W);
    visit(u"Zorna_Gra", u"Spi_GR", store.Zorna_Gra.Spi_GR);
    visit(u"Zorna_Par", u"Otgowori", store.Zorna_Par.Otgowori);
    visit(u"Zorna_Par", u"Reklama_Par", store.Zorna_Par.Reklama_Par);
    visit(u"Zorna", u"List_Ur", store.Zorna.List_Ur);
    visit(u"Zorna_n", u"List_Un", store.Zorna_n.List_Un);
}

} // namespace zorna
