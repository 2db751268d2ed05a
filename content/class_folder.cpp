// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_folder.h"

#include <QDir>
#include <QFileInfo>

namespace zorna {

QString Menu_Class_Folder() {
    return QDir::home().filePath(QStringLiteral("Зорна"));
}

Class_Folder_Choice Enter_Menu_Class_Folder(const QString& menu_folder) {
    Class_Folder_Choice choice;
    const QFileInfo info(menu_folder);
    if (info.exists() && !info.isDir()) {
        choice.Error = QStringLiteral("„%1“ съществува, но не е папка").arg(menu_folder);
        return choice;
    }
    if (!info.exists() && !QDir().mkpath(menu_folder)) {
        choice.Error = QStringLiteral("папката „%1“ не може да бъде създадена").arg(menu_folder);
        return choice;
    }
    if (!QDir::setCurrent(menu_folder)) {
        choice.Error = QStringLiteral("в папката „%1“ не може да се влезе").arg(menu_folder);
        return choice;
    }
    choice.Folder = QDir::currentPath();
    return choice;
}

} // namespace zorna
