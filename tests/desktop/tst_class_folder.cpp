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

    QStringList from_terminal{QStringLiteral("--check")};
    const auto terminal = Enter_Class_Folder(from_terminal, folder);
    QVERIFY(!terminal.From_Menu);
    QCOMPARE(QDir::currentPath(), before);
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(from_terminal, QStringList{QStringLiteral("--check")});

    QStringList from_menu{QStringLiteral("--from-menu")};
    const auto menu = Enter_Class_Folder(from_menu, folder);
    QVERIFY(menu.From_Menu);
    QVERIFY(menu.Error.isEmpty());
    QVERIFY(from_menu.isEmpty());
    QCOMPARE(QDir::currentPath(), QFileInfo(folder).canonicalFilePath());
    QDir::setCurrent(before);

    // A file where the folder should be: the current folder stays, and the reason is said.
    QTemporaryDir other;
    const QString blocked = other.filePath(QStringLiteral("Зорна"));
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList again{QStringLiteral("--from-menu")};
    const auto refused = Enter_Class_Folder(again, blocked);
    QVERIFY(refused.Error.contains(blocked));
    QCOMPARE(QDir::currentPath(), before);
}

QTEST_GUILESS_MAIN(Class_Folder)
#include "tst_class_folder.moc"
