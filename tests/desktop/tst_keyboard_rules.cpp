// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard as people expect it, each rule driven by key events alone:
// the arrows move a list's focus mark and Enter or Space chooses where a
// choice has consequences; a screen reader hears the marked row; the focus
// shows on every control; a menu opened from the keyboard marks its first
// entry; Escape closes the small windows.
#include "task_chooser.h"
#include "content_store.h"
#include "drive_type.h"
#include "focus_view.h"
#include "keyboard.h"
#include "lesson_harness.h"
#include "picture_viewer.h"
#include "setup_file.h"
#include "lesson_window.h"
#include "tasks_window.h"

#include <QAccessible>
#include <QImage>
#include <QTest>

using namespace zorna;
using namespace zorna::testing;

namespace {

QImage Looks(QWidget* control) {
    return control->grab().toImage();
}

} // namespace

class Keyboard_Rules : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void The_Arrows_Move_The_Mark_And_Enter_Chooses_data();
    void The_Arrows_Move_The_Mark_And_Enter_Chooses();
    void A_Click_On_The_Marked_Row_Chooses_It();
    void The_Term_List_Follows_The_Mark();
    void A_Screen_Reader_Hears_The_Marked_Row();
    void The_Focus_Shows_On_Read_Only_Boxes_And_Lists();
    void The_Focus_Colour_Follows_The_Focus();
    void A_Menu_Opened_From_The_Keyboard_Marks_Its_First_Entry();
    void Escape_Closes_The_Small_Windows_data();
    void Escape_Closes_The_Small_Windows();

private:
    Tasks_Window& Open_Tasks();
    std::unique_ptr<Classroom> room_;
    std::unique_ptr<Lesson> run_;
};

void Keyboard_Rules::init() {
    room_ = std::make_unique<Classroom>();
    // The plan free to move in (17), the tasks and the glossary open, focus view (24).
    Write_Setup_File(QStringLiteral("TEMA7.ZFG"),
                     Setup_For_Shipped_Lesson({1, 4, 7, 8, 9, 10, 11, 12, 15, 16, 17, 24, 26}));
    run_ = Make_Lesson({}, Drive_Fixed);
    Scripted_Answerer no_box;
    run_->Start();
}

void Keyboard_Rules::cleanup() {
    run_.reset();
    room_.reset();
}

Tasks_Window& Keyboard_Rules::Open_Tasks() {
    Lesson_Window& lesson = run_->Lesson_Window();
    if (Activate(&lesson))
        Choose_By_Keyboard(&lesson, lesson.mnu_Wyprosi);
    Tasks_Window& tasks = run_->Tasks_Window();
    Activate(&tasks);
    return tasks;
}

void Keyboard_Rules::The_Arrows_Move_The_Mark_And_Enter_Chooses_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("marked"); // the row the key leaves the mark on
    QTest::addColumn<int>("choose"); // the key that chooses it
    for (const char* list : {"plan", "tasks", "chooser"}) {
        QTest::addRow("%s, Down, Enter", list)
            << list << int(Qt::Key_Down) << 1 << int(Qt::Key_Return);
        QTest::addRow("%s, End, Space", list)
            << list << int(Qt::Key_End) << -1 << int(Qt::Key_Space);
        QTest::addRow("%s, Page Down, Enter", list)
            << list << int(Qt::Key_PageDown) << -2 << int(Qt::Key_Enter);
    }
    QTest::addRow("tasks, Home, Enter") << "tasks" << int(Qt::Key_Home) << 0 << int(Qt::Key_Return);
}

// Moving the mark chooses nothing: no question, no clock, no closing window;
// the choosing key gives exactly the reaction of a click on the marked row.
void Keyboard_Rules::The_Arrows_Move_The_Mark_And_Enter_Chooses() {
    QFETCH(QString, list);
    QFETCH(int, key);
    QFETCH(int, marked);
    QFETCH(int, choose);
    Lesson_Window& lesson = run_->Lesson_Window();
    ui::List_Box* box = nullptr;
    std::function<int()> chosen; // the row the window acts on
    if (list == u"plan") {
        QVERIFY(Activate(&lesson));
        box = lesson.List_Ur0;
        QVERIFY(Tab_To(box));
        chosen = [&lesson] { return lesson.Row_Time[0] - 1; };
    } else {
        Tasks_Window& tasks = Open_Tasks();
        box = tasks.List_Un[1];
        chosen = [&tasks] { return tasks.Current_Task - 1; };
        if (list == u"tasks") {
            QVERIFY(Tab_To(box));
            if (key == Qt::Key_Home)
                QTest::keyClick(box, Qt::Key_End); // somewhere else than task 1 first
        } else {
            QVERIFY(Choose_By_Keyboard(&tasks, tasks.mnu_Tip_Wid));
            Task_Chooser& chooser = run_->Task_Chooser();
            QVERIFY(chooser.isVisible());
            QVERIFY(Activate(&chooser));
            box = chooser.Wremena3;
            QVERIFY(Tab_To(box));
        }
    }
    const int before = chosen();
    const int rows = box->Holder()->Count();
    const int expected = marked >= 0 ? marked : rows + marked;
    {
        Scripted_Answerer no_box; // any box here fails the test
        QTest::keyClick(box, Qt::Key(key));
        if (key == Qt::Key_PageDown) // a page is as many rows as the list shows
            QVERIFY(box->Marked_Position() > 0);
        else
            QCOMPARE(box->Marked_Position(), expected);
        QCOMPARE(chosen(), before);
        QVERIFY(box->isVisible());
    }
    const int mark = box->Marked_Position();
    // The task the marked row names; choosing another than the one shown asks.
    const int task = list == u"chooser" ? box->Holder()->Item(mark).right(2).toInt() - 1 : mark;
    Scripted_Answerer answers;
    if (list != u"plan" && task != before)
        answers.Then(Message_Answer::Yes); // "Да премина ли към друга задача?"
    QTest::keyClick(box, Qt::Key(choose));
    QVERIFY(answers.All_Answers_Used());
    QCOMPARE(chosen(), task);
    if (list == u"chooser")
        QVERIFY(!run_->Task_Chooser().isVisible());
    else
        QCOMPARE(box->Selected_Position(), mark);
}

void Keyboard_Rules::A_Click_On_The_Marked_Row_Chooses_It() {
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    QVERIFY(Tab_To(lesson.List_Ur0));
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Return);
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Down);
    QCOMPARE(lesson.List_Ur0->Selected_Position(), 0);
    const QRect row = lesson.List_Ur0->visualRect(lesson.List_Ur0->Holder()->index(1));
    QTest::mouseClick(lesson.List_Ur0->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(lesson.List_Ur0->Selected_Position(), 1);
    QCOMPARE(lesson.Row_Time[0], 2);
}

// Choosing a term only shows its text: the term list chooses as the mark moves.
void Keyboard_Rules::The_Term_List_Follows_The_Mark() {
    Tasks_Window& tasks = Open_Tasks();
    ui::List_Box* terms = tasks.List_Un[0];
    QVERIFY(Tab_To(terms));
    QTest::keyClick(terms, Qt::Key_Space);
    const QString first = tasks.Text_Un[1]->Text();
    QTest::keyClick(terms, Qt::Key_Down);
    QCOMPARE(terms->Selected_Position(), 1);
    QVERIFY(tasks.Text_Un[1]->Text() != first);
}

// A reader that is told the focus moved asks the list for its focused row:
// that is the marked row, whether chosen or not.
void Keyboard_Rules::A_Screen_Reader_Hears_The_Marked_Row() {
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    QVERIFY(Tab_To(lesson.List_Ur0));
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Down);
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Down);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(lesson.List_Ur0);
    QVERIFY(list->state().focused);
    QAccessibleInterface* row = list->focusChild();
    QVERIFY(row);
    QCOMPARE(row->text(QAccessible::Name), lesson.List_Ur0->Holder()->Item(2));
    QVERIFY(row->state().focused);
    QVERIFY(!row->state().selected);
    QCOMPARE(lesson.List_Ur0->Selected_Position(), -1); // heard, not chosen
}

// The same control looks different with the focus and without it, on the
// lesson's own colours.
void Keyboard_Rules::The_Focus_Shows_On_Read_Only_Boxes_And_Lists() {
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    QWidget* controls[] = {lesson.Text_U[0], lesson.List_Ur0, lesson.Text_U[1]};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(Tab_To(controls[(i + 1) % 3]));
        const QImage without = Looks(controls[i]);
        QVERIFY(Tab_To(controls[i]));
        QVERIFY2(Looks(controls[i]) != without, qPrintable(controls[i]->objectName()));
    }
    // The mark stays visible on the chosen row, drawn in the chosen row's text colour.
    QVERIFY(Tab_To(lesson.List_Ur0));
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Space);
    const QImage marked = Looks(lesson.List_Ur0);
    QVERIFY(Tab_To(lesson.Text_U[1]));
    QVERIFY(Looks(lesson.List_Ur0) != marked);
}

void Keyboard_Rules::The_Focus_Colour_Follows_The_Focus() {
    Tasks_Window& tasks = Open_Tasks();
    const qint32 normal = static_cast<qint32>(run_->Store().Zorna_n.List_Un(2).Number(7));
    QVERIFY(Tab_To(tasks.Text_Un[2]));
    QCOMPARE(tasks.Text_Un[2]->Back_Colour(), Tasks_Window::Focus_Colour);
    QVERIFY(Tab_To(tasks.Text_Un[4]));
    QCOMPARE(tasks.Text_Un[4]->Back_Colour(), Tasks_Window::Focus_Colour);
    QCOMPARE(tasks.Text_Un[2]->Back_Colour(), normal);
    // Out of the text boxes: no box keeps the colour, "Фокус" still knows the last one.
    QTest::keyClick(tasks.Text_Un[4], Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), tasks.List_Un[1]);
    for (int i = 0; i <= 4; ++i)
        QCOMPARE(tasks.Text_Un[i]->Back_Colour(), normal);
    QCOMPARE(tasks.Focused_Box, quint8(2)); // passed on the way back
    // The menu bar takes the focus for a moment only; the colour waits there.
    QVERIFY(Tab_To(tasks.Text_Un[0]));
    QTest::keyClick(tasks.Text_Un[0], Qt::Key_F10);
    QCOMPARE(tasks.Text_Un[0]->Back_Colour(), Tasks_Window::Focus_Colour);
    QTest::keyClick(tasks.menuBar(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), tasks.Text_Un[0]);
}

void Keyboard_Rules::A_Menu_Opened_From_The_Keyboard_Marks_Its_First_Entry() {
    Tasks_Window& tasks = Open_Tasks();
    QVERIFY(Tab_To(tasks.Text_Un[0]));
    QTest::keyClick(tasks.Text_Un[0], Qt::Key_F10);
    QMenuBar* bar = tasks.menuBar();
    for (int i = 0; i < 12 && bar->activeAction() != tasks.zap_resheshenie->Action(); ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    QMenu* menu = tasks.zap_resheshenie->Menu();
    QTRY_VERIFY(menu->isVisible());
    QAction* first = nullptr;
    for (QAction* action : menu->actions())
        if (!first && action->isVisible() && action->isEnabled())
            first = action;
    QVERIFY(first);
    QCOMPARE(menu->activeAction(), first);
    // Down goes on from the marked entry, not to the first.
    QTest::keyClick(menu, Qt::Key_Down);
    QVERIFY(menu->activeAction() != first);
    QTest::keyClick(menu, Qt::Key_Escape);
}

void Keyboard_Rules::Escape_Closes_The_Small_Windows_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("picture viewer") << "viewer";
    QTest::newRow("focus view") << "focus";
    QTest::newRow("focus view with the answer") << "focus answer";
    QTest::newRow("chooser") << "chooser";
}

void Keyboard_Rules::Escape_Closes_The_Small_Windows() {
    QFETCH(QString, window);
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    ui::Window* small = nullptr;
    if (window == u"viewer") {
        QVERIFY(Tab_To(lesson.List_Ur0));
        QTest::keyClick(lesson.List_Ur0, Qt::Key_Space); // row 1 has a large picture
        QVERIFY(Tab_To(lesson.Picture_Ur0));
        QTest::keyClick(lesson.Picture_Ur0, Qt::Key_Return);
        small = &run_->Picture_Viewer();
    } else if (window == u"focus") {
        QVERIFY(Choose_By_Keyboard(&lesson, lesson.mnu_Fokus));
        small = &run_->Focus_View();
    } else if (window == u"focus answer") {
        Tasks_Window& tasks = Open_Tasks();
        QVERIFY(Tab_To(tasks.Text_Un[0]));
        QVERIFY(Choose_By_Keyboard(&tasks, tasks.mnu_Pylen_Ekran));
        small = &run_->Focus_View();
        QVERIFY(!run_->Focus_View().Obsho_Pole->Locked());
    } else {
        Tasks_Window& tasks = Open_Tasks();
        QVERIFY(Choose_By_Keyboard(&tasks, tasks.mnu_Tip_Wid));
        small = &run_->Task_Chooser();
    }
    QVERIFY(small->isVisible());
    QVERIFY(Activate(small));
    // The viewer has no control that keeps the focus: Escape reaches the window.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == small ? focus : small, Qt::Key_Escape);
    QVERIFY(!small->isVisible());
}

QTEST_MAIN(Keyboard_Rules)
#include "tst_keyboard_rules.moc"
