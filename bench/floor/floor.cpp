// SPDX-License-Identifier: GPL-3.0-or-later
// The bare-Qt floor of the benchmark: one main window with the same kinds of
// controls the lesson window has (an 11-row Cyrillic list, a 4,000-character
// text box, a 185 x 305 JPEG, two gauges, six menus) and a precise 100 ms
// timer, and nothing of the lesson. What the player costs above this is what
// the lesson itself costs.
#include "first_paint_probe.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Бройни системи"));
    for (const char* caption : {"Изход", "Съдържание", "Фокус", "Задачи", "Цвят", "Автори"})
        window.menuBar()->addMenu(QString::fromUtf8(caption))->addAction(QStringLiteral("…"));

    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    window.resize(792, 566);

    auto* list = new QListWidget(client);
    for (int row = 1; row <= 11; ++row)
        list->addItem(QStringLiteral("%1. Двоична бройна система, ред %1").arg(row));
    list->setGeometry(8, 8, 300, 220);

    auto* text = new QPlainTextEdit(client);
    QString body;
    while (body.size() < 4000)
        body += QStringLiteral("Всяко число се записва с цифрите 0 и 1. ");
    text->setPlainText(body.left(4000));
    text->setGeometry(316, 8, 460, 300);

    auto* picture = new QLabel(client);
    picture->setPixmap(QPixmap(QStringLiteral(":/floor/picture.jpg")));
    picture->setGeometry(8, 236, 185, 305);

    QFrame* gauges[2];
    for (int g = 0; g < 2; ++g) {
        gauges[g] = new QFrame(client);
        gauges[g]->setAutoFillBackground(true);
        QPalette palette = gauges[g]->palette();
        palette.setColor(QPalette::Window, g == 0 ? Qt::darkBlue : Qt::darkGreen);
        gauges[g]->setPalette(palette);
    }
    gauges[0]->setGeometry(200, 236, 16, 305);
    gauges[1]->setGeometry(316, 316, 460, 12);

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(100);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();

    zorna::Probe_First_Paint(&window);
    window.show();
    return app.exec();
}
