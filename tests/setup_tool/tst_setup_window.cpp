// SPDX-License-Identifier: GPL-3.0-or-later
// The setup tool's window, driven through its controls as a teacher would.
#include "class_answers.h"
#include "class_summary.h"
#include "language.h"
#include "lesson_harness.h"
#include "number_rule.h"
#include "setup_tool_fixture.h"
#include "setup_window.h"
#include "shipped_lesson.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zorna;
using namespace zorna::setup;
using namespace zorna::testing;

namespace {

// Selecting all first makes the typed text replace the current value, and Tab moves focus away so
// the spin box commits the value before anything is checked. It takes the common base class, so it
// works for both integer and decimal spin boxes.
void Type_Into(QAbstractSpinBox* spin, const QString& text) {
    spin->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Tab);
}

// A file that cannot be opened gives an empty array, so a missing file compares equal to empty
// bytes.
QByteArray File_Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window marks an error by colouring its status label; the colour code in the style sheet is
// what this looks for.
bool Shows_Error(const Setup_Window& window) {
    return window.Status->styleSheet().contains(QStringLiteral("b00000"));
}

// Members are built in declaration order, so the lesson exists before the window that keeps a
// reference to it, and it outlives the window. Showing the window makes close() and isVisible()
// behave as they do on screen.
struct Tool {
    std::unique_ptr<Content_Store> Lesson = Load_Shipped_Lesson();
    Setup_Window Window{*Lesson, u','};
    Tool() { Window.show(); }
};

// Answers the next box the window brings, as a teacher would: a click on the
// button named `button`, or Esc when it is empty. Remembers the question.
class Box_Answer {
public:
    // Polls every 5 ms. A message box runs its own event loop, in which the timer still fires, so
    // the answer arrives while the window's call is still waiting. Create it before the call that
    // opens the box.
    explicit Box_Answer(QString button) : button_(std::move(button)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Try(); });
        timer_.start();
    }
    bool Came = false;
    QString Question;
    QStringList Buttons;

private:
    // Anything other than an active modal message box is ignored, and polling continues until the
    // Box_Answer is destroyed.
    void Try() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The timer stops at the first box, so each Box_Answer answers one box only.
        timer_.stop();
        Came = true;
        Question = box->text();
        for (QAbstractButton* button : box->buttons())
            Buttons << button->text();
        if (button_.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // A name that matches no button clicks nothing and leaves the box open.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == button_)
                QTest::mouseClick(button, Qt::LeftButton);
    }
    QString button_;
    QTimer timer_;
};

// An empty button name, meaning "answer with Esc".
const QString Esc;

// The file of a demonstration: everything open, solutions shown.
Setup_Values Demonstration(const Content_Store& lesson) {
    // Shipped values with the open preset applied.
    Setup_Values values = Shipped_Values(lesson);
    Apply_Preset(values, Preset::Open);
    return values;
}

} // namespace

class Setup_Window_Test : public QObject {
    Q_OBJECT
private slots:
    // With no file in the room, the window starts from the shipped values; the test then reaches
    // the teacher's values through the controls alone.
    void the_controls_write_their_values() {
        Classroom room;
        Tool tool;
        Setup_Window& w = tool.Window;
        w.Open_Folder(room.Path());
        QVERIFY(!Shows_Error(w));
        QCOMPARE(w.Values(), Shipped_Values(*tool.Lesson));

        const Setup_Values wanted = Teachers_Values(*tool.Lesson);
        // A click toggles a box, so only boxes that differ from the wanted value are clicked.
        for (int n = 1; n <= 40; ++n)
            if (wanted.Switches[n - 1] != w.Values().Switches[n - 1])
                QTest::mouseClick(w.Switch_Boxes[n - 1], Qt::LeftButton);
        Type_Into(w.Existing_Tasks, QStringLiteral("20"));
        Type_Into(w.Listed_Tasks, QStringLiteral("12"));
        // Controls are 0-based: Levels[2] is task 3, Guidance_Delays[4] task 5, Time_Limits[5]
        // task 6, and Reading_Speeds[0..2] plan rows 1 to 3.
        Type_Into(w.Levels[2], QStringLiteral("7"));
        Type_Into(w.Guidance_Delays[4], QStringLiteral("33"));
        Type_Into(w.Time_Limits[5], QStringLiteral("1234"));
        Type_Into(w.Reading_Speeds[0], QStringLiteral("5"));
        Type_Into(w.Reading_Speeds[1], QStringLiteral("0"));
        Type_Into(w.Reading_Speeds[2], QStringLiteral("17"));
        // The version is typed with the comma separator the window was built with.
        Type_Into(w.Version, QStringLiteral("1,05"));
        Type_Into(w.Date, QStringLiteral("20261213"));

        // What the teacher sees before writing.
        QCOMPARE(w.Viewing_Times[0]->text().section(u' ', 0, 0),
                 Number_Text(Viewing_Time(*tool.Lesson, 1, 5), u','));
        QCOMPARE(
            w.Caption_Preview->text(),
            QStringLiteral("Зорна - урочно съдържание. Бройни системи  Версия 1,05 от 20261213"));
        // With 20 tasks set, controls for tasks past 20 are disabled.
        QVERIFY(!w.Levels[20]->isEnabled()); // task 21 does not exist for this class
        QVERIFY(w.Levels[19]->isEnabled());

        QTest::mouseClick(w.Write_Button, Qt::LeftButton);
        QVERIFY2(!Shows_Error(w), qPrintable(w.Status->text()));

        // After writing, the window's values must be exactly the teacher's values, and the file
        // must hold exactly their serialised bytes.
        QCOMPARE(w.Values(), wanted);
        QCOMPARE(File_Bytes(room.File(QStringLiteral("TEMA7.ZFG"))),
                 Serialize_Setup_File(To_Records(wanted)));
    }

    // Needs no folder: the button copies the one speed into every row, and each row's label ends
    // with its paced time, for example 125 seconds as "(2 мин 5 с)".
    void speeds_for_every_row_at_once() {
        Tool tool;
        Setup_Window& w = tool.Window;
        Type_Into(w.All_Speeds, QStringLiteral("8"));
        QTest::mouseClick(w.All_Speeds_Button, Qt::LeftButton);
        for (int row = 1; row <= w.Reading_Speeds.size(); ++row) {
            QCOMPARE(w.Values().Reading_Speeds[row - 1], 8);
            const int paced = Paced_Seconds(Viewing_Time(*tool.Lesson, row, 8), u',');
            QVERIFY(w.Viewing_Times[row - 1]->text().endsWith(
                QStringLiteral("(%1 мин %2 с)").arg(paced / 60).arg(paced % 60)));
        }
    }

    // Problems appear beside their fields as soon as values are typed. 25 listed out of 20 tasks
    // faults the listed field, and the message names the 20, while the task count itself stays
    // clean.
    void wrong_values_are_named_beside_their_field() {
        Classroom room;
        Tool tool;
        Setup_Window& w = tool.Window;
        w.Open_Folder(room.Path());
        Type_Into(w.Existing_Tasks, QStringLiteral("20"));
        Type_Into(w.Listed_Tasks, QStringLiteral("25"));
        Type_Into(w.Levels[2], QStringLiteral("12"));
        Type_Into(w.Time_Limits[2], QStringLiteral("-5"));
        QVERIFY(w.Problem_At(Field::Listed_Tasks).contains(QStringLiteral("(20)")));
        QVERIFY(w.Problem_At(Field::Level, 3).contains(QStringLiteral("ниво: нивото е от 0 до 9")));
        QVERIFY(w.Problem_At(Field::Time_Limit, 3).contains(QStringLiteral("време: не може")));
        QCOMPARE(w.Problem_At(Field::Existing_Tasks), QString());
        // A faulty field gets a style sheet; a correct one keeps an empty style sheet.
        QVERIFY(!w.Listed_Tasks->styleSheet().isEmpty());
        QVERIFY(w.Existing_Tasks->styleSheet().isEmpty());

        // Starting on the first tab shows that a refused write switches to the tab of the first
        // fault.
        w.Tabs->setCurrentIndex(0);
        QTest::mouseClick(w.Write_Button, Qt::LeftButton);
        QVERIFY(Shows_Error(w));
        QVERIFY(w.Status->text().contains(QStringLiteral("не е записан")));
        QCOMPARE(w.Tabs->currentIndex(), 1); // the tasks, where the first fault is
        // A refused write leaves no file behind.
        QVERIFY(!QFile::exists(room.File(QStringLiteral("TEMA7.ZFG"))));

        // Once every fault is corrected, the problems clear and Write_File succeeds.
        Type_Into(w.Listed_Tasks, QStringLiteral("20"));
        Type_Into(w.Levels[2], QStringLiteral("2"));
        Type_Into(w.Time_Limits[2], QStringLiteral("60"));
        QCOMPARE(w.Problem_At(Field::Listed_Tasks), QString());
        QCOMPARE(w.Problem_At(Field::Level, 3), QString());
        QVERIFY(w.Write_File());
    }

    // A file that is already in the folder is read into the window when the folder is opened, and
    // the controls show its values, down to a single changed time limit.
    void a_folder_with_a_file_shows_its_values() {
        Classroom room;
        const auto lesson = Load_Shipped_Lesson();
        Setup_Values values = Shipped_Values(*lesson);
        Apply_Preset(values, Preset::Paced);
        values.Time_Limits[0] = 77;
        QVERIFY(Write_Setup_File(QStringLiteral("TEMA7.ZFG"), To_Records(values)));
        Tool tool;
        tool.Window.Open_Folder(room.Path());
        QVERIFY(!Shows_Error(tool.Window));
        QCOMPARE(tool.Window.Values(), values);
        // The paced preset turns on the pacing switch 13.
        QVERIFY(tool.Window.Switch_Boxes[13 - 1]->isChecked());
        QCOMPARE(tool.Window.Time_Limits[0]->value(), 77);
    }

    void presets_tick_their_switches() {
        Tool tool;
        Setup_Window& w = tool.Window;
        // Preset buttons are ordered open, paced, test.
        QTest::mouseClick(w.Preset_Buttons[0], Qt::LeftButton); // Демонстрация: всичко отворено
        for (int n : {1, 4, 10, 16})
            QVERIFY(w.Switch_Boxes[n - 1]->isChecked());
        QTest::mouseClick(w.Preset_Buttons[2], Qt::LeftButton); // Контролна
        for (int n : {4, 5, 6, 10})
            QVERIFY(!w.Switch_Boxes[n - 1]->isChecked());
        QVERIFY(w.Switch_Boxes[16 - 1]->isChecked());
        QVERIFY(w.Status->text().contains(QStringLiteral("Контролна: без решения и указания")));
        // The shipped button returns every control to the lesson's own values.
        QTest::mouseClick(w.Shipped_Button, Qt::LeftButton);
        QCOMPARE(w.Values(), Shipped_Values(*tool.Lesson));
    }

    // Without a folder there is nowhere to write, so Write_File returns false and the status shows
    // an error.
    void writing_needs_a_folder() {
        Tool tool;
        QVERIFY(!tool.Window.Write_File());
        QVERIFY(Shows_Error(tool.Window));
    }

    // A test prepared over a demonstration's file, then the window's frame
    // closed: the tool asks, and only "Запиши" changes the file.
    void closing_with_a_change_asks_first_data() {
        // Each row gives the button pressed, whether the window then closes, and whether the file
        // then holds the new choice; Esc behaves like "Отказ".
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("Отказ") << QStringLiteral("Отказ") << false << false;
        QTest::newRow("Esc") << Esc << false << false;
        QTest::newRow("Не записвай") << QStringLiteral("Не записвай") << true << false;
        QTest::newRow("Запиши") << QStringLiteral("Запиши") << true << true;
    }
    void closing_with_a_change_asks_first() {
        QFETCH(QString, button);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        Classroom room;
        const QString path = room.File(QStringLiteral("TEMA7.ZFG"));
        Tool tool;
        Setup_Window& w = tool.Window;
        // The file holds a demonstration, so opening the folder shows no unsaved change until the
        // test preset is clicked.
        QVERIFY(Write_Setup_File(path, To_Records(Demonstration(*tool.Lesson))));
        const QByteArray before = File_Bytes(path);
        w.Open_Folder(room.Path());
        QVERIFY(!w.Has_Unsaved_Changes());
        QTest::mouseClick(w.Preset_Buttons[2], Qt::LeftButton); // Контролна
        QVERIFY(w.Has_Unsaved_Changes());
        const Setup_Values chosen = w.Values();

        Box_Answer answer(button);
        QCOMPARE(w.close(), closes);
        QVERIFY(answer.Came);
        // Sorting makes the comparison independent of the order in which the platform lays out the
        // buttons.
        answer.Buttons.sort();
        QCOMPARE(answer.Buttons, (QStringList{"Запиши", "Не записвай", "Отказ"}));
        // The question names the file with native separators, so it reads correctly on Windows
        // too.
        QVERIFY2(answer.Question.contains(QDir::toNativeSeparators(path)),
                 qPrintable(answer.Question));
        QCOMPARE(w.isVisible(), !closes);
        // Whatever the answer, the values on screen stay as they were.
        QCOMPARE(w.Values(), chosen); // the choice stays on screen
        if (written)
            QCOMPARE(File_Bytes(path), Serialize_Setup_File(To_Records(chosen)));
        else
            QCOMPARE(File_Bytes(path), before);
    }

    void closing_without_a_change_asks_nothing() {
        Classroom room;
        Tool tool;
        tool.Window.Open_Folder(room.Path());
        Box_Answer answer(QStringLiteral("Отказ"));
        QVERIFY(tool.Window.close());
        // Waits several polling periods, so a box that came late would still be noticed.
        QTest::qWait(20);
        QVERIFY(!answer.Came);
    }

    // Changing folder, reading again through the method, and the reload button all ask about
    // unsaved changes first. Each Box_Answer sits in its own block, so it is destroyed before the
    // next box can appear.
    void another_folder_or_reading_again_asks_too() {
        Classroom room;
        QTemporaryDir other;
        Tool tool;
        Setup_Window& w = tool.Window;
        const QString path = room.File(QStringLiteral("TEMA7.ZFG"));
        const Setup_Values demo = Demonstration(*tool.Lesson);
        QVERIFY(Write_Setup_File(path, To_Records(demo)));
        w.Open_Folder(room.Path());
        QTest::mouseClick(w.Preset_Buttons[2], Qt::LeftButton);
        const Setup_Values chosen = w.Values();
        {
            Box_Answer answer(QStringLiteral("Отказ"));
            // "Отказ" leaves both the folder and the values on screen unchanged.
            w.Change_Folder(other.path());
            QVERIFY(answer.Came);
            QCOMPARE(w.Folder(), room.Path());
            QCOMPARE(w.Values(), chosen);
        }
        {
            Box_Answer answer(Esc);
            w.Read_File_Again();
            QVERIFY(answer.Came);
            QCOMPARE(w.Values(), chosen);
        }
        {
            Box_Answer answer(QStringLiteral("Не записвай"));
            // "Не записвай" drops the choice and reloads the demonstration from the file, leaving
            // nothing unsaved.
            QTest::mouseClick(w.Reload_Button, Qt::LeftButton);
            QVERIFY(answer.Came);
            QCOMPARE(w.Values(), demo);
            QVERIFY(!w.Has_Unsaved_Changes());
        }
        // Clicking the test preset over the demonstration again gives the same values as `chosen`.
        QTest::mouseClick(w.Preset_Buttons[2], Qt::LeftButton);
        {
            Box_Answer answer(QStringLiteral("Запиши"));
            // "Запиши" writes the choice into the old folder's file before the window moves to the
            // new folder.
            w.Change_Folder(other.path());
            QVERIFY(answer.Came);
            QCOMPARE(File_Bytes(path), Serialize_Setup_File(To_Records(chosen)));
            QCOMPARE(w.Folder(), other.path());
        }
    }

    // The teacher picks the preset first and the folder afterwards.
    void a_choice_made_before_the_folder_goes_into_it() {
        // With no folder yet, the unsaved choice is offered for the folder being opened, and
        // "Запиши" writes it there.
        Classroom room;
        Tool tool;
        Setup_Window& w = tool.Window;
        QTest::mouseClick(w.Preset_Buttons[1], Qt::LeftButton); // Урок с темпо
        const Setup_Values chosen = w.Values();
        Box_Answer answer(QStringLiteral("Запиши"));
        w.Change_Folder(room.Path());
        QVERIFY(answer.Came);
        QVERIFY(answer.Question.contains(QDir::toNativeSeparators(room.Path())));
        QCOMPARE(File_Bytes(room.File(QStringLiteral("TEMA7.ZFG"))),
                 Serialize_Setup_File(To_Records(chosen)));
        QVERIFY(!w.Has_Unsaved_Changes());
    }

    // What the students will see, in the words the teacher reads after
    // "Запиши" (the shipped lesson has 29 tasks; 14, 20 and 28 are of level 2).
    void the_summary_says_what_students_see_data() {
        // Each row gives a preset button index, and each line is a fragment the summary must
        // contain.
        QTest::addColumn<int>("preset"); // -1: the lesson's own values
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Демонстрация")
            << 0
            << QStringList{"План: отворен и свободен; ",
                           "„Задачи/Речник“: отворено от началото.",
                           "; време по 2 мин на задача; с повишена трудност: 14, 20, 28.",
                           "Решения: след изтичане на времето се показва решението на автора (в "
                           "урока го имат ",
                           "Указания: показват се сами, от 1 мин до 1 мин 48 с след началото на "
                           "задачата.",
                           "Речник: отворен.",
                           "Отчет: при „Изход“ урокът записва otgovori@zorna.urok в папката, от "
                           "която е стартиран."};
        QTest::newRow("Урок с темпо")
            << 1
            << QStringList{"План: с темпо — след всеки избор планът се заключва, докато изтече "
                           "времето на точката; ",
                           "; ленти за време и напредък, а докато тече времето на точката, "
                           "„Задачи/Речник“ е заключено.",
                           "„Задачи/Речник“: отваря се, когато всички точки от плана са "
                           "прочетени.",
                           "време по 5 мин на задача",
                           "Указания: показват се сами, от 2 мин до 4 мин 30 с след началото на "
                           "задачата.",
                           "Речник: отворен."};
        QTest::newRow("Контролна")
            << 2
            << QStringList{"План: заключен — учениците виждат „Достъпът до учебния материал е "
                           "забранен!“.",
                           "„Задачи/Речник“: отворено от началото.",
                           "време по 5 мин на задача",
                           "Решения: не се показват; след изтичане на времето учениците виждат "
                           "„Нямате достъп за разглеждане на решението!“ (освен при задача 1, "
                           "която е пример).",
                           "Указания: не се показват, докато тече времето на задачата.",
                           "Речник: заключен — „Достъпът до речника е забранен!“.",
                           "Отчет: при „Изход“ урокът записва otgovori@zorna.urok"};
        QTest::newRow("Стойности на урока")
            << -1
            << QStringList{"План: заключен",
                           "„Задачи/Речник“: чака всички точки от плана, а планът е заключен — "
                           "учениците няма да стигнат до задачите!",
                           "Задачи: 29, 15 в списъка; останалите 14 са в „Допълнително“, което е "
                           "заключено; време от 20 с до ",
                           "Отчет: не се записва."};
    }
    // Before writing, the heading says nothing is written yet; after writing, it names the file,
    // and the summary text must equal Class_Summary joined by newlines, the same lines that show
    // prints.
    void the_summary_says_what_students_see() {
        QFETCH(int, preset);
        QFETCH(QStringList, lines);
        Classroom room;
        Tool tool;
        Setup_Window& w = tool.Window;
        w.Open_Folder(room.Path());
        // A negative index clicks the shipped button in place of a preset.
        QTest::mouseClick(preset < 0 ? w.Shipped_Button : w.Preset_Buttons[preset],
                          Qt::LeftButton);
        QVERIFY(w.Summary_Heading->text().startsWith(QStringLiteral("Още не е записано")));
        QTest::mouseClick(w.Write_Button, Qt::LeftButton);
        QVERIFY2(!Shows_Error(w), qPrintable(w.Status->text()));
        QCOMPARE(w.Summary_Heading->text(),
                 QStringLiteral("Записано в %1. Учениците ще видят:")
                     .arg(QDir::toNativeSeparators(w.File_Path())));
        const QString summary = w.Summary->text();
        for (const QString& line : lines)
            QVERIFY2(summary.contains(line), qPrintable(line + QStringLiteral("\n---\n") + summary));
        QCOMPARE(summary, Class_Summary(*tool.Lesson, w.Values(), u',').join(u'\n'));
    }

    // One button applies both the task time and the guidance time. Only the All_Times button is
    // clicked, yet guidance also becomes 60 seconds.
    void one_time_for_every_task() {
        Classroom room;
        Tool tool;
        Setup_Window& w = tool.Window;
        w.Open_Folder(room.Path());
        Type_Into(w.All_Times, QStringLiteral("4"));
        Type_Into(w.All_Guidance, QStringLiteral("1"));
        QTest::mouseClick(w.All_Times_Button, Qt::LeftButton);
        QVERIFY(w.Write_File());
        const Loaded_File file = Load_Setup_File(w.File_Path(), QStringLiteral("TEMA7"));
        QVERIFY(file.Records);
        const Setup_Values written = From_Records(*file.Records);
        for (int t = 1; t <= 29; ++t) {
            const bool hard = written.Levels[t - 1] == 2;
            // Level-2 tasks store a tenth of the time because the lesson multiplies their value by
            // 10, so 24 and 240 both give 240 seconds.
            QCOMPARE(written.Time_Limits[t - 1], hard ? 24 : 240); // the clock shows 4 min
            QCOMPARE(Student_Seconds(written, t), 240);
            if (!hard)
                QCOMPARE(written.Guidance_Delays[t - 1], 60);
        }
        // Task 14 is one of the level-2 tasks, so the hard branch above is really exercised.
        QCOMPARE(written.Levels[14 - 1], 2);
        QVERIFY(w.Summary->text().contains(QStringLiteral("време по 4 мин на задача")));
    }

    // Which tasks the teacher can mark against the author, read from the
    // lesson: a task whose working is taken out says so.
    void the_tasks_say_which_can_be_marked() {
        // The test uses its own copy of the lesson, so cutting rows does not affect other tests.
        // Task 19's condition rows are cut at the index that Redowe_L(2) holds for task 19,
        // removing its working.
        auto lesson = Load_Shipped_Lesson();
        auto& rows = lesson->Zorna_Zad.Uslowie_L(19);
        const int first = static_cast<int>(lesson->Zorna_Zad.Redowe_L(2).Number(19));
        QStringList kept;
        for (int r = 0; r < first; ++r)
            kept << rows.Item(r);
        rows.Set_Items(kept);
        // Built directly, without Tool, from the cut copy; it is never shown, and its labels are
        // read from the lesson when it is built.
        Setup_Window w(*lesson, u',');
        QCOMPARE(w.Workings[19 - 1]->text(), QStringLiteral("няма"));
        QCOMPARE(w.Workings[16 - 1]->text(), QStringLiteral("да, верен отговор: 3. 100(16)"));
        QVERIFY(w.Workings[1 - 1]->text().startsWith(QStringLiteral("да")));
    }

    void the_folder_dialog_speaks_bulgarian() {
        // After the Bulgarian translations are installed, Qt's own file icon provider calls a
        // directory "Папка", so Qt's built-in texts, such as those in the folder dialog, are
        // translated too.
        QVERIFY(ui::Speak_Bulgarian(*QCoreApplication::instance()));
        QTemporaryDir dir;
        QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(dir.path())), QStringLiteral("Папка"));
    }

    void bad_files_are_reported_data() { Bad_File_Rows(); }
    // A bad file reported when the folder opens: the status names the file, and the window falls
    // back to the shipped values.
    void bad_files_are_reported() {
        QFETCH(int, kind);
        Classroom room;
        const QString path = room.File(QStringLiteral("TEMA7.ZFG"));
        Plant_Bad_File(path, Bad_File(kind));
        Tool tool;
        tool.Window.Open_Folder(room.Path());
        QVERIFY(Shows_Error(tool.Window));
        QVERIFY(tool.Window.Status->text().contains(QStringLiteral("TEMA7.ZFG")));
        QCOMPARE(tool.Window.Values(), Shipped_Values(*tool.Lesson));

        // Writing replaces any bad file except a folder standing at the file's name.
        const bool written = tool.Window.Write_File();
        QCOMPARE(written, Bad_File(kind) != Bad_File::Directory);
        if (written)
            QVERIFY(Load_Setup_File(path, QStringLiteral("TEMA7")).Error.isEmpty());
        else
            QVERIFY(tool.Window.Status->text().contains(QStringLiteral("не е записан")));
    }
};

// QTEST_MAIN starts the application the widget tests need.
QTEST_MAIN(Setup_Window_Test)
#include "tst_setup_window.moc"
