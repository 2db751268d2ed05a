// SPDX-License-Identifier: GPL-3.0-or-later
// zorna-bench-player: the lesson player as the program starts it, driven
// through one scenario of the benchmark, with the figures printed as
// "name value" lines.
//
//   switch      opening the tasks window and going back, each with the window's
//               full repaint, 30 times; and Place_Controls of the managed controls
//   pace <s>    a plan row being paced for <s> seconds: processor time, and the
//               lesson's tick count against the wall clock
//   task <s>    the same, with the tasks window open and a task clock running
//               (task 1 is given a limit a minute longer than the run)
#include "content_store.h"
#include "lesson.h"
#include "list_holder.h"
#include "message.h"
#include "shipped_lesson.h"
#include "lesson_window.h"
#include "tasks_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace zorna;

namespace {

double Processor_Seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Median_Ms(std::vector<qint64> ns) {
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2] / 1e6;
}

void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void Switch_And_Resize(Lesson& lesson) {
    Lesson_Window& window = lesson.Lesson_Window();
    Tasks_Window& tasks = lesson.Tasks_Window();
    std::vector<qint64> there, back, resize;
    QElapsedTimer clock;
    for (int i = 0; i < 30; ++i) {
        clock.start();
        window.mnu_Wyprosi->Choose();
        tasks.repaint();
        there.push_back(clock.nsecsElapsed());
        if (!tasks.isVisible())
            qFatal("the tasks window did not open");
        Settle();
        clock.start();
        tasks.mnu_IzhodN->Choose();
        window.repaint();
        back.push_back(clock.nsecsElapsed());
        Settle();
    }
    // The window's own resize handling would lay the controls out before the
    // clock starts: it is held back, so that the measured call does the moves.
    QObject::disconnect(&window, &ui::Window::Resized, &window, &Lesson_Window::Place_Controls);
    for (int i = 0; i < 200; ++i) {
        window.resize(i % 2 ? QSize(900, 640) : QSize(800, 580));
        Settle();
        clock.start();
        window.Place_Controls();
        resize.push_back(clock.nsecsElapsed());
    }
    std::printf("switch-to-tasks-ms %.3f\nswitch-back-ms %.3f\nresize-ms %.3f\n", Median_Ms(there),
                Median_Ms(back), Median_Ms(resize));
}

void Run_For(double seconds) {
    // exit, not quit: quit asks the windows to close, and the lesson asks first.
    QTimer::singleShot(static_cast<int>(seconds * 1000), qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();
}

// A clock's error: what it counted between its first and its last tick of
// the run, against the wall-clock time between those two ticks.
struct Clock_Watch {
    QElapsedTimer Wall;
    qint64 First_Ns = -1, Last_Ns = -1;
    double First_Count = 0, Last_Count = 0;
    void Tick(double count) {
        const qint64 now = Wall.nsecsElapsed();
        if (First_Ns < 0) {
            First_Ns = now;
            First_Count = count;
        }
        Last_Ns = now;
        Last_Count = count;
    }
    double Error_Ms(double seconds_per_count) const {
        return 1000 * (Last_Count - First_Count) * seconds_per_count - (Last_Ns - First_Ns) / 1e6;
    }
    double Seconds() const { return (Last_Ns - First_Ns) / 1e9; }
};

void Pace(Lesson& lesson, double seconds, bool with_task) {
    Lesson_Window& window = lesson.Lesson_Window();
    Tasks_Window& tasks = lesson.Tasks_Window();
    window.List_Ur0->Select_Position(0);
    if (with_task) {
        lesson.Store().Zorna_Glos.Wremena(1).Set_Item(
            1, QString::number(static_cast<int>(seconds) + 60));
        window.mnu_Wyprosi->Choose();
        tasks.List_Un[1]->Select_Position(0);
    }
    Settle();
    Clock_Watch lesson_clock, task_clock;
    lesson_clock.Wall.start();
    task_clock.Wall.start();
    // After the windows' own handlers: the counts are those of this tick.
    QObject::connect(window.Timer1, &ui::Timer::Tick,
                     [&] { lesson_clock.Tick(window.Tick_Count); });
    QObject::connect(tasks.Timer_n, &ui::Timer::Tick, [&] {
        if (tasks.Remaining_Time > 0)
            task_clock.Tick(-tasks.Remaining_Time);
    });
    const double cpu_before = Processor_Seconds();
    QElapsedTimer wall;
    wall.start();
    Run_For(seconds);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double cpu = Processor_Seconds() - cpu_before;
    std::printf("seconds %.3f\nprocessor-percent %.4f\n", elapsed, 100 * cpu / elapsed);
    if (lesson_clock.First_Ns >= 0)
        std::printf("lesson-clock-error-ms %.1f\nlesson-clock-seconds %.1f\n",
                    lesson_clock.Error_Ms(0.1), lesson_clock.Seconds());
    if (task_clock.First_Ns >= 0)
        std::printf("task-clock-error-ms %.1f\ntask-clock-seconds %.1f\n", task_clock.Error_Ms(1),
                    task_clock.Seconds());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zorna-bench-player switch | pace <s> | task <s>\n");
        return 2;
    }
    // The benchmark answers what a student would: yes.
    ui::Set_Message_Answerer([](const Message_Box& box) {
        return box.Choice == Message_Box::Buttons::Yes_No ? Message_Answer::Yes
                                                          : Message_Answer::Ok;
    });
    Lesson lesson(Load_Shipped_Lesson());
    lesson.Start();
    Settle();
    const double seconds = args.size() > 2 ? args[2].toDouble() : 60;
    if (args[1] == u"switch")
        Switch_And_Resize(lesson);
    else
        Pace(lesson, seconds, args[1] == u"task");
    std::fflush(stdout);
    return 0;
}
