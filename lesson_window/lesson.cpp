// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson.h"

#include "chooser.h"
#include "content_store.h"
#include "cwiat.h"
#include "focus_view.h"
#include "picture_viewer.h"
#include "zorna.h"
#include "zorna_n.h"

#include <QCoreApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace zorna {

Lesson::Lesson(std::unique_ptr<Content_Store> store, Lesson_Options options)
    : store_(std::move(store)), options_(options) {}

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
    Zorna().Form_Load();
    if (ended_)
        return;
    if (options_.Fit_To_Screen)
        Fit_To_Screen(Zorna());
    Zorna().show();
}

Zorna& Lesson::Zorna() {
    if (!lesson_window_)
        lesson_window_ = std::make_unique<class Zorna>(*this);
    return *lesson_window_;
}

// The tasks window uses the focus view, so both start together; their own
// loads run on the content as it is at that moment.
Zorna_n& Lesson::Zorna_n() {
    if (!tasks_window_) {
        tasks_window_ = std::make_unique<class Zorna_n>(*this);
        Zorna_Zad();
        tasks_window_->Form_Load();
    }
    return *tasks_window_;
}

Zorna_Zad& Lesson::Zorna_Zad() {
    if (!focus_view_) {
        focus_view_ = std::make_unique<class Zorna_Zad>(*this);
        focus_view_->Form_Load();
    }
    return *focus_view_;
}

Zorna_Glos& Lesson::Zorna_Glos() {
    if (!chooser_)
        chooser_ = std::make_unique<class Zorna_Glos>(*this);
    return *chooser_;
}

Zorna_Gra& Lesson::Zorna_Gra() {
    if (!viewer_)
        viewer_ = std::make_unique<class Zorna_Gra>();
    return *viewer_;
}

Cwiat& Lesson::Open_Cwiat() {
    if (appearance_ && appearance_->isVisible()) {
        Capture_Look(*this, appearance_->Rows());
        appearance_->raise();
        appearance_->activateWindow();
        return *appearance_;
    }
    appearance_ = std::make_unique<class Cwiat>(*this);
    Capture_Look(*this, appearance_->Rows());
    appearance_->Form_Load();
    appearance_->show();
    return *appearance_;
}

void Lesson::End_Program() {
    ended_ = true;
    for (QWidget* window :
         {static_cast<QWidget*>(appearance_.get()), static_cast<QWidget*>(viewer_.get()),
          static_cast<QWidget*>(chooser_.get()), static_cast<QWidget*>(focus_view_.get()),
          static_cast<QWidget*>(tasks_window_.get()),
          static_cast<QWidget*>(lesson_window_.get())}) {
        if (window)
            window->close();
    }
    QCoreApplication::exit(0);
}

} // namespace zorna
