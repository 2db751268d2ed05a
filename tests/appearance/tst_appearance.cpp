// SPDX-License-Identifier: GPL-3.0-or-later
// The appearance window: composing the four colours, choosing the font and
// size, and giving the look to the lesson window, the tasks window and the
// focus view.
#include "colour.h"
#include "appearance_window.h"
#include "focus_view.h"
#include "fonts.h"
#include "lesson_fixture.h"
#include "tasks_window.h"

#include <QGuiApplication>

using namespace zorna;
using namespace zorna::testing;

namespace {

const QStringList Installed_Fonts = {QStringLiteral("Times New Roman"), QStringLiteral("arial"),
                                     QStringLiteral("Arial"), QStringLiteral("Courier New"),
                                     QStringLiteral("Liberation Serif")};
constexpr qint32 Window_Text = -2147483640;

// A screen with a known set of fonts that draws 10 points as 9.75 and any
// font it lacks in Liberation Serif, as a 96 dpi desktop does.
void Install_Test_Fonts(QStringList fonts = Installed_Fonts) {
    ui::Set_Font_Provider({[fonts] { return fonts; },
                           [fonts](const QFont& font) {
                               const double points = font.pointSizeF();
                               return ui::Shown_Font{fonts.contains(font.family())
                                                         ? font.family()
                                                         : QStringLiteral("Liberation Serif"),
                                                     points == 10 ? 9.75 : points};
                           }});
}

// The shipped lesson with the appearance menu open to the student (switch 7),
// the tasks window open before the plan is covered (16) and "Фокус" (24).
struct Lesson_With_Appearance : Running_Lesson {
    Lesson_With_Appearance() : Running_Lesson({7, 10, 16, 24}) {}
    Appearance_Window& Open() {
        Window().mnu_Cwqt->Choose();
        return *Run->Appearance_If_Open();
    }
    // The rows the appearance window works on, its own copy of the store's.
    QString Row(int row) { return Run->Appearance_If_Open()->Rows().Item(row); }
    QStringList Rows(int first, int last) {
        return Run->Appearance_If_Open()->Rows().Items().mid(first, last - first + 1);
    }
    // The rows the other windows read.
    QStringList Store_Rows() { return Store().Zorna_n.List_Un(2).Items(); }
};

QStringList Slider_Positions(const Appearance_Window& window) {
    QStringList positions;
    for (const auto* slider : window.Slider1)
        positions << QString::number(slider->Position());
    return positions;
}

QStringList Part_Read_Outs(const Appearance_Window& window) {
    QStringList read_outs;
    for (const auto* label : window.Label_ST)
        read_outs << label->Caption();
    return read_outs;
}

// The look of one control: what "Запис" may or may not change.
struct Look {
    qint32 Back, Fore;
    QString Family;
    double Points;
    bool operator==(const Look&) const = default;
};
Look Look_Of(const ui::Placed& control) {
    const QFont font = control.Widget()->font();
    return {control.Back_Colour(), control.Fore_Colour(), font.family(), font.pointSizeF()};
}

QList<ui::Placed*> Text_Fields(Lesson& lesson) {
    QList<ui::Placed*> fields = {lesson.Lesson_Window().Text_U[0], lesson.Lesson_Window().Text_U[1],
                                 lesson.Lesson_Window().List_Ur0};
    for (int i = 0; i <= 4; ++i)
        fields << lesson.Tasks_Window().Text_Un[i];
    return fields;
}

} // namespace

class Appearance : public QObject {
    Q_OBJECT
private slots:
    void init() { Install_Test_Fonts(); }
    void cleanup() { ui::Set_Font_Provider({}); }

    void opening_shows_the_lesson_windows_look() {
        Lesson_With_Appearance lesson;
        Appearance_Window& window = lesson.Open();
        QVERIFY(window.isVisible());
        QCOMPARE(window.Caption(), QStringLiteral("Формиране на цвят/избор на шрифт"));

        QCOMPARE(lesson.Row(3), QStringLiteral("128"));
        QCOMPARE(lesson.Row(7), QStringLiteral("32768"));
        QCOMPARE(lesson.Row(11), QStringLiteral("-2147483640"));
        QCOMPARE(lesson.Row(15), QStringLiteral("192"));
        QCOMPARE(lesson.Rows(4, 6), QStringList({"128", "0", "0"}));
        QCOMPARE(lesson.Rows(8, 10), QStringList({"0", "128", "0"}));
        QCOMPARE(lesson.Rows(12, 14), QStringList({"8", "0", "0"}));
        QCOMPARE(lesson.Rows(16, 18), QStringList({"192", "0", "0"}));

        QCOMPARE(window.picColor->Back_Colour(), 128);
        QCOMPARE(window.Option1[0]->Back_Colour(), 128);
        QCOMPARE(window.Text_Cv0->Back_Colour(), 32768);
        QCOMPARE(window.Text_Cv0->Fore_Colour(), Window_Text);
        QCOMPARE(window.Text_Cv0->palette().color(QPalette::Text),
                 QGuiApplication::palette().color(QPalette::Text));
        QCOMPARE(window.Option1[3]->Back_Colour(), 192);
        QCOMPARE(Slider_Positions(window), QStringList({"128", "0", "0"}));
        QCOMPARE(window.Colour_Target, 0);

        // Nothing is shown as composed until the user acts.
        QCOMPARE(Part_Read_Outs(window), QStringList({"R", "G", "B"}));
        QCOMPARE(window.Label_Cv[3]->Caption(), QStringLiteral("Цвят"));
        for (const auto* option : window.Option1)
            QVERIFY(!option->Marked());
        QCOMPARE(window.Back_Colour(), ui::Rgb(128, 128, 128));

        QCOMPARE(window.List_font[0]->Selected_Text(), QStringLiteral("Times New Roman"));
        QCOMPARE(window.Text_Cv0->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(window.List_font[1]->Selected_Text(), QStringLiteral("12"));
        QCOMPARE(lesson.Rows(1, 2), QStringList({"Times New Roman", "12"}));
    }

    void choosing_a_target_shows_its_stored_colour() {
        Lesson_With_Appearance lesson;
        Appearance_Window& window = lesson.Open();
        const QStringList rows_before = lesson.Rows(0, 18);
        window.Option1[1]->click();

        QVERIFY(window.Option1[1]->Marked());
        QCOMPARE(window.Colour_Target, 1);
        QCOMPARE(Slider_Positions(window), QStringList({"0", "128", "0"}));
        QCOMPARE(Part_Read_Outs(window), QStringList({"0", "128", "0"}));
        QCOMPARE(window.Label_Cv[3]->Caption(),
                 QStringLiteral("Цвят в 10/16-тичен код = 32768 /H8000"));
        QCOMPARE(window.Text_Cv0->Back_Colour(), 32768);
        QCOMPARE(window.picColor->Back_Colour(), 32768);
        QCOMPARE(window.Option1[1]->Back_Colour(), 32768);
        QCOMPARE(lesson.Rows(0, 18), rows_before); // moving sliders by code writes nothing
    }

    void a_user_slider_move_composes_the_target_colour_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("rows"); // colour row, then the three part rows
        QTest::addColumn<QString>("read_out");
        QTest::newRow("blue to the end on the button colour")
            << 3 << 2 << int(Qt::Key_End) << QStringList{"16711872", "192", "0", "255"}
            << "Цвят в 10/16-тичен код = 16711872 /HFF00C0";
        QTest::newRow("no target chosen: a step of one edits the form colour")
            << -1 << 0 << int(Qt::Key_Right) << QStringList{"129", "129", "0", "0"}
            << "Цвят в 10/16-тичен код = 129 /H81";
        QTest::newRow("a page step is ten")
            << 0 << 0 << int(Qt::Key_PageDown) << QStringList{"118", "118", "0", "0"}
            << "Цвят в 10/16-тичен код = 118 /H76";
        QTest::newRow("red to nothing on the text background")
            << 1 << 0 << int(Qt::Key_Home) << QStringList{"32768", "0", "128", "0"}
            << "Цвят в 10/16-тичен код = 32768 /H8000";
        QTest::newRow("green up a page on the text colour")
            << 2 << 1 << int(Qt::Key_PageUp) << QStringList{"2568", "8", "10", "0"}
            << "Цвят в 10/16-тичен код = 2568 /HA08";
        QTest::newRow("green to the end on the button colour")
            << 3 << 1 << int(Qt::Key_End) << QStringList{"65472", "192", "255", "0"}
            << "Цвят в 10/16-тичен код = 65472 /HFFC0";
    }
    void a_user_slider_move_composes_the_target_colour() {
        QFETCH(int, target);
        QFETCH(int, slider);
        QFETCH(int, key);
        QFETCH(QStringList, rows);
        QFETCH(QString, read_out);
        Lesson_With_Appearance lesson;
        Appearance_Window& window = lesson.Open();
        if (target >= 0)
            window.Option1[target]->click();
        const int colour_row = 4 * std::max(target, 0) + 3;
        const QStringList other_targets_before =
            lesson.Rows(0, 18).mid(0, colour_row) + lesson.Rows(colour_row + 4, 18);

        QTest::keyClick(window.Slider1[slider], Qt::Key(key));

        QCOMPARE(lesson.Rows(colour_row, colour_row + 3), rows);
        QCOMPARE(lesson.Rows(0, colour_row - 1) + lesson.Rows(colour_row + 4, 18),
                 other_targets_before);
        QCOMPARE(window.Label_Cv[3]->Caption(), read_out);
        const qint32 composed = rows[0].toInt();
        QCOMPARE(window.Current_Colour, composed);
        QCOMPARE(window.picColor->Back_Colour(), composed);
        QCOMPARE(window.Option1[std::max(target, 0)]->Back_Colour(), composed);
        QCOMPARE(Part_Read_Outs(window), Slider_Positions(window));
        switch (std::max(target, 0)) {
        case 0:
            QCOMPARE(window.Back_Colour(), composed);
            break;
        case 1:
            QCOMPARE(window.Text_Cv0->Back_Colour(), composed);
            break;
        case 2:
            QCOMPARE(window.Text_Cv0->Fore_Colour(), composed);
            break;
        default:
            QCOMPARE(window.Text_Cv0->Back_Colour(), 32768); // a button colour has no preview here
        }
    }

    void the_system_text_colour_stays_a_reference_until_a_slider_moves() {
        Lesson_With_Appearance lesson;
        Appearance_Window& window = lesson.Open();
        window.Option1[2]->click();
        QCOMPARE(window.Text_Cv0->Fore_Colour(), 8);
        QCOMPARE(window.Option1[2]->Back_Colour(), 8);
        QCOMPARE(lesson.Row(11), QStringLiteral("-2147483640"));
        QTest::keyClick(window.Slider1[2], Qt::Key_Right);
        QCOMPARE(lesson.Row(11), QString::number(8 + 65536));
    }

    void choosing_a_font_and_a_size() {
        Install_Test_Fonts();
        Lesson_With_Appearance lesson;
        Appearance_Window& window = lesson.Open();
        // The list keeps letter case aside when it sorts.
        QCOMPARE(
            window.List_font[0]->Holder()->Items(),
            QStringList({"Arial", "arial", "Courier New", "Liberation Serif", "Times New Roman"}));

        window.List_font[0]->Select_Position(0);
        QCOMPARE(lesson.Row(1), QStringLiteral("Arial"));
        QCOMPARE(window.Text_Cv0->font().family(), QStringLiteral("Arial"));

        window.List_font[1]->Select_Position(2); // "10", drawn at 9.75
        QCOMPARE(window.Text_Cv0->font().pointSizeF(), 10.0);
        QCOMPARE(lesson.Row(2), QStringLiteral("10"));
        window.List_font[1]->Select_Position(6);
        QCOMPARE(lesson.Row(2), QStringLiteral("14"));

        // Abandoning the window leaves its choices nowhere.
        const QStringList stored = lesson.Store_Rows();
        QCOMPARE(stored.mid(1, 2), QStringList({"Times New Roman", "12"}));
        window.mnu_Otkaz->Choose();
        QVERIFY(!window.isVisible());
        QCOMPARE(lesson.Store_Rows(), stored);
        QCOMPARE(lesson.Run->Tasks_Window().Text_Un[0]->font().family(),
                 QStringLiteral("Times New Roman"));
    }

    void a_missing_font_is_shown_by_its_look_alike() {
        Install_Test_Fonts({QStringLiteral("Liberation Serif"), QStringLiteral("Arial")});
        Lesson_With_Appearance lesson;
        Appearance_Window& window = lesson.Open();
        QCOMPARE(window.List_font[0]->Selected_Text(), QStringLiteral("Liberation Serif"));
        QCOMPARE(lesson.Row(1), QStringLiteral("Liberation Serif"));
    }

    void saving_without_changes_gives_every_text_field_the_lesson_look() {
        Lesson_With_Appearance lesson;
        Lesson& run = *lesson.Run;
        Tasks_Window& tasks = run.Tasks_Window();
        tasks.Text_Un[2]->setFocus(); // the focused box is highlighted until Запис
        tasks.Box_Got_Focus(2);
        QCOMPARE(tasks.Text_Un[2]->Back_Colour(), Tasks_Window::Focus_Colour);
        const Look lesson_look = Look_Of(*run.Lesson_Window().Text_U[0]);

        Appearance_Window& window = lesson.Open();
        window.mnu_zapis->Choose();

        QVERIFY(!window.isVisible());
        for (int i = 0; i <= 4; ++i)
            QCOMPARE(Look_Of(*tasks.Text_Un[i]), lesson_look);
        const ui::Text_Box& focus_field = *run.Focus_View().Obsho_Pole;
        QCOMPARE(focus_field.Back_Colour(), 32768);
        QCOMPARE(focus_field.Fore_Colour(), Window_Text);
        QCOMPARE(run.Focus_View().Back_Colour(), 128);
        QCOMPARE(tasks.Back_Colour(), 128);
    }

    void saving_gives_the_composed_look_to_exactly_the_listed_controls() {
        Lesson_With_Appearance lesson;
        Lesson& run = *lesson.Run;
        Lesson_Window& main = run.Lesson_Window();
        Tasks_Window& tasks = run.Tasks_Window();
        Focus_View& focus = run.Focus_View();
        const Look answer_box = Look_Of(*tasks.Text_Un[5]);
        const Look work_box = Look_Of(*main.Text_U[2]);
        const QFont focus_font = focus.Obsho_Pole->font();
        const qint32 clock = tasks.Chasownik_Label0->Back_Colour();
        const qint32 term_list = tasks.List_Un[0]->Back_Colour();

        Appearance_Window& window = lesson.Open();
        const int form = ui::Rgb(118, 0, 0), ground = ui::Rgb(255, 128, 0), text = ui::Rgb(0, 0, 0),
                  button = ui::Rgb(192, 0, 10);
        QTest::keyClick(window.Slider1[0], Qt::Key_PageDown);
        window.Option1[1]->click();
        QTest::keyClick(window.Slider1[0], Qt::Key_End);
        window.Option1[2]->click();
        QTest::keyClick(window.Slider1[0], Qt::Key_Home);
        window.Option1[3]->click();
        QTest::keyClick(window.Slider1[2], Qt::Key_PageUp);
        window.List_font[0]->Select_Position(
            window.List_font[0]->Holder()->Items().indexOf("Courier New"));
        window.List_font[1]->Select_Position(6);
        window.mnu_zapis->Choose();

        for (ui::Window* whole : {static_cast<ui::Window*>(&main), static_cast<ui::Window*>(&tasks),
                                  static_cast<ui::Window*>(&focus)})
            QCOMPARE(whole->Back_Colour(), form);
        for (ui::Placed* control : std::initializer_list<ui::Placed*>{
                 main.Label_U[1], main.Label_U[2], main.Picture_Ur0, tasks.Picture_Un0})
            QCOMPARE(control->Back_Colour(), form);
        // The gauges' labels stay see-through over the gauges.
        QVERIFY(!main.Label_U[1]->autoFillBackground());
        QVERIFY(!main.Label_U[2]->autoFillBackground());
        QCOMPARE(main.Label_U[0]->Back_Colour(), button);
        QCOMPARE(main.Label_U[3]->Back_Colour(), button);
        for (ui::Placed* field : Text_Fields(run))
            QCOMPARE(Look_Of(*field), (Look{ground, text, QStringLiteral("Courier New"), 14}));
        QCOMPARE(focus.Obsho_Pole->Back_Colour(), ground);
        QCOMPARE(focus.Obsho_Pole->Fore_Colour(), text);
        QCOMPARE(main.Text_U[1]->palette().color(QPalette::Base), QColor(255, 128, 0));

        QCOMPARE(Look_Of(*tasks.Text_Un[5]), answer_box);
        QCOMPARE(Look_Of(*main.Text_U[2]), work_box);
        QCOMPARE(focus.Obsho_Pole->font(), focus_font);
        QCOMPARE(tasks.Chasownik_Label0->Back_Colour(), clock);
        QCOMPARE(tasks.List_Un[0]->Back_Colour(), term_list);
    }

    void a_fractional_size_survives_to_saving() {
        Lesson_With_Appearance lesson;
        Lesson& run = *lesson.Run;
        run.Lesson_Window().Text_U[0]->Set_Font(QStringLiteral("Times New Roman"), 10);
        Appearance_Window& window = lesson.Open();
        QCOMPARE(lesson.Row(2), QStringLiteral("9.75"));
        QCOMPARE(window.List_font[1]->Selected_Position(), -1);
        QCOMPARE(window.Text_Cv0->font().pointSizeF(), 9.75);
        window.mnu_zapis->Choose();
        for (ui::Placed* field : Text_Fields(run))
            QCOMPARE(field->Widget()->font().pointSizeF(), 9.75);
    }

    void leaving_without_saving_changes_no_window_data() {
        QTest::addColumn<QString>("way_out");
        QTest::newRow("Отказ") << "Отказ";
        QTest::newRow("the window frame") << "frame";
        QTest::newRow("Esc") << "Esc";
    }
    // An abandoned choice never reaches a window, now or later: neither the
    // tasks window's focus colouring nor a focus view built again reads it.
    void leaving_without_saving_changes_no_window() {
        QFETCH(QString, way_out);
        Lesson_With_Appearance lesson;
        Lesson& run = *lesson.Run;
        Tasks_Window& tasks = run.Tasks_Window();
        const Look before = Look_Of(*tasks.Text_Un[1]);
        const QStringList stored = lesson.Store_Rows();
        Appearance_Window& window = lesson.Open();
        window.Option1[1]->click(); // "Фон текст" to red
        QTest::keyClick(window.Slider1[0], Qt::Key_End);
        QTest::keyClick(window.Slider1[1], Qt::Key_Home);
        QCOMPARE(lesson.Row(7), QString::number(ui::Rgb(255, 0, 0)));
        if (way_out == u"frame")
            window.close();
        else if (way_out == u"Esc")
            QTest::keyClick(window.Slider1[1], Qt::Key_Escape);
        else
            window.mnu_Otkaz->Choose();

        QVERIFY(!window.isVisible());
        QCOMPARE(lesson.Store_Rows(), stored);
        QCOMPARE(Look_Of(*tasks.Text_Un[1]), before);
        QCOMPARE(run.Lesson_Window().Back_Colour(), 128);

        // Later: a click into a box of the tasks window colours the others
        // with the text background the lesson really has.
        lesson.Window().mnu_Wyprosi->Choose();
        QVERIFY(tasks.isVisible());
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason); // as a click into the answer
        QCoreApplication::sendEvent(tasks.Text_Un[0], &focus);
        QCOMPARE(tasks.Text_Un[0]->Back_Colour(), Tasks_Window::Focus_Colour);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(tasks.Text_Un[i]->Back_Colour(), 32768);
        // A focus view closed and opened again is built from the rows as they were.
        run.Focus_View().close();
        tasks.mnu_Pylen_Ekran->Choose();
        QVERIFY(run.Focus_View().isVisible());
        QCOMPARE(run.Focus_View().Obsho_Pole->Back_Colour(), 32768);
        QCOMPARE(run.Focus_View().Back_Colour(), 128);
        tasks.mnu_IzhodN->Choose();

        // The next opening starts afresh from the lesson window's look.
        Appearance_Window& again = lesson.Open();
        QCOMPARE(lesson.Row(7), QStringLiteral("32768"));
        QCOMPARE(again.Label_Cv[3]->Caption(), QStringLiteral("Цвят"));
        QCOMPARE(Slider_Positions(again), QStringList({"128", "0", "0"}));
    }

    void choosing_the_entry_again_recaptures_while_the_window_keeps_its_choices() {
        Lesson_With_Appearance lesson;
        Appearance_Window& window = lesson.Open();
        window.Option1[1]->click();
        QTest::keyClick(window.Slider1[2], Qt::Key_End);
        window.List_font[1]->Select_Position(6);

        QCOMPARE(&lesson.Open(), &window);
        QCOMPARE(lesson.Row(7), QStringLiteral("32768"));
        QCOMPARE(lesson.Row(2), QStringLiteral("12"));
        QCOMPARE(Slider_Positions(window), QStringList({"0", "128", "255"}));
        QCOMPARE(window.Text_Cv0->Back_Colour(), ui::Rgb(0, 128, 255));

        window.mnu_zapis->Choose();
        QCOMPARE(lesson.Run->Tasks_Window().Text_Un[0]->Back_Colour(), 32768);
        QCOMPARE(lesson.Run->Tasks_Window().Text_Un[0]->font().pointSizeF(), 12.0);
    }

    void the_entry_is_closed_by_switch_7() {
        Running_Lesson lesson({10});
        QVERIFY(!lesson.Window().mnu_Cwqt->Enabled());
        lesson.Window().mnu_Cwqt->Choose();
        QVERIFY(lesson.Run->Appearance_If_Open() == nullptr);
    }

    void system_colour_references_follow_the_platform_palette_data() {
        QTest::addColumn<qint32>("reference");
        QTest::addColumn<int>("role");
        QTest::newRow("window text") << Window_Text << int(QPalette::Text);
        QTest::newRow("window background") << qint32(0x80000005u) << int(QPalette::Base);
        QTest::newRow("button face") << qint32(0x8000000Fu) << int(QPalette::Window);
        QTest::newRow("button text") << qint32(0x80000012u) << int(QPalette::ButtonText);
        QTest::newRow("highlight") << qint32(0x8000000Du) << int(QPalette::Highlight);
    }
    void system_colour_references_follow_the_platform_palette() {
        QFETCH(qint32, reference);
        QFETCH(int, role);
        QCOMPARE(ui::To_QColor(reference),
                 QGuiApplication::palette().color(QPalette::ColorRole(role)));
    }

    void a_stored_number_becomes_a_32_bit_colour() {
        QCOMPARE(ui::Colour_Value(-2147483640.0), Window_Text);
        QCOMPARE(ui::Colour_Value(2147483656.0), Window_Text); // the same bits written unsigned
        QCOMPARE(ui::Colour_Value(16711872.0), 16711872);
        QCOMPARE(ui::Colour_Value(0.0), 0);
    }
};

QTEST_MAIN(Appearance)
#include "tst_appearance.moc"
