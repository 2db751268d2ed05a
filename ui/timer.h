// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

namespace zorna::ui {

// The lesson's 100 ms timer. It uses a precise timer: a coarse one may fire
// up to 5 % late, and a 45-minute lesson would then run minutes over.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent, const QString& name, int interval_ms = 100);
    void Set_Enabled(bool enabled);
    bool Enabled() const { return enabled_; }
    int Interval() const { return timer_.interval(); }

    // Tests drive the tick procedures themselves; with running off, an
    // enabled timer keeps its mark but never fires on its own.
    static void Set_Running(bool running);

    // What the clock does every interval: raises Tick, unless a message box
    // waits for an answer; then the tick does not count, and counting goes
    // on from where it stood once the box is answered.
    void Fire();

signals:
    void Tick();

private:
    QTimer timer_;
    bool enabled_ = false;
};

} // namespace zorna::ui
