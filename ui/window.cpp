// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

#include "access.h"
#include "colour.h"
#include "twips.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

namespace zorna::ui {

Menu_Entry::Menu_Entry(QAction* action, const QString& name, const QString& caption)
    : QObject(action), action_(action) {
    action_->setObjectName(name);
    Set_Caption(caption);
    connect(action_, &QAction::triggered, this, &Menu_Entry::Chosen);
}

QString Menu_Entry::Caption() const {
    QString caption = action_->text();
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return caption;
}

void Menu_Entry::Set_Caption(const QString& caption) {
    QString text = caption;
    text.replace(u'&', QStringLiteral("&&"));
    action_->setText(text);
    // A menu that opens says whose it is: without a name of its own, a screen
    // reader goes straight to its first entry.
    if (QMenu* menu = Menu())
        menu->setAccessibleName(caption);
}

void Menu_Entry::Choose() {
    if (action_->isEnabled() && action_->isVisible())
        action_->trigger();
}

Window::Window(const QString& name, double client_width, double client_height) {
    setObjectName(name);
    client_ = new QWidget(this);
    client_->setObjectName(name + QStringLiteral(".client"));
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);
    client_->installEventFilter(this);
    Set_Client_Size(client_width, client_height);
    auto* menu_key = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menu_key, &QShortcut::activated, this, &Window::Enter_Menu_Bar);
}

void Window::Enter_Menu_Bar() {
    if (!menuWidget())
        return; // a window without menus makes no bar
    QMenuBar* bar = menuBar();
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || !action->isEnabled())
            continue;
        if (QApplication::focusWidget() != bar)
            focus_before_menu_ = QApplication::focusWidget();
        menu_by_keyboard_ = true;
        bar->setFocus(Qt::MenuBarFocusReason);
        bar->setActiveAction(action); // an entry with a list opens it at once
        return;
    }
}

void Window::Close_On_Escape() {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void Window::Leave_Menu_Bar() {
    menu_by_keyboard_ = false;
    menuBar()->setActiveAction(nullptr);
    if (focus_before_menu_ && focus_before_menu_->window() == this)
        focus_before_menu_->setFocus(Qt::MenuBarFocusReason);
    else
        client_->setFocus(Qt::MenuBarFocusReason);
}

// Qt's menu bar answers Enter and Escape only in styles that navigate it by
// the Alt key; the lesson's bar entries must answer in every style.
bool Window::Menu_Bar_Key(QKeyEvent* key) {
    QAction* active = menuBar()->activeAction();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
        if (!active)
            return false;
        if (active->menu()) {
            menuBar()->setActiveAction(active);
        } else if (key->key() != Qt::Key_Down) {
            Leave_Menu_Bar();
            active->trigger();
        }
        return true;
    case Qt::Key_Escape:
        Leave_Menu_Bar();
        return true;
    default:
        return false;
    }
}

double Window::Scale_Width() const {
    return To_Twips(client_->width());
}

double Window::Scale_Height() const {
    return To_Twips(client_->height());
}

void Window::Set_Client_Size(double width, double height) {
    const QSize client(To_Pixels(width), To_Pixels(height));
    // The client gets its size at once, not when the layout next runs, so a
    // window measured before it is first shown already has its design size.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(client.width(), client.height() + bar);
    client_->resize(client);
}

void Window::Set_Back_Colour(qint32 colour) {
    back_colour_ = colour;
    Paint(client_, {QPalette::Window}, colour);
}

// The menu bar takes its height from the window, not from the client area.
Menu_Entry* Window::Add_Menu(const QString& name, const QString& caption) {
    menuBar()->installEventFilter(this); // once: Qt keeps one filter per object
    QMenu* menu = menuBar()->addMenu(QString());
    menu->installEventFilter(this);
    auto* entry = new Menu_Entry(menu->menuAction(), name, caption);
    Set_Client_Size(Scale_Width(), Scale_Height());
    return entry;
}

Menu_Entry* Window::Add_Bar_Entry(const QString& name, const QString& caption) {
    menuBar()->installEventFilter(this);
    auto* entry = new Menu_Entry(menuBar()->addAction(QString()), name, caption);
    Set_Client_Size(Scale_Width(), Scale_Height());
    return entry;
}

Menu_Entry* Window::Add_Entry(Menu_Entry* menu, const QString& name, const QString& caption) {
    return new Menu_Entry(menu->Menu()->addAction(QString()), name, caption);
}

void Window::Mark_First_Entry(QMenu* menu) {
    if (menu->activeAction())
        return;
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            menu->setActiveAction(action);
            return;
        }
    }
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize)
        emit Resized();
    if (watched == menuBar() && event->type() == QEvent::MouseButtonPress)
        menu_by_keyboard_ = false;
    if (event->type() == QEvent::Show) {
        // Orca names no pop-up menu that it enters, only the entry: the
        // menu's name is said as it opens, before its first entry is marked.
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            if (!menu->accessibleName().isEmpty())
                Announce(this, menu->accessibleName());
            if (menu_by_keyboard_)
                Mark_First_Entry(menu);
        }
    }
    if (watched == menuBar() && event->type() == QEvent::KeyPress &&
        Menu_Bar_Key(static_cast<QKeyEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

} // namespace zorna::ui
