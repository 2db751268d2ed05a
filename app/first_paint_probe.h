// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the benchmark in bench/: with ZORNA_FIRST_PAINT_PROBE set in the
// environment, prints "first-paint <ns>" (CLOCK_MONOTONIC) once the given
// window has finished its first paint, so that start-up can be timed from
// outside the process. Without the variable it does nothing at all.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace zorna {

class First_Paint_Probe : public QObject {
public:
    explicit First_Paint_Probe(QWidget* window) : window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_)
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // Posted behind the rest of this paint pass: the time is taken when
        // the whole window has been painted.
        QTimer::singleShot(0, this, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first-paint %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
        });
        return false;
    }

private:
    QWidget* window_;
};

inline void Probe_First_Paint(QWidget* window) {
    if (qEnvironmentVariableIsSet("ZORNA_FIRST_PAINT_PROBE"))
        new First_Paint_Probe(window); // lives as long as the program
}

} // namespace zorna
