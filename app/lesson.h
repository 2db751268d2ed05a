// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace zorna {

class Content_Store;
class Lesson_State;
class Lesson_Window;
class Tasks_Window;
class Focus_View;
class Task_Chooser;
class Picture_Viewer;
class Appearance_Window;

struct Lesson_Options {
    QChar Decimal_Separator = u','; // the user's, from the system locale
    // The program on a desktop: the lesson window's first show takes most
    // of its screen, whole and centred. Tests keep the design size.
    bool Fit_To_Screen = false;
};

// The root of a run: owns the content store, the lesson state over it and
// every window, and wires them. A window asks another for something through
// the lesson state; the root connects each request to the window that
// answers. Only the lesson window is made before the first paint; the tasks
// window and the focus view are made right after it, or the first time one
// is needed if that comes sooner, the chooser and the viewer when first
// needed. What a window missed (the start switches, the all-tasks caption,
// an applied look, the layout of a resized lesson window) it gets when made.
class Lesson {
public:
    Lesson(std::unique_ptr<Content_Store> store, Lesson_Options options = {});
    ~Lesson();
    Lesson(const Lesson&) = delete;
    Lesson& operator=(const Lesson&) = delete;

    // Loads the lesson window (the start-up of the whole program) and shows it.
    void Start();

    Content_Store& Store() { return *store_; }
    Lesson_State& State() { return *state_; }
    const Lesson_Options& Options() const { return options_; }

    // The windows. The hidden ones are made, run their own start and catch up
    // with what they missed, the first time anyone asks for them.
    class Lesson_Window& Lesson_Window();
    class Tasks_Window& Tasks_Window();
    class Focus_View& Focus_View();
    class Task_Chooser& Task_Chooser();
    class Picture_Viewer& Picture_Viewer();
    bool Has_Picture_Viewer() const { return viewer_ != nullptr; }
    bool Has_Tasks_Window() const { return tasks_window_ != nullptr; }

    // Captures the lesson window's look into the rows the appearance window
    // edits and brings that window to the front. When it is not open, a
    // fresh one opens on a copy of the store's appearance rows: closing it
    // without "Запис" discards everything it held.
    class Appearance_Window& Open_Appearance_Window();
    class Appearance_Window* Appearance_If_Open() const {
        return appearance_.get();
    }

    // Ends the program at once: every window closes, nothing else runs.
    void End_Program();
    bool Ended() const;

private:
    void Wire_Requests();
    void Bring_Tasks_Window();
    void Close_Every_Window();

    std::unique_ptr<Content_Store> store_;
    Lesson_Options options_;
    std::unique_ptr<Lesson_State> state_;
    std::unique_ptr<class Lesson_Window> lesson_window_;
    std::unique_ptr<class Tasks_Window> tasks_window_;
    std::unique_ptr<class Focus_View> focus_view_;
    std::unique_ptr<class Task_Chooser> chooser_;
    std::unique_ptr<class Picture_Viewer> viewer_;
    std::unique_ptr<class Appearance_Window> appearance_;
    std::unique_ptr<QObject> after_first_paint_;
    bool tasks_window_placed_ = false;

    // Kept for the windows made later.
    std::optional<QString> all_tasks_caption_;
    int start_switches_due_ = 0;
    bool look_applied_ = false;
};

} // namespace zorna
