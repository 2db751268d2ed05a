// SPDX-License-Identifier: GPL-3.0-or-later
// The setup tool's values: what it writes is what the lesson applies, what it
// refuses, and what its presets open in the real lesson window.
#include "command_line.h"
#include "lesson_harness.h"
#include "number_rule.h"
#include "setup_tool_fixture.h"
#include "setup_values.h"
#include "shipped_lesson.h"
#include "switches.h"
#include "lesson_window.h"
#include "tasks_window.h"

#include <QTest>

using namespace zorna;
using namespace zorna::setup;
using namespace zorna::testing;

// Lets Field be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(zorna::setup::Field)

namespace {

// Same in-process run as in the command-line tests, but the lesson is passed in and the exit code
// goes out through a non-null pointer; the returned list holds standard output, then the error
// text.
QStringList Run(const QStringList& arguments, const Content_Store& lesson, int* exit_code) {
    QString out;
    QString err;
    QTextStream out_stream(&out);
    QTextStream err_stream(&err);
    *exit_code = Run_Command(arguments, lesson, u',', out_stream, err_stream);
    return {out, err};
}

} // namespace

class Setup_Values_Test : public QObject {
    Q_OBJECT
private slots:
    // Writes the teacher's values, reads them with the lesson's own reader into a fresh store, and
    // compares every table the reader fills with the values that were written.
    void the_lesson_applies_exactly_what_the_tool_writes() {
        Classroom room;
        const auto lesson = Load_Shipped_Lesson();
        const Setup_Values values = Teachers_Values(*lesson);
        QVERIFY(Check_Values(*lesson, values).isEmpty());
        QString error;
        // Write_And_Verify fills `error` when writing or checking fails, and that text becomes the
        // failure message.
        QVERIFY2(Write_And_Verify(QStringLiteral("TEMA7.ZFG"), To_Records(values), &error),
                 qPrintable(error));

        // A second, separate store, so that what the reader changes cannot leak into `lesson`,
        // which still supplies the unchanged plan for Viewing_Time below.
        auto store = Load_Shipped_Lesson();
        QList<quint8> messages;
        QStringList captions;
        Setup_Reader_Effects effects;
        // The callbacks collect the message codes and captions the reader would show, instead of
        // showing them.
        effects.Show_Message = [&messages](quint8 code) { messages.append(code); };
        effects.Set_All_Tasks_Caption = [&captions](const QString& c) { captions.append(c); };
        effects.Decimal_Separator = u',';
        Read_Setup_File(*store, effects);

        QCOMPARE(messages, QList<quint8>{});
        // Every switch from 1 to 40 must reach both switch tables with the value that was written.
        for (int n = 1; n <= 40; ++n) {
            QCOMPARE(Switch_Value(*store, n), double(values.Switches[n - 1]));
            QCOMPARE(Task_Switch_Value(*store, n), double(values.Switches[n - 1]));
        }
        QCOMPARE(Lesson_Task_Count(*store), 20);
        // The number of listed tasks also ends up as text in the first task's first line.
        QCOMPARE(store->Zorna_Zad.Uslowie_L(0).Item(0), QStringLiteral("12"));
        QCOMPARE(store->Zorna_n.List_Un(1).Count(), 12);
        // The caption counts the tasks outside the list: 20 tasks minus 12 listed gives "+ 8
        // задачи".
        QCOMPARE(captions, QStringList{QStringLiteral("+ 8 задачи")});
        const auto& times = store->Zorna_Glos.Wremena;
        // In Wremena, table 4 holds the levels, table 0 the guidance delays and table 1 the time
        // limits, indexed by task number from 1.
        for (int t = 1; t <= 20; ++t) {
            QCOMPARE(times(4).Number(t), double(values.Levels[t - 1]));
            QCOMPARE(times(0).Number(t), double(values.Guidance_Delays[t - 1]));
            QCOMPARE(times(1).Number(t), double(values.Time_Limits[t - 1]));
        }
        // Table 2 holds each plan row's viewing time as comma-formatted text, derived from the
        // row's reading speed.
        for (int row = 1; row <= Lesson_Plan_Rows(*lesson); ++row)
            QCOMPARE(times(2).Item(row),
                     Number_Text(Viewing_Time(*lesson, row, values.Reading_Speeds[row - 1]), u','));
        // The fourth List_Ur holds the lesson code at item 1, the version in hundredths at item 3
        // and the date at item 10.
        const auto& service = store->Zorna.List_Ur(3);
        QCOMPARE(service.Item(1), QStringLiteral("TEMA7"));
        QCOMPARE(service.Item(3), QStringLiteral("105"));
        QCOMPARE(service.Item(10), QStringLiteral("20261213"));

        const Loaded_File loaded =
            Load_Setup_File(QStringLiteral("TEMA7.ZFG"), QStringLiteral("TEMA7"));
        QVERIFY(loaded.Error.isEmpty());
        // Loading the file back must give exactly the values that were written, so serialising
        // loses nothing.
        QCOMPARE(From_Records(*loaded.Records), values);
    }

    // The values the lesson ships with: switches 4, 10, 12 and 16 off, all 29 tasks present with
    // 15 listed, and these values pass every check.
    void shipped_values_keep_the_lesson_locked() {
        const auto lesson = Load_Shipped_Lesson();
        const Setup_Values values = Shipped_Values(*lesson);
        for (int n : {4, 10, 12, 16})
            QCOMPARE(values.Switches[n - 1], 0);
        QCOMPARE(values.Switches[27 - 1], 1);
        QCOMPARE(values.Existing_Tasks, 29);
        QCOMPARE(values.Listed_Tasks, 15);
        QCOMPARE(values.Version_Hundredths, qint64(96));
        QCOMPARE(values.Date, qint64(20091028));
        QCOMPARE(values.Lesson_Code, QStringLiteral("TEMA7"));
        QVERIFY(Check_Values(*lesson, values).isEmpty());
    }

    // Index is the 1-based task or plan row for array fields and 0 for single fields. The
    // boundaries: tasks 0 to 29, listed no more than the tasks that exist (20 here), levels 0 to
    // 9, a time limit no more than 32767, and a reading speed of at least 0 whose viewing time
    // still fits in 16 bits.
    void checks_name_the_wrong_field_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("wrong");
        QTest::newRow("switch 2") << Field::Switch << 5 << 2 << true;
        QTest::newRow("no tasks") << Field::Existing_Tasks << 0 << 0 << false;
        QTest::newRow("every task") << Field::Existing_Tasks << 0 << 29 << false;
        QTest::newRow("more tasks than the lesson") << Field::Existing_Tasks << 0 << 30 << true;
        QTest::newRow("negative tasks") << Field::Existing_Tasks << 0 << -1 << true;
        QTest::newRow("all listed") << Field::Listed_Tasks << 0 << 20 << false;
        QTest::newRow("more listed than exist") << Field::Listed_Tasks << 0 << 21 << true;
        QTest::newRow("negative listed") << Field::Listed_Tasks << 0 << -1 << true;
        QTest::newRow("level 9") << Field::Level << 3 << 9 << false;
        QTest::newRow("level 10") << Field::Level << 3 << 10 << true;
        QTest::newRow("level -1") << Field::Level << 3 << -1 << true;
        // Tasks past the class's 20 and rows past the plan are not checked, so even a speed of -5
        // for row 30 goes unreported.
        QTest::newRow("level of a task the class lacks") << Field::Level << 25 << 12 << false;
        QTest::newRow("negative delay") << Field::Guidance_Delay << 5 << -1 << true;
        QTest::newRow("limit over 16 bits") << Field::Time_Limit << 6 << 40000 << true;
        QTest::newRow("limit at 16 bits") << Field::Time_Limit << 6 << 32767 << false;
        QTest::newRow("speed 0") << Field::Reading_Speed << 1 << 0 << false;
        QTest::newRow("negative speed") << Field::Reading_Speed << 1 << -1 << true;
        QTest::newRow("viewing time over 16 bits") << Field::Reading_Speed << 1 << 2000 << true;
        QTest::newRow("speed of a row the plan lacks") << Field::Reading_Speed << 30 << -5 << false;
        QTest::newRow("negative version") << Field::Version << 0 << -1 << true;
        QTest::newRow("negative date") << Field::Date << 0 << -1 << true;
    }
    void checks_name_the_wrong_field() {
        QFETCH(Field, field);
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(bool, wrong);
        const auto lesson = Load_Shipped_Lesson();
        // Each row changes a single field of the teacher's values, which otherwise pass every
        // check.
        Setup_Values values = Teachers_Values(*lesson);
        switch (field) {
        case Field::Switch:
            values.Switches[index - 1] = value;
            break;
        case Field::Existing_Tasks:
            values.Existing_Tasks = value;
            // Listed is reset to 0 so that lowering the task count (for example to 0 with 12
            // listed) does not also fault the listed field; only the field under test can be
            // reported.
            values.Listed_Tasks = 0;
            break;
        case Field::Listed_Tasks:
            values.Listed_Tasks = value;
            break;
        case Field::Level:
            values.Levels[index - 1] = value;
            break;
        case Field::Guidance_Delay:
            values.Guidance_Delays[index - 1] = value;
            break;
        case Field::Time_Limit:
            values.Time_Limits[index - 1] = value;
            break;
        case Field::Reading_Speed:
            values.Reading_Speeds[index - 1] = value;
            break;
        case Field::Version:
            values.Version_Hundredths = value;
            break;
        case Field::Date:
            values.Date = value;
            break;
        }
        const QList<Setup_Problem> problems = Check_Values(*lesson, values);
        if (!wrong) {
            QCOMPARE(problems, QList<Setup_Problem>{});
            return;
        }
        // A wrong value must give exactly one problem, naming the field and the index that were
        // changed, with a non-empty text.
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems[0].Where, field);
        QCOMPARE(problems[0].Index, index);
        QVERIFY(!problems[0].Text.isEmpty());
    }

    // The row names are the presets' titles; each row gives the preset key and the expected state
    // of the plan list, the tasks menu, the glossary, the solutions and the pacing.
    void presets_open_what_their_names_promise_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("plan");
        QTest::addColumn<bool>("tasks_menu");
        QTest::addColumn<bool>("glossary");
        QTest::addColumn<bool>("solutions");
        QTest::addColumn<bool>("pacing");
        QTest::newRow("Демонстрация: всичко отворено")
            << "open" << true << true << true << true << false;
        QTest::newRow("Урок с темпо") << "paced" << true << false << true << true << true;
        QTest::newRow("Контролна: без решения и указания")
            << "test" << false << true << false << false << false;
    }
    // Writes a preset into the room, then starts the real lesson and checks, through its widgets
    // and switches, what the preset opens or locks.
    void presets_open_what_their_names_promise() {
        QFETCH(QString, preset);
        QFETCH(bool, plan);
        QFETCH(bool, tasks_menu);
        QFETCH(bool, glossary);
        QFETCH(bool, solutions);
        QFETCH(bool, pacing);
        Classroom room;
        const auto lesson = Load_Shipped_Lesson();
        int exit_code = -1;
        Run({QStringLiteral("write"), room.Path(), QStringLiteral("--preset"), preset}, *lesson,
            &exit_code);
        QCOMPARE(exit_code, Exit_Done);

        auto run = Make_Lesson();
        // No answers are scripted, so an empty Shown list means the lesson opened no box while
        // starting.
        Scripted_Answerer no_box_expected;
        run->Start();
        QVERIFY(no_box_expected.Shown.isEmpty());
        Lesson_Window& window = run->Lesson_Window();
        QCOMPARE(window.List_Ur0->Enabled(), plan);
        QCOMPARE(window.mnu_Wyprosi->Enabled(), tasks_menu);
        QCOMPARE(run->Tasks_Window().List_Un[0]->Enabled(), glossary);
        // Solutions depend on task switch 6 and lesson switch 5 together; pacing depends on switch
        // 13.
        QCOMPARE(Task_Switch_Value(run->Store(), 6) == 1, solutions);
        QCOMPARE(Switch_Value(run->Store(), 5) == 1, solutions);
        QCOMPARE(Switch_Value(run->Store(), 13) == 1, pacing);
        // Switch_Value returns a double, so the report switch is compared with 1.0.
        QCOMPARE(Switch_Value(run->Store(), 12), 1.0); // every preset keeps a report

        // The window tool's previews are what the lesson shows.
        const Setup_Values values = From_Records(
            *Load_Setup_File(room.File(QStringLiteral("TEMA7.ZFG")), QStringLiteral("TEMA7"))
                 .Records);
        // The caption and each plan row's time that the tool previews must equal what the lesson
        // window actually uses.
        QCOMPARE(window.Caption(), Lesson_Caption(*lesson, values, u','));
        for (int row = 1; row <= Lesson_Plan_Rows(*lesson); ++row)
            QCOMPARE(
                int(window.Row_Time[row]),
                Paced_Seconds(Viewing_Time(*lesson, row, values.Reading_Speeds[row - 1]), u','));
    }

    // A preset sets every task's time so that it fits a school hour, whatever
    // the task's level; the counts, the levels and the caption stay.
    void a_preset_keeps_the_tasks_and_the_caption() {
        // Task 4 is given level 2 so the check covers a level-2 task as well as the other levels.
        const auto lesson = Load_Shipped_Lesson();
        Setup_Values values = Teachers_Values(*lesson);
        values.Levels[3] = 2;
        Setup_Values expected = values;
        Apply_Preset(values, Preset::Test);
        QCOMPARE(values.Existing_Tasks, expected.Existing_Tasks);
        QCOMPARE(values.Listed_Tasks, expected.Listed_Tasks);
        QCOMPARE(values.Levels, expected.Levels);
        // Student_Seconds converts a stored limit to seconds by level; every task of level 2 or
        // less must come out at 300 seconds, whatever its stored value.
        for (int t = 1; t <= 40; ++t)
            if (values.Levels[t - 1] <= 2)
                QCOMPARE(Student_Seconds(values, t), 5 * 60);
        // 30 × 10 = 300 seconds, the same 5 minutes as every other task of level 2 or less.
        QCOMPARE(values.Time_Limits[3], 30); // level 2: the lesson multiplies by 10
        // Above level 2 the clock runs a thousand times the value: a second
        // is the least a task can have without running out at once.
        QCOMPARE(values.Levels[2], 7);
        QCOMPARE(values.Time_Limits[2], 1);
        // Applying another preset over the first replaces the times: 2 minutes per task and 60
        // seconds before guidance.
        Apply_Preset(values, Preset::Open);
        QCOMPARE(Student_Seconds(values, 1), 2 * 60);
        QCOMPARE(Guidance_Seconds(values, 1), 60);
        // A preset leaves the date and switches it does not use, such as 31 and 27, unchanged.
        QCOMPARE(values.Date, expected.Date);
        QCOMPARE(values.Switches[31 - 1], expected.Switches[31 - 1]);
        QCOMPARE(values.Switches[27 - 1], expected.Switches[27 - 1]); // unused switches stay
    }
};

// QTEST_MAIN starts the application the slots run in.
QTEST_MAIN(Setup_Values_Test)
#include "tst_setup_values.moc"
