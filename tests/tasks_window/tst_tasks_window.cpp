// SPDX-License-Identifier: GPL-3.0-or-later
// The tasks window driven as a student drives it: opening it, choosing terms
// and tasks, the questions on the way, the focus view, the chooser, the
// picture viewer and the way back to the lesson.
#include "task_chooser.h"
#include "code_page.h"
#include "focus_view.h"
#include "picture_viewer.h"
#include "task_text.h"
#include "tasks_fixture.h"
#include "twips.h"

#include <cmath>

using namespace zorna;
using namespace zorna::testing;

namespace {

// Builds the expected condition text of a task from the store. It joins the condition rows from
// the task's first row up to, but not including, its solution row, and puts "\r\n" before each
// row. With a first row of 3 and a solution row of 5 it gives "\r\n" + row 3 + "\r\n" + row 4.
// When the first row is not below the solution row, the result is empty.
QString Condition_Of_Shipped_Task(const Content_Store& store, int task) {
    QString text;
    // Where the task's condition starts among its rows.
    const int first = static_cast<int>(store.Zorna_Zad.Redowe_L(1).Number(task));
    // The row where the solution starts; the loop stops before it.
    const int solution = static_cast<int>(store.Zorna_Zad.Redowe_L(2).Number(task));
    for (int r = first; r < solution; ++r)
        text += QStringLiteral("\r\n") + store.Zorna_Zad.Uslowie_L(task).Item(r);
    return text;
}

} // namespace

// Each slot builds its own lesson fixture and drives it through the window's controls, menus and
// scripted message-box answers.
class Tasks_Window_Test : public QObject {
    Q_OBJECT
private slots:
    // No answer is queued while Open runs, in line with the test's claim that the first opening
    // asks nothing.
    void first_opening_shows_task_1_without_a_question() {
        Tasks_Lesson lesson;
        Tasks_Window& tasks = lesson.Window();
        QVERIFY(!tasks.isVisible());
        Scripted_Answerer no_box;
        lesson.Open();
        QVERIFY(tasks.isVisible());
        QVERIFY(!lesson.Lesson_Window().isVisible());
        QVERIFY(!lesson.Lesson_Window().Timer1->Enabled()); // the paced row loses no time
        QVERIFY(tasks.Timer_n->Enabled());
        QCOMPARE(tasks.List_Un[1]->Selected_Position(), 0);
        QCOMPARE(tasks.Current_Task, 1);
        // The store keeps the chosen list position as text in this item: "0" here, "-1" when
        // nothing is chosen, "3" after task 4.
        QCOMPARE(lesson.Store().Zorna.List_Ur(1).Item(2), QStringLiteral("0"));
        QCOMPARE(tasks.Text_Un[2]->Text(), Condition_Of_Shipped_Task(lesson.Store(), 1));
        // Both this check and the one before it read the store, so a known sentence of task 1 is
        // checked directly as well.
        QVERIFY(tasks.Text_Un[2]->Text().contains(
            QStringLiteral("Кое е НЕвярното твърдение за непозиционна бройна система? ")));
        QVERIFY(!tasks.Text_Un[0]->Locked());
        // Task 1's clock starts at 20. The value depends on the task: task 4 starts at 3200, and
        // task 14 at 10 times 5200.
        QCOMPARE(tasks.Remaining_Time, 20.0);
        // Box 2 is the condition box, which carries the focus colour after opening.
        QCOMPARE(tasks.Focused_Box, 2);
    }

    void opening_with_an_empty_task_list_selects_nothing() {
        Classroom room; // no setup file: the task list stays empty
        // The start raises one message box, answered Ok here. The block ends that answerer's life
        // before the tasks window opens.
        auto run = Make_Lesson();
        {
            Scripted_Answerer answers;
            answers.Then(Message_Answer::Ok);
            run->Start();
        }
        Scripted_Answerer no_box;
        run->Lesson_Window().Open_Tasks();
        QVERIFY(run->Tasks_Window().isVisible());
        // With no tasks, the opening selects no row, shows no condition and stores "-1" as the
        // position.
        QCOMPARE(run->Tasks_Window().List_Un[1]->Selected_Position(), -1);
        QCOMPARE(run->Tasks_Window().Text_Un[2]->Text(), QString());
        QCOMPARE(run->Store().Zorna.List_Ur(1).Item(2), QStringLiteral("-1"));
    }

    // Answers are kept in Zorna_n.List_Un(3) at the item whose index is the task number. Leaving a
    // task stores the typed answer there, and choosing a task loads its item into the answer box.
    void answers_travel_with_their_tasks() {
        Tasks_Lesson lesson;
        lesson.Open();
        lesson.Choose_Task(3, {Message_Answer::Yes});
        lesson.Type_Answer(QStringLiteral("2. защото 5 = 101(2)"));
        lesson.Choose_Task(5, {Message_Answer::Yes});
        QCOMPARE(lesson.Window().Text_Un[0]->Text(), QString(u' ')); // item 5 as shipped
        lesson.Window().Text_Un[0]->Set_Text(QStringLiteral("1."));
        lesson.Choose_Task(3, {Message_Answer::Yes});
        QCOMPARE(lesson.Window().Text_Un[0]->Text(), QStringLiteral("2. защото 5 = 101(2)"));
        // Leaving task 5 wrote its typed "1." into item 5, while task 3 got back its own answer.
        QCOMPARE(lesson.Store().Zorna_n.List_Un(3).Item(5), QStringLiteral("1."));
        QCOMPARE(lesson.Window().Current_Task, 3);
    }

    void no_to_the_change_question_keeps_task_answer_and_clock() {
        Tasks_Lesson lesson;
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        lesson.Choose_Task(3, {Message_Answer::Yes});
        lesson.Type_Answer(QStringLiteral("3"));
        tasks.Remaining_Time = 12.5; // a clock that has been running
        Scripted_Answerer answers;
        answers.Then(Message_Answer::No);
        // Click_Task takes a list position, so 6 is task 7.
        lesson.Click_Task(6);
        QCOMPARE(answers.Shown.size(), 1);
        // Task_Prompt(2) is the change question; its text, title, buttons, default button and icon
        // are checked one by one below.
        QCOMPARE(answers.Shown[0], Task_Prompt(2));
        QCOMPARE(answers.Shown[0].Text, QStringLiteral("Да премина ли към друга задача?"));
        QCOMPARE(answers.Shown[0].Title, QStringLiteral("Електронен урок"));
        QCOMPARE(answers.Shown[0].Choice, Message_Box::Buttons::Yes_No);
        QCOMPARE(answers.Shown[0].Default_Button, 1);
        QCOMPARE(answers.Shown[0].Symbol, Message_Box::Icon::None);
        // After No, the selection returns to position 2, which is task 3. The answer, the clock
        // and the timer are left as they were.
        QCOMPARE(tasks.List_Un[1]->Selected_Position(), 2);
        QCOMPARE(tasks.Current_Task, 3);
        QCOMPARE(tasks.Text_Un[0]->Text(), QStringLiteral("3"));
        QCOMPARE(tasks.Remaining_Time, 12.5);
        QVERIFY(tasks.Timer_n->Enabled());
        QCOMPARE(tasks.Text_Un[2]->Text(), Condition_Of_Shipped_Task(lesson.Store(), 3));
    }

    void no_on_task_1_goes_back_to_task_1() {
        Tasks_Lesson lesson;
        lesson.Open();
        Scripted_Answerer answers;
        answers.Then(Message_Answer::No);
        lesson.Click_Task(6);
        QCOMPARE(lesson.Window().List_Un[1]->Selected_Position(), 0);
        QCOMPARE(lesson.Window().Current_Task, 1);
        // After No on task 1 the list returns to position 0. The stored position item reads "1"
        // here rather than "0".
        QCOMPARE(lesson.Store().Zorna.List_Ur(1).Item(2), QStringLiteral("1"));
        QCOMPARE(lesson.Window().Text_Un[2]->Text(), Condition_Of_Shipped_Task(lesson.Store(), 1));
    }

    void selecting_the_shown_task_asks_nothing_and_keeps_its_clock() {
        Tasks_Lesson lesson;
        lesson.Open();
        lesson.Choose_Task(4, {Message_Answer::Yes});
        lesson.Window().Remaining_Time = 7;
        lesson.Window().Text_Un[0]->Set_Text(QStringLiteral("2"));
        // No answers are queued, so no box is expected. Had task 4 been loaded again, the unsaved
        // "2" would have been replaced by the stored answer and the clock reset.
        lesson.Choose_Task(4); // the row already chosen, clicked again
        QCOMPARE(lesson.Window().Remaining_Time, 7.0);
        QCOMPARE(lesson.Window().Text_Un[0]->Text(), QStringLiteral("2"));
    }

    void raised_difficulty_is_asked_under_switch_25_data() {
        QTest::addColumn<bool>("switch_25");
        QTest::newRow("switch 25 = 1") << true;
        QTest::newRow("switch 25 = 0") << false;
    }
    void raised_difficulty_is_asked_under_switch_25() {
        QFETCH(bool, switch_25);
        Tasks_Lesson lesson = switch_25 ? Tasks_Lesson({25}) : Tasks_Lesson();
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        lesson.Choose_Task(3, {Message_Answer::Yes});
        tasks.Remaining_Time = 9;
        Scripted_Answerer answers;
        // Yes answers the change question and No answers the raised-difficulty question. Without
        // switch 25 only the first answer is used.
        answers.Then(Message_Answer::Yes).Then(Message_Answer::No);
        lesson.Click_Task(13); // task 14, level 2
        if (!switch_25) {
            QCOMPARE(answers.Shown, QList<Message_Box>{Task_Prompt(2)});
            QCOMPARE(tasks.Current_Task, 14);
            // Without the switch, task 14 is taken at once and its clock restarts.
            QCOMPARE(tasks.Remaining_Time, 10 * 5200.0); // level factor 10
            return;
        }
        // Under switch 25 the raised-difficulty question follows the change question, and No to it
        // undoes the change.
        QCOMPARE(answers.Shown, (QList<Message_Box>{Task_Prompt(2), Task_Prompt(3)}));
        QCOMPARE(
            answers.Shown[1].Text,
            QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?"));
        QCOMPARE(tasks.List_Un[1]->Selected_Position(), 2); // back to task 3...
        QCOMPARE(tasks.Current_Task, 3);
        QCOMPARE(tasks.Remaining_Time, 9.0); // ...whose clock keeps running
    }

    void raised_task_is_asked_twice_after_no_to_the_change_question() {
        Tasks_Lesson lesson({25});
        lesson.Open();
        // Reaching task 14 under switch 25 takes two Yes answers: one for the change and one for
        // the raised difficulty.
        lesson.Choose_Task(14, {Message_Answer::Yes, Message_Answer::Yes});
        Scripted_Answerer answers;
        // No to the change returns to task 14, and the way back asks the raised-difficulty
        // question twice. Both Yes answers keep task 14 selected at position 13.
        answers.Then(Message_Answer::No).Then(Message_Answer::Yes).Then(Message_Answer::Yes);
        lesson.Click_Task(2);
        QCOMPARE(answers.Shown,
                 (QList<Message_Box>{Task_Prompt(2), Task_Prompt(3), Task_Prompt(3)}));
        QCOMPARE(lesson.Window().Current_Task, 14);
        QCOMPARE(lesson.Window().List_Un[1]->Selected_Position(), 13);
    }

    void condition_of_a_six_row_task() {
        Tasks_Lesson lesson;
        lesson.Open();
        lesson.Choose_Task(4, {Message_Answer::Yes});
        // Task 4's condition is one question row and three option rows, then five empty rows that
        // each add only a line break. The boxes Text_Un[3] and Text_Un[4] stay empty.
        QCOMPARE(lesson.Window().Text_Un[2]->Text(),
                 QStringLiteral("\r\nКое двоично число съответства на десетичното 218? "
                                "\r\n1. 11010110 \r\n2. 11011010 \r\n3. 10011010 ") +
                     QStringLiteral("\r\n").repeated(5));
        QCOMPARE(lesson.Window().Text_Un[3]->Text(), QString());
        QCOMPARE(lesson.Window().Text_Un[4]->Text(), QString());
    }

    void scrambled_rows_are_shown_in_clear_under_switch_31() {
        Tasks_Lesson lesson({31});
        auto& rows = lesson.Store().Zorna_Zad.Uslowie_L(4);
        // The clear text is taken before the rows are scrambled, so it is the text the window must
        // give back.
        const QString clear = Condition_Of_Shipped_Task(lesson.Store(), 4);
        for (int r = 0; r < rows.Count(); ++r)
            rows.Set_Item(r, Decode_1251(Scramble_Task_Row(rows.Item(r))));
        lesson.Open();
        lesson.Choose_Task(4, {Message_Answer::Yes});
        QCOMPARE(lesson.Window().Text_Un[2]->Text(), clear);
        QCOMPARE(lesson.Window().Unscramble(QString()), QString()); // a row beyond the list
    }

    void rows_in_clear_are_shown_as_stored_without_switch_31() {
        Tasks_Lesson lesson;
        // Without switch 31, Unscramble returns a row unchanged, including its leading and
        // trailing spaces.
        QCOMPARE(lesson.Window().Unscramble(QStringLiteral("  1. 10 ")),
                 QStringLiteral("  1. 10 "));
    }

    void terms_are_found_by_name_in_the_sorted_list() {
        Tasks_Lesson lesson({4});
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        const auto& shown = lesson.Store().Zorna_n.List_Un(0);
        // The shown term list is sorted, so a term's row need not match its index. The check that
        // the position is not 18 makes sure the window looks up the term by its name and not by
        // its row.
        QVERIFY(shown.Is_Sorted());
        const int position = shown.Items().indexOf(QStringLiteral("кипу"));
        QVERIFY(position >= 0 && position != 18);
        // The row is scrolled into view and clicked at its centre, as a student would click it.
        const QModelIndex index = shown.index(position);
        tasks.List_Un[0]->scrollTo(index);
        QTest::mouseClick(tasks.List_Un[0]->viewport(), Qt::LeftButton, {},
                          tasks.List_Un[0]->visualRect(index).center());
        QCOMPARE(tasks.Current_Term, 18);
        QCOMPARE(tasks.Text_Un[1]->Text(), lesson.Store().Zorna_Glos.Glos(18));
        // The store keeps the clicked row position, not the term index 18. The term's picture,
        // Grafika_G(10), shows with picture source 0.
        QCOMPARE(lesson.Store().Zorna.List_Ur(1).Item(1), QString::number(position));
        QVERIFY(tasks.Picture_Un0->Picture().Same_Picture(lesson.Store().Zorna_Gra.Grafika_G(10)));
        QCOMPARE(tasks.Picture_Source, 0);

        // A name that no term carries leaves the text and the term as they were.
        lesson.Store().Zorna_n.List_Un(0).Add_Item(QStringLiteral("я липсващ термин"));
        // Selecting a name that no term carries must leave the current term, its text and its
        // picture untouched.
        tasks.List_Un[0]->Select_Position(
            shown.Items().indexOf(QStringLiteral("я липсващ термин")));
        QCOMPARE(tasks.Current_Term, 18);
        QCOMPARE(tasks.Text_Un[1]->Text(), lesson.Store().Zorna_Glos.Glos(18));
        QVERIFY(tasks.Picture_Un0->Picture().Same_Picture(lesson.Store().Zorna_Gra.Grafika_G(10)));
    }

    void task_pictures() {
        Tasks_Lesson lesson;
        lesson.Open();
        const auto& pictures = lesson.Store().Zorna_Gra;
        Tasks_Window& tasks = lesson.Window();
        // Task 1 shows Grafika_W(1), which the next call treats as the empty placeholder.
        QVERIFY(tasks.Picture_Un0->Picture().Same_Picture(pictures.Grafika_W(1)));
        tasks.Open_Task_Picture(); // the empty placeholder: nothing opens
        QVERIFY(!lesson.Run->Has_Picture_Viewer());

        lesson.Choose_Task(13, {Message_Answer::Yes});
        QVERIFY(tasks.Picture_Un0->Picture().Same_Picture(pictures.Grafika_G(2)));
        QTest::mouseClick(tasks.Picture_Un0, Qt::LeftButton);
        // Clicking task 13's picture records picture 2 as the viewer's picture.
        QCOMPARE(tasks.Viewer_Picture, 2.0);
        Picture_Viewer& viewer = lesson.Run->Picture_Viewer();
        QVERIFY(viewer.isVisible());
        const double width = pictures.Grafika_G(2).Width_Twips();
        const double height = pictures.Grafika_G(2).Height_Twips();
        // The test relies on this picture being wider than 3300 or higher than 2580 twips. The
        // next test shows that a picture which fits its box opens no viewer.
        QVERIFY(width > 3300 || height > 2580);
        // The viewer frames the picture with 100 twips of width and 150 of height to spare: a 4000
        // by 3000 picture gives 4100 by 3150.
        QCOMPARE(viewer.Outer_Width(), width + 100);
        QCOMPARE(viewer.Outer_Height(), height + 150);
        QVERIFY(viewer.Grafika_G0->Picture().Same_Picture(pictures.Grafika_G(2)));
    }

    void a_picture_that_fits_the_box_opens_nothing() {
        Tasks_Lesson lesson;
        lesson.Open();
        lesson.Choose_Task(13, {Message_Answer::Yes});
        Tasks_Window& tasks = lesson.Window();
        // Enlarging the box to 20000 twips square lets the picture fit, so opening it must do
        // nothing.
        tasks.Picture_Un0->Move(0, 0, 20000, 20000);
        tasks.Open_Task_Picture();
        QVERIFY(!lesson.Run->Has_Picture_Viewer());
    }

    void focus_colouring_follows_the_focus() {
        Tasks_Lesson lesson;
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        // By the Rgb formula, 32768 is 128 * 256: red 0, green 128, blue 0.
        const qint32 normal = 32768;
        QCOMPARE(tasks.Text_Un[2]->Back_Colour(), Tasks_Window::Focus_Colour);
        Tasks_Lesson::Give_Focus(tasks.Text_Un[0]);
        QCOMPARE(tasks.Focused_Box, 0);
        for (int i = 0; i <= 4; ++i)
            QCOMPARE(tasks.Text_Un[i]->Back_Colour(), i == 0 ? Tasks_Window::Focus_Colour : normal);
        QCOMPARE(Tasks_Window::Focus_Colour, 125 + 256 * 110 + 65536 * 105);
    }

    void focus_view_from_the_tasks_window() {
        Tasks_Lesson lesson({24});
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        Focus_View& view = lesson.Run->Focus_View();
        tasks.mnu_Pylen_Ekran->Choose(); // the load focused the condition
        QVERIFY(view.isVisible());
        // The view copies the focused condition and locks it, while the task's clock keeps
        // running.
        QCOMPARE(view.Obsho_Pole->Text(), tasks.Text_Un[2]->Text());
        QVERIFY(view.Obsho_Pole->Locked());
        QVERIFY(tasks.Timer_n->Enabled());

        // Typing moves the focus to the answer box, so the view now shows the answer and leaves it
        // editable.
        lesson.Type_Answer(QStringLiteral("2. 218 = 11011010(2)"));
        tasks.mnu_Pylen_Ekran->Choose();
        QCOMPARE(view.Obsho_Pole->Text(), QStringLiteral("2. 218 = 11011010(2)"));
        QVERIFY(!view.Obsho_Pole->Locked());
        view.Obsho_Pole->Set_Text(QStringLiteral("changed in the view"));
        // Edits made in the view do not flow back into the answer box.
        QCOMPARE(tasks.Text_Un[0]->Text(), QStringLiteral("2. 218 = 11011010(2)"));
    }

    void focus_view_remembers_the_size() {
        Tasks_Lesson lesson({10, 24});
        Lesson_Window& window = lesson.Lesson_Window();
        Focus_View& view = lesson.Run->Focus_View();
        window.mnu_Fokus->Choose();
        QVERIFY(view.isVisible());
        QVERIFY(view.Obsho_Pole->Locked());
        QCOMPARE(view.Obsho_Pole->Text(), window.Text_U[1]->Text());
        // Switch 10 gives the view a font size of 10 at its first opening.
        QCOMPARE(view.List_font->Selected_Text(), QStringLiteral("10"));
        QCOMPARE(view.Obsho_Pole->font().pointSizeF(), 10.0);

        // Row 7 of the font list holds size 24.
        const QModelIndex size_24 = view.List_font->Holder()->index(7);
        view.List_font->scrollTo(size_24);
        QTest::mouseClick(view.List_font->viewport(), Qt::LeftButton, {},
                          view.List_font->visualRect(size_24).center());
        QCOMPARE(view.Obsho_Pole->font().pointSizeF(), 24.0);
        QCOMPARE(lesson.Store().Zorna.List_Ur(1).Item(4), QStringLiteral("24"));
        // The store keeps both the chosen size, "24", and its row, "7", so a later opening
        // restores them.
        QCOMPARE(lesson.Store().Zorna.List_Ur(1).Item(5), QStringLiteral("7"));
        view.close();
        QVERIFY(!view.isVisible());

        window.Text_U[1]->Set_Text(QStringLiteral("нов текст"));
        window.mnu_Fokus->Choose();
        // Reopening brings back size 24 and shows the lesson box's new text.
        QCOMPARE(view.List_font->Selected_Text(), QStringLiteral("24"));
        QCOMPARE(view.Obsho_Pole->font().pointSizeF(), 24.0);
        QCOMPARE(view.Obsho_Pole->Text(), QStringLiteral("нов текст"));
        QVERIFY(window.isVisible()); // the lesson goes on beside the view
    }

    void no_by_keyboard_keeps_the_task_too() {
        Tasks_Lesson lesson;
        lesson.Open();
        lesson.Choose_Task(3, {Message_Answer::Yes});
        Scripted_Answerer answers;
        answers.Then(Message_Answer::No);
        QTest::keyClick(lesson.Window().List_Un[1], Qt::Key_Down);
        // Down moves to the next row and Return chooses it. After No, both the selection and the
        // keyboard mark return to task 3's row.
        QTest::keyClick(lesson.Window().List_Un[1], Qt::Key_Return);
        QCOMPARE(answers.Shown.size(), 1);
        QCOMPARE(lesson.Window().List_Un[1]->Selected_Position(), 2);
        QCOMPARE(lesson.Window().List_Un[1]->Marked_Position(), 2); // the mark comes back too
        QCOMPARE(lesson.Window().Current_Task, 3);
    }

    void focus_field_follows_the_window_size_data() {
        QTest::addColumn<QSize>("outer");
        QTest::newRow("large") << QSize(700, 500);
        QTest::newRow("lower than four list heights") << QSize(400, 80);
    }
    void focus_field_follows_the_window_size() {
        QFETCH(QSize, outer);
        Tasks_Lesson lesson({24});
        lesson.Lesson_Window().mnu_Fokus->Choose();
        Focus_View& view = lesson.Run->Focus_View();
        const double height_before = view.Obsho_Pole->Height();
        view.resize(outer);
        // Lets the resize reach the view before its frame is measured.
        QCoreApplication::processEvents();
        const double outer_width = ui::To_Twips(view.frameGeometry().width());
        const double outer_height = ui::To_Twips(view.frameGeometry().height());
        // The field is 95% of the outer width, truncated. Its height is the outer height less 1320
        // twips, kept only while the outer height is above 1320: 2000 twips give 680, and 1200
        // leave the field as it was. It stays at 120 twips from the left and 600 from the top.
        QCOMPARE(view.Obsho_Pole->Width(), std::trunc(0.95 * outer_width));
        QCOMPARE(view.Obsho_Pole->Height(),
                 outer_height > 1320 ? std::trunc(outer_height - 1320) : height_before);
        QCOMPARE(view.Obsho_Pole->Left(), 120.0);
        QCOMPARE(view.Obsho_Pole->Top(), 600.0);
    }

    void chooser_selects_the_task_its_row_names() {
        Tasks_Lesson lesson;
        lesson.Open();
        auto& levels = lesson.Store().Zorna_Glos.Wremena(3);
        // The first row names task 07, which must select task 7. The second row carries no task
        // number.
        levels.Set_Items({QStringLiteral("Сложност 1 за задача 07"), QStringLiteral("без номер")});
        Task_Chooser& chooser = lesson.Run->Task_Chooser();
        chooser.show();
        // A row chosen in Wremena5 first shows that choosing in Wremena3 clears the other list and
        // hides the chooser.
        chooser.Wremena5->Select_Position(0);
        {
            Scripted_Answerer answers;
            answers.Then(Message_Answer::Yes);
            chooser.Wremena3->Select_Position(0);
        }
        QVERIFY(!chooser.isVisible());
        QCOMPARE(chooser.Wremena5->Selected_Position(), -1);
        QCOMPARE(lesson.Window().List_Un[1]->Selected_Position(), 6);
        QCOMPARE(lesson.Window().Current_Task, 7);

        chooser.show();
        {
            Scripted_Answerer answers; // "No": the shown task stays
            answers.Then(Message_Answer::No);
            chooser.Wremena5->Select_Position(-1);
            // Wremena5 is cleared before its row is replaced, so choosing row 0 again counts as a
            // new selection. The No keeps task 7.
            lesson.Store().Zorna_Glos.Wremena(5).Set_Items({QStringLiteral("делене за задача 2")});
            chooser.Wremena5->Select_Position(0);
        }
        QCOMPARE(lesson.Window().List_Un[1]->Selected_Position(), 6);
        QCOMPARE(lesson.Window().Current_Task, 7);

        chooser.show();
        Scripted_Answerer no_box;
        // A row without a task number asks nothing and clears the list selection. The stored
        // position becomes "-1", the current task stays 7 and the chooser hides.
        chooser.Wremena3->Select_Position(1);
        QCOMPARE(lesson.Store().Zorna.List_Ur(1).Item(2), QStringLiteral("-1"));
        QCOMPARE(lesson.Window().List_Un[1]->Selected_Position(), -1);
        QCOMPARE(lesson.Window().Current_Task, 7);
        QVERIFY(!chooser.isVisible());
    }

    void way_back_keeps_an_unsaved_answer() {
        Tasks_Lesson lesson;
        lesson.Open();
        Tasks_Window& tasks = lesson.Window();
        lesson.Choose_Task(4, {Message_Answer::Yes});
        lesson.Type_Answer(QStringLiteral("2"));
        tasks.Remaining_Time = 15;
        // The way back hides the tasks window, shows the lesson again and hands the running timer
        // back to it. The answer is saved in item 4, and the position 3 is stored.
        tasks.mnu_IzhodN->Choose();
        QVERIFY(!tasks.isVisible());
        QVERIFY(lesson.Lesson_Window().isVisible());
        QVERIFY(lesson.Lesson_Window().Timer1->Enabled());
        QVERIFY(!tasks.Timer_n->Enabled());
        QCOMPARE(lesson.Store().Zorna_n.List_Un(3).Item(4), QStringLiteral("2"));
        QCOMPARE(lesson.Store().Zorna.List_Ur(1).Item(2), QStringLiteral("3"));

        Scripted_Answerer no_box;
        lesson.Open(); // nothing is chosen again: task, answer and clock stay
        QCOMPARE(tasks.List_Un[1]->Selected_Position(), 3);
        QCOMPARE(tasks.Text_Un[0]->Text(), QStringLiteral("2"));
        QCOMPARE(tasks.Remaining_Time, 15.0);
        // After reopening, choosing task 4 loads it afresh, unlike a second click while the window
        // stays open. The saved "2" returns and the clock restarts at task 4's 3200.
        lesson.Choose_Task(4); // shown again: the answer comes back, the clock restarts
        QCOMPARE(tasks.Text_Un[0]->Text(), QStringLiteral("2"));
        QCOMPARE(tasks.Remaining_Time, 3200.0);
    }

    void closing_the_frame_goes_back_to_the_lesson() {
        Tasks_Lesson lesson;
        lesson.Open();
        lesson.Type_Answer(QStringLiteral("1"));
        // The close is refused and the window hides. The lesson goes on, and task 1's answer is
        // saved in item 1.
        QVERIFY(lesson.Window().close() == false); // the window hides itself instead
        QVERIFY(!lesson.Window().isVisible());
        QVERIFY(lesson.Lesson_Window().isVisible());
        QVERIFY(!lesson.Run->Ended());
        QCOMPARE(lesson.Store().Zorna_n.List_Un(3).Item(1), QStringLiteral("1"));
    }
};

// Creates the application object and runs every private slot, the data functions included.
QTEST_MAIN(Tasks_Window_Test)
#include "tst_tasks_window.moc"
