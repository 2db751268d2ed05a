// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer.h"

#include "message.h"

#include <QElapsedTimer>
#include <algorithm>

namespace zorna::ui {

namespace {

bool& Running() {
    static bool running = true;
    return running;
}

Time_Source& Source() {
    static Time_Source source;
    return source;
}

qint64 Monotonic_Ns() {
    if (Source())
        return Source()();
    static const QElapsedTimer since_start = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return since_start.nsecsElapsed();
}

struct Held_Time {
    qint64 Total_Ns = 0;  // every closed hold
    qint64 Since_Ns = -1; // the monotonic moment the open hold began, or -1
};
Held_Time& Held() {
    static Held_Time held;
    return held;
}

// A wake-up a little early still counts its tick: Qt and this clock read the
// same monotonic time, but not at the same instant.
constexpr qint64 Early_Allowance_Ns = 2'000'000;

} // namespace

void Set_Time_Source(Time_Source source) {
    Source() = std::move(source);
    Held() = {};
}

qint64 Lesson_Time_Ns() {
    const qint64 now = Monotonic_Ns();
    const Held_Time& held = Held();
    return now - held.Total_Ns - (held.Since_Ns >= 0 ? now - held.Since_Ns : 0);
}

void Hold_Lesson_Time() {
    if (Held().Since_Ns < 0)
        Held().Since_Ns = Monotonic_Ns();
}

void Release_Lesson_Time() {
    Held_Time& held = Held();
    if (held.Since_Ns < 0)
        return;
    held.Total_Ns += Monotonic_Ns() - held.Since_Ns;
    held.Since_Ns = -1;
}

Timer::Timer(QObject* parent, const QString& name, int interval_ms)
    : QObject(parent), interval_ms_(interval_ms) {
    setObjectName(name);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Timer::Fire);
}

void Timer::Set_Enabled(bool enabled) {
    if (enabled && !enabled_)
        counted_until_ns_ = Lesson_Time_Ns(); // a started timer counts from now
    enabled_ = enabled;
    if (enabled)
        Schedule();
    else
        timer_.stop();
}

void Timer::Fire() {
    const qint64 interval_ns = qint64(interval_ms_) * 1'000'000;
    // A tick may stop this timer, or open a box: then the rest waits.
    while (enabled_ && !Message_Open() &&
           Lesson_Time_Ns() - counted_until_ns_ >= interval_ns - Early_Allowance_Ns) {
        counted_until_ns_ += interval_ns;
        emit Tick();
    }
    if (enabled_)
        Schedule();
}

void Timer::Schedule() {
    if (!Running())
        return;
    // While a box waits no tick is due: look again an interval later.
    if (Message_Open()) {
        timer_.start(interval_ms_);
        return;
    }
    const qint64 due_ns = counted_until_ns_ + qint64(interval_ms_) * 1'000'000 - Lesson_Time_Ns();
    const auto due_ms =
        static_cast<int>(std::clamp<qint64>((due_ns + 999'999) / 1'000'000, 0, interval_ms_));
    timer_.start(due_ms);
}

void Timer::Set_Running(bool running) {
    Running() = running;
}

} // namespace zorna::ui
