// SPDX-License-Identifier: GPL-3.0-or-later
// Three school hours of a lesson, ticked rather than waited for: both timers
// 108,000 times, with a student choosing plan rows, opening the tasks window,
// choosing tasks, typing and saving answers, going back and changing the
// look along the way. The lesson must end where the same steps end when they
// follow each other as closely as the clocks allow, and hold no more memory
// after the third hour than after the first.
#include "appearance_window.h"
#include "lesson_state.h"
#include "message.h"
#include "tasks_fixture.h"

#include <QDir>
#include <QFile>
#include <QPixmapCache>
#include <malloc.h>

using namespace zorna;
using namespace zorna::testing;

namespace {

constexpr int Ticks_Per_Hour = 36000; // 100 ms ticks
constexpr int Hours = 3;
constexpr int Steps_Per_Hour = 12; // one of each step below, every five minutes
constexpr int Task_Limit_Seconds = 30;
constexpr int Guidance_Seconds = 10;

// A teacher's setup with everything a student may do open, and short task
// clocks of the same level, so that every clock settles between two steps.
std::function<void(Setup_Records&)> Soak_Setup() {
    return [](Setup_Records& records) {
        for (int c = 0; c < 40; ++c) {
            records[1].Values[c] = 1; // level
            records[2].Values[c] = Guidance_Seconds;
            records[3].Values[c] = Task_Limit_Seconds;
        }
    };
}

// Answers every question the way a cooperative student does, and keeps a log.
class Agreeing_Student {
public:
    Agreeing_Student() {
        ui::Set_Message_Answerer([this](const Message_Box& box) {
            Boxes << box.Text;
            return box.Choice == Message_Box::Buttons::Yes_No ? Message_Answer::Yes
                                                              : Message_Answer::Ok;
        });
    }
    ~Agreeing_Student() { ui::Set_Message_Answerer({}); }
    QStringList Boxes;
};

// The lesson run of one soak: a fresh classroom, the lesson started in it.
class Soak_Run {
public:
    Soak_Run() : lesson_({1, 5, 6, 11, 15, 16}, Soak_Setup()) {}

    void Tick(int ticks) {
        for (int i = 1; i <= ticks; ++i) {
            lesson_.Lesson_Window().Pace_Tick();
            lesson_.Window().Task_Tick();
            // What the event loop does between ticks: paint what changed, run
            // what was posted. Once a simulated second keeps the run quick.
            if (i % 10 == 0)
                QCoreApplication::processEvents();
        }
    }

    // Step `step` of the lesson: the same twelve kinds of step every hour,
    // with different rows, tasks, answers and colours each time.
    void Do_Step(int step) {
        Lesson_Window& window = lesson_.Lesson_Window();
        Tasks_Window& tasks = lesson_.Window();
        const int hour = step / Steps_Per_Hour;
        switch (step % Steps_Per_Hour) {
        case 0:
        case 6:
            if (window.List_Ur0->Enabled())
                window.List_Ur0->Select_Position((step * 7) % window.Plan_Row_Count);
            break;
        case 1:
        case 7:
            window.mnu_Wyprosi->Choose();
            break;
        case 2:
        case 8:
            tasks.List_Un[1]->Select_Position((step * 5 + hour) % 15);
            break;
        case 3:
        case 9:
            tasks.Text_Un[0]->Set_Text(QStringLiteral("отговор %1\r\nвтори ред").arg(step));
            break;
        case 4:
        case 10:
            tasks.mnu_ZapReshen[1 + step % 3]->Choose();
            break;
        case 5: {
            List_Holder& rows = lesson_.Store().Zorna_n.List_Un(2);
            lesson_.Run->Lesson_Window().Capture_Look(rows);
            rows.Set_Item(3, QString::number(0x102030 * (hour + 1)));
            rows.Set_Item(7, QString::number(0xF0F0F0 - 0x10 * hour));
            rows.Set_Item(11, QString::number(0x000080 + hour));
            rows.Set_Item(2, hour % 2 ? QStringLiteral("12") : QStringLiteral("9.75"));
            lesson_.Run->State().Apply_Look(hour % 2 ? QStringLiteral("Liberation Sans")
                                                     : QStringLiteral("Liberation Serif"));
            break;
        }
        case 11:
            tasks.mnu_IzhodN->Choose();
            break;
        }
    }

    // Everything a student or a teacher could see or find afterwards.
    QStringList State() {
        QStringList state;
        Lesson_Window& window = lesson_.Lesson_Window();
        Tasks_Window& tasks = lesson_.Window();
        auto line = [&state](const QString& name, const auto&... values) {
            QStringList parts{name};
            (parts << ... << QVariant::fromValue(values).toString());
            state << parts.join(u' ');
        };

        Visit_Families(lesson_.Store(), [&](QStringView group, QStringView holder, auto& family) {
            using Holder = std::decay_t<decltype(family(0))>;
            for (int i = family.First(); i <= family.Last(); ++i) {
                const QString name = QStringLiteral("%1.%2(%3)").arg(group, holder).arg(i);
                if constexpr (std::is_same_v<Holder, List_Holder>) {
                    for (int r = 0; r < family(i).Count(); ++r)
                        line(name, r, family(i).Item(r));
                } else if constexpr (std::is_same_v<Holder, QString>) {
                    line(name, family(i));
                }
            }
        });

        line(QStringLiteral("shown"), window.isVisible(), tasks.isVisible());
        line(QStringLiteral("row"), window.List_Ur0->Selected_Position(),
             window.List_Ur0->Enabled(), window.mnu_Wyprosi->Enabled());
        for (int p = 0; p < Lesson_Window::Row_Table_Size; ++p)
            line(QStringLiteral("row table"), p, window.Row_Done[p], window.Row_Time[p]);
        line(QStringLiteral("tick phase"), window.Tick_Count % 10);
        line(QStringLiteral("time gauge"), window.Time_Gauge.Elapsed_Top,
             window.Time_Gauge.Remaining_Height, window.Time_Gauge.Elapsed_Height,
             window.Time_Gauge.Step);
        line(QStringLiteral("plan strip"), window.Plan_Strip.Remaining_Left,
             window.Plan_Strip.Remaining_Width, window.Plan_Strip.Covered_Width,
             window.Plan_Strip.Rows_Advanced);
        for (const ui::Filled_Rect* shape : window.Shape_Lenta) {
            if (shape)
                line(shape->Name(), shape->Visible(), shape->Left(), shape->Top(), shape->Width(),
                     shape->Height());
        }
        for (const ui::Text_Box* box : window.Text_U)
            line(box->Name(), box->Text(), box->Back_Colour(), box->Fore_Colour(),
                 box->font().family(), box->font().pointSizeF());

        line(QStringLiteral("task"), tasks.Current_Task, tasks.Remaining_Time, tasks.Guidance_Delay,
             tasks.Picture_Source, tasks.Save_File_Name, tasks.List_Un[1]->Selected_Position(),
             tasks.Chasownik_Label0->Caption());
        for (const ui::Text_Box* box : tasks.Text_Un)
            line(box->Name(), box->Text(), box->Locked(), box->Back_Colour(), box->Fore_Colour());
        line(QStringLiteral("form colours"), window.Back_Colour(), tasks.Back_Colour());

        const QDir room(lesson_.Room.Path());
        for (const QString& name : room.entryList(QDir::Files, QDir::Name)) {
            QFile file(room.filePath(name));
            const bool read = file.open(QIODevice::ReadOnly);
            line(QStringLiteral("file"), name,
                 read ? file.readAll().toHex() : QByteArray("unreadable"));
        }
        return state;
    }

    // The longest a step's clocks keep running: the slowest plan row, or a
    // task's limit and its time-out tick, whichever is longer.
    int Settling_Ticks() {
        const auto& times = lesson_.Lesson_Window().Row_Time;
        const int slowest_row = *std::max_element(times.begin() + 1, times.end());
        const int ticks = 10 * std::max(slowest_row, Task_Limit_Seconds) + 20;
        return (ticks + 9) / 10 * 10; // whole seconds keep the pacing in step
    }

    const QStringList& Boxes() const { return student_.Boxes; }

private:
    Tasks_Lesson lesson_;
    Agreeing_Student student_; // after the lesson: its start puts its own answerer back
};

std::size_t Heap_In_Use() {
    return mallinfo2().uordblks;
}

} // namespace

class Soak : public QObject {
    Q_OBJECT
private slots:
    void three_hours_end_as_the_same_steps_close_together() {
        const int steps = Hours * Steps_Per_Hour;
        const int gap = Ticks_Per_Hour / Steps_Per_Hour;

        QStringList close_together, boxes_close_together;
        int settling = 0;
        {
            Soak_Run run;
            settling = run.Settling_Ticks();
            QVERIFY2(settling < gap,
                     qPrintable(QStringLiteral("a step needs %1 ticks").arg(settling)));
            for (int step = 0; step < steps; ++step) {
                run.Tick(settling);
                run.Do_Step(step);
            }
            run.Tick(settling);
            close_together = run.State();
            boxes_close_together = run.Boxes();
        }

        // Qt's styles keep drawn pieces in the pixmap cache, keyed by the
        // palette, and a new look gives every control a new palette. That
        // cache is bounded (10 MiB) and would hide what the program itself
        // keeps, so it is kept to nothing here.
        QPixmapCache::setCacheLimit(0);
        Soak_Run run;
        std::size_t after_first_hour = 0;
        for (int step = 0; step < steps; ++step) {
            run.Tick(gap);
            run.Do_Step(step);
            if (step + 1 == Steps_Per_Hour)
                after_first_hour = Heap_In_Use();
        }
        run.Tick(gap);
        const std::size_t after_last_hour = Heap_In_Use();

        const QStringList three_hours = run.State();
        QCOMPARE(three_hours.size(), close_together.size());
        for (qsizetype i = 0; i < three_hours.size(); ++i)
            QCOMPARE(three_hours[i], close_together[i]);
        QCOMPARE(run.Boxes(), boxes_close_together);
        // The run did what a lesson does, not nothing.
        QVERIFY(three_hours.filter(QStringLiteral("file TEMA7_")).size() >= 2);
        QVERIFY(three_hours.contains(QStringLiteral("form colours %1 %1").arg(0x102030 * 3)));

#if defined(__SANITIZE_ADDRESS__)
        Q_UNUSED(after_first_hour);
        Q_UNUSED(after_last_hour);
        // The sanitizer's own allocator keeps no such count; its leak check
        // covers this build.
#else
        const qint64 growth = qint64(after_last_hour) - qint64(after_first_hour);
        qInfo("heap in use after the first hour %zu bytes, after the third %zu bytes",
              after_first_hour, after_last_hour);
        // A step that kept even 3 KB would have grown it by more in 24 steps.
        QVERIFY2(growth <= 64 * 1024,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes").arg(growth)));
#endif
    }
};

QTEST_MAIN(Soak)
#include "tst_soak.moc"
