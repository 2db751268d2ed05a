// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the lesson: the shipped look, the setup file's effect on every
// window, the caption, the drive rule and the plan.
#include "task_chooser.h"
#include "content_store.h"
#include "drive_type.h"
#include "lesson_harness.h"
#include "lesson_messages.h"
#include "shipped_lesson.h"
#include "lesson_window.h"
#include "tasks_window.h"
#include "focus_view.h"
#include "lesson_state.h"
#include "store_slots.h"

#include <QAction>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <functional>

using namespace zorna;
using namespace zorna::testing;

namespace {

// Starts the shipped lesson in the current classroom, answering the one box
// that a missing or refused setup file brings.
std::unique_ptr<Lesson> Start(std::unique_ptr<Content_Store> store = {},
                              int drive_type = Drive_Fixed, bool expect_message = false) {
    // Makes the lesson with the given store and drive type, then starts it. The answerer lives
    // until the function returns, so the single Ok, queued only when a box is expected, answers a
    // box shown during Start.
    auto lesson = Make_Lesson(std::move(store), drive_type);
    Scripted_Answerer answers;
    if (expect_message)
        answers.Then(Message_Answer::Ok);
    lesson->Start();
    return lesson;
}

// Writes the setup file with just these switches on, then starts without expecting a box. Each
// call writes the file again, so several lessons in one Classroom each start with their own
// switches.
std::unique_ptr<Lesson> Start_With_Switches(std::initializer_list<int> switches) {
    Write_Setup_File(QStringLiteral("TEMA7.ZFG"), Setup_For_Shipped_Lesson(switches));
    return Start();
}

using Probe = std::function<bool(Lesson&)>;

// How a window stands: every control's name, place, state, colours, font and
// text, and every menu entry's.
QStringList Window_State(QWidget& window) {
    // Produces one line per child widget, then one per QAction, both in findChildren order. Two
    // windows therefore compare equal only when the same children were made in the same order with
    // the same state.
    QStringList lines;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QPalette& colours = widget->palette();
        // The first arg call fills %1 and %2, the int calls fill %3 to %8 in turn, and the last
        // call fills %9 to %12; each call takes the lowest markers left.
        QString line = QStringLiteral("%1 %2 (%3, %4, %5 x %6) enabled %7 shown %8 %9 %10 %11 %12")
                           .arg(QString::fromLatin1(widget->metaObject()->className()),
                                widget->objectName())
                           .arg(widget->x())
                           .arg(widget->y())
                           .arg(widget->width())
                           .arg(widget->height())
                           .arg(widget->isEnabled())
                           .arg(widget->isVisibleTo(&window))
                           .arg(colours.color(QPalette::Window).name(),
                                colours.color(QPalette::Base).name(),
                                colours.color(QPalette::Text).name(), widget->font().toString());
        // Text boxes add their text and lock state, and list boxes add their selected position;
        // other widgets carry only the common part.
        if (auto* text = qobject_cast<ui::Text_Box*>(widget))
            line += QStringLiteral(" text „%1“ locked %2").arg(text->Text()).arg(text->Locked());
        if (auto* list = qobject_cast<ui::List_Box*>(widget))
            line += QStringLiteral(" row %1").arg(list->Selected_Position());
        lines << line;
    }
    // Menu entries are QActions, not widgets, so they need their own pass.
    for (const QAction* action : window.findChildren<QAction*>())
        lines << QStringLiteral("entry %1 „%2“ enabled %3 shown %4")
                     .arg(action->objectName(), action->text())
                     .arg(action->isEnabled())
                     .arg(action->isVisible());
    return lines;
}

QStringList Lists_Of(Content_Store& store) {
    // Lists every item of List_Un(0) to (4) and List_Ur(0) to (3) with its list and position, so
    // two stores compare as lists of lines.
    QStringList lines;
    for (int i = 0; i <= 4; ++i)
        for (int k = 0; k < store.Zorna_n.List_Un(i).Count(); ++k)
            lines << QStringLiteral("List_Un(%1) %2: %3").arg(i).arg(k).arg(store.Zorna_n.List_Un(i).Item(k));
    for (int i = 0; i <= 3; ++i)
        for (int k = 0; k < store.Zorna.List_Ur(i).Count(); ++k)
            lines << QStringLiteral("List_Ur(%1) %2: %3").arg(i).arg(k).arg(store.Zorna.List_Ur(i).Item(k));
    return lines;
}

} // namespace

class Start_Up : public QObject {
    Q_OBJECT
private slots:
    // Only the lesson window is made before the first paint; the tasks
    // window and the focus view follow it.
    void the_hidden_windows_come_after_the_first_paint() {
        Classroom room;
        Write_Setup_File(QStringLiteral("TEMA7.ZFG"), Setup_For_Shipped_Lesson({10}));
        // Start expects no box, because the setup file was just written.
        const auto lesson = Start();
        // Right after Start only the lesson window exists. QTRY_VERIFY then lets the event loop
        // run until the tasks window is made, and fails after its timeout.
        QVERIFY(!lesson->Has_Tasks_Window());
        QTRY_VERIFY(lesson->Has_Tasks_Window());
    }

    // A tasks window, focus view and chooser made late start exactly as the
    // ones made before the lesson window's load: the setup file's switches
    // and all-tasks caption, a resized lesson window and an applied look all
    // reach them.
    void a_window_made_late_is_as_if_made_at_start() {
        Classroom room;
        Setup_Records records = Setup_For_Shipped_Lesson({10, 25});
        records[1].Count = 3; // the rest of the tasks are left out: a caption says so
        Write_Setup_File(QStringLiteral("TEMA7.ZFG"), records);
        // Builds one lesson. With made_first true, the tasks window and chooser exist before
        // Start; otherwise the first call to their accessors after Start makes them. The resize
        // and the look then reach whichever windows exist.
        const auto run = [](bool made_first) {
            auto lesson = Make_Lesson({}, Drive_Fixed);
            if (made_first) {
                lesson->Tasks_Window();
                lesson->Task_Chooser();
            }
            // no_box queues nothing, since the setup file is in place and no box is expected.
            Scripted_Answerer no_box;
            lesson->Start();
            lesson->Lesson_Window().resize(1100, 760);
            lesson->State().Look().Set_Item(slot::Look::Text_Back_Colour, QStringLiteral("255"));
            lesson->State().Apply_Look(QStringLiteral("Liberation Sans"));
            return lesson;
        };
        const auto early = run(true);
        const auto late = run(false);
        // The late lesson has made no tasks window yet; the Tasks_Window call below is the first.
        QVERIFY(!late->Has_Tasks_Window());

        QCOMPARE(Window_State(late->Tasks_Window()), Window_State(early->Tasks_Window()));
        QCOMPARE(Window_State(late->Focus_View()), Window_State(early->Focus_View()));
        QCOMPARE(Window_State(late->Task_Chooser()), Window_State(early->Task_Chooser()));
        // The lists filled at start must match too, so making the windows late changes no store
        // content.
        QCOMPARE(Lists_Of(late->Store()), Lists_Of(early->Store()));
        // The cases above did reach the window: it was moved and told.
        QVERIFY(late->Tasks_Window().Text_Un(0)->Geometry() !=
                Tasks_Window::Design_Place(u"Text_Un", 0));
        // The counts fit 29 tasks less those listed: 3 listed leaves 26 here, and 15 listed in
        // setup_file_sets_caption_and_tasks leaves 14.
        QCOMPARE(late->Tasks_Window().mnu_All_zadachi->Caption(), QStringLiteral("+ 26 задачи"));
    }

    // The program (not the tests, which keep the design size) opens the
    // lesson window on most of its screen, whole and in the middle.
    void the_program_opens_whole_on_its_screen() {
        Classroom room;
        Write_Setup_File(QStringLiteral("TEMA7.ZFG"), Setup_For_Shipped_Lesson({10, 16}));
        ui::Timer::Set_Running(false);
        // Every drive is reported as fixed, so the result does not depend on where the test runs.
        Set_Drive_Type_Provider([](const QString&) { return Drive_Fixed; });
        // The lesson is built directly, as the program does, rather than through Make_Lesson.
        Lesson lesson(Load_Shipped_Lesson(), Lesson_Options{u',', true});
        Scripted_Answerer no_box;
        lesson.Start();
        Lesson_Window& window = lesson.Lesson_Window();
        QVERIFY(window.isVisible());
        const QRect free = window.screen()->availableGeometry();
        // On failure, the message gives the frame's place and size.
        QVERIFY2(free.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));
        // The window must take at least 85% of the free height or of the free width; either one is
        // enough.
        QVERIFY(window.height() >= free.height() * 0.85 || window.width() >= free.width() * 0.85);
        // The window is centred horizontally within 16 pixels; its vertical place is checked only
        // by the containment above.
        QVERIFY(std::abs(window.frameGeometry().center().x() - free.center().x()) <= 16);
        // The proportional layout follows: the plan keeps its share of the window.
        QVERIFY(window.List_Ur0->isVisible());
        QVERIFY(window.List_Ur0->geometry().right() < window.Client()->width());

        // The tasks window, whose controls that layout places too, opens in
        // the same place and size, its controls whole inside it.
        window.mnu_Wyprosi->Choose();
        Tasks_Window& tasks = lesson.Tasks_Window();
        QVERIFY(tasks.isVisible());
        QCOMPARE(tasks.size(), window.size());
        QCOMPARE(tasks.pos(), window.pos());
        // Only visible boxes are checked against the client width.
        for (ui::Text_Box* box : tasks.Text_Un)
            if (box->isVisible())
                QVERIFY(box->geometry().right() <= tasks.Client()->width());
    }

    void shipped_lesson_without_setup_file() {
        Classroom room;
        // With no setup file, one box is shown, Lesson_Message(1), and it appears before the
        // window. The shipped lesson then opens with the parts the checks below list as closed.
        auto lesson = Make_Lesson();
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Ok);
        bool window_shown_before_the_box = true;
        // On_Box runs when a box is shown and records whether the window was visible at that
        // moment.
        answers.On_Box = [&](const Message_Box&) {
            window_shown_before_the_box = lesson->Lesson_Window().isVisible();
        };
        lesson->Start();
        QCOMPARE(answers.Shown.size(), 1);
        QCOMPARE(answers.Shown[0], Lesson_Message(1));
        QVERIFY(!window_shown_before_the_box);

        Lesson_Window& window = lesson->Lesson_Window();
        QVERIFY(window.isVisible());
        QCOMPARE(
            window.Caption(),
            QStringLiteral("Зорна - урочно съдържание. Бройни системи  Версия 0,96 от 2009/10/28"));
        QCOMPARE(window.Text_U[0]->Text(), QStringLiteral("Бройни системи"));
        const auto& plan = lesson->Store().Zorna.List_Ur(0);
        QCOMPARE(plan.Count(), 11);
        QCOMPARE(plan.Item(0), QStringLiteral("1. Исторически сведения."));
        QCOMPARE(plan.Item(10), QStringLiteral("4г) делене."));
        QVERIFY(!window.List_Ur0->Enabled());
        QCOMPARE(window.List_Ur0->Selected_Position(), -1);
        QCOMPARE(window.Text_U[1]->Text(),
                 QStringLiteral("Достъпът до учебния материал е забранен!"));
        QVERIFY(!window.mnu_Wyprosi->Enabled());
        QVERIFY(!window.mnu_Cwqt->Enabled());
        QVERIFY(!window.mnu_Fokus->Enabled());
        QVERIFY(window.Izhod->Enabled());
        QVERIFY(!window.Shape_Lenta[0]->Visible());
        QVERIFY(!window.Shape_Lenta[1]->Visible());
        QVERIFY(window.Shape_Lenta[2]->Visible());
        QVERIFY(window.Picture_Ur0->Picture().Is_Empty());
        QCOMPARE(window.Current_Picture, 0.0);
        QCOMPARE(window.Picture_Shown, std::uint8_t(0));
        // Plan_Row_Count and Row_Done[0] both hold 11, the number of plan rows.
        QCOMPARE(window.Plan_Row_Count, std::int16_t(11));
        QCOMPARE(window.Row_Done[0], std::uint8_t(11));
        QCOMPARE(window.Row_Time[0], std::int16_t(0));
        // Row k is given 8 + 2k seconds: 10 for row 1 and 30 for row 11.
        for (int k = 1; k <= 11; ++k)
            QCOMPARE(window.Row_Time[k], std::int16_t(8 + 2 * k));
        QVERIFY(window.Timer1->Enabled());
        // A 100 ms interval gives 10 ticks a second, the rate behind the 300 ticks for 30 seconds
        // in Plan_And_Pacing.
        QCOMPARE(window.Timer1->Interval(), 100);
        QCOMPARE(lesson->Store().Zorna.List_Ur(1).Item(2), QStringLiteral("0"));

        Tasks_Window& tasks = lesson->Tasks_Window();
        QVERIFY(!tasks.isVisible());
        QCOMPARE(tasks.Caption(), QStringLiteral("Зорна - задачи + речник"));
        QCOMPARE(lesson->Store().Zorna_n.List_Un(0).Count(), 21);
        QCOMPARE(lesson->Store().Zorna_n.List_Un(1).Count(), 0);
        QCOMPARE(tasks.Text_Un[1]->Text(), QStringLiteral("Достъпът до речника е забранен!"));
        QCOMPARE(tasks.mnu_All_zadachi->Caption(), QStringLiteral("Допълнително"));
        QCOMPARE(tasks.Current_Task, qint16(1));
        QVERIFY(!tasks.Text_Un[0]->Locked());
        // Focused box 2 carries Focus_Colour, while box 3 keeps a colour of its own.
        QCOMPARE(tasks.Focused_Box, quint8(2));
        QCOMPARE(tasks.Text_Un[2]->Back_Colour(), Tasks_Window::Focus_Colour);
        QCOMPARE(tasks.Text_Un[3]->Back_Colour(), 32768);
        QVERIFY(!tasks.Timer_n->Enabled());
    }

    void every_control_carries_its_tool_tip_for_screen_readers() {
        Classroom room;
        // There is no setup file in this room, so the one box is expected and answered.
        auto lesson = Start({}, Drive_Fixed, true);
        for (QWidget* window :
             {static_cast<QWidget*>(&lesson->Lesson_Window()), static_cast<QWidget*>(&lesson->Tasks_Window())}) {
            // A control whose description equals its tool tip passes as it is. Otherwise it needs
            // a non-empty description shorter than the tip.
            for (const auto* control : window->findChildren<QWidget*>()) {
                // The tip, or a shorter word where a reader would repeat a long tip.
                if (!control->toolTip().isEmpty() &&
                    control->accessibleDescription() != control->toolTip()) {
                    QVERIFY(!control->accessibleDescription().isEmpty());
                    QVERIFY(control->accessibleDescription().size() < control->toolTip().size());
                }
            }
        }
        QCOMPARE(lesson->Lesson_Window().Text_U[1]->toolTip(),
                 QStringLiteral(" Имате ограничено време да запишете темата и плана на урока! "
                                "Използвайте бутон \"Фокус\""));
        QCOMPARE(lesson->Lesson_Window().Text_U[1]->accessibleDescription(),
                 QStringLiteral("Времето за записване е ограничено; „Фокус“ показва текста едро"));
        QCOMPARE(lesson->Tasks_Window().Chasownik_Label0->Tool_Tip(),
                 QStringLiteral(" Оставащо време "));
    }

    void each_start_switch_turns_its_control_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<Probe>("open"); // true when the switch's part is open to the students
        QTest::newRow("1 task list")
            << 1 << Probe([](Lesson& l) { return l.Tasks_Window().List_Un[1]->Enabled(); });
        QTest::newRow("3 clock") << 3 << Probe([](Lesson& l) {
            return l.Tasks_Window().Chasownik_Label0->Visible();
        });
        QTest::newRow("4 glossary")
            << 4 << Probe([](Lesson& l) { return l.Tasks_Window().List_Un[0]->Enabled(); });
        QTest::newRow("7 colour") << 7
                                  << Probe([](Lesson& l) { return l.Lesson_Window().mnu_Cwqt->Enabled(); });
        QTest::newRow("8 levels") << 8 << Probe([](Lesson& l) {
            return l.Task_Chooser().Wremena3->Enabled();
        });
        QTest::newRow("9 page 1") << 9 << Probe([](Lesson& l) {
            return l.Lesson_Window().Sydyrv_pla[1]->Enabled();
        });
        QTest::newRow("10 plan") << 10
                                 << Probe([](Lesson& l) { return l.Lesson_Window().List_Ur0->Enabled(); });
        QTest::newRow("11 save answer")
            << 11 << Probe([](Lesson& l) { return l.Tasks_Window().mnu_ZapReshen[2]->Enabled(); });
        QTest::newRow("13 time gauge")
            << 13 << Probe([](Lesson& l) { return l.Lesson_Window().Shape_Lenta[0]->Visible(); });
        QTest::newRow("14 all tasks")
            << 14 << Probe([](Lesson& l) { return l.Tasks_Window().mnu_All_zadachi->Enabled(); });
        QTest::newRow("15 save both") << 15 << Probe([](Lesson& l) {
            return l.Tasks_Window().mnu_ZapReshen[1]->Visible() &&
                   l.Tasks_Window().mnu_ZapReshen[1]->Enabled();
        });
        QTest::newRow("16 tasks menu")
            << 16 << Probe([](Lesson& l) { return l.Lesson_Window().mnu_Wyprosi->Enabled(); });
        QTest::newRow("19 pages 3 and 5")
            << 19 << Probe([](Lesson& l) { return l.Lesson_Window().Sydyrv_pla[3]->Enabled(); });
        QTest::newRow("20 pages 4 and 6")
            << 20 << Probe([](Lesson& l) { return l.Lesson_Window().Sydyrv_pla[4]->Enabled(); });
        QTest::newRow("24 focus") << 24 << Probe([](Lesson& l) {
            return l.Lesson_Window().mnu_Fokus->Enabled() && l.Tasks_Window().mnu_Pylen_Ekran->Enabled();
        });
        QTest::newRow("26 kinds") << 26 << Probe([](Lesson& l) {
            return l.Task_Chooser().Wremena5->Enabled();
        });
    }
    void each_start_switch_turns_its_control() {
        QFETCH(int, number);
        QFETCH(Probe, open);
        Classroom room;
        // The lesson made inside each QVERIFY is destroyed at the end of that statement, once the
        // probe has run. The second start rewrites the setup file in the same room.
        QVERIFY(!open(*Start_With_Switches({})));
        QVERIFY(open(*Start_With_Switches({number})));
    }

    void information_pages_need_both_their_switches() {
        Classroom room;
        // Page 5 is closed by switch 19 and by switch 21; it opens only when neither closes it.
        QVERIFY(!Start_With_Switches({19})->Lesson_Window().Sydyrv_pla[5]->Enabled());
        QVERIFY(!Start_With_Switches({21})->Lesson_Window().Sydyrv_pla[5]->Enabled());
        // Switch 9 opens page 1, 19 opens pages 3 and 5, and 20 opens pages 4 and 6; 21 to 23 are
        // on as well, so that all nine pages open together.
        auto lesson = Start_With_Switches({19, 20, 21, 22, 23, 9});
        for (int i = 1; i <= 9; ++i)
            QVERIFY2(lesson->Lesson_Window().Sydyrv_pla[i]->Enabled(), qPrintable(QString::number(i)));
    }

    void empty_page_disables_its_entry() {
        Classroom room;
        auto store = Load_Shipped_Lesson();
        // Page 2 has no row in each_start_switch_turns_its_control_data, so clearing its text is
        // the only change here, and that change closes it.
        store->Zorna_Dis.Dopyln_M(2).clear();
        // No setup file is written, so the one box is expected.
        auto lesson = Start(std::move(store), Drive_Fixed, true);
        QVERIFY(!lesson->Lesson_Window().Sydyrv_pla[2]->Enabled());
    }

    void glossary_open_selects_the_last_term() {
        Classroom room;
        auto lesson = Start_With_Switches({4});
        Tasks_Window& tasks = lesson->Tasks_Window();
        // The list shows position 0 selected, yet Current_Term is where that term stands in
        // glos_All(0), found by its text. Checking term > 0 makes sure the two numberings differ.
        QCOMPARE(tasks.List_Un[0]->Selected_Position(), 0);
        const QString first = lesson->Store().Zorna_n.List_Un(0).Item(0);
        const auto& terms = lesson->Store().Zorna_Glos.glos_All(0);
        const int term = static_cast<int>(terms.Items().indexOf(first));
        QVERIFY(term > 0);
        QCOMPARE(tasks.Current_Term, quint8(term));
        // The shown definition is looked up by that term number, not by list position.
        QCOMPARE(tasks.Text_Un[1]->Text(), lesson->Store().Zorna_Glos.Glos(term));
        QCOMPARE(lesson->Store().Zorna.List_Ur(1).Item(1), QStringLiteral("0"));
    }

    void setup_file_sets_caption_and_tasks() {
        Classroom room;
        Setup_Records records = Setup_For_Shipped_Lesson({10});
        // records[2] appears in the caption as a version: 105 shows as "1,05", two decimals with a
        // comma. records[3] is shown as it stands.
        records[2].Count = 105;
        records[3].Count = 20261213;
        QVERIFY(Write_Setup_File(QStringLiteral("TEMA7.ZFG"), records));
        auto lesson = Start();
        QCOMPARE(
            lesson->Lesson_Window().Caption(),
            QStringLiteral("Зорна - урочно съдържание. Бройни системи  Версия 1,05 от 20261213"));
        // 15 tasks are listed and the caption counts the 14 others. The entry stays disabled
        // because switch 14 is off.
        QCOMPARE(lesson->Store().Zorna_n.List_Un(1).Count(), 15);
        QCOMPARE(lesson->Tasks_Window().mnu_All_zadachi->Caption(), QStringLiteral("+ 14 задачи"));
        QVERIFY(!lesson->Tasks_Window().mnu_All_zadachi->Enabled());
    }

    void reading_speed_paces_the_row() {
        Classroom room;
        Setup_Records records = Setup_For_Shipped_Lesson({10});
        // This value changes row 1's time, as the checks below show, while row 2 keeps a reading
        // speed of 0.
        records[4].Values[0] = 5;
        QVERIFY(Write_Setup_File(QStringLiteral("TEMA7.ZFG"), records));
        auto store = Load_Shipped_Lesson();
        // Row 1's text is replaced by 2132 characters.
        store->Zorna_Dis.Podtochki(1) = QString(2132, u'а');
        auto lesson = Start(std::move(store));
        // The computed time is stored as text with a comma and one decimal. Row_Time keeps only
        // whole seconds, 108 from 108,6, so it truncates rather than rounds.
        QCOMPARE(lesson->Store().Zorna_Glos.Wremena(2).Item(1), QStringLiteral("108,6"));
        QCOMPARE(lesson->Lesson_Window().Row_Time[1], std::int16_t(108));
        QCOMPARE(lesson->Lesson_Window().Row_Time[2], std::int16_t(2)); // reading speed 0
    }

    void refused_setup_files_leave_the_shipped_lesson() {
        Classroom room;
        QVERIFY(
            QDir().mkdir(QStringLiteral("TEMA7.ZFG"))); // something, but not a file of 600 bytes
        auto lesson = Make_Lesson();
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Ok);
        lesson->Start();
        // The refused file brings Lesson_Message(3), not the missing-file box. The lesson goes on
        // with the shipped content and the plan locked.
        QCOMPARE(answers.Shown.value(0), Lesson_Message(3));
        QVERIFY(lesson->Lesson_Window().isVisible());
        QVERIFY(!lesson->Lesson_Window().List_Ur0->Enabled());
    }

    void saving_needs_a_removable_or_fixed_drive_data() {
        QTest::addColumn<int>("drive");
        QTest::addColumn<bool>("saving");
        // Only removable and fixed drives allow saving; an undetermined drive counts as not
        // allowed.
        QTest::newRow("undetermined") << int(Drive_Undetermined) << false;
        QTest::newRow("removable") << int(Drive_Removable) << true;
        QTest::newRow("fixed") << int(Drive_Fixed) << true;
        QTest::newRow("network") << int(Drive_Network) << false;
        QTest::newRow("CD-ROM") << int(Drive_Cd_Rom) << false;
        QTest::newRow("RAM disk") << int(Drive_Ram_Disk) << false;
    }
    void saving_needs_a_removable_or_fixed_drive() {
        QFETCH(int, drive);
        Classroom room;
        // No setup file is written, so the one box is expected; only the drive type changes
        // between rows.
        auto lesson = Start({}, drive, true);
        QTEST(lesson->Tasks_Window().zap_resheshenie->Enabled(), "saving");
    }

    void the_real_drive_question_answers() {
        // An empty provider removes the fake drive type, so the real drive query answers.
        Set_Drive_Type_Provider({});
        const int here = Current_Drive_Type();
        // Assumes the drive constants run from Drive_Undetermined to Drive_Ram_Disk.
        QVERIFY(here >= Drive_Undetermined && here <= Drive_Ram_Disk);
        // On Linux /dev/shm is a RAM-backed tmpfs, so this check needs a system that has it.
        QCOMPARE(Drive_Type_Of(QStringLiteral("/dev/shm")), int(Drive_Ram_Disk));
        // A path that does not exist gives Drive_Undetermined rather than an error.
        QCOMPARE(Drive_Type_Of(QStringLiteral("/no/such/folder")), int(Drive_Undetermined));
    }

    void plan_rows_in_number_order() {
        Classroom room;
        auto store = Load_Shipped_Lesson();
        auto& plan = store->Zorna_Dis.Plan_Zorna(0);
        // Item 0 is the title and never becomes a row. The others are ordered by their leading
        // number and shown without it and its space.
        plan.Set_Items({"Тема", "003 трети ред", "001 първи ред", "002 втори", "04 abc"});
        auto lesson = Start(std::move(store), Drive_Fixed, true);
        QCOMPARE(lesson->Store().Zorna.List_Ur(0).Items(),
                 (QStringList{"първи ред", "втори", "трети ред"}));
        // "04 abc" has only two digits in front and is not listed, but it is counted, so 4 rows
        // are counted against 3 shown, and Row_Done[0] follows the count.
        QCOMPARE(lesson->Lesson_Window().Plan_Row_Count, std::int16_t(4)); // the short item still counts
        QCOMPARE(lesson->Lesson_Window().Row_Done[0], std::uint8_t(4));
    }
};

QTEST_MAIN(Start_Up)
#include "tst_start_up.moc"
