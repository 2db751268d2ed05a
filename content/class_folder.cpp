// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_folder.h"

#include <QDir>
#include <QDirIterator>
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

namespace {
const QString Setup_Suffix = QStringLiteral(".ZFG");
// A class folder holds a file or two per student and task; a folder with far
// more names is not read to its end for this question.
constexpr int Max_Names_Looked_At = 5000;
} // namespace

QString Lesson_Class_Folder(const QString& code, const QString& menu_folder) {
    if (QFileInfo(QDir(menu_folder).filePath(code + Setup_Suffix)).isFile())
        return menu_folder;
    return QDir(menu_folder).filePath(code);
}

QString Other_Lesson_In_Folder(const QString& folder, const QString& code) {
    if (QFileInfo(QDir(folder).filePath(code + Setup_Suffix)).exists())
        return {};
    QString other;
    int seen = 0;
    for (QDirIterator it(folder, {QStringLiteral("*") + Setup_Suffix}, QDir::Files);
         it.hasNext() && seen < Max_Names_Looked_At; ++seen) {
        const QString name = QFileInfo(it.next()).fileName();
        const QString its_code = name.left(name.size() - Setup_Suffix.size());
        if (its_code.compare(code, Qt::CaseInsensitive) == 0)
            return {};
        if (other.isEmpty() || its_code < other)
            other = its_code;
    }
    return other;
}

} // namespace zorna
