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

void Lesson::Start() {
    Zorna().Form_Load();
    if (!ended_)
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
        appearance_->raise();
        appearance_->activateWindow();
        return *appearance_;
    }
    appearance_ = std::make_unique<class Cwiat>(*this);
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
