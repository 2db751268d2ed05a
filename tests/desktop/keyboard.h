// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Driving the lesson's windows as a student without a mouse does: Tab, the
// arrow keys, Enter, and the menu bar opened from the keyboard.
#include "window.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

namespace zorna::testing {

// Makes the window the active one, as the window manager would on showing it.
inline bool Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QApplication::activeWindow() == window;
}

// Tab until `target` has the focus; false when it is not in the chain.
inline bool Tab_To(QWidget* target, int most = 20) {
    for (int i = 0; i < most && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : target->window(),
                        Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// F10 opens the menu bar; the arrow keys walk to the entry (and, in a menu,
// to the entry inside it); Enter chooses it.
inline bool Choose_By_Keyboard(ui::Window* window, ui::Menu_Entry* entry,
                               ui::Menu_Entry* inside = nullptr) {
    QMenuBar* bar = window->menuBar();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                    Qt::Key_F10);
    if (!bar->activeAction())
        return false;
    for (int i = 0; i < 12 && bar->activeAction() != entry->Action(); ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    if (bar->activeAction() != entry->Action())
        return false;
    if (!inside) {
        QTest::keyClick(bar, Qt::Key_Return);
        return true;
    }
    QMenu* menu = entry->Menu();
    if (!menu->isVisible())
        QTest::keyClick(bar, Qt::Key_Down);
    for (int i = 0; i < 12 && menu->activeAction() != inside->Action(); ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != inside->Action())
        return false;
    QTest::keyClick(menu, Qt::Key_Return);
    return true;
}

} // namespace zorna::testing
