// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_store.h"
#include "setup_file.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace zorna::setup {

// What the teacher sets, in the teacher's terms. Numbers are kept wider than
// the file's fields so that a wrong value can be shown and named before it is
// written, instead of being cut to fit.
struct Setup_Values {
    std::array<int, 40> Switches{}; // 0 or 1, switch N at N - 1
    int Existing_Tasks = 0;
    int Listed_Tasks = 0;
    std::array<int, 40> Levels{};          // task t at t - 1
    std::array<int, 40> Guidance_Delays{}; // seconds
    std::array<int, 40> Time_Limits{};     // seconds
    std::array<int, 40> Reading_Speeds{};  // plan row k at k - 1, 1/100 s per character
    qint64 Version_Hundredths = 0;         // 96 is version 0,96
    qint64 Date = 0;                       // shown in the caption as its digits
    QString Lesson_Code;

    bool operator==(const Setup_Values&) const = default;
};

// ---------------------------------------------------------------- the lesson

// What the tool shows beside the values; all of it read from the lesson.
int Lesson_Task_Count(const Content_Store& lesson);
int Lesson_Plan_Rows(const Content_Store& lesson);
QString Task_Label(const Content_Store& lesson, int task);
QString Task_Question(const Content_Store& lesson, int task); // the first line of its condition
QString Plan_Row_Text(const Content_Store& lesson, int row);  // without its sort number
qint64 Plan_Row_Characters(const Content_Store& lesson, int row);

// The viewing time the lesson writes for a row (e.g. 108,6) and the whole
// seconds it then paces the row for.
double Viewing_Time(const Content_Store& lesson, int row, int speed);
int Paced_Seconds(double viewing_time, QChar decimal_separator);

// The caption the lesson window will show with these values.
QString Lesson_Caption(const Content_Store& lesson, const Setup_Values& values,
                       QChar decimal_separator);

// ---------------------------------------------------------------- switches

enum class Switch_Group { Open_Parts, Pacing, Tasks, Saving, Unused };

struct Switch_Info {
    int Number = 0;
    Switch_Group Group = Switch_Group::Unused;
    QString Effect; // what the switch does when it is on (1)
};

const std::array<Switch_Info, 40>& Switch_Table();
QString Group_Title(Switch_Group group);
bool Switch_Is_Used(int number);

// ---------------------------------------------------------------- values

// The lesson as shipped, in the file's terms. The shipped viewing times are
// short demonstration values; each row gets the reading speed that comes
// nearest to its shipped time.
Setup_Values Shipped_Values(const Content_Store& lesson);

enum class Preset { Open, Paced, Test };
inline constexpr std::array<Preset, 3> All_Presets{Preset::Open, Preset::Paced, Preset::Test};
QString Preset_Title(Preset preset);
QString Preset_Key(Preset preset); // open, paced, test
std::optional<Preset> Preset_From_Key(QStringView key);
// What a preset sets, in a sentence for its button and the help.
QString Preset_Description(Preset preset);
// A preset sets the switches, the reading speed and the time of every task
// (times a school hour holds); the task counts, the levels and the caption
// stay as they are.
void Apply_Preset(Setup_Values& values, Preset preset);

// ---------------------------------------------------------------- task times

// The lesson multiplies a task's time and guidance delay by its level's
// factor: 1 up to level 1, 10 up to level 2, 1000 above.
int Level_Factor(int level);
// Seconds on the student's clock when the task starts.
qint64 Student_Seconds(const Setup_Values& values, int task);
// Seconds after the start at which the guidance appears by itself (switch
// 5), as the task clock counts; never later than the time-out.
qint64 Guidance_Seconds(const Setup_Values& values, int task);
// One time for every task: each task's stored time (and guidance delay) is
// chosen so that the student's clock shows `seconds`, whatever its level.
void Set_All_Task_Times(Setup_Values& values, int seconds, int guidance_seconds);
// Whether the lesson holds the author's working for a task (rows shown at
// its time-out).
bool Has_Working(const Content_Store& lesson, int task);

// ---------------------------------------------------------------- checks

enum class Field {
    Switch,
    Existing_Tasks,
    Listed_Tasks,
    Level,
    Guidance_Delay,
    Time_Limit,
    Reading_Speed,
    Version,
    Date
};

struct Setup_Problem {
    Field Where = Field::Switch;
    int Index = 0; // switch, task or plan row number from 1; 0 for single fields
    QString Text;  // Bulgarian, says what is wrong and what is allowed

    bool operator==(const Setup_Problem&) const = default;
};

// Everything that would make a wrong file: counts beyond the tasks that
// exist, levels outside 0..9, negative times and speeds, values that do not
// fit the file's fields. Values the lesson ignores (tasks beyond the count,
// rows beyond the plan) are not checked.
QList<Setup_Problem> Check_Values(const Content_Store& lesson, const Setup_Values& values);
QString Field_Name(Field field, int index, const Content_Store& lesson);

// Only for values that pass the checks.
Setup_Records To_Records(const Setup_Values& values);
// The values as the lesson will apply them (odd switch values are on, a
// level is the value modulo 10).
Setup_Values From_Records(const Setup_Records& records);

// ---------------------------------------------------------------- files

struct Loaded_File {
    std::optional<Setup_Records> Records; // the records, when the file could be read
    bool Missing = false;                 // no file of that name at all
    QString Error;                        // Bulgarian, why the file cannot be used
};

// Reads a setup file as the lesson would: exactly 600 bytes, text lengths
// that fit, the lesson code. A file of another lesson still gives its records
// (with an error), so that it can be shown.
Loaded_File Load_Setup_File(const QString& path, const QString& lesson_code);

// Writes the file safely, reads it back and compares. On failure `error`
// says why in Bulgarian.
bool Write_And_Verify(const QString& path, const Setup_Records& records, QString* error);

} // namespace zorna::setup
