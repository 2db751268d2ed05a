// SPDX-License-Identifier: GPL-3.0-or-later
// The proportional layout, the pictures and their viewer, the information and
// authors' pages, and the pop-up information menu.
#include "lesson_fixture.h"
#include "picture_viewer.h"
#include "twips.h"
#include "tasks_window.h"

#include <QMenu>

using namespace zorna;
using namespace zorna::testing;

namespace {

struct Managed {
    ui::Placed* Control;
    QRectF Design;
};

// Collects the controls of both the lesson window and the tasks window that are expected to scale
// with the lesson window's client size: twelve named ones, the first five Text_Un boxes and every
// Shape_Lenta shape. Each is paired with the geometry it has at call time, so it must be called
// before any Set_Client_Size for that record to be the design geometry.
QList<Managed> Managed_Controls(Lesson& lesson) {
    Lesson_Window& window = lesson.Lesson_Window();
    Tasks_Window& tasks = lesson.Tasks_Window();
    QList<ui::Placed*> controls{window.Text_U[0],   window.Text_U[1],  window.Label_U[0],
                                window.Label_U[1],  window.Label_U[2], window.Label_U[3],
                                window.Picture_Ur0, window.List_Ur0,   tasks.Chasownik_Label0,
                                tasks.Picture_Un0,  tasks.List_Un[0],  tasks.List_Un[1]};
    for (int i = 0; i < 5; ++i)
        controls << tasks.Text_Un[i];
    for (auto* shape : window.Shape_Lenta)
        controls << shape;
    QList<Managed> managed;
    for (auto* control : controls)
        managed.append({control, control->Geometry()});
    return managed;
}

} // namespace

class Layout_Pictures_Pages : public QObject {
    Q_OBJECT
private slots:
    void every_managed_control_follows_the_lesson_window_data() {
        QTest::addColumn<double>("factor");
        QTest::newRow("double") << 2.0;
        QTest::newRow("one and a half") << 1.5;
        QTest::newRow("half") << 0.5;
    }
    // Scales the client by the factor and checks every recorded control against its design
    // rectangle times that factor, with the text font size unchanged. It then returns to the
    // design size and expects each control back on its recorded rectangle, so repeated resizes
    // must not drift.
    void every_managed_control_follows_the_lesson_window() {
        QFETCH(double, factor);
        Running_Lesson lesson({10});
        Lesson_Window& window = lesson.Window();
        // The layout must use 21 rows with the gauge on row 17 before any geometry is compared.
        QCOMPARE(window.Layout_Rows_Used, 21);
        QCOMPARE(window.Gauge_Row, 17);
        const auto managed = Managed_Controls(*lesson.Run);
        const int font_size = window.Text_U[1]->font().pointSize();

        // For example, at factor 0.5 a control recorded at left 2300 and width 20000 is expected
        // at left 1150 and width 10000.
        window.Set_Client_Size(Lesson_Window::Design_Width * factor, Lesson_Window::Design_Height * factor);
        QCOMPARE(window.Scale_Width(), Lesson_Window::Design_Width * factor);
        for (const auto& [control, design] : managed) {
            const QRectF expected(design.left() * factor, design.top() * factor,
                                  design.width() * factor, design.height() * factor);
            // Same_Geometry allows a hundredth of a twip per edge; the control's name identifies
            // which one failed.
            QVERIFY2(Same_Geometry(control->Geometry(), expected), qPrintable(control->Name()));
        }
        QCOMPARE(window.Text_U[1]->font().pointSize(), font_size);

        window.Set_Client_Size(Lesson_Window::Design_Width, Lesson_Window::Design_Height);
        for (const auto& [control, design] : managed)
            QVERIFY2(Same_Geometry(control->Geometry(), design), qPrintable(control->Name()));
    }

    // Worked case: a client of 23760 by 16380 twips puts the plan list at left 2300, top 2400,
    // 20000 wide and 2400 tall.
    void worked_example_of_the_plan_list() {
        Running_Lesson lesson({10});
        lesson.Window().Set_Client_Size(23760, 16380);
        QVERIFY(
            Same_Geometry(lesson.Window().List_Ur0->Geometry(), QRectF(2300, 2400, 20000, 2400)));
    }

    // Three seconds are paced in all, two before and one after a resize to double size. The gauge
    // height is then compared with the design-size value, 5000 − 3 × 500 = 3500 twips, not with a
    // doubled one.
    void time_gauge_after_a_resize_goes_back_to_its_record() {
        Running_Lesson lesson({10, 13});
        Lesson_Window& window = lesson.Window();
        lesson.Click_Row(1);
        lesson.Pace(2);
        window.Set_Client_Size(Lesson_Window::Design_Width * 2, Lesson_Window::Design_Height * 2);
        QVERIFY(Same_Geometry(window.Shape_Lenta[0]->Geometry(), QRectF(23000, 990, 390, 10000)));
        lesson.Pace(1);
        QCOMPARE(window.Shape_Lenta[0]->Height(),
                 5000.0 - 3 * 500.0); // the record of the design size
    }

    // Row 1 brings picture 13, whose natural size is 2775 by 4575 twips. The viewer places it at
    // 20, 20 inside a 2875 by 4675 frame, and its client must come out at the pixel equivalent of
    // that frame.
    void viewer_opens_picture_13_at_its_natural_size() {
        Running_Lesson lesson({10});
        lesson.Click_Row(1);
        lesson.Window().Open_Plan_Picture();
        QVERIFY(lesson.Run->Has_Picture_Viewer());
        Picture_Viewer& viewer = lesson.Run->Picture_Viewer();
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.Caption(), QStringLiteral("Пълен размер на графиката"));
        QCOMPARE(viewer.Outer_Width(), 2875.0);
        QCOMPARE(viewer.Outer_Height(), 4675.0);
        QCOMPARE(viewer.Grafika_G0->Geometry(), QRectF(20, 20, 2775, 4575));
        QVERIFY(viewer.Grafika_G0->Picture().Same_Picture(lesson.Store().Zorna_Gra.Grafika_G(13)));
        QCOMPARE(viewer.Client()->size(), QSize(ui::To_Pixels(2875), ui::To_Pixels(4675)));

        // After a close, the next opening must keep the same client pixel size.
        viewer.close(); // a later opening, after a window manager has framed it
        lesson.Window().Open_Plan_Picture();
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.Client()->size(), QSize(ui::To_Pixels(2875), ui::To_Pixels(4675)));
    }

    // At 2.5 times the design size, the picture box is larger than picture 13 in both directions,
    // so opening the plan picture creates no viewer.
    void no_viewer_when_the_box_already_shows_the_whole_picture() {
        Running_Lesson lesson({10});
        lesson.Window().Set_Client_Size(Lesson_Window::Design_Width * 2.5, Lesson_Window::Design_Height * 2.5);
        lesson.Click_Row(1);
        QVERIFY(lesson.Window().Picture_Ur0->Width() > 2775);
        QVERIFY(lesson.Window().Picture_Ur0->Height() > 4575);
        lesson.Window().Open_Plan_Picture();
        QVERIFY(!lesson.Run->Has_Picture_Viewer());
    }

    // Before any row is chosen, the box shows start picture 0, and opening the plan picture
    // creates no viewer.
    void start_picture_zero_cannot_be_enlarged() {
        Running_Lesson lesson({10});
        lesson.Window().Open_Plan_Picture();
        QVERIFY(!lesson.Run->Has_Picture_Viewer());
    }

    // With switch 17 on, the second authors' page sets Current_Picture and Picture_Shown to 2, and
    // the third shows Grafika_W(2). The viewer then enlarges that authors' picture. Choosing row 2
    // afterwards clears the box and sets Current_Picture back to 0.
    void sponsor_page_brings_the_authors_picture() {
        Running_Lesson lesson({10, 17});
        Lesson_Window& window = lesson.Window();
        window.awtori[1]->Choose();
        QCOMPARE(window.Text_U[1]->Text(), lesson.Store().Zorna_Par.Reklama_Par(1));
        QCOMPARE(window.Current_Picture, 2.0);
        QCOMPARE(window.Picture_Shown, std::uint8_t(2));
        window.awtori[2]->Choose();
        QCOMPARE(window.Text_U[1]->Text(), lesson.Store().Zorna_Par.Reklama_Par(2));
        QVERIFY(window.Picture_Ur0->Picture().Same_Picture(lesson.Store().Zorna_Gra.Grafika_W(2)));
        window.Open_Plan_Picture(); // the authors' picture, not lesson picture 2
        QVERIFY(lesson.Run->Picture_Viewer().Grafika_G0->Picture().Same_Picture(
            lesson.Store().Zorna_Gra.Grafika_W(2)));
        lesson.Click_Row(2);
        QVERIFY(window.Picture_Ur0->Picture().Is_Empty());
        QCOMPARE(window.Current_Picture, 0.0);
    }

    // With switch 23 on, row 3 is chosen, and information page 9 replaces the text. Fourteen paced
    // seconds still mark row 3 as done, while page 9's text stays on screen.
    void information_page_does_not_stop_the_pacing() {
        Running_Lesson lesson({10, 23});
        Lesson_Window& window = lesson.Window();
        lesson.Click_Row(3);
        QVERIFY(window.Sydyrv_pla[9]->Enabled());
        window.Sydyrv_pla[9]->Choose();
        QCOMPARE(window.Text_U[1]->Text(), lesson.Store().Zorna_Dis.Dopyln_M(9));
        QVERIFY(
            window.Picture_Ur0->Picture().Is_Empty()); // the information picture is the placeholder
        lesson.Pace(14);
        QCOMPARE(window.Row_Done[3], std::uint8_t(1));
        QCOMPARE(window.Text_U[1]->Text(), lesson.Store().Zorna_Dis.Dopyln_M(9));
        window.Sydyrv_pla[1]->Choose(); // disabled by switch 9: nothing happens
        QCOMPARE(window.Text_U[1]->Text(), lesson.Store().Zorna_Dis.Dopyln_M(9));
    }

    // A right click at 700, 7900 twips on the bare client opens the information menu, with its
    // first entry disabled. A left click there opens nothing, and a right click over the labels,
    // the text box, the picture box or the plan list opens no menu either.
    void secondary_button_on_the_window_opens_the_information_menu() {
        Running_Lesson lesson({10});
        Lesson_Window& window = lesson.Window();
        QMenu* menu = window.mnu_Sydyrv_plan->Menu();
        const QPoint empty_place(ui::To_Pixels(700), ui::To_Pixels(7900));
        QTest::mouseClick(window.Client(), Qt::RightButton, {}, empty_place);
        QVERIFY(menu->isVisible());
        QVERIFY(!menu->actions().at(0)->isEnabled()); // the same enabled marks as the menu bar
        menu->hide();
        QTest::mouseClick(window.Client(), Qt::LeftButton, {}, empty_place);
        QVERIFY(!menu->isVisible());
        QTest::mouseClick(window.Label_U[2], Qt::RightButton, {}, QPoint(2, 2)); // over the gauge
        QVERIFY(!menu->isVisible());
        QTest::mouseClick(window.Label_U[0], Qt::RightButton, {}, QPoint(2, 2));
        QVERIFY(!menu->isVisible());
        QTest::mouseClick(window.Text_U[1]->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(!menu->isVisible());
        QTest::mouseClick(window.Picture_Ur0, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(!menu->isVisible());
        QTest::mouseClick(window.List_Ur0->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(!menu->isVisible());
    }
};

// Supplies main, which runs every private slot in turn and feeds each slot the rows of its
// matching _data slot.
QTEST_MAIN(Layout_Pictures_Pages)
#include "tst_layout_pictures_pages.moc"
