// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture_holder.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QRectF>
#include <QWidget>

namespace zorna {
class List_Holder;
}

namespace zorna::ui {

// What every control of a lesson window shares: a name, a place in twips,
// its own visible and enabled marks, colours, a font and a tool tip that is
// also its accessible description, so a screen reader finds what a mouse
// pointer would show.
class Placed {
public:
    virtual ~Placed() = default;

    QWidget* Widget() const { return widget_; }
    QString Name() const { return widget_->objectName(); }

    void Move(double left, double top, double width, double height);
    void Move(const QRectF& twips) {
        Move(twips.left(), twips.top(), twips.width(), twips.height());
    }
    const QRectF& Geometry() const { return twips_; }
    double Left() const { return twips_.left(); }
    double Top() const { return twips_.top(); }
    double Width() const { return twips_.width(); }
    double Height() const { return twips_.height(); }

    void Set_Visible(bool visible);
    bool Visible() const; // the control's own mark, whether or not its window shows
    void Set_Enabled(bool enabled) { widget_->setEnabled(enabled); }
    bool Enabled() const { return widget_->isEnabled(); }

    void Set_Tool_Tip(const QString& tip);
    QString Tool_Tip() const { return widget_->toolTip(); }
    // A screen reader says the description at every visit; where the tool tip
    // is long, or speaks of the mouse, a short one takes its place there.
    void Set_Description(const QString& description);

    void Set_Back_Colour(qint32 colour);
    void Set_Fore_Colour(qint32 colour);
    qint32 Back_Colour() const { return back_colour_; }
    qint32 Fore_Colour() const { return fore_colour_; }

    void Set_Font(const QString& family, double points);

protected:
    Placed(QWidget* self, QWidget* parent, const QString& name);
    static void Keep_Scroll_Bars_Quiet(QAbstractScrollArea* area);

private:
    QWidget* widget_;
    QRectF twips_;
    qint32 back_colour_ = -1;
    qint32 fore_colour_ = -1;
    bool own_description_ = false;
};

// A multi-line text box with a vertical scroll bar. Texts go in and come out
// with CR LF line breaks, as the lesson stores them; a locked box still takes
// text from the program. A locked box keeps a caret that the keyboard moves,
// so a student who listens to a screen reader can read it line by line.
class Text_Box : public QPlainTextEdit, public Placed {
    Q_OBJECT
public:
    Text_Box(QWidget* parent, const QString& name);
    QString Text() const;
    void Set_Text(const QString& text);
    void Set_Locked(bool locked);
    bool Locked() const { return isReadOnly(); }

signals:
    void Got_Focus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A box hidden by its own mark (a work box) keeps its text as a string
    // until it is shown: laying out a document nobody sees, ten times a
    // second for the task clock's elapsed time, costs the class's processor.
    QString waiting_text_;
    bool text_waits_ = false;
};

// A label; a transparent one lets what lies under it show through but still
// takes the mouse, so a press on it never reaches the window below.
class Label : public QLabel, public Placed {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& name, const QString& caption = {});
    void Set_Transparent(bool transparent);
    QString Caption() const { return text(); }
    void Set_Caption(const QString& caption);
    // A label that shows a value (a clock, a read-out) is named by its role,
    // with the value after it: „Оставащо време: 18“.
    void Set_Role_Name(const QString& role);
    // The value a screen reader hears, for a label that draws none (a
    // transparent label over a gauge).
    void Set_Spoken_Value(const QString& value);
    // A read-out the keyboard reaches, so a student can ask for its value.
    void Reachable_By_Keyboard();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Name_With_Value();
    QString role_;
    QString spoken_value_;
    bool value_drawn_ = true;
};

// A single-selection list box that shows a list holder of the store. Choosing
// a row, by mouse, keyboard or program, raises Clicked once; a mouse click on
// the row already chosen raises it too, a program choosing it again does not.
// Once a row is chosen, nothing the user does leaves the list with none: the
// lesson counts the chosen row down, and a list gone blank would stop the
// clock. Only the primary button chooses; other presses stay with the list.
// The row under the keyboard's focus mark is framed in the colour its text
// is drawn in, so the mark shows on any colours the lesson gives the list.
class List_Box : public QListView, public Placed {
    Q_OBJECT
public:
    List_Box(QWidget* parent, const QString& name, List_Holder* holder);
    List_Holder* Holder() const { return holder_; }
    int Selected_Position() const; // -1 when nothing is chosen
    void Select_Position(int position);
    void Clear_Selection(); // not a choice: raises nothing
    QString Selected_Text() const;
    // For a list whose choice has consequences (a question, a clock, a
    // window that closes): the arrow keys, Home, End and the page keys move
    // only the focus mark, and Space or Enter chooses the marked row. A list
    // without it chooses the row the mark moves to.
    void Choose_By_Enter();
    int Marked_Position() const; // the row under the focus mark, -1 for none

    // The list shows its holder through a thin proxy (each row tells a
    // screen reader its place); a row of the holder still finds its place.
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void Clicked();

protected:
    void focusInEvent(QFocusEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void On_Current_Changed(const QModelIndex& current);
    void Keep_Chosen_Row();
    void Keep_Program_Choice();
    void Put_Back_Chosen_Row(); // quietly: no Clicked
    List_Holder* holder_;
    bool quiet_ = false;
    bool choosing_ = false; // a press, a key or the program is choosing a row
    bool by_enter_ = false;
    bool marking_ = false; // a key is moving the focus mark alone
    int row_at_press_ = -2;
    QPersistentModelIndex chosen_;
};

// Shows one picture of the store; a picture larger than the box is shown
// whole, scaled down, so the student never sees half a drawing.
class Picture_Box : public QWidget, public Placed {
    Q_OBJECT
public:
    Picture_Box(QWidget* parent, const QString& name);
    void Set_Picture(const Picture_Holder& picture);
    const Picture_Holder& Picture() const { return picture_; }
    // A picture that opens when clicked opens by keyboard too: Tab reaches it
    // while it shows a picture, and Enter or Space is a click of the primary
    // button. An empty box is no stop: there is nothing to open.
    void Open_By_Keyboard();

signals:
    void Clicked(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Picture_Holder picture_;
    QImage shown_; // the picture decoded once, while it is shown
    bool by_keyboard_ = false;
};

// A rectangle filled with one colour (the lesson's gauges).
class Filled_Rect : public QWidget, public Placed {
    Q_OBJECT
public:
    Filled_Rect(QWidget* parent, const QString& name, qint32 colour);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zorna::ui
