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

} // namespace zorna
