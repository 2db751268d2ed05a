// SPDX-License-Identifier: GPL-3.0-or-later
// Where the programs work: the current folder from a terminal, ~/Зорна from
// the desktop menu.
#include "class_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zorna;

class Class_Folder : public QObject {
    Q_OBJECT

private slots:
    void The_Menu_Folder_Is_Made_And_Entered_Only_From_The_Menu();
};

void Class_Folder::The_Menu_Folder_Is_Made_And_Entered_Only_From_The_Menu() {
    const QString before = QDir::currentPath();
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Зорна"));
    const auto made = Enter_Menu_Class_Folder(folder);
    QVERIFY(made.Error.isEmpty());
    QCOMPARE(QDir::currentPath(), QFileInfo(folder).canonicalFilePath());
    QDir::setCurrent(before);
    // A second start finds it and enters it again.
    const auto again = Enter_Menu_Class_Folder(folder);
    QVERIFY(again.Error.isEmpty());
    QCOMPARE(again.Folder, QFileInfo(folder).canonicalFilePath());
    QDir::setCurrent(before);

    // A file where the folder should be: the current folder stays, and the reason is said.
    QTemporaryDir other;
    const QString blocked = other.filePath(QStringLiteral("Зорна"));
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const auto refused = Enter_Menu_Class_Folder(blocked);
    QVERIFY(refused.Error.contains(blocked));
    QCOMPARE(QDir::currentPath(), before);
}

QTEST_GUILESS_MAIN(Class_Folder)
#include "tst_class_folder.moc"
