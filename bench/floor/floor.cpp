// SPDX-License-Identifier: GPL-3.0-or-later
// The bare-Qt floor of the benchmark: one window with a list and a page of
// Cyrillic text, and nothing else. It takes the same place on the screen as
// the lesson window (most of the screen, in the lesson window's proportions),
// so that both paint the same number of pixels: what the player costs above
// this is what the lesson itself costs.
//
// With --ticking it also runs a precise 100 ms timer, as the lesson's clocks
// do: the floor for the processor time of a lesson whose clock runs.
#include "first_paint_probe.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Бройни системи"));
    const QSize design(792, 566);
    QSize size = design;
    if (const QScreen* screen = window.screen()) {
        // The player's rule for its first show, frame allowance included.
        const QRect free = screen->availableGeometry();
        const double scale = std::min((free.width() * 0.94 - 16) / design.width(),
                                      (free.height() * 0.94 - 48) / design.height());
        if (scale > 0)
            size = QSize(static_cast<int>(std::lround(design.width() * scale)),
                         static_cast<int>(std::lround(design.height() * scale)));
    }
    window.resize(size);

    auto* list = new QListWidget(&window);
    for (int row = 1; row <= 11; ++row)
        list->addItem(QStringLiteral("%1. Двоична бройна система, ред %1").arg(row));
    list->setGeometry(8, 8, size.width() * 3 / 8, size.height() / 2);

    auto* page = new QPlainTextEdit(&window);
    QString text;
    while (text.size() < 4000)
        text += QStringLiteral("Всяко число се записва с цифрите 0 и 1. ");
    page->setPlainText(text.left(4000));
    page->setGeometry(size.width() * 3 / 8 + 16, 8, size.width() * 5 / 8 - 24, size.height() - 16);

    QTimer timer;
    int ticks = 0;
    if (app.arguments().contains(QStringLiteral("--ticking"))) {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(100);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();
    }

    zorna::Probe_First_Paint(&window);
    window.show();
    return app.exec();
}
