// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer.h"

#include "message.h"

namespace zorna::ui {

namespace {
bool& Running() {
    static bool running = true;
    return running;
}
} // namespace

Timer::Timer(QObject* parent, const QString& name, int interval_ms) : QObject(parent) {
    setObjectName(name);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(interval_ms);
    connect(&timer_, &QTimer::timeout, this, &Timer::Fire);
}

void Timer::Set_Enabled(bool enabled) {
    enabled_ = enabled;
    if (enabled && Running())
        timer_.start();
    else
        timer_.stop();
}

void Timer::Fire() {
    if (enabled_ && !Message_Open())
        emit Tick();
}

void Timer::Set_Running(bool running) {
    Running() = running;
}

} // namespace zorna::ui
