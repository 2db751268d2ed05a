// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>

namespace zorna::ui {

// A menu entry of a window's menu bar or of one of its menus: enabled,
// disabled, shown and hidden by the lesson.
class Menu_Entry : public QObject {
    Q_OBJECT
public:
    Menu_Entry(QAction* action, const QString& name, const QString& caption);
    QAction* Action() const { return action_; }
    QMenu* Menu() const { return action_->menu(); }
    // Captions are shown exactly as written: an "&" in a lesson caption is a
    // character, not Qt's shortcut mark.
    QString Caption() const;
    void Set_Caption(const QString& caption);
    void Set_Enabled(bool enabled) { action_->setEnabled(enabled); }
    bool Enabled() const { return action_->isEnabled(); }
    void Set_Visible(bool visible) { action_->setVisible(visible); }
    bool Visible() const { return action_->isVisible(); }
    void Choose(); // as if the user chose it, when it is enabled and visible

signals:
    void Chosen();

private:
    QAction* action_;
};

// A top-level window of the lesson: a caption, a menu bar and a client area
// measured in twips, where the controls stand.
class Window : public QMainWindow {
    Q_OBJECT
public:
    Window(const QString& name, double client_width, double client_height);

    QWidget* Client() const { return client_; }
    double Scale_Width() const;
    double Scale_Height() const;
    void Set_Client_Size(double width, double height);

    QString Caption() const { return windowTitle(); }
    void Set_Caption(const QString& caption) { setWindowTitle(caption); }
    void Set_Back_Colour(qint32 colour);
    qint32 Back_Colour() const { return back_colour_; }

    // A menu on the bar that opens a list of entries, or an entry that acts at once.
    Menu_Entry* Add_Menu(const QString& name, const QString& caption);
    Menu_Entry* Add_Bar_Entry(const QString& name, const QString& caption);
    Menu_Entry* Add_Entry(Menu_Entry* menu, const QString& name, const QString& caption);

    // Keyboard access to the menu bar, whatever the desktop's style: F10
    // enters it on the first entry that can be chosen, the arrow keys walk it,
    // Enter or Space chooses, Escape goes back to the control that had the focus.
    // A menu opened from the keyboard marks its first entry, so the entry that
    // Enter chooses is always the one shown marked.
    void Enter_Menu_Bar();

    // Escape closes a small window exactly as its frame's close button does.
    void Close_On_Escape();

signals:
    void Resized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Menu_Bar_Key(QKeyEvent* key);
    void Leave_Menu_Bar();
    void Mark_First_Entry(QMenu* menu);

    QWidget* client_;
    QPointer<QWidget> focus_before_menu_;
    bool menu_by_keyboard_ = false; // F10 entered the bar; no mouse press since
    qint32 back_colour_ = -1;
};

} // namespace zorna::ui
