// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson.h"

#include "task_chooser.h"
#include "content_store.h"
#include "appearance_window.h"
#include "focus_view.h"
#include "lesson_state.h"
#include "picture_viewer.h"
#include "lesson_window.h"
#include "tasks_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace zorna {

Lesson::Lesson(std::unique_ptr<Content_Store> store, Lesson_Options options)
    : store_(std::move(store)), options_(options),
      state_(std::make_unique<Lesson_State>(*store_, options.Decimal_Separator)) {
    Wire_Requests();
}

// Each request reaches the window that answers it, made when first asked for.
void Lesson::Wire_Requests() {
    Lesson_State* state = state_.get();
    // What reaches windows not made yet is kept, and given to each when it is
    // made (Catch_Up), so that it starts as if it had been there all along.
    QObject::connect(state, &Lesson_State::Look_Applied, state, [this] {
        look_applied_ = true;
        Lesson_Window().Take_Look();
        if (tasks_window_)
            tasks_window_->Take_Look();
        if (focus_view_)
            focus_view_->Take_Look();
    });
    QObject::connect(state, &Lesson_State::Focus_View_Wanted, state,
                     [this](const QString& text, bool locked, int size_position) {
                         Focus_View().Open(text, locked, size_position);
                     });
    QObject::connect(state, &Lesson_State::Picture_Wanted, state,
                     [this](const Picture_Holder& picture, QSizeF size, QSizeF outer) {
                         if (outer.isEmpty())
                             Picture_Viewer().Show_Picture(picture, size.width(), size.height());
                         else
                             Picture_Viewer().Show_Picture(picture, size.width(), size.height(),
                                                      outer.width(), outer.height());
                     });
    QObject::connect(state, &Lesson_State::Appearance_Wanted, state, [this] { Open_Appearance_Window(); });
    QObject::connect(state, &Lesson_State::Chooser_Wanted, state, [this] { Task_Chooser().Open(); });
    QObject::connect(state, &Lesson_State::Task_Chosen, state,
                     [this](int position) { Tasks_Window().Select_Task_Position(position); });
    QObject::connect(state, &Lesson_State::All_Tasks_Caption_Given, state,
                     [this](const QString& caption) {
                         all_tasks_caption_ = caption;
                         if (tasks_window_)
                             tasks_window_->Set_All_Tasks_Caption(caption);
                     });
    QObject::connect(state, &Lesson_State::Start_Switches_Due, state, [this] {
        ++start_switches_due_;
        if (tasks_window_)
            tasks_window_->Apply_Start_Switches();
        if (chooser_)
            chooser_->Apply_Start_Switches();
    });
    QObject::connect(state, &Lesson_State::Tasks_Window_Wanted, state,
                     [this] { Bring_Tasks_Window(); });
    QObject::connect(state, &Lesson_State::Task_Work_Due, state,
                     [this] { Tasks_Window().Begin_Task_Work(); });
    QObject::connect(state, &Lesson_State::Lesson_Window_Wanted, state,
                     [this] { Lesson_Window().Resume(); });
    QObject::connect(state, &Lesson_State::Program_Ending, state, [this] {
        Close_Every_Window();
        QCoreApplication::exit(0);
    });
}

// The lesson window's layout places the tasks window's controls too, scaled
// to the lesson window's size: a tasks window left at the design size while
// the lesson window fills the screen would show them cut off. Its first show
// therefore takes the lesson window's place and size; after that it stays
// where the student put it.
void Lesson::Bring_Tasks_Window() {
    class Tasks_Window& tasks = Tasks_Window();
    if (options_.Fit_To_Screen && !tasks_window_placed_) {
        tasks_window_placed_ = true;
        tasks.resize(Lesson_Window().size());
        tasks.move(Lesson_Window().pos());
    }
    tasks.Show_In_Front();
}

Lesson::~Lesson() {
    // Windows go before the store whose lists they show.
    after_first_paint_.reset();
    appearance_.reset();
    viewer_.reset();
    chooser_.reset();
    focus_view_.reset();
    tasks_window_.reset();
    lesson_window_.reset();
}

namespace {

// The design size (about 800 × 550 pixels) is small on a desktop, and a
// window manager may place it partly off the screen. The first show gives
// the window most of the screen it is on, in the design's proportions (the
// layout is proportional), whole and in the middle. The frame the window
// manager adds later is allowed for.
void Fit_To_Screen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize frame(16, 48);
    const QSize design = window.size();
    if (design.isEmpty() || free.width() <= frame.width() || free.height() <= frame.height())
        return;
    const double fill = 0.94;
    const double scale = std::min((free.width() * fill - frame.width()) / design.width(),
                                  (free.height() * fill - frame.height()) / design.height());
    const QSize size(static_cast<int>(std::lround(design.width() * scale)),
                     static_cast<int>(std::lround(design.height() * scale)));
    window.resize(size);
    window.move(free.left() + (free.width() - size.width() - frame.width()) / 2,
                free.top() + (free.height() - size.height() - frame.height()) / 2);
}

} // namespace

namespace {

// Runs `after` once the watched window has had its first paint, behind
// everything else that paint pass posted (the benchmark's probe among it).
class After_First_Paint : public QObject {
public:
    After_First_Paint(QWidget& window, std::function<void()> after)
        : window_(window), after_(std::move(after)) {
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, after_); });
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> after_;
};

} // namespace

// Only the lesson window is made before the first paint: the student sees the
// lesson sooner, and the hidden windows follow straight after it.
void Lesson::Start() {
    Lesson_Window().Load();
    if (Ended())
        return;
    if (options_.Fit_To_Screen)
        Fit_To_Screen(Lesson_Window());
    after_first_paint_ = std::make_unique<After_First_Paint>(Lesson_Window(), [this] {
        if (!Ended())
            Tasks_Window();
    });
    Lesson_Window().show();
}

Lesson_Window& Lesson::Lesson_Window() {
    if (!lesson_window_) {
        lesson_window_ = std::make_unique<class Lesson_Window>(*state_);
        lesson_window_->Set_Other_Controls(
            [this](QStringView family, int index) {
                return tasks_window_ ? tasks_window_->Control(family, index) : nullptr;
            },
            [](QStringView family, int index) {
                return zorna::Tasks_Window::Design_Place(family, index);
            });
    }
    return *lesson_window_;
}

// The tasks window uses the focus view, so both start together; their own
// loads run on the content as it is at that moment.
Tasks_Window& Lesson::Tasks_Window() {
    if (!tasks_window_) {
        tasks_window_ = std::make_unique<class Tasks_Window>(*state_);
        Focus_View();
        tasks_window_->Load();
        if (all_tasks_caption_)
            tasks_window_->Set_All_Tasks_Caption(*all_tasks_caption_);
        for (int i = 0; i < start_switches_due_; ++i)
            tasks_window_->Apply_Start_Switches();
        if (lesson_window_)
            lesson_window_->Place_Other_Controls();
        if (look_applied_)
            tasks_window_->Take_Look();
    }
    return *tasks_window_;
}

Focus_View& Lesson::Focus_View() {
    if (!focus_view_) {
        focus_view_ = std::make_unique<class Focus_View>(*state_);
        focus_view_->Load();
        if (look_applied_)
            focus_view_->Take_Look();
    }
    return *focus_view_;
}

Task_Chooser& Lesson::Task_Chooser() {
    if (!chooser_) {
        chooser_ = std::make_unique<class Task_Chooser>(*state_);
        for (int i = 0; i < start_switches_due_; ++i)
            chooser_->Apply_Start_Switches();
    }
    return *chooser_;
}

Picture_Viewer& Lesson::Picture_Viewer() {
    if (!viewer_)
        viewer_ = std::make_unique<class Picture_Viewer>();
    return *viewer_;
}

Appearance_Window& Lesson::Open_Appearance_Window() {
    if (appearance_ && appearance_->isVisible()) {
        Lesson_Window().Capture_Look(appearance_->Rows());
        appearance_->raise();
        appearance_->activateWindow();
        return *appearance_;
    }
    appearance_ = std::make_unique<class Appearance_Window>(*state_);
    Lesson_Window().Capture_Look(appearance_->Rows());
    appearance_->Load();
    appearance_->show();
    return *appearance_;
}

void Lesson::End_Program() {
    state_->End_Program();
}

bool Lesson::Ended() const {
    return state_->Ended();
}

void Lesson::Close_Every_Window() {
    for (QWidget* window :
         {static_cast<QWidget*>(appearance_.get()), static_cast<QWidget*>(viewer_.get()),
          static_cast<QWidget*>(chooser_.get()), static_cast<QWidget*>(focus_view_.get()),
          static_cast<QWidget*>(tasks_window_.get()),
          static_cast<QWidget*>(lesson_window_.get())}) {
        if (window)
            window->close();
    }
}

} // namespace zorna
