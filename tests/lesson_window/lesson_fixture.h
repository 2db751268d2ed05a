// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"
#include "drive_type.h"
#include "lesson_harness.h"
#include "shipped_lesson.h"
#include "lesson_window.h"

#include <QTest>

namespace zorna::testing {

// The shipped lesson started in a fresh classroom with the given switches on
// (as a teacher's setup file would set them), and no setup file there, so
// the one box it brings is answered.
struct Running_Lesson {
    Classroom Room;
    std::unique_ptr<Lesson> Run;

    QList<Message_Box> Start_Boxes; // every box start-up showed

    // `start_boxes`: how many boxes start-up is expected to show (the one for
    // the missing setup file, and any the case brings on purpose).
    explicit Running_Lesson(std::initializer_list<int> switches_on, int drive_type = Drive_Fixed,
                            std::function<void(Content_Store&)> adjust = {}, int start_boxes = 1) {
        auto store = Load_Shipped_Lesson();
        Set_Switches(*store, switches_on);
        if (adjust)
            adjust(*store);
        Run = Make_Lesson(std::move(store), drive_type);
        Scripted_Answerer answers;
        for (int box = 0; box < start_boxes; ++box)
            answers.Then(Message_Answer::Ok);
        Run->Start();
        Start_Boxes = answers.Shown;
    }
    Lesson_Window& Window() { return Run->Lesson_Window(); }
    Content_Store& Store() { return Run->Store(); }

    // A student's click on a row of the plan (the first row is 1).
    void Click_Row(int row) {
        ui::List_Box* list = Window().List_Ur0;
        const QRect place = list->visualRect(Store().Zorna.List_Ur(0).index(row - 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }
    // Seconds of lesson time, as the timer would tick them.
    void Pace(int seconds) {
        for (int tick = 0; tick < 10 * seconds; ++tick)
            Window().Pace_Tick();
    }
};

// Geometry in twips after single-precision proportions: equal to a hundredth.
inline bool Same_Geometry(const QRectF& a, const QRectF& b) {
    return std::abs(a.left() - b.left()) < 0.01 && std::abs(a.top() - b.top()) < 0.01 &&
           std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
}

} // namespace zorna::testing
