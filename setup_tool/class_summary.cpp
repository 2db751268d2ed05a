// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_summary.h"

#include "class_answers.h"

#include <algorithm>

namespace zorna::setup {

namespace {

// Switch numbers count from 1 and the array from 0, so switch 10 reads Switches[9]; any nonzero
// stored value counts as on, and the number must lie within the array.
bool On(const Setup_Values& values, int number) {
    return values.Switches[number - 1] != 0;
}

// "по 5 мин" when every task has the same, else "от 2 мин до 50 мин".
QString Span_Text(qint64 least, qint64 most) {
    // Equal ends give the "по" form, so a class where every task gets 300 s reads "по 5 мин"
    // rather than a span from a value to itself.
    if (least == most)
        return QStringLiteral("по %1").arg(Duration_Text(least));
    return QStringLiteral("от %1 до %2").arg(Duration_Text(least), Duration_Text(most));
}

// With switch 10 off the plan is locked, and the line says so without counting any rows. Otherwise
// the rows are capped at 40 because Reading_Speeds is read at row − 1 for every counted row.
QString Plan_Line(const Content_Store& lesson, const Setup_Values& values, QChar separator) {
    if (!On(values, 10))
        return QStringLiteral("План: заключен — учениците виждат „Достъпът до учебния материал "
                              "е забранен!“.");
    const int rows = std::min(Lesson_Plan_Rows(lesson), 40);
    // The total adds each row's counted seconds from Paced_Seconds, so it sums the times the
    // lesson counts down rather than the raw viewing times; the decimal separator is passed
    // through to it.
    qint64 seconds = 0;
    for (int row = 1; row <= rows; ++row)
        seconds += Paced_Seconds(Viewing_Time(lesson, row, values.Reading_Speeds[row - 1]),
                                 separator);
    QString line = QStringLiteral("План: ");
    // Switch 17 decides between the two plan modes: off means paced, on means open and free.
    if (!On(values, 17))
        line += QStringLiteral("с темпо — след всеки избор планът се заключва, докато изтече "
                               "времето на точката; ");
    else
        line += QStringLiteral("отворен и свободен; ");
    line += QStringLiteral("%1 точки, общо около %2 за прочитане").arg(rows).arg(
        Duration_Text(seconds));
    // The bars and the lock on „Задачи/Речник“ are added only when switch 13 is on, whichever plan
    // mode is in force.
    if (On(values, 13))
        line += QStringLiteral("; ленти за време и напредък, а докато тече времето на точката, "
                               "„Задачи/Речник“ е заключено");
    return line + u'.';
}

// Switch 16 is checked first, so tasks open from the start whatever switch 10 says. Only when both
// 16 and 10 are off does the line warn that students can never reach the tasks.
QString Tasks_Door_Line(const Setup_Values& values) {
    if (On(values, 16))
        return QStringLiteral("„Задачи/Речник“: отворено от началото.");
    if (!On(values, 10))
        return QStringLiteral("„Задачи/Речник“: чака всички точки от плана, а планът е "
                              "заключен — учениците няма да стигнат до задачите! Включете "
                              "превключвател 16 или 10.");
    return QStringLiteral("„Задачи/Речник“: отваря се, когато всички точки от плана са "
                          "прочетени.");
}

QString Tasks_Line(const Content_Store& lesson, const Setup_Values& values) {
    // The applied task count is the smaller of the setup's count and the lesson's, clamped to
    // 0..40. For example, Existing_Tasks 50 with 12 lesson tasks gives 12, and a negative count
    // gives 0.
    const int tasks = std::clamp(std::min(values.Existing_Tasks, Lesson_Task_Count(lesson)), 0, 40);
    if (tasks == 0)
        return QStringLiteral("Задачи: няма.");
    QString line = QStringLiteral("Задачи: %1").arg(tasks);
    // For example, 12 tasks with 8 listed gives "8 в списъка; останалите 4 …"; a listed count at
    // or above the task count reads as all listed. The locked note is appended only when switch 14
    // is off.
    const int listed = std::clamp(values.Listed_Tasks, 0, tasks);
    if (listed >= tasks)
        line += QStringLiteral(", всички в списъка");
    else
        line += QStringLiteral(", %1 в списъка; останалите %2 са в „Допълнително“%3")
                    .arg(listed)
                    .arg(tasks - listed)
                    .arg(On(values, 14) ? QString() : QStringLiteral(", което е заключено"));
    // The range starts from task 1, which exists because tasks is at least 1 here; revisiting task
    // 1 in the loop changes nothing. Tasks whose level is above 1 are gathered by their trimmed
    // labels.
    qint64 least = Student_Seconds(values, 1);
    qint64 most = least;
    QStringList hard;
    for (int t = 1; t <= tasks; ++t) {
        least = std::min(least, Student_Seconds(values, t));
        most = std::max(most, Student_Seconds(values, t));
        if (values.Levels[t - 1] > 1)
            hard << Task_Label(lesson, t).trimmed();
    }
    line += QStringLiteral("; време %1 на задача").arg(Span_Text(least, most));
    if (!hard.isEmpty())
        line += QStringLiteral("; с повишена трудност: %1").arg(hard.join(QStringLiteral(", ")));
    // Switch 1 off adds the note that the list stays locked until a solution to the first task is
    // saved.
    if (!On(values, 1))
        line += QStringLiteral("; списъкът със задачи е заключен, докато ученикът не запише "
                               "решение на първата");
    return line + u'.';
}

// Only the applied tasks are checked for an author's working. The count appears only when switch 6
// shows solutions; otherwise the text the students see is quoted.
QString Solutions_Line(const Content_Store& lesson, const Setup_Values& values) {
    const int tasks = std::clamp(std::min(values.Existing_Tasks, Lesson_Task_Count(lesson)), 0, 40);
    int with_working = 0;
    for (int t = 1; t <= tasks; ++t)
        with_working += Has_Working(lesson, t) ? 1 : 0;
    if (On(values, 6))
        return QStringLiteral("Решения: след изтичане на времето се показва решението на автора "
                              "(в урока го имат %1 от %2 задачи).")
            .arg(with_working)
            .arg(tasks);
    return QStringLiteral("Решения: не се показват; след изтичане на времето учениците виждат "
                          "„Нямате достъп за разглеждане на решението!“ (освен при задача 1, "
                          "която е пример).");
}

// With switch 5 off, or no applied tasks, the fixed texts return before any task is read.
// Otherwise the delays span tasks 1..tasks the same way Span_Text does, but without "по".
QString Guidance_Line(const Content_Store& lesson, const Setup_Values& values) {
    if (!On(values, 5))
        return QStringLiteral("Указания: не се показват, докато тече времето на задачата.");
    const int tasks = std::clamp(std::min(values.Existing_Tasks, Lesson_Task_Count(lesson)), 0, 40);
    if (tasks == 0)
        return QStringLiteral("Указания: показват се сами след своето време.");
    qint64 least = Guidance_Seconds(values, 1);
    qint64 most = least;
    for (int t = 1; t <= tasks; ++t) {
        least = std::min(least, Guidance_Seconds(values, t));
        most = std::max(most, Guidance_Seconds(values, t));
    }
    return QStringLiteral("Указания: показват се сами, %1 след началото на задачата.")
        .arg(least == most ? Duration_Text(least)
                           : QStringLiteral("от %1 до %2")
                                 .arg(Duration_Text(least), Duration_Text(most)));
}

// Switch 4 alone decides the glossary line.
QString Glossary_Line(const Setup_Values& values) {
    return On(values, 4) ? QStringLiteral("Речник: отворен.")
                         : QStringLiteral("Речник: заключен — „Достъпът до речника е "
                                          "забранен!“.");
}

// Switch 12 decides whether a report is saved, and switch 31 picks the scrambled or the plain
// report name. Switches 11 and 15 each add one way of saving tasks; the file names start with the
// lesson code.
QString Saving_Line(const Content_Store& lesson, const Setup_Values& values) {
    QString line = On(values, 12)
                       ? QStringLiteral("Отчет: при „Изход“ урокът записва %1 в папката, от "
                                        "която е стартиран.")
                             .arg(On(values, 31) ? Report_Name_Scrambled : Report_Name_Plain)
                       : QStringLiteral("Отчет: не се записва.");
    QStringList entries;
    if (On(values, 11))
        entries << QStringLiteral("„Запис само решение“");
    if (On(values, 15))
        entries << QStringLiteral("„Запис условие+решение“");
    if (entries.isEmpty())
        line += QStringLiteral(" Ученикът не може да записва задачи във файлове.");
    else
        line += QStringLiteral(" Ученикът може да записва задачи (%1) във файлове %2_01.TXT и "
                               "т.н.")
                    .arg(entries.join(QStringLiteral(" и ")), lesson.Lesson_Code());
    return line;
}

} // namespace

// Zero and negative times both give "0 с". From one hour up the seconds are dropped: 8250 s is 2
// h, then 1050 s left, which is 17 min, giving "2 ч 17 мин"; 3600 gives "1 ч".
QString Duration_Text(qint64 seconds) {
    if (seconds <= 0)
        return QStringLiteral("0 с");
    const qint64 hours = seconds / 3600;
    // Minutes come from what is left after whole hours, and seconds from what is left after whole
    // minutes.
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 rest = seconds % 60;
    QStringList parts;
    if (hours > 0) {
        // Hours of a task clock need no seconds.
        parts << QStringLiteral("%1 ч").arg(hours);
        if (minutes > 0)
            parts << QStringLiteral("%1 мин").arg(minutes);
        return parts.join(u' ');
    }
    // Under an hour only the nonzero parts are kept: 300 gives "5 мин", 90 gives "1 мин 30 с" and
    // 45 gives "45 с".
    if (minutes > 0)
        parts << QStringLiteral("%1 мин").arg(minutes);
    if (rest > 0)
        parts << QStringLiteral("%1 с").arg(rest);
    return parts.join(u' ');
}

// The seven lines always come in this order, one per topic. The decimal separator is used only by
// the plan line.
QStringList Class_Summary(const Content_Store& lesson, const Setup_Values& values,
                          QChar decimal_separator) {
    return {Plan_Line(lesson, values, decimal_separator),
            Tasks_Door_Line(values),
            Tasks_Line(lesson, values),
            Solutions_Line(lesson, values),
            Guidance_Line(lesson, values),
            Glossary_Line(values),
            Saving_Line(lesson, values)};
}

} // namespace zorna::setup
