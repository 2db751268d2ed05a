// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the lesson: the question, the report of entered answers, and a
// report that cannot be lost without a word.
#include "code_page.h"
#include "lesson_fixture.h"
#include "lesson_messages.h"

#include <QDir>
#include <QFile>

using namespace zorna;
using namespace zorna::testing;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing report fails
// the comparison with the expected bytes instead of stopping the test.
QByteArray Read_File(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills List_Un(3) with typed answers, keyed by task number, so that each leaving rule is met
// once: item 1 is too short, items 4 and 9 are reported, and item 31 lies past the last task.
// Expected_Report below is exactly what these four entries must produce.
void Enter_Answers(Content_Store& store) {
    auto& answers = store.Zorna_n.List_Un(3);
    answers.Set_Item(1, QStringLiteral("2. да")); // 5 characters: not reported
    // "2. 218" has six characters, one more than "2. да", so task 4 is the shortest answer that
    // still reaches the report.
    answers.Set_Item(4, QStringLiteral("2. 218"));
    // The CRLF inside this answer is copied into the report as it stands, so task 9 takes two
    // lines there.
    answers.Set_Item(9, QStringLiteral("N*N = 100\r\nзащото N = 10(N)"));
    // Long enough to be reported, but 31 lies past the 30 items of the task index (see
    // report_examines_every_number_up_to_the_task_count), so it never appears.
    answers.Set_Item(31, QStringLiteral("извън индекса на задачите"));
}

// A heading line, then for each reported task a "Задача" line with two spaces before the number,
// followed by the answer text. Every line ends in CRLF, and the whole report is in Windows-1251
// bytes.
const QByteArray Expected_Report =
    Encode_1251(QStringLiteral("Има въведен текст по следните задачи:\r\n"
                               "Задача  4\r\n2. 218\r\n"
                               "Задача  9\r\nN*N = 100\r\nзащото N = 10(N)\r\n"));

} // namespace

// Each slot builds its own Running_Lesson and answers that lesson's boxes through a
// Scripted_Answerer. The checks on the file list assume the working directory holds no files when
// a slot starts.
class Leaving : public QObject {
    Q_OBJECT
private slots:
    void report_lists_answers_longer_than_five_characters_data() {
        QTest::addColumn<bool>("scrambled_lesson");
        QTest::addColumn<QString>("name");
        // The report's file name depends on switch 31 alone; every other input is the same in both
        // rows.
        QTest::newRow("switch 31 = 0") << false << Lesson_Window::Report_Name_Plain;
        QTest::newRow("switch 31 = 1") << true << Lesson_Window::Report_Name_Scrambled;
    }
    void report_lists_answers_longer_than_five_characters() {
        QFETCH(bool, scrambled_lesson);
        QFETCH(QString, name);
        // Switch 12 must be on for any report to be written (see no_report), and 10 is on in both
        // rows, so only 31 differs.
        Running_Lesson lesson =
            scrambled_lesson ? Running_Lesson({10, 12, 31}) : Running_Lesson({10, 12});
        Enter_Answers(lesson.Store());
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        // Leaving goes through the Izhod menu entry here, as a student would choose it, rather
        // than through Leave_Lesson.
        lesson.Window().Izhod->Choose();
        // value(0) gives a default box when nothing was shown, so the comparison fails cleanly
        // instead of indexing an empty list.
        QCOMPARE(answers.Shown.value(0), Lesson_Message(2));
        QVERIFY(lesson.Run->Ended());
        QVERIFY(!lesson.Window().isVisible());
        QCOMPARE(Read_File(name), Expected_Report);
        // Only files are listed, so the single entry proves that no second report or temporary
        // file was left beside the report.
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{name}); // nothing else, no leftovers
    }

    // As in the task files: what Windows-1251 cannot hold is written as "?"
    // and one box on leaving names the tasks and the characters.
    void characters_outside_the_code_page_are_named_in_one_box() {
        Running_Lesson lesson({12});
        auto& typed = lesson.Store().Zorna_n.List_Un(3);
        // Three symbols lie outside Windows-1251, and each becomes one "?" in the report, giving
        // "2 ? и ? ?". The emoji counts as one symbol although QString stores it as two UTF-16
        // units.
        typed.Set_Item(3, QStringLiteral("2 ☺ и 😀 ☺"));
        typed.Set_Item(7, QStringLiteral("сума ∑ 10"));
        // This answer fits the code page entirely, so task 9 is written but not named in the box.
        typed.Set_Item(9, QStringLiteral("N = 100(2)"));
        Scripted_Answerer answers;
        // Yes answers the leaving question, and Ok answers the box about replaced characters that
        // follows the write.
        answers.Then(Message_Answer::Yes).Then(Message_Answer::Ok);
        lesson.Window().Izhod->Choose();
        QCOMPARE(Read_File(Lesson_Window::Report_Name_Plain),
                 Encode_1251(QStringLiteral("Има въведен текст по следните задачи:\r\n"
                                            "Задача  3\r\n2 ? и ? ?\r\n"
                                            "Задача  7\r\nсума ? 10\r\n"
                                            "Задача  9\r\nN = 100(2)\r\n")));
        // 0x1A is the ASCII substitute control; this check makes sure "?" was used in its place.
        QVERIFY(!Read_File(Lesson_Window::Report_Name_Plain).contains('\x1a'));
        QCOMPARE(answers.Shown.size(), 2);
        // Shown[1] is the box after the leaving question. It must name the report file and, for
        // each task, every replaced symbol.
        const QString told = answers.Shown[1].Text;
        QVERIFY2(told.contains(Lesson_Window::Report_Name_Plain), qPrintable(told));
        // Within a task, each symbol is named once, in order of first appearance: task 3 has ☺
        // twice, but the box says "☺ 😀". Tasks are joined by "; ".
        QVERIFY2(told.contains(QStringLiteral("задача 3: ☺ 😀; задача 7: ∑")), qPrintable(told));
        QVERIFY(!told.contains(QStringLiteral("задача 9")));
        // The warning box does not keep the lesson open; the run still ends after Ok.
        QVERIFY(lesson.Run->Ended());
    }

    // With no typed answers the report is still written, holding only the heading line with its
    // CRLF.
    void heading_alone_when_nothing_was_typed() {
        Running_Lesson lesson({12});
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        lesson.Window().Leave_Lesson();
        QCOMPARE(Read_File(Lesson_Window::Report_Name_Plain),
                 Encode_1251(QStringLiteral("Има въведен текст по следните задачи:\r\n")));
    }

    // Task numbers run up to the item count of the task index (30 when
    // shipped, item 0 being the title), the last number included.
    void report_examines_every_number_up_to_the_task_count() {
        Running_Lesson lesson({12});
        // Guards the boundary tested below: items 30 and 31 must sit on either side of the item
        // count.
        QCOMPARE(lesson.Store().Zorna_Zad.Uslowie_L(0).Count(), 30);
        auto& answers = lesson.Store().Zorna_n.List_Un(3);
        // Task 30, equal to the count, is reported, and 31 just past it is not. The two spaces
        // stay before a two-digit number, so the gap is fixed and is not padding to a width.
        answers.Set_Item(30, QStringLiteral("последната"));
        answers.Set_Item(31, QStringLiteral("отвъд нея"));
        Scripted_Answerer boxes;
        boxes.Then(Message_Answer::Yes);
        lesson.Window().Leave_Lesson();
        QCOMPARE(Read_File(Lesson_Window::Report_Name_Plain),
                 Encode_1251(QStringLiteral("Има въведен текст по следните задачи:\r\n"
                                            "Задача  30\r\nпоследната\r\n")));
    }

    // The 5000 bytes left from an earlier run are longer than the new report. A write that did not
    // truncate would leave trailing 'x' bytes, and the whole-file comparison would fail.
    void old_report_is_replaced() {
        Running_Lesson lesson({12});
        QFile old(Lesson_Window::Report_Name_Plain);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
        old.close();
        Enter_Answers(lesson.Store());
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        lesson.Window().Leave_Lesson();
        QCOMPARE(Read_File(Lesson_Window::Report_Name_Plain), Expected_Report);
    }

    void no_report_data() {
        QTest::addColumn<bool>("report_switch");
        QTest::addColumn<int>("drive");
        // There are three ways to get no report: the report switch off on a fixed drive, or the
        // switch on while the lesson runs from a network share or a CD-ROM.
        QTest::newRow("switch 12 = 0") << false << int(Drive_Fixed);
        QTest::newRow("network share") << true << int(Drive_Network);
        QTest::newRow("CD-ROM") << true << int(Drive_Cd_Rom);
    }
    void no_report() {
        QFETCH(bool, report_switch);
        QFETCH(int, drive);
        // A report that will never be written is told at start-up.
        Running_Lesson lesson =
            report_switch ? Running_Lesson({12}, drive, {}, 2) : Running_Lesson({}, drive);
        // When the switch is on but the drive cannot hold the report, the warning comes as the
        // second start box, with the Stop icon.
        if (report_switch) {
            QCOMPARE(lesson.Start_Boxes[1].Symbol, Message_Box::Icon::Stop);
            QVERIFY(lesson.Start_Boxes[1].Text.startsWith(QStringLiteral(
                "Отговорите на учениците няма да могат да бъдат записани при изход от урока: "
                "урокът е стартиран от мрежово устройство")));
        }
        Enter_Answers(lesson.Store());
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        lesson.Window().Leave_Lesson();
        QVERIFY(lesson.Run->Ended());
        // Only the leaving question is shown; no write is tried, so no failure box follows.
        QCOMPARE(answers.Shown.size(), 1);
        // Not even an empty report file is created.
        QVERIFY(QDir().entryList(QDir::Files).isEmpty());
    }

    void no_keeps_the_lesson_running() {
        Running_Lesson lesson({10, 12});
        // Row 1 starts with 10 seconds, which is 8 + 2 × 1 as Start_Up checks.
        lesson.Click_Row(1);
        Scripted_Answerer answers;
        answers.Then(Message_Answer::No);
        lesson.Window().Leave_Lesson();
        QVERIFY(!lesson.Run->Ended());
        QVERIFY(lesson.Window().isVisible());
        // After No the timer keeps counting, so one more second takes row 1 from 10 to 9.
        lesson.Pace(1);
        QCOMPARE(lesson.Window().Row_Time[1], std::int16_t(9));
        QVERIFY(QDir().entryList(QDir::Files).isEmpty());
    }

    // The answers live only in memory until the report is written: a report
    // that fails keeps the lesson open, and leaving again succeeds once the
    // teacher has freed the name.
    void a_failed_report_keeps_the_lesson_open() {
        Running_Lesson lesson({12});
        Enter_Answers(lesson.Store());
        // A folder with the report's name makes the write fail, while everything else stays as in
        // a normal run.
        QVERIFY(QDir().mkdir(Lesson_Window::Report_Name_Plain)); // the name is taken by a folder
        {
            Scripted_Answerer answers;
            // Yes answers the leaving question, and No answers the second box, which asks whether
            // to close without the report.
            answers.Then(Message_Answer::Yes).Then(Message_Answer::No);
            lesson.Window().Leave_Lesson();
            QCOMPARE(answers.Shown.size(), 2);
            const Message_Box& failure = answers.Shown[1];
            QCOMPARE(failure.Title, QStringLiteral("Електронен урок"));
            QCOMPARE(failure.Text,
                     QStringLiteral("Отговорите не можаха да бъдат записани във файла "
                                    "\"otgovori@zorna.urok\": с това име вече има папка.\r\n"
                                    "Урокът остава отворен и отговорите се пазят. Моля, повикайте "
                                    "учителя и след това изберете отново \"Изход\".\r\n\r\n"
                                    "Да се затвори ли урокът въпреки това, без отговорите да "
                                    "бъдат записани?"));
            QCOMPARE(failure.Choice, Message_Box::Buttons::Yes_No);
            QCOMPARE(failure.Default_Button, 1); // "Не": staying is the safe answer
            QCOMPARE(failure.Symbol, Message_Box::Icon::Stop);
            QVERIFY(!lesson.Run->Ended());
            QVERIFY(lesson.Window().isVisible());
        }
        // Removing the folder frees the name. The answers typed before are still in the store, so
        // the retry writes the full Expected_Report.
        QVERIFY(QDir().rmdir(Lesson_Window::Report_Name_Plain));
        // A fresh answerer, made after the first one's block has ended, queues the single Yes for
        // the retry.
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        lesson.Window().Leave_Lesson();
        QVERIFY(lesson.Run->Ended());
        QCOMPARE(Read_File(Lesson_Window::Report_Name_Plain), Expected_Report);
    }

    void the_class_may_still_leave_without_the_report() {
        Running_Lesson lesson({12});
        Enter_Answers(lesson.Store());
        QVERIFY(QDir().mkdir(Lesson_Window::Report_Name_Plain));
        Scripted_Answerer answers;
        // The second Yes accepts closing without the report, so the run ends although nothing was
        // written.
        answers.Then(Message_Answer::Yes).Then(Message_Answer::Yes);
        lesson.Window().Leave_Lesson();
        QVERIFY(lesson.Run->Ended());
    }

    void a_report_that_cannot_be_written_is_told_at_start_up() {
        Classroom room; // the lesson below starts in its own room; this one only makes it
        auto store = Load_Shipped_Lesson();
        // Switch 12 is set on the loaded store directly, so the lesson expects to write a report.
        Set_Switches(*store, {12});
        // The folder exists before Start, so the start-up check already finds the name taken.
        QVERIFY(QDir().mkdir(Lesson_Window::Report_Name_Plain));
        auto run = Make_Lesson(std::move(store), Drive_Fixed);
        Scripted_Answerer answers;
        // Two boxes come at start; the second, Shown[1], is the warning about the report.
        answers.Then(Message_Answer::Ok).Then(Message_Answer::Ok);
        run->Start();
        QCOMPARE(answers.Shown.size(), 2);
        QCOMPARE(answers.Shown[1].Text,
                 QStringLiteral("Отговорите на учениците няма да могат да бъдат записани при "
                                "изход от урока: с това име вече има папка.\r\n"
                                "Моля, повикайте учителя, преди да започнете работа."));
    }

    void closing_the_frame_asks_as_leaving_does() {
        Running_Lesson lesson({12});
        Enter_Answers(lesson.Store());
        {
            Scripted_Answerer answers;
            answers.Then(Message_Answer::No);
            // QWidget::close returns false when the close is refused, so answering No must leave
            // close() false, the window shown and the run going.
            QVERIFY(!lesson.Window().close());
            QCOMPARE(answers.Shown.value(0), Lesson_Message(2));
            QVERIFY(lesson.Window().isVisible());
            QVERIFY(!lesson.Run->Ended());
        }
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        // The second close, answered Yes, writes the same report as leaving through the menu.
        lesson.Window().close();
        QVERIFY(lesson.Run->Ended());
        QVERIFY(!lesson.Window().isVisible());
        QCOMPARE(Read_File(Lesson_Window::Report_Name_Plain), Expected_Report);
    }
};

QTEST_MAIN(Leaving)
#include "tst_leaving.moc"
