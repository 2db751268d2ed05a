// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a student who works by keyboard, or listens to a screen reader, needs
// of a window: each control's role in words as its accessible name (its tool
// tip is already its description), and a focus order that follows the window
// from top to bottom.
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace zorna::ui {

using Control_Name = std::pair<QStringView, QString>; // control's object name, name in words

// Gives each named control of the window its accessible name.
void Name_Controls(QWidget* window, std::initializer_list<Control_Name> names);

// Tells a screen reader a sentence that no move of the focus brings: a task's
// time that ran out, the task now shown. The sentence goes out as the
// window's notification, which a reader speaks wherever the focus is; a
// window that is not active yet says it when it becomes active, after the
// reader has named the window and its focus.
void Announce(QWidget* window, const QString& sentence);
// The sentence the window announced last; empty when it has announced none.
QString Last_Announcement(const QWidget* window);

// Orders the keyboard focus of the window's placed controls as a reader goes:
// row by row from the top, left to right within a row. Controls whose tops lie
// closer than half a centimetre (300 twips) share a row.
void Order_Focus(QWidget* client);

} // namespace zorna::ui
