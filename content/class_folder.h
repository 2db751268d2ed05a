// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a program works when it is started from the desktop menu. A menu
// starts programs in the home folder, where a report would lie among the
// teacher's own files; the menu entries therefore pass --from-menu, and the
// programs then work in ~/Зорна, made on the first such start. Started from
// a terminal, they work in the current folder, as the lesson always has.
#include <QString>
#include <QStringList>

namespace zorna {

// ~/Зорна
QString Menu_Class_Folder();

struct Class_Folder_Choice {
    QString Folder; // the folder entered
    QString Error;  // in Bulgarian, when it could not be made or entered
};

// Makes the menu's class folder if it is missing and makes it the current
// folder; on failure the current folder stays and Error says why. Called
// after any folder named on the command line has been read, so that a
// relative name still means what it meant.
Class_Folder_Choice Enter_Menu_Class_Folder(const QString& menu_folder = Menu_Class_Folder());

// The folder of one lesson under the menu's: ~/Зорна/<code>. A report's name
// carries no lesson code, so two lessons sharing a folder would overwrite
// each other's report. A class prepared in ~/Зорна itself, before each lesson
// had a folder of its own, keeps working there while its setup file lies
// there, so that no teacher's setup is left behind.
QString Lesson_Class_Folder(const QString& code, const QString& menu_folder = Menu_Class_Folder());

// The code of another lesson whose setup file (<code>.ZFG) lies in `folder`
// when this lesson's does not; empty when the folder is this lesson's or
// no lesson's. Looks at no more names than a class folder should hold.
QString Other_Lesson_In_Folder(const QString& folder, const QString& code);

} // namespace zorna
