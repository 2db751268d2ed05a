// SPDX-License-Identifier: GPL-3.0-or-later
// What a student who listens to a screen reader can learn of the lesson,
// read through Qt's accessibility interfaces and events as the reader's
// bridge reads them: every text line by line, the time told, the row under
// the mark, the menus by name.
#include "access.h"
#include "content_store.h"
#include "controls.h"
#include "drive_type.h"
#include "focus_view.h"
#include "keyboard.h"
#include "lesson_harness.h"
#include "lesson_window.h"
#include "message.h"
#include "setup_file.h"
#include "timer.h"
#include "task_chooser.h"
#include "tasks_window.h"

#include <QAccessible>
#include <QMenuBar>
#include <QTest>

using namespace zorna;
using namespace zorna::testing;

namespace {

// A reader speaks a notification when it appears: every appearance of an
// object whose role is a notification, with what it said. (Without a screen
// reader's bridge Qt sends no accessibility events; the appearance is what
// the bridge turns into one.)
struct Heard {
    QString Name;
};
QList<Heard> heard;

class Notice_Listener : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(watched);
            if (face && face->role() == QAccessible::Notification)
                heard.append({face->text(QAccessible::Name)});
        }
        return false;
    }
};

QList<Heard> Notices() {
    return heard;
}

QAccessibleTextInterface* Text_Of(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->textInterface() : nullptr;
}

QString Line_At_Caret(QWidget* widget) {
    QAccessibleTextInterface* text = Text_Of(widget);
    int start = 0;
    int end = 0;
    return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
        .trimmed();
}

// The question of a condition as the window shows it: the condition opens
// with an empty line.
QString First_Words(const QString& condition) {
    const QStringList lines = condition.split(QStringLiteral("\r\n"));
    return lines.size() > 1 ? lines[1].trimmed() : QString();
}

} // namespace

class Reading_Aloud : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void A_Locked_Box_Reads_Line_By_Line_data();
    void A_Locked_Box_Reads_Line_By_Line();
    void Entering_A_List_Names_The_Row_Under_The_Mark_data();
    void Entering_A_List_Names_The_Row_Under_The_Mark();
    void Each_Menu_Says_Its_Name();
    void The_Tasks_Window_Says_The_Task_And_Its_Question();
    void The_End_Of_A_Tasks_Time_Is_Heard();
    void Both_Clocks_Can_Be_Reached_And_Read();
    void A_Picture_Is_A_Stop_Only_When_There_Is_One();

private:
    // One tick of lesson time, as the real timer would bring it.
    void Tick(ui::Timer* timer) {
        clock_->Advance_Ms(100);
        timer->Fire();
    }

    Notice_Listener listener_;
    std::unique_ptr<Classroom> room_;
    std::unique_ptr<Fake_Clock> clock_;
    std::unique_ptr<Lesson> run_;
};

void Reading_Aloud::initTestCase() {
    qApp->installEventFilter(&listener_);
}

void Reading_Aloud::init() {
    room_ = std::make_unique<Classroom>();
    clock_ = std::make_unique<Fake_Clock>();
    Write_Setup_File(
        QStringLiteral("TEMA7.ZFG"),
        Setup_For_Shipped_Lesson({1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 24, 26}));
    run_ = Make_Lesson({}, Drive_Fixed);
    Scripted_Answerer no_box;
    run_->Start();
    heard.clear();
}

void Reading_Aloud::cleanup() {
    run_.reset();
    clock_.reset();
    room_.reset();
}

void Reading_Aloud::A_Locked_Box_Reads_Line_By_Line_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("point text") << "Text_U(1)";
    QTest::newRow("condition") << "Text_Un(2)";
    QTest::newRow("definition") << "Text_Un(1)";
    QTest::newRow("focus view") << "Obsho_Pole";
}

void Reading_Aloud::A_Locked_Box_Reads_Line_By_Line() {
    QFETCH(QString, box);
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    lesson.List_Ur0->Select_Position(0); // the first row's text has many lines
    QWidget* window = &lesson;
    if (box.startsWith(u"Text_Un")) {
        lesson.mnu_Wyprosi->Choose();
        window = &run_->Tasks_Window();
        QVERIFY(Activate(window));
    } else if (box == u"Obsho_Pole") {
        lesson.mnu_Fokus->Choose();
        window = &run_->Focus_View();
        QVERIFY(Activate(window));
    }
    auto* text_box = window->findChild<ui::Text_Box*>(box);
    QVERIFY(text_box);
    QVERIFY(text_box->Locked());
    const QString before = text_box->Text();
    QVERIFY2(before.count(QStringLiteral("\r\n")) >= 2, qPrintable(before));

    text_box->setFocus(Qt::TabFocusReason);
    QCOMPARE(Text_Of(text_box)->cursorPosition(), 0);
    // Down by Down, the caret walks into the text and stands on its lines.
    int caret = 0;
    QString line;
    for (int i = 0; i < 6 && line.isEmpty(); ++i) {
        QTest::keyClick(text_box, Qt::Key_Down);
        QVERIFY(Text_Of(text_box)->cursorPosition() > caret);
        caret = Text_Of(text_box)->cursorPosition();
        line = Line_At_Caret(text_box);
    }
    QVERIFY(!line.isEmpty());
    QVERIFY2(before.contains(line), qPrintable(line));
    QTest::keyClick(text_box, Qt::Key_Up);
    QVERIFY(Text_Of(text_box)->cursorPosition() < caret);
    // Typing changes nothing: the box is still locked.
    QTest::keyClicks(text_box, QStringLiteral("xy"));
    QTest::keyClick(text_box, Qt::Key_Delete);
    QCOMPARE(text_box->Text(), before);
    QVERIFY(QAccessible::queryAccessibleInterface(text_box)->state().readOnly);
}

void Reading_Aloud::Entering_A_List_Names_The_Row_Under_The_Mark_data() {
    QTest::addColumn<bool>("tasks");
    QTest::newRow("plan") << false;
    QTest::newRow("tasks") << true;
}

void Reading_Aloud::Entering_A_List_Names_The_Row_Under_The_Mark() {
    QFETCH(bool, tasks);
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    ui::List_Box* list = lesson.List_Ur0;
    if (tasks) {
        lesson.mnu_Wyprosi->Choose();
        QVERIFY(Activate(&run_->Tasks_Window()));
        list = run_->Tasks_Window().List_Un[1];
    }
    const int rows = list->model()->rowCount();
    QVERIFY(rows > 2);
    QVERIFY(Tab_To(list));
    QTest::keyClick(list, Qt::Key_Down);
    const int marked = list->Marked_Position();
    QVERIFY(marked >= 1);
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(!list->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(list->hasFocus());

    // The reader finds the row under the mark as the list's focus, and its place.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    QAccessibleInterface* row = face->focusChild();
    QVERIFY(row);
    QCOMPARE(row->text(QAccessible::Name), list->model()->index(marked, 0).data().toString());
    QCOMPARE(row->text(QAccessible::Description),
             QStringLiteral("ред %1 от %2").arg(marked + 1).arg(rows));
}

void Reading_Aloud::Each_Menu_Says_Its_Name() {
    const std::pair<ui::Menu_Entry*, QString> menus[] = {
        {run_->Lesson_Window().mnu_Sydyrv_plan, QStringLiteral("Информация за урока")},
        {run_->Lesson_Window().awtor0, QStringLiteral("Автори")},
        {run_->Tasks_Window().zap_resheshenie, QStringLiteral("Запис")}};
    for (const auto& [entry, name] : menus) {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(entry->Menu());
        QCOMPARE(menu->role(), QAccessible::PopupMenu);
        QCOMPARE(menu->text(QAccessible::Name), name);
    }
    // A reader does not name a pop-up menu it enters: the window says it.
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    QVERIFY(Tab_To(lesson.List_Ur0));
    heard.clear();
    QTest::keyClick(lesson.List_Ur0, Qt::Key_F10);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(lesson.menuBar(), Qt::Key_Right);
    QVERIFY(lesson.mnu_Sydyrv_plan->Menu()->isVisible());
    QVERIFY(!Notices().isEmpty());
    QCOMPARE(Notices().last().Name, QStringLiteral("Информация за урока"));
    QCOMPARE(lesson.mnu_Sydyrv_plan->Menu()->activeAction(), lesson.Sydyrv_pla[1]->Action());
}

void Reading_Aloud::The_Tasks_Window_Says_The_Task_And_Its_Question() {
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    lesson.mnu_Wyprosi->Choose();
    Tasks_Window& tasks = run_->Tasks_Window();
    QVERIFY(Activate(&tasks));
    const QString first_question = First_Words(tasks.Text_Un[2]->Text());
    QVERIFY(first_question.size() > 8);
    QCOMPARE(ui::Last_Announcement(&tasks), QStringLiteral("Задача 1: ") + first_question);
    // Said once the window is active, after the reader has named the window.
    QTRY_VERIFY(!Notices().isEmpty());
    QCOMPARE(Notices().last().Name, ui::Last_Announcement(&tasks));

    // Another task, by keyboard: its number and question are heard.
    heard.clear();
    QVERIFY(Tab_To(tasks.List_Un[1]));
    QTest::keyClick(tasks.List_Un[1], Qt::Key_Down);
    Scripted_Answerer yes;
    yes.Then(Message_Answer::Yes);
    QTest::keyClick(tasks.List_Un[1], Qt::Key_Return);
    QCOMPARE(tasks.Current_Task, qint16(2));
    QVERIFY(!Notices().isEmpty());
    QCOMPARE(Notices().last().Name,
             QStringLiteral("Задача 2: ") + First_Words(tasks.Text_Un[2]->Text()));

    // Back to the lesson and in again: the window says where it stands.
    tasks.mnu_IzhodN->Choose();
    QVERIFY(Activate(&lesson));
    heard.clear();
    lesson.mnu_Wyprosi->Choose();
    QVERIFY(Activate(&tasks));
    QTRY_VERIFY(!Notices().isEmpty());
    QVERIFY(Notices().last().Name.startsWith(QStringLiteral("Задача 2: ")));
}

void Reading_Aloud::The_End_Of_A_Tasks_Time_Is_Heard() {
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    lesson.mnu_Wyprosi->Choose();
    Tasks_Window& tasks = run_->Tasks_Window();
    QVERIFY(Activate(&tasks));
    tasks.Text_Un[0]->setFocus();
    heard.clear();
    int ticks = 0;
    while (!tasks.Text_Un[0]->Locked() && ticks++ < 10000)
        Tick(tasks.Timer_n);
    QVERIFY(tasks.Text_Un[0]->Locked());
    const QList<Heard> said = Notices();
    QCOMPARE(said.size(), 1); // once, not at every tick after
    QCOMPARE(said.last().Name, QStringLiteral("Времето за задача 1 изтече. Отговорът е заключен "
                                              "и не може да се променя. Решението на автора е "
                                              "показано."));
    for (int i = 0; i < 20; ++i)
        Tick(tasks.Timer_n);
    QCOMPARE(Notices().size(), 1);
}

void Reading_Aloud::Both_Clocks_Can_Be_Reached_And_Read() {
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    QVERIFY(Tab_To(lesson.List_Ur0));
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Space);
    auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    auto time_left = [](int seconds) {
        return QStringLiteral("Оставащо време за точката: ") +
               (seconds == 1 ? QStringLiteral("1 секунда")
                             : QStringLiteral("%1 секунди").arg(seconds));
    };
    const int seconds = lesson.Row_Time[1];
    QVERIFY(seconds >= 2);
    QVERIFY(Tab_To(lesson.Label_U[2]));
    QCOMPARE(name(lesson.Label_U[2]), time_left(seconds));
    for (int i = 0; i < 10; ++i)
        Tick(lesson.Timer1);
    QCOMPARE(lesson.Row_Time[1], seconds - 1);
    QCOMPARE(name(lesson.Label_U[2]), time_left(seconds - 1));

    lesson.mnu_Wyprosi->Choose();
    Tasks_Window& tasks = run_->Tasks_Window();
    QVERIFY(Activate(&tasks));
    QVERIFY(Tab_To(tasks.Chasownik_Label0));
    Tick(tasks.Timer_n);
    QCOMPARE(name(tasks.Chasownik_Label0),
             QStringLiteral("Оставащо време: ") + tasks.Chasownik_Label0->Caption());
    QVERIFY(!tasks.Chasownik_Label0->Caption().isEmpty());
}

void Reading_Aloud::A_Picture_Is_A_Stop_Only_When_There_Is_One() {
    Lesson_Window& lesson = run_->Lesson_Window();
    QVERIFY(Activate(&lesson));
    QVERIFY(lesson.Picture_Ur0->Picture().Is_Empty()); // the shipped start picture is none
    QVERIFY(!(lesson.Picture_Ur0->focusPolicy() & Qt::TabFocus));
    QVERIFY(Tab_To(lesson.List_Ur0));
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Space); // row 1 has a picture
    QVERIFY(lesson.Picture_Ur0->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), lesson.Picture_Ur0);
    // The reader names the key that opens it, briefly, and no mouse button.
    for (QWidget* picture : {static_cast<QWidget*>(lesson.Picture_Ur0),
                             static_cast<QWidget*>(run_->Tasks_Window().Picture_Un0)}) {
        const QString description =
            QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Description);
        QVERIFY2(description.contains(u"Enter"), qPrintable(description));
        QVERIFY2(!description.contains(u"бутон") && !description.contains(u"мишка"),
                 qPrintable(description));
        QVERIFY(description.size() < 60);
    }
    QVERIFY(lesson.Picture_Ur0->toolTip().contains(u"левия бутон"));
}

QTEST_MAIN(Reading_Aloud)
#include "tst_reading_aloud.moc"
