// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"
#include "lesson.h"
#include "message_box.h"
#include "setup_file.h"

#include <QList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

namespace zorna::testing {

// Answers message boxes from a queue and records every box it sees. A box
// that comes when the queue is empty fails the test.
class Scripted_Answerer {
public:
    Scripted_Answerer();
    ~Scripted_Answerer();
    Scripted_Answerer& Then(Message_Answer answer);
    QList<Message_Box> Shown;
    std::function<void(const Message_Box&)> On_Box; // runs as each box comes
    bool All_Answers_Used() const { return answers_.empty(); }

private:
    std::deque<Message_Answer> answers_;
};

// A fresh, empty classroom folder that is the current directory while it lives.
class Classroom {
public:
    Classroom();
    ~Classroom();
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// A setup file that a teacher's tool would write for the shipped lesson:
// the lesson code, the shipped times, and the given switches on.
Setup_Records Setup_For_Shipped_Lesson(std::initializer_list<int> switches_on = {});
void Switch_On(Setup_Records& records, int number);

// Turns shipped switches on in the store itself, as a valid setup file would.
void Set_Switches(Content_Store& store, std::initializer_list<int> switches_on);

// The lesson's clocks read this clock while it lives; a test moves it on.
// Made before the lesson, so that its timers start counting from it.
class Fake_Clock {
public:
    Fake_Clock();
    ~Fake_Clock();
    Fake_Clock(const Fake_Clock&) = delete;
    Fake_Clock& operator=(const Fake_Clock&) = delete;
    void Advance_Ms(qint64 ms) { now_ns_ += ms * 1'000'000; }

private:
    qint64 now_ns_ = 1'000'000'000;
};

// The shipped lesson with the drive type fixed for the test and timers that
// only tick when a test ticks them.
std::unique_ptr<Lesson> Make_Lesson(std::unique_ptr<Content_Store> store = {}, int drive_type = 2);

} // namespace zorna::testing
