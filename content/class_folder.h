#pragma once
// Where a program works when it is started from the desktop menu. A menu
// starts programs in the home folder, where a report would lie among the
// teacher's own files; the menu entries therefore pass --from-menu, and the
// programs then work in ~/Зорна, made on the first such start. Started from
// a terminal, they work in the current folder, as the lesson always has.
#include <QString>
#include <QStringList>

namespace zorna {

inline constexpr QStringView From_Menu_Option = u"--from-menu";

// ~/Зорна
QString Menu_Class_Folder();

struct Class_Folder_Choice {
    bool From_Menu = false;
    QString Folder; // the folder entered; empty when started from a terminal
    QString Error;  // in Bulgarian, when the menu's folder could not be made or entered
};

// Takes --from-menu out of the arguments. When it was there, makes the menu's
// class folder if it is missing and makes it the current folder; on failure
// the current folder stays and Error says why.
Class_Folder_Choice Enter_Class_Folder(QStringList& arguments,
                                       const QString& menu_folder = Menu_Class_Folder());

} // namespace zorna
