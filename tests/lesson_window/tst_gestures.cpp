// SPDX-License-Identifier: GPL-3.0-or-later
// What a student's hands do to the lesson window beyond the plain click:
// gestures that could empty the plan's choice, other mouse buttons, a
// question left open while the clock would run, and what menus display.
#include "language.h"
#include "lesson_fixture.h"
#include "message.h"
#include "timer.h"
#include "tasks_window.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

using namespace zorna;
using namespace zorna::testing;

namespace {

// Runs `gesture` and reports whether a pop-up menu opened meanwhile; an open
// one is closed at once so that a failing case cannot hang the run.
bool Opens_A_Menu(const std::function<void()>& gesture) {
    bool opened = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    watch.start();
    gesture();
    QApplication::processEvents();
    if (QWidget* popup = QApplication::activePopupWidget()) {
        opened = true;
        popup->close();
    }
    return opened;
}

QPoint Row_Centre(Running_Lesson& lesson, int row) {
    return lesson.Window()
        .List_Ur0->visualRect(lesson.Store().Zorna.List_Ur(0).index(row - 1))
        .center();
}

} // namespace

class Gestures : public QObject {
    Q_OBJECT
private slots:
    void a_chosen_row_stays_chosen_data() {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("press below the last row") << "below";
        QTest::newRow("Ctrl+click on the chosen row") << "ctrl-click";
        QTest::newRow("Ctrl+Space") << "ctrl-space";
    }
    void a_chosen_row_stays_chosen() {
        QFETCH(QString, gesture);
        Running_Lesson lesson({10, 17, 18}); // a click again keeps the time left
        Lesson_Window& window = lesson.Window();
        ui::List_Box* list = window.List_Ur0;
        lesson.Click_Row(11); // the last row, so the band below it shows
        lesson.Pace(3);
        list->scrollToBottom();
        QApplication::processEvents();
        const std::int16_t before = window.Row_Time[11];

        if (gesture == u"below") {
            const QRect last = list->visualRect(lesson.Store().Zorna.List_Ur(0).index(10));
            const QPoint below(last.center().x(), last.bottom() + 3);
            QVERIFY2(below.y() < list->viewport()->height(), "the band below the last row shows");
            QVERIFY(!list->indexAt(below).isValid());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
        } else if (gesture == u"ctrl-click") {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              Row_Centre(lesson, 11));
        } else {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        }

        QCOMPARE(list->Selected_Position(), 10);
        lesson.Pace(2);
        QCOMPARE(window.Row_Time[11], std::int16_t(before - 2));
    }

    void only_the_primary_button_chooses_a_row_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("list_enabled");
        QTest::newRow("right, open list") << Qt::RightButton << true;
        QTest::newRow("middle, open list") << Qt::MiddleButton << true;
        QTest::newRow("right, locked list") << Qt::RightButton << false;
    }
    void only_the_primary_button_chooses_a_row() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, list_enabled);
        Running_Lesson lesson = list_enabled ? Running_Lesson({10}) : Running_Lesson({});
        Lesson_Window& window = lesson.Window();
        ui::List_Box* list = window.List_Ur0;
        QCOMPARE(list->Enabled(), list_enabled);
        const QString text_before = window.Text_U[1]->Text();

        QVERIFY(!Opens_A_Menu(
            [&] { QTest::mouseClick(list->viewport(), button, {}, Row_Centre(lesson, 2)); }));
        QCOMPARE(list->Selected_Position(), -1);
        QCOMPARE(window.Row_Time[0], std::int16_t(0));
        QCOMPARE(window.Text_U[1]->Text(), text_before);
    }

    void the_free_surface_still_opens_the_information_menu() {
        Running_Lesson lesson({10});
        Lesson_Window& window = lesson.Window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* surface = window.Client();
        const QPoint free_place(surface->width() - 3, surface->height() - 3);
        QVERIFY(surface->childAt(free_place) == nullptr);
        QVERIFY(Opens_A_Menu([&] { QTest::mouseClick(surface, Qt::RightButton, {}, free_place); }));
    }

    void a_right_click_on_a_scroll_bar_opens_no_menu() {
        Running_Lesson lesson({10});
        Lesson_Window& window = lesson.Window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        lesson.Click_Row(1); // a long text, so the bar can scroll
        for (QScrollBar* bar :
             {window.Text_U[1]->verticalScrollBar(), window.List_Ur0->verticalScrollBar()}) {
            QVERIFY(!Opens_A_Menu(
                [&] { QTest::mouseClick(bar, Qt::RightButton, {}, bar->rect().center()); }));
        }
    }

    void no_tick_counts_while_a_question_waits() {
        Fake_Clock clock;
        Running_Lesson lesson({10});
        Lesson_Window& window = lesson.Window();
        lesson.Click_Row(1);
        lesson.Pace(2);
        QCOMPARE(window.Row_Time[1], std::int16_t(8));

        Scripted_Answerer answers;
        answers.Then(Message_Answer::No);
        answers.On_Box = [&](const Message_Box&) {
            QVERIFY(ui::Message_Open());
            clock.Advance_Ms(3000); // three seconds of real time behind the box
            window.Timer1->Fire();
        };
        window.Leave_Lesson();
        QCOMPARE(answers.Shown.size(), 1);
        QVERIFY(!ui::Message_Open());
        window.Timer1->Fire();
        QCOMPARE(window.Row_Time[1], std::int16_t(8)); // the box's seconds are not the lesson's

        clock.Advance_Ms(1000);
        window.Timer1->Fire();
        QCOMPARE(window.Row_Time[1], std::int16_t(7));
    }

    // A busy machine or a stopped process wakes the timer late; the wake-up
    // that comes counts every tenth that passed, so the row loses no time.
    void a_late_wake_up_loses_no_lesson_time() {
        Fake_Clock clock;
        Running_Lesson lesson({10});
        Lesson_Window& window = lesson.Window();
        lesson.Click_Row(1);
        const std::int16_t viewing_time = window.Row_Time[1];
        QVERIFY(viewing_time > 3);
        clock.Advance_Ms(2050); // a two-second stall, then one wake-up
        window.Timer1->Fire();
        QCOMPARE(window.Tick_Count, 20);
        QCOMPARE(window.Row_Time[1], std::int16_t(viewing_time - 2));
        clock.Advance_Ms(50); // the tenth begun before the stall is not lost
        window.Timer1->Fire();
        QCOMPARE(window.Tick_Count, 21);
    }

    // Left alone, a window manager places a window shown again afresh; the
    // lesson window must come back where the student left it.
    void the_lesson_window_comes_back_where_it_was() {
        Running_Lesson lesson({10, 16});
        Lesson_Window& window = lesson.Window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint place = window.pos();
        for (int round = 0; round < 3; ++round) {
            window.mnu_Wyprosi->Choose();
            QVERIFY(!window.isVisible());
            lesson.Run->Tasks_Window().mnu_IzhodN->Choose();
            QVERIFY(window.isVisible());
            QVERIFY(window.testAttribute(Qt::WA_Moved)); // placed by the program, not the manager
            QCOMPARE(window.pos(), place);
        }
    }

    // Whatever Qt still shows of its own (a file dialog in the setup tool, a
    // menu this program does not know of) speaks Bulgarian.
    void qt_itself_speaks_bulgarian() {
        QVERIFY(ui::Speak_Bulgarian(*QCoreApplication::instance()));
        for (const auto& [context, text] :
             {std::pair{"QScrollBar", "Scroll here"}, std::pair{"QWidgetTextControl", "&Copy"},
              std::pair{"QFileDialog", "Look in:"}}) {
            const QString shown = QCoreApplication::translate(context, text);
            QVERIFY2(shown != QLatin1String(text), text);
            QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("[а-яА-Я]"))),
                     qPrintable(shown));
        }
    }

    // The work box is hidden by its own mark: its text waits as a string and
    // is laid out only if the box is ever shown.
    void a_hidden_work_box_keeps_its_text_unlaid() {
        Running_Lesson lesson({10});
        ui::Text_Box* work = lesson.Window().Text_U[2];
        QVERIFY(!work->Visible());
        work->Set_Text(QStringLiteral("ред 1\r\nред 2"));
        QCOMPARE(work->Text(), QStringLiteral("ред 1\r\nред 2"));
        QVERIFY(work->document()->isEmpty());
        lesson.Window().show();
        work->Set_Visible(true);
        QCOMPARE(work->document()->toPlainText(), QStringLiteral("ред 1\nред 2"));
        QCOMPARE(work->Text(), QStringLiteral("ред 1\r\nред 2"));
    }

    void menu_captions_display_as_written() {
        Running_Lesson lesson({10});
        Lesson_Window& window = lesson.Window();
        QMenu* menu = window.mnu_Sydyrv_plan->Menu();
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(shown);
        QStringList displayed;
        for (int i = 0; i < shown->childCount(); ++i)
            displayed << shown->child(i)->text(QAccessible::Name);
        QVERIFY2(displayed.contains(QStringLiteral("Използвана литература & Internet site")),
                 qPrintable(displayed.join(u'|')));
        QCOMPARE(window.Sydyrv_pla[2]->Caption(),
                 QStringLiteral("Използвана литература & Internet site"));
    }
};

QTEST_MAIN(Gestures)
#include "tst_gestures.moc"
