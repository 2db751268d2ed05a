// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"
#include "drive_type.h"
#include "lesson_harness.h"
#include "setup_file.h"
#include "lesson_window.h"
#include "tasks_window.h"

#include <QKeyEvent>
#include <QTest>
#include <functional>

namespace zorna::testing {

// The shipped lesson started in a fresh classroom with a teacher's setup file
// (15 tasks offered, the shipped times, the given switches on). Switch 1
// opens the task list; switch 16 lets "Задачи/Речник" open before the plan
// is covered.
struct Tasks_Lesson {
    Classroom Room;
    std::unique_ptr<Lesson> Run;

    explicit Tasks_Lesson(std::initializer_list<int> switches_on = {},
                          std::function<void(Setup_Records&)> adjust = {}) {
        Setup_Records records = Setup_For_Shipped_Lesson(switches_on);
        Switch_On(records, 1);
        Switch_On(records, 16);
        if (adjust)
            adjust(records);
        Write_Setup_File(QStringLiteral("TEMA7.ZFG"), records);
        Run = Make_Lesson({}, Drive_Fixed);
        Scripted_Answerer no_box;
        Run->Start();
    }
    class Lesson_Window& Lesson_Window() { return Run->Lesson_Window(); }
    Tasks_Window& Window() { return Run->Tasks_Window(); }
    Content_Store& Store() { return Run->Store(); }

    void Open() { Lesson_Window().mnu_Wyprosi->Choose(); }

    // A student's click on the task list (position 0 is task 1).
    void Click_Task(int position) {
        ui::List_Box* list = Window().List_Un[1];
        const QModelIndex index = list->Holder()->index(position);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    // Choosing a task the way a student does, answering the questions it brings.
    void Choose_Task(int task, std::initializer_list<Message_Answer> replies = {}) {
        Scripted_Answerer answers;
        for (auto reply : replies)
            answers.Then(reply);
        Click_Task(task - 1);
        QVERIFY(answers.All_Answers_Used());
    }
    // The focus as a click or a Tab would give it, whether or not the
    // window is the active one on this screen.
    static void Give_Focus(QWidget* box) {
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(box, &focus);
    }
    void Type_Answer(const QString& text) {
        // Key by key, as typed; Cyrillic letters arrive as the text of a key.
        ui::Text_Box* box = Window().Text_Un[0];
        Give_Focus(box);
        box->selectAll(); // typed over what the box held
        for (QChar letter : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QCoreApplication::sendEvent(box, &press);
        }
    }
};

} // namespace zorna::testing
