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
#include <QScreen>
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
    QObject::connect(state, &Lesson_State::Look_Applied, state, [this] {
        Lesson_Window().Take_Look();
        Tasks_Window().Take_Look();
        Focus_View().Take_Look();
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
                     [this](const QString& caption) { Tasks_Window().Set_All_Tasks_Caption(caption); });
    QObject::connect(state, &Lesson_State::Start_Switches_Due, state, [this] {
        Tasks_Window().Apply_Start_Switches();
        Task_Chooser().Apply_Start_Switches();
    });
    QObject::connect(state, &Lesson_State::Tasks_Window_Wanted, state,
                     [this] { Tasks_Window().Show_In_Front(); });
    QObject::connect(state, &Lesson_State::Task_Work_Due, state,
                     [this] { Tasks_Window().Begin_Task_Work(); });
    QObject::connect(state, &Lesson_State::Lesson_Window_Wanted, state,
                     [this] { Lesson_Window().Resume(); });
    QObject::connect(state, &Lesson_State::Program_Ending, state, [this] {
        Close_Every_Window();
        QCoreApplication::exit(0);
    });
}

Lesson::~Lesson() {
    // Windows go before the store whose lists they show.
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

void Lesson::Start() {
    Lesson_Window().Load();
    if (Ended())
        return;
    if (options_.Fit_To_Screen)
        Fit_To_Screen(Lesson_Window());
    Lesson_Window().show();
}

Lesson_Window& Lesson::Lesson_Window() {
    if (!lesson_window_) {
        lesson_window_ = std::make_unique<class Lesson_Window>(*state_);
        lesson_window_->Set_Other_Controls(
            [this](QStringView family, int index) { return Tasks_Window().Control(family, index); });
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
    }
    return *tasks_window_;
}

Focus_View& Lesson::Focus_View() {
    if (!focus_view_) {
        focus_view_ = std::make_unique<class Focus_View>(*state_);
        focus_view_->Load();
    }
    return *focus_view_;
}

Task_Chooser& Lesson::Task_Chooser() {
    if (!chooser_)
        chooser_ = std::make_unique<class Task_Chooser>(*state_);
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
