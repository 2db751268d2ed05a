// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_tasks.h"

#include "setup_values.h"

#include <QDir>
#include <algorithm>

namespace zorna::setup {

namespace {

// The setup file of one folder, as the lesson would take it; its name may
// come back in small letters from a copy made through another system.
std::optional<int> Existing_Tasks_In(const QString& folder, const Content_Store& lesson) {
    const QString name = Setup_File_Name(lesson);
    for (const QString& candidate : {name, name.toLower()}) {
        const Loaded_File loaded =
            Load_Setup_File(QDir(folder).filePath(candidate), lesson.Lesson_Code());
        if (loaded.Records && loaded.Error.isEmpty())
            return (*loaded.Records)[0].Count;
    }
    return std::nullopt;
}

} // namespace

int Class_Task_Count(const Class_Answers& answers, const Content_Store& lesson) {
    const int all = static_cast<int>(answers.Right_Options.size());
    std::optional<int> from_files = Existing_Tasks_In(answers.Folder, lesson);
    for (const Student_Answers& student : answers.Students) {
        if (student.Name == u'.')
            continue; // the class's folder itself, read above
        if (const auto tasks = Existing_Tasks_In(QDir(answers.Folder).filePath(student.Name), lesson))
            from_files = std::max(from_files.value_or(0), *tasks);
    }
    if (!from_files)
        return all;
    int count = std::clamp(*from_files, 0, all);
    for (const Student_Answers& student : answers.Students)
        for (int t = count + 1; t <= std::min<int>(all, static_cast<int>(student.Tasks.size())); ++t)
            if (student.Tasks[t - 1].In_Report || student.Tasks[t - 1].File != File_State::Missing)
                count = t;
    return count;
}

} // namespace zorna::setup
