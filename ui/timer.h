// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace zorna::ui {

// Where the lesson's clocks take the time from: nanoseconds of a monotonic
// clock. Tests install their own source and move it on as they please;
// empty gives the real one back.
using Time_Source = std::function<qint64()>;
void Set_Time_Source(Time_Source source);

// The lesson's time, in nanoseconds: the monotonic clock less every moment a
// message box stood open. While a box waits the lesson's world stands still.
qint64 Lesson_Time_Ns();
// Called as the first box opens and as the last one closes.
void Hold_Lesson_Time();
void Release_Lesson_Time();

// The lesson's 100 ms timer. A tick stands for an interval of lesson time,
// not for a wake-up: when the machine is busy, or the process was stopped,
// the wake-up that comes late raises every tick whose time has passed, so a
// clock that counts ticks never loses time. Each wake-up is set for the next
// tick's moment, so the ticks keep their phase after a delay.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent, const QString& name, int interval_ms = 100);
    void Set_Enabled(bool enabled);
    bool Enabled() const { return enabled_; }
    int Interval() const { return interval_ms_; }

    // Tests drive the tick procedures themselves; with running off, an
    // enabled timer keeps its mark but never wakes on its own.
    static void Set_Running(bool running);

    // What a wake-up does: raises Tick once for every interval of lesson
    // time that has passed since the last tick (none while a message box
    // waits for an answer), then sets the next wake-up.
    void Fire();

signals:
    void Tick();

private:
    void Schedule();

    QTimer timer_;
    int interval_ms_;
    bool enabled_ = false;
    qint64 counted_until_ns_ = 0; // lesson time up to which ticks were raised
};

} // namespace zorna::ui
