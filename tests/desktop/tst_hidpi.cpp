// SPDX-License-Identifier: GPL-3.0-or-later
// The windows at a device pixel ratio of 2, as on a high-density screen or a
// projector run at QT_SCALE_FACTOR=2: every control where its twips put it,
// painted at full density, the menu bars whole, and pictures painted from their own pixels.
#include "task_chooser.h"
#include "appearance_window.h"
#include "drive_type.h"
#include "focus_view.h"
#include "lesson_harness.h"
#include "setup_file.h"
#include "twips.h"
#include "lesson_window.h"
#include "tasks_window.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

using namespace zorna;
using namespace zorna::testing;

class High_Density : public QObject {
    Q_OBJECT

private slots:
    void Every_Window_Keeps_Its_Controls_And_Menus_Whole();
    void A_Picture_Is_Painted_From_Its_Own_Pixels();
};

void High_Density::Every_Window_Keeps_Its_Controls_And_Menus_Whole() {
    Classroom room;
    Write_Setup_File(QStringLiteral("TEMA7.ZFG"), Setup_For_Shipped_Lesson({1, 4, 7, 10, 16, 24}));
    auto run = Make_Lesson({}, Drive_Fixed);
    {
        Scripted_Answerer no_box;
        run->Start();
    }
    run->Lesson_Window().mnu_Cwqt->Choose();
    const QList<ui::Window*> windows = {&run->Lesson_Window(), &run->Tasks_Window(), &run->Focus_View(),
                                        &run->Task_Chooser(), run->Appearance_If_Open()};
    for (ui::Window* window : windows) {
        window->show();
        QCOMPARE(window->devicePixelRatio(), 2.0);
        // Laid out in logical pixels from the same twips as at ratio 1: the
        // window keeps its proportions, and a text box holds as many lines.
        for (auto* control : window->Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* placed = dynamic_cast<const ui::Placed*>(control);
            if (!placed || !control->isVisibleTo(window))
                continue;
            QCOMPARE(control->geometry(), ui::To_Pixels(placed->Geometry()));
            const QSize backing = control->grab().size();
            QCOMPARE(backing, control->size() * 2);
        }
        if (window->menuWidget()) {
            QMenuBar* bar = window->menuBar();
            for (QAction* entry : bar->actions())
                if (entry->isVisible())
                    QVERIFY2(bar->rect().contains(bar->actionGeometry(entry)),
                             qPrintable(window->objectName() + u' ' + entry->text()));
        }
    }
}

void High_Density::A_Picture_Is_Painted_From_Its_Own_Pixels() {
    // A picture with twice the pixels of its box: at ratio 2 every one of
    // them reaches the screen, so a one-pixel line stays one device pixel.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 100; ++y)
        image.setPixel(101, y, qRgb(0, 0, 0));
    QWidget parent;
    ui::Picture_Box box(&parent, QStringLiteral("box"));
    box.Move(0, 0, 100 * 15, 50 * 15);
    box.Set_Picture(Picture_Holder(image));
    parent.show();
    const QImage shown = box.grab().toImage();
    QCOMPARE(shown.size(), QSize(200, 100));
    QCOMPARE(QColor(shown.pixel(101, 50)), QColor(Qt::black));
    QCOMPARE(QColor(shown.pixel(99, 50)), QColor(Qt::white));
    QCOMPARE(QColor(shown.pixel(103, 50)), QColor(Qt::white));
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    High_Density test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
