// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace zorna {

// The teacher's setup file: the lesson code with ".ZFG", six records of
// 100 bytes, little-endian, no header.
inline constexpr int Setup_Record_Size = 100;
inline constexpr int Setup_Record_Count = 6;
inline constexpr int Setup_File_Size = Setup_Record_Size * Setup_Record_Count;
inline constexpr int Setup_Text_Capacity = 15;
// The key of text character i (from 1) is (i + OFFSET) mod MODULUS. They are
// part of the file format, shared with the setup tool, not a secret.
inline constexpr int Setup_Text_Offset = 11;
inline constexpr int Setup_Text_Modulus = 256;
// The task list addresses tasks by two digits.
inline constexpr int Max_Listed_Tasks = 99;

struct Setup_Record {
    std::array<qint16, 40> Values{};
    qint32 Count = 0;
    quint8 Text_Length = 0;
    std::array<quint8, Setup_Text_Capacity> Text{}; // scrambled Windows-1251 codes
};

using Setup_Records = std::array<Setup_Record, Setup_Record_Count>; // records 1..6 at 0..5

Setup_Record Parse_Setup_Record(QByteArrayView bytes); // exactly 100 bytes
QByteArray Serialize_Setup_Record(const Setup_Record& record);
QByteArray Serialize_Setup_File(const Setup_Records& records);

QString Decode_Record_Text(const Setup_Record& record);
// Scrambles text into the record; false when it is longer than 15 characters
// or has a character outside Windows-1251.
bool Encode_Record_Text(Setup_Record& record, const QString& text);

QString Setup_File_Name(const Content_Store& store);

// The viewing time in seconds that a reading speed (hundredths of a second per
// character) gives a plan row of `characters` characters. The lesson and the
// teacher's tool both use it, so the tool shows the time the class will get.
double Row_Viewing_Time(qint64 characters, qint16 speed);
// The whole seconds a row is paced for, from the viewing time as its list
// item reads: clamped to 16 bits, and never below one second (a zero would
// divide the gauge by nothing and never let the row complete).
std::int16_t Paced_Seconds(double viewing_time);

// The lesson window's caption: the program, the topic, version and date.
QString Lesson_Caption(const QString& topic, double version_hundredths, const QString& date,
                       QChar decimal_separator);

// Writes the file whole or not at all; the writer of the teacher's tool.
bool Write_Setup_File(const QString& path, const Setup_Records& records, QString* error = nullptr);

// What reading the file may do outside the store.
struct Setup_Reader_Effects {
    std::function<void(quint8 code)> Show_Message; // the lesson window's catalogue
    std::function<void(const QString& caption)>
        Set_All_Tasks_Caption; // the tasks window's "Допълнително"
    QChar Decimal_Separator = u',';
};

// Reads the lesson's setup file from the current directory and applies it.
void Read_Setup_File(Content_Store& store, const Setup_Reader_Effects& effects);
// Applies what was read at the file's name (nothing: it could not be read).
void Apply_Setup_File(Content_Store& store, const std::optional<QByteArray>& bytes,
                      const Setup_Reader_Effects& effects);
void Apply_Setup_Record(Content_Store& store, const Setup_Record& record, int r,
                        const Setup_Reader_Effects& effects);

} // namespace zorna
