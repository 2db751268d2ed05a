// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "colour.h"
#include "list_holder.h"
#include "twips.h"

#include <QAccessible>
#include <QIdentityProxyModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>

namespace zorna::ui {

namespace {

// A focus mark two pixels wide in the colour of the text it surrounds: the
// lesson chooses its text colours to be read on its backgrounds, so the mark
// shows wherever the text does, which the style's own thin mark does not.
void Draw_Focus_Mark(QPainter& painter, const QRect& around, const QColor& colour) {
    painter.save();
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(around).adjusted(1, 1, -1, -1));
    painter.restore();
}

class Marked_Row_Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
        if (!(option.state & QStyle::State_HasFocus))
            return;
        const QPalette::ColorGroup group =
            option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        const QPalette::ColorRole role =
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        Draw_Focus_Mark(*painter, option.rect, option.palette.color(group, role));
    }
};

// The row a screen reader hears carries its place in the list, „ред 3 от 12“:
// a student who cannot see the list learns where the mark stands and how far
// the list goes, without any setting of the reader.
class Row_Position_Model : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::AccessibleDescriptionRole && index.isValid())
            return QStringLiteral("ред %1 от %2").arg(index.row() + 1).arg(rowCount());
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

Placed::Placed(QWidget* self, QWidget* parent, const QString& name) : widget_(self) {
    widget_->setParent(parent);
    widget_->setObjectName(name);
    // A press on a control belongs to it, even when the control is disabled
    // (Qt would hand a disabled control's press up to the window, where the
    // secondary button opens the window's pop-up menu).
    widget_->setAttribute(Qt::WA_NoMousePropagation);
}

void Placed::Keep_Scroll_Bars_Quiet(QAbstractScrollArea* area) {
    // Qt's scroll-bar menu ("Scroll here", "Top", …) speaks English.
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
}

void Placed::Move(double left, double top, double width, double height) {
    twips_ = QRectF(left, top, width, height);
    widget_->setGeometry(To_Pixels(twips_));
}

void Placed::Set_Visible(bool visible) {
    widget_->setVisible(visible);
}

bool Placed::Visible() const {
    return widget_->isVisibleTo(widget_->window());
}

void Placed::Set_Tool_Tip(const QString& tip) {
    widget_->setToolTip(tip);
    if (!own_description_)
        widget_->setAccessibleDescription(tip);
}

void Placed::Set_Description(const QString& description) {
    own_description_ = true;
    widget_->setAccessibleDescription(description);
}

void Placed::Set_Back_Colour(qint32 colour) {
    back_colour_ = colour;
    Paint(widget_, {QPalette::Window, QPalette::Base}, colour);
    // A transparent label keeps showing what lies under it; the colour waits
    // until it is made opaque.
    if (!widget_->testAttribute(Qt::WA_NoSystemBackground))
        widget_->setAutoFillBackground(true);
}

void Placed::Set_Fore_Colour(qint32 colour) {
    fore_colour_ = colour;
    Paint(widget_, {QPalette::Text, QPalette::WindowText}, colour);
}

void Placed::Set_Font(const QString& family, double points) {
    QFont font = widget_->font();
    font.setFamily(family);
    if (points > 0)
        font.setPointSizeF(points);
    widget_->setFont(font);
}

Text_Box::Text_Box(QWidget* parent, const QString& name) : Placed(this, parent, name) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Qt's own edit menu speaks English; the student's screen speaks Bulgarian
    // only, and the keyboard shortcuts for copying still work.
    setContextMenuPolicy(Qt::NoContextMenu);
    Keep_Scroll_Bars_Quiet(this);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control, as in every text box of the lesson:
    // a student who works by keyboard is never caught in the answer box.
    setTabChangesFocus(true);
    // Without kerning every digit is exactly as wide as any other, wherever it
    // stands, so the written-out operations of a lesson line up in any size;
    // family and size still come from the window and the appearance.
    QFont unkerned;
    unkerned.setKerning(false);
    setFont(unkerned);
}

void Text_Box::Set_Locked(bool locked) {
    setReadOnly(locked);
    // Qt leaves a read-only box to the mouse alone; the caret stays, so the
    // arrow keys move through the text and a screen reader follows them.
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

QString Text_Box::Text() const {
    if (text_waits_) {
        QString text = waiting_text_;
        text.replace(u'\n', QStringLiteral("\r\n"));
        return text;
    }
    // The raw text keeps no-break spaces, which the plain text would turn
    // into ordinary blanks; only the block separators need translating.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void Text_Box::Set_Text(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text_waits_ = !Visible();
    if (text_waits_)
        waiting_text_ = shown;
    else
        setPlainText(shown);
}

void Text_Box::showEvent(QShowEvent* event) {
    if (text_waits_) {
        text_waits_ = false;
        setPlainText(waiting_text_);
    }
    QPlainTextEdit::showEvent(event);
}

// A press on a control belongs to the control, whatever the button: it must
// never fall through to the window and open the window's own pop-up menu.
void Text_Box::mousePressEvent(QMouseEvent* event) {
    QPlainTextEdit::mousePressEvent(event);
    event->accept();
}

void Text_Box::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
    emit Got_Focus();
}

void Text_Box::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

// A caret is a thin line that blinks, and the lesson's colours can hide it;
// the frame shows at a glance which box the keyboard is in.
void Text_Box::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(viewport());
    Draw_Focus_Mark(painter, viewport()->rect(), palette().color(QPalette::Text));
}

Label::Label(QWidget* parent, const QString& name, const QString& caption)
    : QLabel(caption), Placed(this, parent, name) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
}

void Label::Set_Transparent(bool transparent) {
    setAutoFillBackground(!transparent);
    setAttribute(Qt::WA_NoSystemBackground, transparent);
}

void Label::Set_Caption(const QString& caption) {
    setText(caption);
    if (!role_.isEmpty())
        Name_With_Value();
}

void Label::Set_Role_Name(const QString& role) {
    role_ = role;
    Name_With_Value();
}

void Label::Set_Spoken_Value(const QString& value) {
    spoken_value_ = value;
    value_drawn_ = false;
    Name_With_Value();
}

void Label::Reachable_By_Keyboard() {
    setFocusPolicy(Qt::TabFocus);
}

void Label::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    Draw_Focus_Mark(painter, rect(), palette().color(QPalette::Highlight));
}

void Label::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    update();
}

void Label::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    update();
}

void Label::Name_With_Value() {
    const QString value = value_drawn_ ? text() : spoken_value_;
    const QString name = value.isEmpty() ? role_ : role_ + QStringLiteral(": ") + value;
    if (name != accessibleName()) // a screen reader hears of every change
        setAccessibleName(name);
}

void Label::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

List_Box::List_Box(QWidget* parent, const QString& name, List_Holder* holder)
    : Placed(this, parent, name), holder_(holder) {
    auto* rows = new Row_Position_Model(this);
    rows->setSourceModel(holder);
    setModel(rows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setItemDelegate(new Marked_Row_Delegate(this));
    Keep_Scroll_Bars_Quiet(this);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { On_Current_Changed(current); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Keep_Chosen_Row(); });
    // A list rebuilt by the program starts with no row chosen.
    connect(holder, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { chosen_ = QPersistentModelIndex(); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() == row_at_press_)
            emit Clicked();
    });
}

int List_Box::Selected_Position() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void List_Box::Choose_By_Enter() {
    by_enter_ = true;
}

int List_Box::Marked_Position() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

QRect List_Box::visualRect(const QModelIndex& index) const {
    if (index.model() == holder_)
        return QListView::visualRect(model()->index(index.row(), 0));
    return QListView::visualRect(index);
}

void List_Box::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.model() == holder_)
        QListView::scrollTo(model()->index(index.row(), 0), hint);
    else
        QListView::scrollTo(index, hint);
}

void List_Box::Select_Position(int position) {
    if (position == Selected_Position())
        return;
    if (position < 0 || position >= holder_->Count()) {
        Clear_Selection();
        return;
    }
    const QModelIndex index = model()->index(position, 0);
    const QScopedValueRollback choosing(choosing_, true);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void List_Box::Clear_Selection() {
    quiet_ = true;
    chosen_ = QPersistentModelIndex();
    selectionModel()->clear();
    quiet_ = false;
}

QString List_Box::Selected_Text() const {
    return holder_->Item(Selected_Position());
}

// Ctrl+click and Ctrl+Space would take the chosen row back, and a press
// below the last row would choose nothing; every choice here replaces the
// chosen row with another row.
QItemSelectionModel::SelectionFlags List_Box::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    if (!index.isValid() || marking_)
        return QItemSelectionModel::NoUpdate;
    if (event && event->type() == QEvent::MouseButtonRelease)
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect;
}

void List_Box::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    row_at_press_ = Selected_Position();
    // The focus mark may stand on another row than the chosen one; a press on
    // the marked row must still be a choice, so the mark goes back first.
    if (Marked_Position() != row_at_press_) {
        const QScopedValueRollback quiet(quiet_, true);
        const QModelIndex chosen =
            row_at_press_ >= 0 ? model()->index(row_at_press_, 0) : QModelIndex();
        selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::NoUpdate);
    }
    {
        const QScopedValueRollback choosing(choosing_, true);
        QListView::mousePressEvent(event);
    }
    Keep_Program_Choice();
    event->accept();
}

// A choice may move the selection elsewhere while Qt is still handling the
// press or key that made it ("No" to a question puts it back on the row shown
// before); what Qt does after must not select the pressed row behind the
// program's back.
void List_Box::Keep_Program_Choice() {
    if (!chosen_.isValid() || Selected_Position() == chosen_.row())
        return;
    Put_Back_Chosen_Row();
}

void List_Box::keyPressEvent(QKeyEvent* event) {
    // Space and Enter are the keyboard's click on the row under the focus
    // mark, including the row the focus alone marks without choosing it.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return;
        chosen_ = current;
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        emit Clicked();
        Keep_Program_Choice();
        return;
    }
    {
        const QScopedValueRollback choosing(choosing_, !by_enter_);
        const QScopedValueRollback marking(marking_, by_enter_);
        QListView::keyPressEvent(event);
    }
    Keep_Program_Choice();
}

// Qt names the list when the focus comes back to it, but not the row under
// the mark: the reader hears that row, as when the mark moves onto it. Qt
// tells of the list itself only after this event, so the row follows later.
void List_Box::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    QTimer::singleShot(0, this, [this] {
        const QModelIndex current = currentIndex();
        if (!current.isValid() || !hasFocus())
            return;
        QAccessibleEvent row(this, QAccessible::Focus);
        row.setChild(current.row());
        QAccessible::updateAccessibility(&row);
    });
}

void List_Box::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        QListView::mouseMoveEvent(event);
    event->accept();
}

void List_Box::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        QListView::mouseReleaseEvent(event);
    event->accept();
}

void List_Box::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        QListView::mouseDoubleClickEvent(event);
    event->accept();
}

// Only a choice chooses: Qt also moves the current row when the list merely
// gets the keyboard focus, and that must not start a row's clock.
void List_Box::On_Current_Changed(const QModelIndex& current) {
    if (quiet_ || !choosing_ || !current.isValid())
        return;
    chosen_ = current;
    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    emit Clicked();
}

void List_Box::Keep_Chosen_Row() {
    if (quiet_ || !chosen_.isValid() || selectionModel()->hasSelection())
        return;
    Put_Back_Chosen_Row();
}

void List_Box::Put_Back_Chosen_Row() {
    const QScopedValueRollback quiet(quiet_, true);
    selectionModel()->setCurrentIndex(chosen_, QItemSelectionModel::ClearAndSelect);
}

Picture_Box::Picture_Box(QWidget* parent, const QString& name) : Placed(this, parent, name) {}

void Picture_Box::Set_Picture(const Picture_Holder& picture) {
    if (by_keyboard_)
        setFocusPolicy(picture.Is_Empty() ? Qt::NoFocus : Qt::TabFocus);
    if (picture.Same_Picture(picture_) && (picture.Is_Empty() || !shown_.isNull()))
        return;
    picture_ = picture;
    shown_ = picture.Image();
    update();
}

// The box takes its place in the window's Tab order now, while it is still a
// stop; an empty picture then only steps out of that order.
void Picture_Box::Open_By_Keyboard() {
    by_keyboard_ = true;
    setFocusPolicy(Qt::TabFocus);
}

void Picture_Box::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    if (picture_.Is_Empty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& image = shown_;
    QSize shown = image.size();
    if (shown.width() > width() || shown.height() > height())
        shown.scale(size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint(0, 0), shown), image);
}

void Picture_Box::mousePressEvent(QMouseEvent* event) {
    emit Clicked(event->button());
}

void Picture_Box::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit Clicked(Qt::LeftButton);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

Filled_Rect::Filled_Rect(QWidget* parent, const QString& name, qint32 colour)
    : Placed(this, parent, name) {
    // A gauge takes no mouse input of its own: a press that reaches it goes
    // on to the window beneath (the transparent labels lie over the gauges).
    setAttribute(Qt::WA_NoMousePropagation, false);
    Set_Back_Colour(colour);
}

void Filled_Rect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), To_QColor(Back_Colour()));
}

} // namespace zorna::ui
