// SPDX-License-Identifier: GPL-3.0-or-later
#include "access.h"

#include "controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace zorna::ui {

namespace {

// The delay after a window becomes active before its notice appears, so the reader speaks it after
// the window and its focus.
constexpr int Reader_Catches_Up_Ms = 400;

// An invisible speaker of one window. Each sentence shows it anew: a reader
// speaks a notification when it appears, and never one that is merely renamed.
class Notice : public QWidget {
public:
    // The notice is a child of the window that never takes focus or mouse input. It sits as a
    // hidden 1×1 widget below its siblings and watches the window's events.
    explicit Notice(QWidget* window) : QWidget(window), window_(window) {
        setObjectName(QStringLiteral("Notice"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 1, 1);
        lower();
        QWidget::hide();
        window->installEventFilter(this);
    }

    // The sentence is kept as the accessible name. In an inactive window the showing waits for
    // activation, and only the latest sentence is spoken then.
    void Say(const QString& sentence) {
        setAccessibleName(sentence);
        waiting_ = !window_->isActiveWindow();
        if (!waiting_)
            Appear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Once the window is active, after the reader has named it and its
        // focus: the reader hears of those a moment after Qt tells of them.
        if (watched == window_ && event->type() == QEvent::WindowActivate && waiting_) {
            waiting_ = false;
            QTimer::singleShot(Reader_Catches_Up_Ms, this, &Notice::Appear);
        }
        // The filter only observes; every event goes on to the window.
        return false;
    }

private:
    // Hiding before showing makes even a visible notice appear anew, which is what a reader
    // speaks.
    void Appear() {
        QWidget::hide();
        QWidget::show();
    }

    QWidget* window_;
    bool waiting_ = false;
};

// Gives notices the notification role. Returning null for any other object leaves it to Qt's other
// interfaces.
QAccessibleInterface* Notice_Interface(const QString&, QObject* object) {
    if (auto* notice = dynamic_cast<Notice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}

// A window has at most one notice, found as its direct child by object name.
Notice* Find_Notice(const QWidget* window) {
    return window->findChild<Notice*>(QStringLiteral("Notice"), Qt::FindDirectChildrenOnly);
}

} // namespace

void Announce(QWidget* window, const QString& sentence) {
    // The factory is installed once per process, on the first announcement.
    static const bool factory_installed = [] {
        QAccessible::installFactory(Notice_Interface);
        return true;
    }();
    Q_UNUSED(factory_installed);
    Notice* notice = Find_Notice(window);
    if (!notice)
        notice = new Notice(window);
    notice->Say(sentence);
}

QString Last_Announcement(const QWidget* window) {
    const Notice* notice = Find_Notice(window);
    return notice ? notice->accessibleName() : QString();
}

// A missing control stops a debug build at the assertion and is skipped otherwise.
void Name_Controls(QWidget* window, std::initializer_list<Control_Name> names) {
    for (const auto& [object_name, accessible_name] : names) {
        auto* control = window->findChild<QWidget*>(object_name.toString());
        Q_ASSERT_X(control, "Name_Controls", qPrintable(object_name.toString()));
        if (control)
            control->setAccessibleName(accessible_name);
    }
}

// Only direct children that are Placed and take tab focus are ordered. A row is measured from its
// first control's top: tops 0, 250 and 500 make the rows {0, 250} and {500}. The stable sorts keep
// the child order among equal positions, and the pairs are then chained into the tab order.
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
