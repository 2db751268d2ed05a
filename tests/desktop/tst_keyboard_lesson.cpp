// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson from start to report with the keyboard alone: Tab, the arrow
// keys and Enter choose plan rows and the task, F10 and the arrows open the
// tasks, the answer is typed, saved from the "Запис" menu, the student
// returns and leaves with "Изход". Only key events reach the windows; the
// clocks are ticked here.
#include "code_page.h"
#include "content_store.h"
#include "drive_type.h"
#include "keyboard.h"
#include "lesson_harness.h"
#include "setup_file.h"
#include "timer.h"
#include "lesson_window.h"
#include "tasks_window.h"

#include <QFile>
#include <QStringDecoder>
#include <QTest>
#include <algorithm>

using namespace zorna;
using namespace zorna::testing;

namespace {

QString Read_Windows_1251(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decode("windows-1251");
    return decode(file.readAll());
}

// Cyrillic letters reach a text box as the text of a key, as a keyboard
// layout delivers them.
void Type(QWidget* box, const QString& text) {
    for (QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

} // namespace

class Keyboard_Lesson : public QObject {
    Q_OBJECT

private slots:
    void The_Lesson_From_Start_To_Report_By_Keyboard();
};

void Keyboard_Lesson::The_Lesson_From_Start_To_Report_By_Keyboard() {
    Classroom room;
    // The plan, free to move in (17), the task list, saving the answer, the
    // report, and the tasks open before the plan is covered.
    Write_Setup_File(QStringLiteral("TEMA7.ZFG"),
                     Setup_For_Shipped_Lesson({1, 10, 11, 12, 16, 17}));
    auto run = Make_Lesson({}, Drive_Fixed);
    {
        Scripted_Answerer no_box;
        run->Start();
    }
    Lesson_Window& lesson = run->Lesson_Window();
    Tasks_Window& tasks = run->Tasks_Window();
    QVERIFY(Activate(&lesson));
    // Every box of the run is recorded; only two may come, in this order.
    Scripted_Answerer boxes;
    boxes
        .Then(Message_Answer::Yes)  // "Да премина ли към друга задача?"
        .Then(Message_Answer::Yes); // "do you really want to leave?"

    // Choosing plan rows: Tab reaches the plan, the arrow keys move the focus
    // mark, Space or Enter chooses the marked row.
    QVERIFY(Tab_To(lesson.List_Ur0));
    // The focus alone chooses nothing; Space chooses the row under the focus mark.
    QCOMPARE(lesson.List_Ur0->Selected_Position(), -1);
    const QString before_any_row = lesson.Text_U[1]->Text();
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Space);
    QCOMPARE(lesson.List_Ur0->Selected_Position(), 0);
    const QString first_point = lesson.Text_U[1]->Text();
    QVERIFY(first_point != before_any_row);
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Down);
    QCOMPARE(lesson.List_Ur0->Selected_Position(), 0);
    QCOMPARE(lesson.Text_U[1]->Text(), first_point);
    QTest::keyClick(lesson.List_Ur0, Qt::Key_Return);
    QCOMPARE(lesson.List_Ur0->Selected_Position(), 1);
    QVERIFY(lesson.Text_U[1]->Text() != first_point);
    for (int tick = 0; tick < 30; ++tick)
        lesson.Pace_Tick();

    // Opening the tasks: F10, the arrows to "Задачи/Речник", Enter.
    QVERIFY(Choose_By_Keyboard(&lesson, lesson.mnu_Wyprosi));
    QVERIFY(tasks.isVisible());
    QVERIFY(!lesson.isVisible());
    QCOMPARE(tasks.Current_Task, 1);
    QVERIFY(Activate(&tasks));

    // To task 5: the arrows pass tasks 2 to 4 without a question or a clock,
    // Enter asks once.
    QVERIFY(Tab_To(tasks.List_Un[1]));
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(tasks.List_Un[1], Qt::Key_Down);
    QCOMPARE(tasks.List_Un[1]->Marked_Position(), 4);
    QCOMPARE(tasks.Current_Task, 1);
    QVERIFY(boxes.Shown.isEmpty());
    QTest::keyClick(tasks.List_Un[1], Qt::Key_Return);
    QCOMPARE(boxes.Shown.size(), 1);
    QCOMPARE(boxes.Shown[0].Text, Task_Prompt(2).Text);
    QCOMPARE(tasks.Current_Task, 5);
    QCOMPARE(tasks.List_Un[1]->Selected_Position(), 4);

    // The answer box is the last stop of the window's focus order.
    QVERIFY(Tab_To(tasks.Text_Un[0]));
    QVERIFY(!tasks.Text_Un[0]->Locked());
    const QString answer = QStringLiteral("Двоичната система има цифри 0 и 1");
    // The box shows what the lesson keeps for task 5; the answer goes first.
    const QString kept = tasks.Text_Un[0]->Text();
    Type(tasks.Text_Un[0], answer);
    QCOMPARE(tasks.Text_Un[0]->Text(), answer + kept);
    // Tab leaves the answer box instead of typing into it.
    QTest::keyClick(tasks.Text_Un[0], Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != tasks.Text_Un[0]);
    QCOMPARE(tasks.Text_Un[0]->Text(), answer + kept);
    for (int tick = 0; tick < 50; ++tick)
        tasks.Task_Tick();

    // Saving: F10, the arrows to "Запис", down to "Запис само решение", Enter.
    QVERIFY(Choose_By_Keyboard(&tasks, tasks.zap_resheshenie, tasks.mnu_ZapReshen[2]));
    const QString saved = Read_Windows_1251(room.File(QStringLiteral("TEMA7_05.TXT")));
    QVERIFY2(saved.contains(answer), qPrintable(saved));

    // Back to the lesson, and out with the report.
    QVERIFY(Choose_By_Keyboard(&tasks, tasks.mnu_IzhodN));
    QVERIFY(lesson.isVisible());
    QVERIFY(!tasks.isVisible());
    QVERIFY(Activate(&lesson));
    QVERIFY(Choose_By_Keyboard(&lesson, lesson.Izhod));
    QVERIFY(boxes.All_Answers_Used());
    QVERIFY(run->Ended());
    // Of all the boxes of the run, the task list asked exactly once.
    QCOMPARE(boxes.Shown.size(), 2);
    QCOMPARE(std::count_if(boxes.Shown.begin(), boxes.Shown.end(),
                           [](const Message_Box& box) { return box.Text == Task_Prompt(2).Text; }),
             1);
    const QString report = Read_Windows_1251(room.File(Lesson_Window::Report_Name_Plain));
    QVERIFY2(report.contains(answer), qPrintable(report));
}

QTEST_MAIN(Keyboard_Lesson)
#include "tst_keyboard_lesson.moc"
