// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a keyboard find in every window, read through
// Qt's accessibility interfaces as an assistive technology reads them.
#include "task_chooser.h"
#include "content_store.h"
#include "controls.h"
#include "appearance_window.h"
#include "drive_type.h"
#include "focus_view.h"
#include "keyboard.h"
#include "lesson_harness.h"
#include "message.h"
#include "picture_viewer.h"
#include "setup_file.h"
#include "setup_window.h"
#include "shipped_lesson.h"
#include "lesson_window.h"
#include "tasks_window.h"

#include <QAccessible>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zorna;
using namespace zorna::testing;

namespace {

// Returns an empty string when the widget has no accessible interface, so a missing interface
// fails the name check instead of crashing.
QString Accessible_Text(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QString();
}

// Every text that an accessible tree holds, depth first: names and values.
void Collect_Texts(QAccessibleInterface* face, QStringList& texts,
                   QList<QAccessibleInterface*>& buttons) {
    // The guard covers a child that the interface reports but cannot return.
    if (!face)
        return;
    texts << face->text(QAccessible::Name);
    // Push buttons are gathered separately so their own names can be compared later, apart from
    // the box's other texts.
    if (face->role() == QAccessible::PushButton)
        buttons << face;
    for (int i = 0; i < face->childCount(); ++i)
        Collect_Texts(face->child(i), texts, buttons);
}

// The controls a user can meet: the window's placed controls that are not
// hidden for good.
QList<QWidget*> Shown_Controls(QWidget* window) {
    QList<QWidget*> shown;
    for (auto* widget : window->findChildren<QWidget*>()) {
        // The Placed cast keeps the lesson's own controls and leaves out Qt's internal children.
        // isVisibleTo counts what the window would show even before it is on screen.
        if (dynamic_cast<ui::Placed*>(widget) && widget->isVisibleTo(window))
            shown << widget;
    }
    return shown;
}

// The object names of the window's controls in the order Tab visits them.
QStringList Focus_Chain(QWidget* window) {
    // Walks the circular focus chain from the window's successor. It stops on reaching the window
    // again or on returning to the first widget seen, and keeps only visible Placed controls that
    // accept Tab.
    QStringList names;
    QWidget* first = nullptr;
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != first;
         widget = widget->nextInFocusChain()) {
        if (!first)
            first = widget;
        if (widget == window)
            break;
        if (dynamic_cast<ui::Placed*>(widget) && widget->isVisibleTo(window) &&
            widget->focusPolicy() & Qt::TabFocus)
            names << widget->objectName();
    }
    return names;
}

} // namespace

// init builds a fresh classroom and lesson for every test, and cleanup destroys them, so no window
// state carries over from one test to the next.
class Accessibility : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void Every_Control_Has_A_Name_And_Its_Tip_As_Description();
    void Focus_Follows_Each_Window_From_Top_To_Bottom_data();
    void Focus_Follows_Each_Window_From_Top_To_Bottom();
    void A_Picture_Opens_From_The_Keyboard();
    void Escape_Leaves_The_Menu_Bar_For_The_Control_That_Had_The_Focus();
    void The_Appearance_Window_Works_By_Keyboard();
    void A_Screen_Reader_Hears_A_Message_Box_And_Its_Buttons();
    void Every_Field_Of_The_Setup_Tool_Has_A_Name();

private:
    std::unique_ptr<Classroom> room_;
    std::unique_ptr<Lesson> run_;
};

void Accessibility::init() {
    room_ = std::make_unique<Classroom>();
    // Everything open, so that no control is disabled for the lesson's reasons.
    Write_Setup_File(QStringLiteral("TEMA7.ZFG"),
                     Setup_For_Shipped_Lesson({1, 4, 7, 8, 9, 10, 11, 12, 15, 16, 24, 26}));
    // The scripted answerer lives only while Start runs, so any box raised during start-up is
    // answered without a real dialog.
    run_ = Make_Lesson({}, Drive_Fixed);
    Scripted_Answerer no_box;
    run_->Start();
}

void Accessibility::cleanup() {
    // The lesson is destroyed before the classroom, the reverse of the order init creates them in.
    run_.reset();
    room_.reset();
}

void Accessibility::Every_Control_Has_A_Name_And_Its_Tip_As_Description() {
    // Opening the appearance window and the picture viewer first puts them in the list. Otherwise
    // Appearance_If_Open would be null and the viewer would have no controls to check.
    run_->Lesson_Window().mnu_Cwqt->Choose();
    run_->Picture_Viewer().Show_Picture(Picture_Holder(), 1000, 1000);
    const QList<QWidget*> windows = {&run_->Lesson_Window(),     &run_->Tasks_Window(),
                                     &run_->Focus_View(), &run_->Task_Chooser(),
                                     &run_->Picture_Viewer(), run_->Appearance_If_Open()};
    for (QWidget* window : windows) {
        QVERIFY(window);
        const QList<QWidget*> controls = Shown_Controls(window);
        QVERIFY(!controls.isEmpty());
        for (QWidget* control : controls) {
            const QString where = window->objectName() + u' ' + control->objectName();
            QVERIFY2(!Accessible_Text(control, QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(where));
            // The tool tip, or a shorter word where the tip is long or speaks of the mouse.
            const QString description = Accessible_Text(control, QAccessible::Description);
            // A description passes if it equals the tool tip, or if it is non-empty and strictly
            // shorter than the tool tip.
            QVERIFY2(description == control->toolTip() ||
                         (!description.isEmpty() && description.size() < control->toolTip().size()),
                     qPrintable(where));
        }
    }
    // The roles are the reader's: a list, a text field, a slider.
    QCOMPARE(Accessible_Text(run_->Lesson_Window().List_Ur0, QAccessible::Name),
             QStringLiteral("План на урока"));
    QCOMPARE(QAccessible::queryAccessibleInterface(run_->Lesson_Window().List_Ur0)->role(),
             QAccessible::List);
    // A clock is named by its role and says its value.
    Tasks_Window& tasks = run_->Tasks_Window();
    // The clock's name is the fixed label followed by its current caption, so setting the caption
    // to "18" must change what the reader hears.
    tasks.Chasownik_Label0->Set_Caption(QStringLiteral("18"));
    QCOMPARE(Accessible_Text(tasks.Chasownik_Label0, QAccessible::Name),
             QStringLiteral("Оставащо време: 18"));
    QCOMPARE(Accessible_Text(run_->Tasks_Window().Text_Un[0], QAccessible::Description),
             QStringLiteral(
                 " В това поле се въвежда от обучавания отговора на поставения въпрос/задача  "));
}

// Each order is the Tab order a user meets, not the order of creation. In the tasks window, for
// instance, Text_Un(4) comes before Text_Un(3).
void Accessibility::Focus_Follows_Each_Window_From_Top_To_Bottom_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("lesson") << "Zorna"
                            << QStringList{"Text_U(0)", "Label_U(2)", "List_Ur(0)", "Text_U(1)"};
    QTest::newRow("tasks") << "Zorna_n"
                           << QStringList{"List_Un(0)", "Text_Un(1)", "List_Un(1)", "Text_Un(2)",
                                          "Text_Un(4)", "Text_Un(3)", "Text_Un(0)"};
    QTest::newRow("appearance") << "Cwiat"
                                << QStringList{"Slider1(0)",   "Option1(0)", "Slider1(1)",
                                               "Option1(1)",   "Slider1(2)", "Option1(2)",
                                               "List_font(0)", "Option1(3)", "List_font(1)",
                                               "Text_Cv(0)"};
}

void Accessibility::Focus_Follows_Each_Window_From_Top_To_Bottom() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    // The appearance window is opened in every row so that its own row can find it. The lesson and
    // tasks rows ignore it.
    run_->Lesson_Window().mnu_Cwqt->Choose();
    QWidget* shown = window == u"Zorna"     ? static_cast<QWidget*>(&run_->Lesson_Window())
                     : window == u"Zorna_n" ? static_cast<QWidget*>(&run_->Tasks_Window())
                                            : run_->Appearance_If_Open();
    QCOMPARE(Focus_Chain(shown), order);
}

// Space selects the first plan row, whose picture is larger than its box, and Enter on the picture
// then opens the viewer.
void Accessibility::A_Picture_Opens_From_The_Keyboard() {
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    QVERIFY(!run_->Has_Picture_Viewer());
    // The first plan row's picture is larger than its box.
    QVERIFY(Tab_To(lesson.List_Ur0));
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Space);
    QVERIFY(Tab_To(lesson.Picture_Ur0));
    QTest::keyClick(lesson.Picture_Ur0, Qt::Key_Return);
    QVERIFY(run_->Has_Picture_Viewer());
    QVERIFY(run_->Picture_Viewer().isVisible());
}

void Accessibility::Escape_Leaves_The_Menu_Bar_For_The_Control_That_Had_The_Focus() {
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    QVERIFY(Tab_To(lesson.List_Ur0));
    // F10 activates the first menu entry, Izhod, and Right moves to mnu_Fokus. Escape must close
    // the bar without choosing anything and return the focus to List_Ur0.
    QTest::keyClick(lesson.List_Ur0, Qt::Key_F10);
    QCOMPARE(lesson.menuBar()->activeAction(), lesson.Izhod->Action());
    QTest::keyClick(lesson.menuBar(), Qt::Key_Right);
    QCOMPARE(lesson.menuBar()->activeAction(), lesson.mnu_Fokus->Action());
    QTest::keyClick(lesson.menuBar(), Qt::Key_Escape);
    QVERIFY(!lesson.menuBar()->activeAction());
    QCOMPARE(QApplication::focusWidget(), lesson.List_Ur0);
    QVERIFY(!run_->Focus_View().isVisible()); // nothing was chosen
}

void Accessibility::The_Appearance_Window_Works_By_Keyboard() {
    run_->Lesson_Window().mnu_Cwqt->Choose();
    Appearance_Window* cwiat = run_->Appearance_If_Open();
    QVERIFY(cwiat);
    QVERIFY(Activate(cwiat));
    auto& rows = cwiat->Rows();

    // The option buttons are one group: Tab reaches it, the arrows move in it.
    QVERIFY(Tab_To(cwiat->Option1[0]));
    // Down moves within the option group, and Space then selects option 1 as the colour target.
    // PageUp moves the slider from 128 to 138, and the rows store 138 in item 9 and 138 * 256 =
    // 35328 in item 7.
    QTest::keyClick(cwiat->Option1[0], Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), cwiat->Option1[1]);
    QTest::keyClick(cwiat->Option1[1], Qt::Key_Space);
    QCOMPARE(cwiat->Colour_Target, quint8(1));
    QVERIFY(Tab_To(cwiat->Slider1[1]));
    QCOMPARE(cwiat->Slider1[1]->Position(), 128); // the text background's green
    QTest::keyClick(cwiat->Slider1[1], Qt::Key_PageUp);
    QCOMPARE(rows.Item(9), QStringLiteral("138"));
    QCOMPARE(rows.Item(7), QString::number(138 * 256));

    // The window is closed through its own menu by keyboard alone. It is then either gone or
    // hidden.
    QVERIFY(Choose_By_Keyboard(cwiat, cwiat->mnu_Otkaz));
    QVERIFY(!run_->Appearance_If_Open() || !run_->Appearance_If_Open()->isVisible());
}

void Accessibility::A_Screen_Reader_Hears_A_Message_Box_And_Its_Buttons() {
    // The real box, not the scripted answerer: what it says must reach the reader.
    const Message_Box question{QStringLiteral("Електронен урок"),
                               QStringLiteral("Желаете ли да напуснете урока?"),
                               Message_Box::Buttons::Yes_No, 1};
    QAccessible::Role role{};
    QStringList texts;
    QStringList button_names;
    // The single-shot runs once Show_Message has put up the modal box and is waiting in its event
    // loop. The by-reference captures stay valid because Show_Message does not return until Return
    // closes the box.
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        role = face->role();
        QList<QAccessibleInterface*> buttons;
        Collect_Texts(face, texts, buttons);
        for (auto* button : buttons)
            button_names << button->text(QAccessible::Name);
        // Answered from the keyboard: the default button is "Не".
        QTest::keyClick(box, Qt::Key_Return);
    });
    // The box answers No because Return presses its default button.
    QCOMPARE(ui::Show_Message(question), Message_Answer::No);
    QCOMPARE(role, QAccessible::AlertMessage);
    QVERIFY2(texts.join(u'|').contains(question.Text), qPrintable(texts.join(u'|')));
    QCOMPARE(button_names, (QStringList{QStringLiteral("Да"), QStringLiteral("Не")}));
}

// The setup window is built straight from the shipped lesson, with no Lesson. Each widget
// reachable by Tab is checked, apart from Qt's internal qt_ children, scroll bars and plain client
// areas.
void Accessibility::Every_Field_Of_The_Setup_Tool_Has_A_Name() {
    const auto lesson = Load_Shipped_Lesson();
    setup::Setup_Window window(*lesson);
    int fields = 0;
    for (auto* widget : window.findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->objectName().startsWith(u"qt_"))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (!face || face->role() == QAccessible::ScrollBar || face->role() == QAccessible::Client)
            continue;
        ++fields;
        QVERIFY2(!face->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1 (%2)").arg(widget->metaObject()->className(),
                                                          widget->toolTip())));
    }
    QVERIFY(fields > 100); // 40 switches, the tasks' fields and the rows' speeds
    // Switch_Boxes[11] is switch 12. "Превключвател 12:" is 17 characters long, so the name must
    // begin with exactly that text.
    QCOMPARE(window.Switch_Boxes[11]->accessibleName().left(17),
             QStringLiteral("Превключвател 12:"));
}

QTEST_MAIN(Accessibility)
#include "tst_accessibility.moc"
