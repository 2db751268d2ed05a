// SPDX-License-Identifier: GPL-3.0-or-later
// The task clock ticked as the timer ticks it, guidance and the author's
// solution, the task files byte for byte, the level and type chooser and the
// full task list.
#include "task_chooser.h"
#include "code_page.h"
#include "tasks_fixture.h"

#include <QDir>
#include <QFile>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace zorna;
using namespace zorna::testing;

namespace {

// Reads the whole file as raw bytes. If the file cannot be opened, it returns the marker "(no
// file)", so a missing file fails a comparison with that marker instead of matching an expected
// empty QByteArray. An existing empty file reads as empty.
QByteArray Read_File(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// Calls Task_Tick directly, without the timer. By the counts in these tests each call is one tenth
// of a second on the task clock: 40 calls are the 4 s after which task 1's guidance is due.
void Tick(Tasks_Window& tasks, int ticks) {
    for (int i = 0; i < ticks; ++i)
        tasks.Task_Tick();
}

// Sets a task's time limit and guidance delay in the teacher's setup file.
std::function<void(Setup_Records&)> Times(int task, qint16 limit, qint16 delay) {
    // The lambda captures by value, so it can run later, inside the Tasks_Lesson constructor,
    // after switches 1 and 16 are set and before the setup file is written. Record 3 holds the
    // time limits and record 2 the guidance delays, both indexed from 0, so task 1 is Values[0].
    return [=](Setup_Records& records) {
        records[3].Values[task - 1] = limit;
        records[2].Values[task - 1] = delay;
    };
}

// Every row, first to last inclusive, is preceded by CR LF, so the result starts with a line
// break, as the solution box shows it. When first is greater than last, the result is empty.
QString Rows(const List_Holder& rows, int first, int last) {
    QString text;
    for (int r = first; r <= last; ++r)
        text += QStringLiteral("\r\n") + rows.Item(r);
    return text;
}

// Root writes into a read-only folder unless it sets aside its power to
// override permissions; this keeps that power out of the effective set while
// it lives and gives it back after.
class Permissions_Apply_To_Root {
public:
    // If capget fails, active_ stays false and nothing changes. Only data_[0], the first 32
    // capabilities, is saved and changed, because CAP_DAC_OVERRIDE lies in that word. active_ is
    // set only when capset accepted the reduced set.
    Permissions_Apply_To_Root() {
        if (syscall(SYS_capget, &header_, data_) != 0)
            return;
        saved_ = data_[0].effective;
        data_[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        active_ = syscall(SYS_capset, &header_, data_) == 0;
    }
    // The saved effective set is restored only when the constructor's capset succeeded, so a
    // failed attempt never writes a set back.
    ~Permissions_Apply_To_Root() {
        if (!active_)
            return;
        data_[0].effective = saved_;
        syscall(SYS_capset, &header_, data_);
    }
    // The guard counts as working in two cases: the override power was set aside, or the process
    // is not root and folder permissions already apply to it. The failed-save test skips
    // otherwise.
    bool Active() const { return active_ || geteuid() != 0; }

private:
    // Version 3 of the capability header takes two data words, hence the array of two. A pid of 0
    // names the calling process.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data_[2]{};
    quint32 saved_ = 0;
    bool active_ = false;
};

} // namespace

// Each private slot is one test. Each builds its own Tasks_Lesson, so no clock, file or switch
// state is shared between slots.
class Task_Clock_And_Files : public QObject {
    Q_OBJECT
private slots:
    // Task 1 has 20 s here, and switch 5 is on for guidance. After 1 tick the caption shows 19
    // (19.9 with the tenths dropped), and Text_Un[5] shows the elapsed 0,1 with a decimal comma.
    // After 41 ticks, 4.1 s have elapsed, which passes 4 s, so guidance appears. After 200 ticks
    // the clock is at 0, and the 201st tick closes the task.
    void task_1_counts_down_gives_guidance_and_shows_its_solution() {
        Tasks_Lesson lesson({5});
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        const auto& rows = lesson.Store().Zorna_Zad.Uslowie_L(1);
        Tick(tasks, 1);
        QCOMPARE(tasks.Chasownik_Label0->Caption(), QStringLiteral("19"));
        QCOMPARE(tasks.Text_Un[5]->Text(), QStringLiteral("0,1"));
        Tick(tasks, 39); // elapsed 4 s: the delay of 5 s less one second is not passed yet
        QCOMPARE(tasks.Text_Un[4]->Text(), QString());
        Tick(tasks, 1);
        const QString guidance =
            QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\n"
                           "Каква е разликата между позиционни и непозиционни бройни системи");
        QCOMPARE(tasks.Text_Un[4]->Text(), guidance);
        QCOMPARE(lesson.Store().Zorna_Glos.Wremena(0).Item(1), QStringLiteral("0"));
        Tick(tasks, 149); // 19 s gone
        QCOMPARE(tasks.Chasownik_Label0->Caption(), QStringLiteral("1"));
        // The 191st tick leaves 0.9 s, which the caption shows as 0, because the caption drops the
        // tenths.
        Tick(tasks, 1);
        QCOMPARE(tasks.Chasownik_Label0->Caption(), QStringLiteral("0"));
        Tick(tasks, 9); // 20 s gone: the last tenth still counted down
        QCOMPARE(tasks.Chasownik_Label0->Caption(), QStringLiteral("0"));
        QCOMPARE(tasks.Remaining_Time, 0.0);
        QVERIFY(!tasks.Text_Un[0]->Locked());
        QCOMPARE(tasks.Text_Un[4]->Text(), guidance); // given once

        // The clock reached 0 one tick earlier. Closing happens on the following tick: the answer
        // box locks and rows 11 to 15 appear as the solution.
        Tick(tasks, 1);
        QVERIFY(tasks.Text_Un[0]->Locked());
        QCOMPARE(tasks.Text_Un[3]->Text(), Rows(rows, 11, 15));
        QCOMPARE(lesson.Store().Zorna_Glos.Wremena(1).Item(1), QStringLiteral("0"));
        QCOMPARE(tasks.Picture_Source, 2);
        Tick(tasks, 5); // idle from now on
        QCOMPARE(tasks.Text_Un[3]->Text(), Rows(rows, 11, 15));
        QCOMPARE(tasks.Chasownik_Label0->Caption(), QStringLiteral("0"));
    }

    // 150 ticks are 15 s, well past the 4.1 s at which switch 5 brought guidance in the test
    // above.
    void without_switch_5_no_guidance_comes() {
        Tasks_Lesson lesson;
        lesson.Open();
        Tick(lesson.Window(), 150);
        QCOMPARE(lesson.Window().Text_Un[4]->Text(), QString());
    }

    // Task 1 shows its solution rows even with switch 6 off. Task 2 shows the refusal unless
    // switch 6 is on, in which case it shows every row from 11 to its last. The row texts are
    // markers here, because a data function has no lesson store to read.
    void solution_or_refusal_at_time_out_data() {
        QTest::addColumn<int>("task");
        QTest::addColumn<bool>("switch_6");
        QTest::addColumn<QString>("solution");
        const QString refused = QStringLiteral("Нямате достъп за разглеждане на решението!");
        QTest::newRow("task 1, switch 6 = 0") << 1 << false << QString("rows 11..15");
        QTest::newRow("task 2, switch 6 = 0") << 2 << false << refused;
        QTest::newRow("task 2, switch 6 = 1") << 2 << true << QString("rows 11..");
    }
    void solution_or_refusal_at_time_out() {
        QFETCH(int, task);
        QFETCH(bool, switch_6);
        QFETCH(QString, solution);
        // A limit of 1 s and a delay of 1 s make 10 ticks run the clock to 0. The 11th tick closes
        // the task.
        Tasks_Lesson lesson =
            switch_6 ? Tasks_Lesson({6}, Times(task, 1, 1)) : Tasks_Lesson({}, Times(task, 1, 1));
        lesson.Open();
        // Task 1 is shown as soon as the window opens. Any other task has to be chosen, and
        // choosing it asks a question, which is answered Yes.
        if (task != 1)
            lesson.Choose_Task(task, {Message_Answer::Yes});
        Tick(lesson.Window(), 11);
        QVERIFY(lesson.Window().Text_Un[0]->Locked());
        const auto& rows = lesson.Store().Zorna_Zad.Uslowie_L(task);
        // Swaps each marker for the real rows of the chosen task. For "rows 11..", the last row is
        // Count() - 1.
        if (solution == u"rows 11..15")
            solution = Rows(rows, 11, 15);
        if (solution == u"rows 11..")
            solution = Rows(rows, 11, rows.Count() - 1);
        QCOMPARE(lesson.Window().Text_Un[3]->Text(), solution);
    }

    // Task 1 runs out, then task 2 starts with its own clock. When task 1 comes back, it keeps its
    // run-out time of 0 and does not get a fresh clock. Its solution box stays empty until the
    // next tick closes it again.
    void a_timed_out_task_shown_again_goes_straight_to_its_solution() {
        Tasks_Lesson lesson({}, Times(1, 1, 1));
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        Tick(tasks, 11);
        lesson.Choose_Task(2, {Message_Answer::Yes});
        QVERIFY(!tasks.Text_Un[0]->Locked()); // task 2 still has its time
        lesson.Choose_Task(1, {Message_Answer::Yes});
        QCOMPARE(tasks.Remaining_Time, 0.0);
        QCOMPARE(tasks.Text_Un[3]->Text(), QString());
        Tick(tasks, 1);
        QVERIFY(tasks.Text_Un[0]->Locked());
        QCOMPARE(tasks.Text_Un[3]->Text(), Rows(lesson.Store().Zorna_Zad.Uslowie_L(1), 11, 15));
    }

    // The task's rows are cut so that none from row 11 on exists, and the long guidance delay of
    // 50 s never passes before the 1 s limit. With these rows switch 5 changes only whether
    // guidance comes at closing.
    void a_task_without_solution_rows_stays_closed_data() {
        QTest::addColumn<bool>("switch_5");
        QTest::newRow("automatic guidance allowed") << true;
        QTest::newRow("automatic guidance not allowed") << false;
    }
    void a_task_without_solution_rows_stays_closed() {
        QFETCH(bool, switch_5);
        Tasks_Lesson lesson =
            switch_5 ? Tasks_Lesson({5, 6}, Times(2, 1, 50)) : Tasks_Lesson({6}, Times(2, 1, 50));
        // A reference into the store, changed before Open so the window reads the shortened rows.
        auto& rows = lesson.Store().Zorna_Zad.Uslowie_L(2);
        rows.Set_Items(rows.Items().mid(0, 6)); // guidance, question, three options
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        lesson.Choose_Task(2, {Message_Answer::Yes});
        Tick(tasks, 11);
        QVERIFY(tasks.Text_Un[0]->Locked());
        QCOMPARE(tasks.Text_Un[3]->Text(), QString());
        QCOMPARE(tasks.Text_Un[4]->Text(), QString()); // the delay of 50 s has not passed
        // The first tick after closing clears the clock caption. Guidance appears, ending with row
        // 0, only when switch 5 is on. The picture becomes the lesson's Grafika_W(1).
        Tick(tasks, 1); // closed: the clock is cleared, guidance only where the lesson gives it
        QCOMPARE(tasks.Chasownik_Label0->Caption(), QString());
        if (switch_5)
            QVERIFY(
                tasks.Text_Un[4]->Text().endsWith(lesson.Store().Zorna_Zad.Uslowie_L(2).Item(0)));
        else
            QCOMPARE(tasks.Text_Un[4]->Text(), QString());
        QVERIFY(tasks.Picture_Un0->Picture().Same_Picture(lesson.Store().Zorna_Gra.Grafika_W(1)));
        QCOMPARE(tasks.Text_Un[3]->Text(), QString());
    }

    // Switch 6 at 0 keeps the solutions of every task but the first closed:
    // however a timed-out task comes back, it shows the refusal again, and
    // "Решение на автора" can only save that refusal.
    void a_closed_solution_stays_closed_data() {
        // Each row is a different way of bringing the timed-out task 2 back into view. All of them
        // must end in the same state.
        QTest::addColumn<QString>("way_back");
        QTest::newRow("the same task chosen again") << "again";
        QTest::newRow("another timed-out task, then back") << "other";
        QTest::newRow("\"Не\" to the change question") << "no";
    }
    void a_closed_solution_stays_closed() {
        QFETCH(QString, way_back);
        // Switch 11 is on, and switch 6 is left off. Tasks 2 and 3 get a limit and a delay of 1 s
        // each, so 11 ticks close either one.
        Tasks_Lesson lesson({11}, [](Setup_Records& records) {
            Times(2, 1, 1)(records);
            Times(3, 1, 1)(records);
        });
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        const QString refused = QStringLiteral("Нямате достъп за разглеждане на решението!");
        // Task 2 gets the author's working, as the lesson's task 16 has it.
        auto& rows = lesson.Store().Zorna_Zad.Uslowie_L(2);
        // The first solution row's index comes from Redowe_L(2). The rows are padded with empty
        // rows until the count reaches that index, so the two working rows land exactly there.
        const int first = static_cast<int>(lesson.Store().Zorna_Zad.Redowe_L(2).Number(2));
        while (rows.Count() < first)
            rows.Set_Item(rows.Count(), QString());
        rows.Set_Item(first, QStringLiteral("Решение: 218 = 11011010(2)"));
        rows.Set_Item(first + 1, QStringLiteral("Отговор: 2"));
        lesson.Choose_Task(2, {Message_Answer::Yes});
        Tick(tasks, 11);
        QCOMPARE(tasks.Text_Un[3]->Text(), refused);

        if (way_back == u"again") {
            // Choosing the task already shown brings no question, so no answers are scripted.
            lesson.Choose_Task(2);
        } else if (way_back == u"other") {
            lesson.Choose_Task(3, {Message_Answer::Yes});
            Tick(tasks, 11);
            QCOMPARE(tasks.Text_Un[3]->Text(), refused);
            lesson.Choose_Task(2, {Message_Answer::Yes});
        } else {
            // Answering No to the change to task 4 keeps task 2 shown.
            lesson.Choose_Task(4, {Message_Answer::No});
        }
        QCOMPARE(tasks.Current_Task, 2);
        QCOMPARE(tasks.Text_Un[3]->Text(), QString()); // shown again: the box was emptied
        QVERIFY(tasks.Text_Un[0]->Locked());
        // Whichever way task 2 returns, every following tick puts the refusal back into the
        // emptied box.
        for (int tick = 0; tick < 3; ++tick) {
            Tick(tasks, 1);
            QCOMPARE(tasks.Text_Un[3]->Text(), refused); // never the working
        }
        QCOMPARE(tasks.Text_Un[4]->Text(), QString()); // switch 5 is 0: no guidance either
        // Saving the author's solution writes the box's text, encoded in code page 1251, to a file
        // named after the two-digit task number.
        tasks.mnu_ZapReshen[3]->Choose();
        QCOMPARE(Read_File(QStringLiteral("TEMA7_02.TXT")), Encode_1251(refused));
    }

    // "Не" keeps the task that was shown and its running clock, also right
    // after the window opened on task 1.
    void no_to_the_change_question_keeps_the_running_clock_data() {
        QTest::addColumn<bool>("returned_once");
        QTest::newRow("right after the window opens") << false;
        QTest::newRow("after a return to the lesson") << true;
    }
    // Both ways add up to 130 ticks, 13 s of task 1's 20 s, which leaves 7 on the caption. Leaving
    // through mnu_IzhodN and opening the window again does not reset the clock.
    void no_to_the_change_question_keeps_the_running_clock() {
        QFETCH(bool, returned_once);
        Tasks_Lesson lesson;
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        if (returned_once) {
            Tick(tasks, 50);
            tasks.mnu_IzhodN->Choose();
            lesson.Open();
            Tick(tasks, 80);
        } else {
            Tick(tasks, 130);
        }
        QCOMPARE(tasks.Chasownik_Label0->Caption(), QStringLiteral("7"));
        // Answering No to the change to task 3 keeps task 1 and exactly its 7.0 s. The next tick
        // shows 6, that is, 6.9 with the tenths dropped.
        lesson.Choose_Task(3, {Message_Answer::No});
        QCOMPARE(tasks.Current_Task, 1);
        QCOMPARE(tasks.Remaining_Time, 7.0);
        Tick(tasks, 1);
        QCOMPARE(tasks.Chasownik_Label0->Caption(), QStringLiteral("6"));
    }

    void guidance_returns_on_the_first_tick_after_the_task_is_shown_again() {
        Tasks_Lesson lesson({5});
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        // 41 ticks reach 4.1 s, which passes the 4 s guidance point.
        Tick(tasks, 41);
        QVERIFY(!tasks.Text_Un[4]->Text().isEmpty());
        lesson.Choose_Task(3, {Message_Answer::Yes});
        lesson.Choose_Task(1, {Message_Answer::Yes});
        QCOMPARE(tasks.Text_Un[4]->Text(), QString());
        QCOMPARE(tasks.Remaining_Time, 20.0); // shown after another task: a fresh clock
        // Only 0.1 s has run on the fresh clock, yet the guidance returns on this first tick.
        Tick(tasks, 1);
        QVERIFY(tasks.Text_Un[4]->Text().startsWith(
            QStringLiteral("Имате достъп до допълнително упътване за въпроса")));
    }

    void a_raised_task_runs_ten_times_its_limit() {
        // Limit 20 s and delay 1 s at level 2: 200 s on the clock, guidance
        // once the elapsed time (20 s less the time left) passes 10 s less 1 s.
        Tasks_Lesson lesson({5}, Times(14, 20, 1));
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        lesson.Choose_Task(14, {Message_Answer::Yes});
        // Task 14's shipped level is 2, as its chooser row later shows, so its 20 s limit becomes
        // 20 × 10 = 200 s.
        QCOMPARE(tasks.Remaining_Time, 200.0);
        Tick(tasks, 1);
        QCOMPARE(tasks.Chasownik_Label0->Caption(), QStringLiteral("199"));
        // The elapsed field is 20 less the time left: 20 − 199.9 = −179.9, written with a decimal
        // comma.
        QCOMPARE(tasks.Text_Un[5]->Text(), QStringLiteral("-179,9"));
        Tick(tasks, 1890 - 1); // 11 s left: elapsed 9
        QCOMPARE(tasks.Text_Un[4]->Text(), QString());
        // Tick 1891 leaves 10.9 s, so the elapsed time is 20 − 10.9 = 9.1, which passes 9.
        Tick(tasks, 1);
        QVERIFY(!tasks.Text_Un[4]->Text().isEmpty());
    }

    void a_level_3_task_runs_a_thousand_times_its_limit() {
        // Record 1 holds the levels. Here task 3, index 2, is set to level 3.
        Tasks_Lesson lesson({}, [](Setup_Records& records) { records[1].Values[3 - 1] = 3; });
        lesson.Open();
        lesson.Choose_Task(3, {Message_Answer::Yes});
        // The factor 1000 for level 3 makes task 3's shipped limit of 3100 s show up as 3,100,000
        // s. After one tick the caption shows 3099999, which is 3099999.9 with the tenths dropped.
        QCOMPARE(lesson.Window().Remaining_Time, 1000 * 3100.0);
        Tick(lesson.Window(), 1);
        QCOMPARE(lesson.Window().Chasownik_Label0->Caption(), QStringLiteral("3099999"));
    }

    // The task clock counts real time: a late wake-up counts every tenth
    // that passed, the shown seconds follow, and a question's time is not counted.
    void the_task_clock_keeps_real_time() {
        // Fake_Clock feeds the window the time it reads, and each Fire() is one wake-up of
        // Timer_n. Advance_Ms only moves that time forward.
        Fake_Clock clock;
        Tasks_Lesson lesson;
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        clock.Advance_Ms(7050); // a stall of seven seconds, then one wake-up
        tasks.Timer_n->Fire();
        // 7050 ms count as 70 whole tenths, so 20 − 7 = 13.0. The remaining 50 ms do not make a
        // tenth.
        QCOMPARE(tasks.Remaining_Time, 13.0);
        QCOMPARE(tasks.Chasownik_Label0->Caption(), QStringLiteral("13"));

        Scripted_Answerer answers;
        // During the question, 5 s pass and the timer fires. After No, the clock still stands at
        // 13.0, so that time was not counted.
        answers.On_Box = [&](const Message_Box&) {
            clock.Advance_Ms(5000);
            tasks.Timer_n->Fire();
        };
        answers.Then(Message_Answer::No);
        // Position 2 is task 3.
        lesson.Click_Task(2);
        tasks.Timer_n->Fire();
        QCOMPARE(tasks.Remaining_Time, 13.0);
        clock.Advance_Ms(1000);
        tasks.Timer_n->Fire();
        QCOMPARE(tasks.Remaining_Time, 12.0);
        QCOMPARE(tasks.Chasownik_Label0->Caption(), QStringLiteral("12"));
    }

    void a_question_stops_the_clock_while_it_waits() {
        Tasks_Lesson lesson;
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        Scripted_Answerer answers;
        answers.On_Box = [&](const Message_Box&) { QVERIFY(!tasks.Timer_n->Enabled()); };
        answers.Then(Message_Answer::No);
        // Position 4 is task 5. The timer is disabled while the question waits and enabled again
        // after No.
        lesson.Click_Task(4);
        QVERIFY(tasks.Timer_n->Enabled());
    }

    // ------------------------------------------------------------ files

    void save_file_names_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::newRow("task 5") << 4 << "TEMA7_05.TXT";
        QTest::newRow("task 12") << 11 << "TEMA7_12.TXT";
        // Only the last two digits of 105 end up in the name. With nothing selected, the name uses
        // 00.
        QTest::newRow("task 105") << 104 << "TEMA7_05.TXT";
        QTest::newRow("nothing selected") << -1 << "TEMA7_00.TXT";
    }
    void save_file_names() {
        QFETCH(int, position);
        QFETCH(QString, name);
        Tasks_Lesson lesson({11});
        QStringList labels;
        for (int i = 1; i <= 105; ++i)
            labels << QString::number(i);
        // 105 labels replace the store's task list, so that positions up to 104 can be selected
        // without opening the window.
        lesson.Store().Zorna_n.List_Un(1).Set_Items(labels);
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        lesson.Window().List_Un[1]->Select_Position(position);
        lesson.Window().Text_Un[0]->Set_Text(QStringLiteral("отговор"));
        lesson.Window().mnu_ZapReshen[2]->Choose();
        QCOMPARE(lesson.Window().Save_File_Name, name);
        // The pattern matches only the saved answer, because the setup file ends in .ZFG. Exactly
        // one file must have been written.
        QCOMPARE(QDir().entryList({QStringLiteral("*.TXT")}), QStringList{name});
        QCOMPARE(Read_File(name), Encode_1251(QStringLiteral("отговор")));
    }

    void condition_and_answer_of_task_4() {
        // With switch 15 on, mnu_ZapReshen[1] is visible. It writes the task's condition with its
        // options, followed by the typed answer.
        Tasks_Lesson lesson({11, 15});
        lesson.Open();
        lesson.Choose_Task(4, {Message_Answer::Yes});
        lesson.Type_Answer(QStringLiteral("2"));
        Tasks_Window& tasks = lesson.Window();
        QVERIFY(tasks.mnu_ZapReshen[1]->Visible());
        tasks.mnu_ZapReshen[1]->Choose();
        QCOMPARE(Read_File(QStringLiteral("TEMA7_04.TXT")),
                 Encode_1251(QStringLiteral("Условие на задачата:\r\n"
                                            "\r\n"
                                            "Кое двоично число съответства на десетичното 218? \r\n"
                                            "1. 11010110 \r\n"
                                            "2. 11011010 \r\n"
                                            "3. 10011010 \r\n"
                                            "\r\n\r\n\r\n\r\n"
                                            "Представено решение:\r\n"
                                            "2")));
        lesson.Type_Answer(QStringLiteral("3"));
        // The file is overwritten, not appended to. A "3" is the same single byte in code page
        // 1251, hence the plain QByteArray.
        tasks.mnu_ZapReshen[2]->Choose(); // saved again: only the new content is left
        QCOMPARE(Read_File(QStringLiteral("TEMA7_04.TXT")), QByteArray("3"));
    }

    // A save never turns the student's saved words into nothing unasked.
    void an_empty_save_never_empties_a_saved_answer_data() {
        // Mode 3 saves the author's solution and mode 2 the answer. Saving the author's solution
        // before any is shown only brings a notice. Saving an empty answer over a saved one asks
        // Yes or No, with No as the default.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("reply"); // to the question; -1: no question, only a notice
        QTest::addColumn<QByteArray>("left");
        QTest::newRow("author's solution not shown yet") << 3 << -1 << QByteArray("2. 218");
        QTest::newRow("empty answer, kept") << 2 << int(Message_Answer::No) << QByteArray("2. 218");
        QTest::newRow("empty answer, replaced on purpose")
            << 2 << int(Message_Answer::Yes) << QByteArray();
    }
    void an_empty_save_never_empties_a_saved_answer() {
        QFETCH(int, mode);
        QFETCH(int, reply);
        QFETCH(QByteArray, left);
        Tasks_Lesson lesson({11});
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        // The first save creates TEMA7_01.TXT, which the empty save then tries to replace.
        lesson.Type_Answer(QStringLiteral("2. 218"));
        tasks.mnu_ZapReshen[2]->Choose();
        QCOMPARE(Read_File(QStringLiteral("TEMA7_01.TXT")), QByteArray("2. 218"));

        if (mode == 2) {
            // An empty Type_Answer only gives the box focus and selects all of its text, so the
            // Delete key then clears it.
            lesson.Type_Answer(QString()); // the whole answer marked
            QTest::keyClick(tasks.Text_Un[0], Qt::Key_Delete);
            QCOMPARE(tasks.Text_Un[0]->Text(), QString());
        }
        Scripted_Answerer answers;
        // A reply of -1 stands for the notice, which is answered with Ok.
        answers.Then(reply < 0 ? Message_Answer::Ok : Message_Answer(reply));
        tasks.mnu_ZapReshen[mode]->Choose();
        QCOMPARE(answers.Shown.size(), 1);
        QVERIFY2(answers.Shown[0].Text.contains(QStringLiteral("\"TEMA7_01.TXT\"")),
                 qPrintable(answers.Shown[0].Text));
        QCOMPARE(answers.Shown[0].Choice,
                 reply < 0 ? Message_Box::Buttons::Ok : Message_Box::Buttons::Yes_No);
        if (reply >= 0)
            QCOMPARE(answers.Shown[0].Default_Button, 1); // "Не"
        QCOMPARE(Read_File(QStringLiteral("TEMA7_01.TXT")), left);
    }

    // With no file saved before, an empty answer creates an empty TEMA7_01.TXT and shows no box.
    void an_empty_answer_over_nothing_saved_asks_nothing() {
        Tasks_Lesson lesson({11});
        lesson.Open();
        Scripted_Answerer no_box;
        lesson.Window().mnu_ZapReshen[2]->Choose();
        QCOMPARE(Read_File(QStringLiteral("TEMA7_01.TXT")), QByteArray());
        QVERIFY(QFile::exists(QStringLiteral("TEMA7_01.TXT")));
    }

    void author_solution_before_and_after_time_out() {
        Tasks_Lesson lesson({}, [](Setup_Records& records) {
            Times(1, 1, 1)(records);
            Times(2, 1, 1)(records);
        });
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        {
            // The scope ends the answerer before the ticks, so it answers only this notice.
            Scripted_Answerer answers; // nothing shown yet: nothing to save
            answers.Then(Message_Answer::Ok);
            tasks.mnu_ZapReshen[3]->Choose();
        }
        QVERIFY(!QFile::exists(QStringLiteral("TEMA7_01.TXT")));
        Tick(tasks, 11);
        // Task 1's solution is allowed even with switch 6 off, so rows 11 to 15 are saved.
        tasks.mnu_ZapReshen[3]->Choose();
        QCOMPARE(Read_File(QStringLiteral("TEMA7_01.TXT")),
                 Encode_1251(Rows(lesson.Store().Zorna_Zad.Uslowie_L(1), 11, 15)));

        lesson.Choose_Task(2, {Message_Answer::Yes});
        Tick(tasks, 11);
        // Task 2's solution box holds the refusal, and that refusal is what gets saved.
        tasks.mnu_ZapReshen[3]->Choose();
        QCOMPARE(Read_File(QStringLiteral("TEMA7_02.TXT")),
                 Encode_1251(QStringLiteral("Нямате достъп за разглеждане на решението!")));
    }

    void saving_opens_a_closed_task_list() {
        // Switch 1 at 0: the task list starts closed, task 1 is shown all the same.
        Tasks_Lesson lesson({11}, [](Setup_Records& records) { records[0].Values[0] = 0; });
        // Values[0] of record 0 is switch 1, set to 0 after the fixture turned it on. The list is
        // already disabled before the window opens.
        QVERIFY(!lesson.Window().List_Un[1]->Enabled());
        lesson.Open();
        QCOMPARE(lesson.Window().Current_Task, 1);
        QCOMPARE(lesson.Window().List_Un[1]->Selected_Position(), 0);
        // Saving an answer enables the list.
        lesson.Window().mnu_ZapReshen[2]->Choose();
        QVERIFY(lesson.Window().List_Un[1]->Enabled());
    }

    void characters_outside_the_code_page_are_named() {
        Tasks_Lesson lesson({11});
        lesson.Open();
        // Neither ☺ nor 😀 exists in code page 1251. 😀 takes two QChars yet becomes a single "?".
        lesson.Window().Text_Un[0]->Set_Text(QStringLiteral("2 ☺ и 😀 ☺"));
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Ok);
        lesson.Window().mnu_ZapReshen[2]->Choose();
        QCOMPARE(Read_File(QStringLiteral("TEMA7_01.TXT")), Encode_1251(u"2 ? и ? ?"));
        QCOMPARE(answers.Shown.size(), 1);
        // Each unmappable character is named once, in order of first appearance, so the repeated ☺
        // shows up only once.
        QVERIFY2(answers.Shown[0].Text.endsWith(QStringLiteral(": ☺ 😀")),
                 qPrintable(answers.Shown[0].Text));
        QVERIFY(answers.Shown[0].Text.contains(QStringLiteral("TEMA7_01.TXT")));
    }

    void a_failed_save_says_why_and_changes_nothing_data() {
        QTest::addColumn<bool>("read_only_folder");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("a folder at the name") << false;
    }
    void a_failed_save_says_why_and_changes_nothing() {
        QFETCH(bool, read_only_folder);
        // The guard lives for the whole test, so a read-only folder really refuses root's writes.
        Permissions_Apply_To_Root permissions;
        if (!permissions.Active())
            QSKIP("this root cannot set aside its power over folder permissions");
        Tasks_Lesson lesson({11});
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        tasks.Text_Un[0]->Set_Text(QStringLiteral("нов отговор"));
        // The list starts disabled, so the check below can show that a failed save, unlike a
        // successful one, leaves it disabled.
        tasks.List_Un[1]->Set_Enabled(false);
        QFile old(QStringLiteral("TEMA7_01.TXT"));
        if (read_only_folder) {
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old answer");
            old.close();
            // The folder is made read-only after the old answer is written, so the old file stays
            // and the save has to fail.
            QVERIFY(QFile::setPermissions(lesson.Room.Path(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            // A folder taking the file's name makes the save fail in a folder that is still
            // writable.
            QVERIFY(QDir().mkdir(QStringLiteral("TEMA7_01.TXT")));
        }
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Ok);
        tasks.mnu_ZapReshen[2]->Choose();
        // Permissions come back before any check, because a failing QCOMPARE returns at once and
        // would leave the folder read-only.
        QFile::setPermissions(lesson.Room.Path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(answers.Shown.size(), 1);
        QCOMPARE(answers.Shown[0].Symbol, Message_Box::Icon::Stop);
        QCOMPARE(answers.Shown[0].Title, QStringLiteral("Електронен урок"));
        QVERIFY2(answers.Shown[0].Text.startsWith(
                     QStringLiteral("Файлът \"TEMA7_01.TXT\" не можа да бъде записан: ")),
                 qPrintable(answers.Shown[0].Text));
        if (read_only_folder)
            QCOMPARE(Read_File(QStringLiteral("TEMA7_01.TXT")), QByteArray("old answer"));
        QVERIFY(!tasks.List_Un[1]->Enabled());
        QCOMPARE(tasks.Text_Un[0]->Text(), QStringLiteral("нов отговор"));
        // Only the setup file written at the start and the entry at TEMA7_01.TXT remain, so the
        // failed save left nothing else behind.
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    }

    // ------------------------------------------------------------ chooser and full list

    void the_full_task_list_and_the_chooser_rows() {
        // With switch 14 on, 14 more tasks join the 15 offered, giving 29. The chooser rows are
        // built before the window opens, and none of them is selected.
        Tasks_Lesson lesson({14});
        Tasks_Window& tasks = lesson.Window();
        QVERIFY(tasks.mnu_All_zadachi->Enabled());
        QCOMPARE(tasks.mnu_All_zadachi->Caption(), QStringLiteral("+ 14 задачи"));
        tasks.Open_Chooser_By_Level_And_Kind();
        const auto& levels = lesson.Store().Zorna_Glos.Wremena(3);
        const auto& kinds = lesson.Store().Zorna_Glos.Wremena(5);
        QCOMPARE(levels.Count(), 15);
        QCOMPARE(levels.Item(0), QStringLiteral("Сложност 1 за задача 1"));
        QCOMPARE(kinds.Item(0), QStringLiteral("съпоставяне на бройни системи за задача 1"));
        QVERIFY(lesson.Run->Task_Chooser().isVisible());
        QCOMPARE(lesson.Run->Task_Chooser().Wremena3->Selected_Position(), -1);
        lesson.Run->Task_Chooser().close();

        lesson.Open();
        lesson.Choose_Task(4, {Message_Answer::Yes});
        Scripted_Answerer no_box; // the shown task is shown again without a question
        // No box is shown: the task shown before, task 4, stays selected at position 3.
        tasks.mnu_All_zadachi->Choose();
        QVERIFY(!tasks.mnu_All_zadachi->Enabled());
        QCOMPARE(tasks.mnu_All_zadachi->Caption(), QStringLiteral("+0 задачи"));
        const auto& list = lesson.Store().Zorna_n.List_Un(1);
        QCOMPARE(list.Count(), 29);
        QCOMPARE(list.Item(0), QStringLiteral("01 "));
        QCOMPARE(list.Item(28), QStringLiteral("29"));
        QCOMPARE(tasks.List_Un[1]->Selected_Position(), 3);
        QCOMPARE(tasks.Current_Task, 4);

        // Choosing mnu_Tip_Wid rebuilds the chooser rows for all 29 tasks.
        tasks.mnu_Tip_Wid->Choose();
        QCOMPARE(levels.Count(), 29);
        QCOMPARE(kinds.Count(), 29);
        QCOMPARE(levels.Item(13), QStringLiteral("Сложност 2 за задача 14"));
        QCOMPARE(kinds.Item(13), QStringLiteral("преобразуване за задача 14"));
        QCOMPARE(levels.Item(28), QStringLiteral("Сложност 1 за задача 29"));
    }

    void full_list_with_nothing_selected_selects_nothing() {
        Tasks_Lesson lesson({14});
        Scripted_Answerer no_box;
        // Without Open, no task is selected. Showing all tasks keeps it that way and leaves
        // Text_Un[2] empty.
        lesson.Window().Show_All_Tasks();
        QCOMPARE(lesson.Store().Zorna_n.List_Un(1).Count(), 29);
        QCOMPARE(lesson.Window().List_Un[1]->Selected_Position(), -1);
        QCOMPARE(lesson.Window().Text_Un[2]->Text(), QString());
    }

    void a_level_row_without_a_level() {
        Tasks_Lesson lesson;
        // Clearing item 3 of Wremena(4) leaves the level out of task 3's row, item 2, so two
        // blanks are left between the words.
        lesson.Store().Zorna_Glos.Wremena(4).Set_Item(3, QString());
        lesson.Window().Open_Chooser_By_Level_And_Kind();
        QCOMPARE(lesson.Store().Zorna_Glos.Wremena(3).Item(2),
                 QStringLiteral("Сложност  за задача 3"));
    }
};

// The tests drive widgets, so the full application main is used here rather than the GUI-less one.
QTEST_MAIN(Task_Clock_And_Files)
#include "tst_task_clock_and_files.moc"
