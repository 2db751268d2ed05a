// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing plan rows, pacing them and the two gauges, driven through the
// real lesson window.
#include "lesson_fixture.h"
#include "switches.h"

using namespace zorna;
using namespace zorna::testing;

class Plan_And_Pacing : public QObject {
    Q_OBJECT
private slots:
    // Without switch 10 the plan list is disabled. Select_Position is called straight on it to
    // show that even a choice reaching the list changes nothing: Row_Time[0], which holds the
    // chosen row once a row is clicked, stays 0.
    void plan_closed_by_switch_10_ignores_a_choice() {
        Running_Lesson lesson({});
        Lesson_Window& window = lesson.Window();
        window.List_Ur0->Select_Position(0); // even if the list were reached
        QCOMPARE(window.Text_U[1]->Text(),
                 QStringLiteral("Достъпът до учебния материал е забранен!"));
        QCOMPARE(window.Row_Time[0], std::int16_t(0));
        QVERIFY(!window.List_Ur0->Enabled());
    }

    // Row 1 is timed for its 10 seconds. The list stays locked through all of them and through the
    // step that marks the row done, and reopens only one step later, so 11 Pace steps in all.
    void first_row_shows_text_and_picture_and_locks_the_list() {
        Running_Lesson lesson({10});
        Lesson_Window& window = lesson.Window();
        lesson.Click_Row(1);
        QCOMPARE(window.Text_U[1]->Text(), lesson.Store().Zorna_Dis.Podtochki(1));
        QCOMPARE(window.Current_Picture, 13.0);
        QCOMPARE(window.Picture_Shown, std::uint8_t(1));
        QVERIFY(window.Picture_Ur0->Picture().Same_Picture(lesson.Store().Zorna_Gra.Grafika_G(13)));
        QCOMPARE(window.Row_Time[0], std::int16_t(1));
        QCOMPARE(window.Row_Time[1], std::int16_t(10));
        QCOMPARE(window.Step_Budget, std::int16_t(10));
        QVERIFY(!window.List_Ur0->Enabled());

        lesson.Pace(9);
        QVERIFY(!window.List_Ur0->Enabled());
        lesson.Pace(1); // the tenth step completes the row...
        QCOMPARE(window.Row_Done[1], std::uint8_t(1));
        QVERIFY(!window.List_Ur0->Enabled());
        lesson.Pace(1); // ...and the next one opens the list again
        QVERIFY(window.List_Ur0->Enabled());

        lesson.Click_Row(2); // no picture: the placeholder, and nothing to enlarge
        QVERIFY(window.Picture_Ur0->Picture().Is_Empty());
        QCOMPARE(window.Current_Picture, 0.0);
        // Picture_Shown keeps the 1 set by row 1; a row without a picture does not reset it.
        QCOMPARE(window.Picture_Shown, std::uint8_t(1));
        // Current_Picture is 0, so there is nothing to enlarge and no viewer is made.
        window.Open_Plan_Picture();
        QVERIFY(!lesson.Run->Has_Picture_Viewer());
    }

    void leaving_a_row_and_coming_back_data() {
        QTest::addColumn<bool>("keep_time_left");
        QTest::addColumn<int>("seconds_when_back");
        // Row 2 has 12 seconds, and after 5 of them 7 remain. Switch 18 decides which of the two a
        // return starts from.
        QTest::newRow("switch 18 = 0: full time again") << false << 12;
        QTest::newRow("switch 18 = 1: the time left") << true << 7;
    }
    void leaving_a_row_and_coming_back() {
        QFETCH(bool, keep_time_left);
        Running_Lesson lesson =
            keep_time_left ? Running_Lesson({10, 17, 18}) : Running_Lesson({10, 17});
        Lesson_Window& window = lesson.Window();
        lesson.Click_Row(2);
        lesson.Pace(5);
        QVERIFY(window.List_Ur0->Enabled()); // switch 17 = 1: free to move on
        lesson.Click_Row(3);
        // Leaving row 2 keeps its 7 remaining seconds whatever switch 18 says; the switch acts
        // only on coming back.
        QCOMPARE(window.Row_Time[2], std::int16_t(7));
        lesson.Click_Row(2);
        QTEST(int(window.Row_Time[2]), "seconds_when_back");
        // The step budget is reloaded from the row's time on return, so it is 12 or 7.
        QCOMPARE(int(window.Step_Budget), int(window.Row_Time[2]));
    }

    void completed_row_is_shown_but_not_timed_again() {
        Running_Lesson lesson({10, 17});
        Lesson_Window& window = lesson.Window();
        // Row 1 completes after its 10 seconds, and row 2 then runs 3 of its 12 seconds before row
        // 1 is chosen again.
        lesson.Click_Row(1);
        lesson.Pace(10);
        lesson.Click_Row(2);
        lesson.Pace(3);
        lesson.Click_Row(1); // back to the completed row
        QCOMPARE(window.Text_U[1]->Text(), lesson.Store().Zorna_Dis.Podtochki(1));
        QCOMPARE(window.Step_Budget, std::int16_t(12)); // still row 2's budget
        // A completed row's time has run down to 0, and choosing it again does not refill it.
        QCOMPARE(window.Row_Time[1], std::int16_t(0));
        lesson.Pace(1);
        // Showing a completed row hides the time gauge and leaves the list open.
        QVERIFY(!window.Shape_Lenta[0]->Visible());
        QVERIFY(window.List_Ur0->Enabled());
        QCOMPARE(window.Row_Time[2], std::int16_t(9)); // only the chosen row is counted
    }

    void the_later_of_two_matching_items_decides() {
        Running_Lesson lesson({10}, Drive_Fixed, [](Content_Store& store) {
            // Plan item 3 is given the same title as item 2, so two plan items end with the
            // clicked row's text.
            store.Zorna_Dis.Plan_Zorna(0).Set_Item(
                3, QStringLiteral("003 2. Непозиционна бройна система"));
        });
        lesson.Click_Row(2); // "2. Непозиционна бройна система" ends items 2 and 3
        // The text found is item 3's: of the two matches, the later one wins.
        QCOMPARE(lesson.Window().Text_U[1]->Text(), lesson.Store().Zorna_Dis.Podtochki(3));
    }

    void time_gauge_drains_500_twips_a_second() {
        Running_Lesson lesson({10, 13});
        Lesson_Window& window = lesson.Window();
        lesson.Click_Row(1);
        // 5000 twips of gauge spread over row 1's 10 seconds give 500 a second.
        QCOMPARE(window.Time_Gauge.Step, 500.0f);
        for (int step = 1; step <= 10; ++step) {
            lesson.Pace(1);
            QVERIFY(window.Shape_Lenta[0]->Visible());
            // Gauge 0 shrinks from 5000, while gauge 1 moves up and grows by the same 500, so its
            // bottom stays at 5500 + 15 = 5515. After 4 seconds that is 3500 + 2015.
            QCOMPARE(window.Shape_Lenta[0]->Height(), 5000.0 - 500.0 * step);
            QCOMPARE(window.Shape_Lenta[1]->Top(), 5500.0 - 500.0 * step);
            QCOMPARE(window.Shape_Lenta[1]->Height(), 15.0 + 500.0 * step);
        }
        QCOMPARE(window.Row_Done[1], std::uint8_t(1));
        // The step after completion hides both gauges and opens the list.
        lesson.Pace(1);
        QVERIFY(!window.Shape_Lenta[0]->Visible());
        QVERIFY(!window.Shape_Lenta[1]->Visible());
        QVERIFY(window.List_Ur0->Enabled());
    }

    void long_row_leaves_a_sliver() {
        Running_Lesson lesson({10, 13}, Drive_Fixed, [](Content_Store& store) {
            // Row 1 is given 54 seconds.
            store.Zorna_Glos.Wremena(2).Set_Item(1, "54");
        });
        lesson.Click_Row(1);
        // 5000 / 54 is about 92.6; the step is cut to 92, not rounded.
        QCOMPARE(lesson.Window().Time_Gauge.Step, 92.0f);
        lesson.Pace(54);
        // After 54 steps, 54 × 92 = 4968 twips are drained, leaving 5000 − 4968 = 32 of the gauge.
        QCOMPARE(lesson.Window().Shape_Lenta[0]->Height(), 32.0);
    }

    void plan_strip_and_tasks_menu_over_the_whole_plan_data() {
        // Switch 16 decides whether the tasks menu opens after every completed row or only once
        // the whole plan is done.
        QTest::addColumn<bool>("tasks_after_each_row");
        QTest::newRow("switch 16 = 0") << false;
        QTest::newRow("switch 16 = 1") << true;
    }
    void plan_strip_and_tasks_menu_over_the_whole_plan() {
        QFETCH(bool, tasks_after_each_row);
        Running_Lesson lesson =
            tasks_after_each_row ? Running_Lesson({10, 13, 16, 19}) : Running_Lesson({10, 13, 19});
        Lesson_Window& window = lesson.Window();
        QCOMPARE(window.Plan_Strip.Step, 1000.0f);
        QVERIFY(window.Label_U[1]->Tool_Tip().isEmpty());
        for (int row = 1; row <= 11; ++row) {
            lesson.Click_Row(row);
            lesson.Pace(1);
            QVERIFY(!window.mnu_Wyprosi->Enabled()); // never while a row is being timed
            // After one Pace(1), Row_Time[row] holds the seconds still left, so pacing by that
            // amount completes the row exactly.
            lesson.Pace(window.Row_Time[row]);
            QCOMPARE(window.Row_Done[row], std::uint8_t(1));
            // Each completed row widens the left part of the strip by 1000 from 15 and moves the
            // right part's left edge by 1000 from 360. After row 3 it is 3015 wide and at 3360.
            QCOMPARE(window.Shape_Lenta[3]->Width(), 15.0 + 1000.0 * row);
            QCOMPARE(window.Shape_Lenta[2]->Left(), 360.0 + 1000.0 * row);
            // Completion opens the menu when switch 16 is on; otherwise the menu opens only after
            // row 11, the last.
            QCOMPARE(window.mnu_Wyprosi->Enabled(), tasks_after_each_row || row == 11);
            // This extra step reopens the list, so the next Click_Row is taken.
            lesson.Pace(1);
        }
        // 15 + 11 × 1000 = 11015, and the right part, now empty, is hidden.
        QCOMPARE(window.Shape_Lenta[3]->Width(), 11015.0);
        QVERIFY(!window.Shape_Lenta[2]->Visible());
        QCOMPARE(
            window.Label_U[1]->Tool_Tip(),
            QStringLiteral(
                " Лявата (зелената) част представя какъв материал от плана е преминат, а дясната "
                "(червената) оставащият "));
    }

    void hidden_gauges_do_not_close_the_tasks_menu() {
        // Switch 13 is off, so the gauges never show, and switch 16 opens the tasks menu from the
        // start.
        Running_Lesson lesson({10, 16});
        Lesson_Window& window = lesson.Window();
        QVERIFY(window.mnu_Wyprosi->Enabled());
        lesson.Click_Row(1);
        lesson.Pace(3);
        QVERIFY(!window.Shape_Lenta[0]->Visible());
        // In plan_strip_and_tasks_menu_over_the_whole_plan the shown gauge keeps the menu closed
        // during timing; here the hidden gauges leave it open.
        QVERIFY(window.mnu_Wyprosi->Enabled());
        QCOMPARE(window.Shape_Lenta[0]->Height(), 5000.0 - 3 * 500.0); // moved while hidden
        lesson.Pace(7);
        QVERIFY(!window.Shape_Lenta[2]->Visible()); // switch 19 = 0: the strip goes for good
        QVERIFY(!window.Shape_Lenta[3]->Visible());
        QVERIFY(window.Label_U[1]->Tool_Tip().isEmpty());
    }

    void no_row_chosen_changes_nothing() {
        Running_Lesson lesson({10, 13});
        Lesson_Window& window = lesson.Window();
        lesson.Pace(30);
        // With no row chosen, 30 seconds are 300 timer ticks (10 a second at the 100 ms interval
        // checked in Start_Up), and neither gauge leaves its start geometry.
        QCOMPARE(window.Tick_Count, 300);
        QVERIFY(Same_Geometry(window.Shape_Lenta[0]->Geometry(), QRectF(11500, 495, 195, 5000)));
        QVERIFY(Same_Geometry(window.Shape_Lenta[3]->Geometry(), QRectF(360, 7200, 15, 195)));
    }

    void a_viewing_time_below_one_second_counts_as_one() {
        Running_Lesson lesson({10, 13, 18}, Drive_Fixed, [](Content_Store& store) {
            store.Zorna_Glos.Wremena(2).Set_Item(
                1, QStringLiteral("-3,5")); // a negative reading speed gives this
        });
        Lesson_Window& window = lesson.Window();
        // The time is raised to 1 at start, before any row is chosen.
        QCOMPARE(window.Row_Time[1], std::int16_t(1));
        lesson.Click_Row(1);
        QCOMPARE(window.Step_Budget, std::int16_t(1));
        lesson.Pace(1);
        QCOMPARE(window.Row_Done[1], std::uint8_t(1));
        // One second completes the row and the next reopens the list, as for any row.
        lesson.Pace(1);
        QVERIFY(window.List_Ur0->Enabled());
    }

    // Rows are numbered by where they stand in the list; text and picture are
    // found through the plan item. A well-meant "fix" that joined the two
    // would break lessons whose plan is not stored in number order.
    void a_row_takes_its_time_by_position_and_its_text_by_plan_item() {
        Running_Lesson lesson({10}, Drive_Fixed, [](Content_Store& store) {
            // Plan items are stored as 003, 001, 002, and list rows are sorted by that number, so
            // list row 1 is plan item 2.
            auto& plan = store.Zorna_Dis.Plan_Zorna(0);
            plan.Set_Item(1, QStringLiteral("003 Трета точка"));
            plan.Set_Item(2, QStringLiteral("001 Първа точка"));
            plan.Set_Item(3, QStringLiteral("002 Втора точка"));
            for (int i = 1; i <= 3; ++i)
                store.Zorna_Dis.Podtochki(i) = QStringLiteral("текст на план %1").arg(i);
            // Only plan item 2 has a picture, 13, so seeing that picture on row 1 proves the
            // lookup went through the plan item.
            auto& pictures = store.Zorna_Gra.Spi_GR(3);
            pictures.Set_Item(1, QStringLiteral("0"));
            pictures.Set_Item(2, QStringLiteral("13"));
            pictures.Set_Item(3, QStringLiteral("0"));
            // Times are taken by position: row 1 gets item 1's 11 seconds, although its text comes
            // from plan item 2, whose time would be 22.
            auto& times = store.Zorna_Glos.Wremena(2);
            times.Set_Item(1, QStringLiteral("11"));
            times.Set_Item(2, QStringLiteral("22"));
            times.Set_Item(3, QStringLiteral("33"));
        });
        Lesson_Window& window = lesson.Window();
        QCOMPARE(lesson.Store().Zorna.List_Ur(0).Item(0), QStringLiteral("Първа точка"));
        lesson.Click_Row(1);
        QCOMPARE(window.Text_U[1]->Text(), QStringLiteral("текст на план 2"));
        QCOMPARE(window.Current_Picture, 13.0);
        QCOMPARE(window.Row_Time[1], std::int16_t(11));
    }
};

QTEST_MAIN(Plan_And_Pacing)
#include "tst_plan_and_pacing.moc"
