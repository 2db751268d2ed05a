// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_harness.h"

#include "drive_type.h"
#include "message.h"
#include "shipped_lesson.h"
#include "timer.h"

#include <QDir>
#include <QTest>

namespace zorna::testing {

Scripted_Answerer::Scripted_Answerer() {
    ui::Set_Message_Answerer([this](const Message_Box& box) {
        Shown.append(box);
        if (On_Box)
            On_Box(box);
        if (answers_.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("an unexpected message box: ") + box.Text),
                         __FILE__, __LINE__);
            return Message_Answer::Closed;
        }
        const Message_Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    });
}

Scripted_Answerer::~Scripted_Answerer() {
    ui::Set_Message_Answerer({});
}

Scripted_Answerer& Scripted_Answerer::Then(Message_Answer answer) {
    answers_.push_back(answer);
    return *this;
}

Fake_Clock::Fake_Clock() {
    ui::Set_Time_Source([this] { return now_ns_; });
}

Fake_Clock::~Fake_Clock() {
    ui::Set_Time_Source({});
}

Classroom::Classroom() : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
}

Classroom::~Classroom() {
    QDir::setCurrent(previous_);
}

void Switch_On(Setup_Records& records, int number) {
    records[0].Values[number - 1] = 1;
}

Setup_Records Setup_For_Shipped_Lesson(std::initializer_list<int> switches_on) {
    auto shipped = Load_Shipped_Lesson();
    Setup_Records records;
    const auto& times = shipped->Zorna_Glos.Wremena;
    for (int c = 0; c < 40; ++c) {
        records[1].Values[c] = static_cast<qint16>(times(4).Number(c + 1));
        records[2].Values[c] = static_cast<qint16>(times(0).Number(c + 1));
        records[3].Values[c] = static_cast<qint16>(times(1).Number(c + 1));
    }
    records[0].Count = shipped->Zorna_Zad.Uslowie_L(0).Count() - 1;
    records[1].Count = 15;
    records[2].Count = 96;
    records[3].Count = 20091028;
    Encode_Record_Text(records[3], shipped->Lesson_Code());
    for (int number : switches_on)
        Switch_On(records, number);
    return records;
}

void Set_Switches(Content_Store& store, std::initializer_list<int> switches_on) {
    for (int number : switches_on) {
        store.Zorna_Par.Otgowori(2).Set_Item(number, QStringLiteral("1"));
        store.Zorna_n.List_Un(4).Set_Item(number, QStringLiteral("1"));
    }
}

std::unique_ptr<Lesson> Make_Lesson(std::unique_ptr<Content_Store> store, int drive_type) {
    ui::Timer::Set_Running(false);
    Set_Drive_Type_Provider([drive_type](const QString&) { return drive_type; });
    if (!store)
        store = Load_Shipped_Lesson();
    return std::make_unique<Lesson>(std::move(store), Lesson_Options{u','});
}

} // namespace zorna::testing
