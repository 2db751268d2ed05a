// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_state.h"

#include "content_store.h"
#include "store_slots.h"

namespace zorna {

namespace carry = slot::Carry_Over;

Lesson_State::Lesson_State(Content_Store& store, QChar decimal_separator)
    : store_(store), decimal_separator_(decimal_separator) {}

double Lesson_State::Glossary_Term_Position() const {
    return store_.Zorna.List_Ur(1).Number(carry::Glossary_Term);
}

void Lesson_State::Set_Glossary_Term_Position(int position) {
    store_.Zorna.List_Ur(1).Set_Item(carry::Glossary_Term, QString::number(position));
}

double Lesson_State::Clock_Task() const {
    return store_.Zorna.List_Ur(1).Number(carry::Clock_Task);
}

void Lesson_State::Set_Clock_Task(int task) {
    store_.Zorna.List_Ur(1).Set_Item(carry::Clock_Task, QString::number(task));
}

double Lesson_State::Focus_Size_Position() const {
    return store_.Zorna.List_Ur(1).Number(carry::Focus_Size_Position);
}

void Lesson_State::Remember_Focus_Size(const QString& points, int position) {
    auto& carry_over = store_.Zorna.List_Ur(1);
    carry_over.Set_Item(carry::Focus_Points, points);
    carry_over.Set_Item(carry::Focus_Size_Position, QString::number(position));
}

QString Lesson_State::Answer(int task) const {
    return store_.Zorna_n.List_Un(3).Item(task);
}

void Lesson_State::Set_Answer(int task, const QString& text) {
    store_.Zorna_n.List_Un(3).Set_Item(task, text);
}

List_Holder& Lesson_State::Look() {
    return store_.Zorna_n.List_Un(2);
}

const List_Holder& Lesson_State::Look() const {
    return store_.Zorna_n.List_Un(2);
}

qint32 Lesson_State::Look_Colour(int row) const {
    return static_cast<qint32>(Look().Number(row));
}

void Lesson_State::Apply_Look(const QString& font_name) {
    Look().Set_Item(slot::Look::Font_Name, font_name);
    emit Look_Applied();
}

void Lesson_State::Open_Focus_View(const QString& text, bool locked, int size_position) {
    emit Focus_View_Wanted(text, locked, size_position);
}

void Lesson_State::Show_Picture(const Picture_Holder& picture, QSizeF size, QSizeF outer) {
    emit Picture_Wanted(picture, size, outer);
}

void Lesson_State::Open_Appearance() {
    emit Appearance_Wanted();
}

void Lesson_State::Open_Chooser() {
    emit Chooser_Wanted();
}

void Lesson_State::Choose_Task(int position) {
    emit Task_Chosen(position);
}

void Lesson_State::Set_All_Tasks_Caption(const QString& caption) {
    emit All_Tasks_Caption_Given(caption);
}

void Lesson_State::Announce_Start_Switches() {
    emit Start_Switches_Due();
}

void Lesson_State::Bring_Tasks_Window() {
    emit Tasks_Window_Wanted();
}

void Lesson_State::Start_Task_Work() {
    emit Task_Work_Due();
}

void Lesson_State::Return_To_Lesson() {
    emit Lesson_Window_Wanted();
}

void Lesson_State::End_Program() {
    ended_ = true;
    emit Program_Ending();
}

} // namespace zorna
