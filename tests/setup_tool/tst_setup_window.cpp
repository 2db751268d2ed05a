// SPDX-License-Identifier: GPL-3.0-or-later
// The setup tool's window, driven through its controls as a teacher would.
#include "lesson_harness.h"
#include "number_rule.h"
#include "setup_tool_fixture.h"
#include "setup_window.h"
#include "shipped_lesson.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace zorna;
using namespace zorna::setup;
using namespace zorna::testing;

namespace {

void Type_Into(QAbstractSpinBox* spin, const QString& text) {
    spin->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Tab);
}

QByteArray File_Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Shows_Error(const Setup_Window& window) {
    return window.Status->styleSheet().contains(QStringLiteral("b00000"));
}

struct Tool {
    std::unique_ptr<Content_Store> Lesson = Load_Shipped_Lesson();
    Setup_Window Window{*Lesson, u','};
    Tool() { Window.show(); }
};

} // namespace

class Setup_Window_Test : public QObject {
    Q_OBJECT
private slots:
    void the_controls_write_their_values() {
        Classroom room;
        Tool tool;
        Setup_Window& w = tool.Window;
        w.Open_Folder(room.Path());
        QVERIFY(!Shows_Error(w));
        QCOMPARE(w.Values(), Shipped_Values(*tool.Lesson));

        const Setup_Values wanted = Teachers_Values(*tool.Lesson);
        for (int n = 1; n <= 40; ++n)
            if (wanted.Switches[n - 1] != w.Values().Switches[n - 1])
                QTest::mouseClick(w.Switch_Boxes[n - 1], Qt::LeftButton);
        Type_Into(w.Existing_Tasks, QStringLiteral("20"));
        Type_Into(w.Listed_Tasks, QStringLiteral("12"));
        Type_Into(w.Levels[2], QStringLiteral("7"));
        Type_Into(w.Guidance_Delays[4], QStringLiteral("33"));
        Type_Into(w.Time_Limits[5], QStringLiteral("1234"));
        Type_Into(w.Reading_Speeds[0], QStringLiteral("5"));
        Type_Into(w.Reading_Speeds[1], QStringLiteral("0"));
        Type_Into(w.Reading_Speeds[2], QStringLiteral("17"));
        Type_Into(w.Version, QStringLiteral("1,05"));
        Type_Into(w.Date, QStringLiteral("20261213"));

        // What the teacher sees before writing.
        QCOMPARE(w.Viewing_Times[0]->text().section(u' ', 0, 0),
                 Number_Text(Viewing_Time(*tool.Lesson, 1, 5), u','));
        QCOMPARE(
            w.Caption_Preview->text(),
            QStringLiteral("Зорна - урочно съдържание. Бройни системи  Версия 1,05 от 20261213"));
        QVERIFY(!w.Levels[20]->isEnabled()); // task 21 does not exist for this class
        QVERIFY(w.Levels[19]->isEnabled());

        QTest::mouseClick(w.Write_Button, Qt::LeftButton);
        QVERIFY2(!Shows_Error(w), qPrintable(w.Status->text()));

        QCOMPARE(w.Values(), wanted);
        QCOMPARE(File_Bytes(room.File(QStringLiteral("TEMA7.ZFG"))),
                 Serialize_Setup_File(To_Records(wanted)));
    }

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
        QVERIFY(!w.Listed_Tasks->styleSheet().isEmpty());
        QVERIFY(w.Existing_Tasks->styleSheet().isEmpty());

        w.Tabs->setCurrentIndex(0);
        QTest::mouseClick(w.Write_Button, Qt::LeftButton);
        QVERIFY(Shows_Error(w));
        QVERIFY(w.Status->text().contains(QStringLiteral("не е записан")));
        QCOMPARE(w.Tabs->currentIndex(), 1); // the tasks, where the first fault is
        QVERIFY(!QFile::exists(room.File(QStringLiteral("TEMA7.ZFG"))));

        Type_Into(w.Listed_Tasks, QStringLiteral("20"));
        Type_Into(w.Levels[2], QStringLiteral("2"));
        Type_Into(w.Time_Limits[2], QStringLiteral("60"));
        QCOMPARE(w.Problem_At(Field::Listed_Tasks), QString());
        QCOMPARE(w.Problem_At(Field::Level, 3), QString());
        QVERIFY(w.Write_File());
    }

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
        QVERIFY(tool.Window.Switch_Boxes[13 - 1]->isChecked());
        QCOMPARE(tool.Window.Time_Limits[0]->value(), 77);
    }

    void presets_tick_their_switches() {
        Tool tool;
        Setup_Window& w = tool.Window;
        QTest::mouseClick(w.Preset_Buttons[0], Qt::LeftButton); // Демонстрация: всичко отворено
        for (int n : {1, 4, 10, 16})
            QVERIFY(w.Switch_Boxes[n - 1]->isChecked());
        QTest::mouseClick(w.Preset_Buttons[2], Qt::LeftButton); // Контролна
        for (int n : {4, 5, 6, 10})
            QVERIFY(!w.Switch_Boxes[n - 1]->isChecked());
        QVERIFY(w.Switch_Boxes[16 - 1]->isChecked());
        QVERIFY(w.Status->text().contains(QStringLiteral("Контролна: без решения и указания")));
        QTest::mouseClick(w.Shipped_Button, Qt::LeftButton);
        QCOMPARE(w.Values(), Shipped_Values(*tool.Lesson));
    }

    void writing_needs_a_folder() {
        Tool tool;
        QVERIFY(!tool.Window.Write_File());
        QVERIFY(Shows_Error(tool.Window));
    }

    void bad_files_are_reported_data() { Bad_File_Rows(); }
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

        const bool written = tool.Window.Write_File();
        QCOMPARE(written, Bad_File(kind) != Bad_File::Directory);
        if (written)
            QVERIFY(Load_Setup_File(path, QStringLiteral("TEMA7")).Error.isEmpty());
        else
            QVERIFY(tool.Window.Status->text().contains(QStringLiteral("не е записан")));
    }
};

QTEST_MAIN(Setup_Window_Test)
#include "tst_setup_window.moc"
