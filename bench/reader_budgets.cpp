// SPDX-License-Identifier: GPL-3.0-or-later
// zorna-bench-budgets: makes the hostile folders of the readers' budgets and
// drives the class's answers tab over one (bench/budgets.py measures).
//
//   lesson-at-bounds SOURCE DIR   a sound lesson at the lesson's bounds: every
//                                 picture 4096 x 4096 and 4 MiB, texts of 1 MiB
//                                 and a list of 10,000 items up to 64 MiB in all
//   lesson-huge SOURCE DIR        61 texts of 16 MiB each (sparse files)
//   class DIR FOLDERS             FOLDERS student folders, each with a report of
//                                 4 MiB and every task's file at 1 MiB (hard
//                                 links to one copy, so the disk holds 33 MiB)
//   tab DIR OUT                   the tab "Отговори на класа" over DIR: read,
//                                 shown, saved as CSV and as PDF into OUT
#include "answers_view.h"
#include "class_answers.h"
#include "code_page.h"
#include "lesson_loader.h"
#include "shipped_lesson.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTableWidget>

#include <cstdio>
#include <unistd.h>

using namespace zorna;
using namespace zorna::setup;

namespace {

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void Copy_Folder(const QString& source, const QString& target) {
    for (QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString from = it.next();
        const QString to = QDir(target).filePath(QDir(source).relativeFilePath(from));
        QDir().mkpath(QFileInfo(to).path());
        QFile::remove(to);
        if (!QFile::copy(from, to))
            qFatal("cannot copy %s", qPrintable(from));
    }
}

// A picture at the side bound, padded after its end to the size bound: the
// decoder stops at the end of the picture, the reader reads every byte.
QByteArray Picture_At_Bounds() {
    QImage image(Max_Picture_Side, Max_Picture_Side, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x / 16, y / 16, (x + y) / 32));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    if (bytes.size() > Max_Lesson_Picture_Size)
        qFatal("the picture is %lld bytes", qlonglong(bytes.size()));
    bytes.append(Max_Lesson_Picture_Size - bytes.size(), '\0');
    return bytes;
}

qint64 Folder_Size(const QString& folder) {
    qint64 size = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        size += QFileInfo(it.next()).size();
    return size;
}

int Lesson_At_Bounds(const QString& source, const QString& target) {
    Copy_Folder(source, target);
    const QByteArray picture = Picture_At_Bounds();
    for (QDirIterator it(target, {QStringLiteral("*.jpg")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        Put(it.next(), picture);
    // The answers list is state the lesson keeps, so its length breaks no rule.
    QByteArray list;
    for (int i = 0; i < Max_List_Items; ++i)
        list += QByteArray("ред на списъка\n");
    Put(QDir(target).filePath(QStringLiteral("Zorna_n/List_Un.3.list")), list);
    // Point texts of 1 MiB, as many as the whole lesson's bound leaves room for.
    QByteArray line = QStringLiteral("Текст на точката, ред след ред.\n").toUtf8();
    QByteArray text;
    while (text.size() + line.size() <= Max_Lesson_Text_Size)
        text += line;
    for (int point = 1; point <= 50; ++point) {
        const QString path =
            QDir(target).filePath(QStringLiteral("Zorna_Dis/Podtochki.%1.txt").arg(point));
        if (!QFile::exists(path))
            break;
        const qint64 grows = text.size() - QFileInfo(path).size();
        if (Folder_Size(target) + grows > Max_Lesson_Size)
            break;
        Put(path, text);
    }
    std::printf("%s: %.1f MiB\n", qPrintable(target), Folder_Size(target) / 1048576.0);
    return 0;
}

int Lesson_Huge(const QString& source, const QString& target) {
    Copy_Folder(source, target);
    int texts = 0;
    for (QDirIterator it(target, {QStringLiteral("*.txt")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext(); ++texts)
        if (!QFile::resize(it.next(), 16 * 1024 * 1024))
            qFatal("cannot grow a text");
    std::printf("%s: %d texts of 16 MiB\n", qPrintable(target), texts);
    return 0;
}

int Class_At_Bounds(const QString& target, int folders) {
    const auto lesson = Load_Shipped_Lesson();
    const int tasks = lesson->Zorna_Zad.Uslowie_L(0).Count() - 1;
    const QString originals = QDir(target).filePath(QStringLiteral(".originals"));
    QDir().mkpath(originals);
    // The report: every task, each with many short lines, to the bound.
    QByteArray report = Encode_1251(QStringLiteral("Има въведен текст по следните задачи:\r\n"));
    const QByteArray line = Encode_1251(QStringLiteral("ред от отговора\r\n"));
    const qint64 per_task = (Max_Report_Size - report.size()) / tasks - 20;
    for (int t = 1; t <= tasks; ++t) {
        report += Encode_1251(QStringLiteral("Задача  %1\r\n").arg(t));
        for (qint64 n = 0; n + line.size() <= per_task; n += line.size())
            report += line;
    }
    Put(QDir(originals).filePath(Report_Name_Plain), report);
    // Task files: the answer alone, and the condition with the answer.
    QByteArray answer(Max_Task_File_Size, 'x');
    QByteArray with_condition =
        Encode_1251(QStringLiteral("Условие на задачата:\r\nусловие\r\nПредставено решение:\r\n"));
    with_condition += QByteArray(Max_Task_File_Size - with_condition.size(), 'y');
    for (int t = 1; t <= tasks; ++t)
        Put(QDir(originals).filePath(
                QStringLiteral("TEMA7_%1.TXT").arg(t, 2, 10, QLatin1Char('0'))),
            t % 2 ? answer : with_condition);
    const QStringList names = QDir(originals).entryList(QDir::Files);
    for (int f = 1; f <= folders; ++f) {
        const QString folder = QDir(target).filePath(QStringLiteral("Ученик %1").arg(f));
        QDir().mkpath(folder);
        for (const QString& name : names) {
            const QByteArray from = QFile::encodeName(QDir(originals).filePath(name));
            const QByteArray to = QFile::encodeName(QDir(folder).filePath(name));
            ::unlink(to.constData());
            if (::link(from.constData(), to.constData()) != 0)
                qFatal("cannot link %s", to.constData());
        }
    }
    std::printf("%s: %d folders of %lld files\n", qPrintable(target), folders,
                qlonglong(names.size()));
    return 0;
}

int Tab(const QString& folder, const QString& out) {
    const auto lesson = Load_Shipped_Lesson();
    Answers_View view(*lesson);
    view.resize(1200, 800);
    view.show();
    QElapsedTimer clock;
    clock.start();
    view.Open_Class_Folder(folder);
    QApplication::processEvents();
    const double read = clock.nsecsElapsed() / 1e9;
    clock.start();
    if (!view.Save_Csv(QDir(out).filePath(QStringLiteral("клас.csv"))))
        qFatal("the CSV file was not written");
    const double csv = clock.nsecsElapsed() / 1e9;
    clock.start();
    if (!view.Save_Pdf(QDir(out).filePath(QStringLiteral("клас.pdf"))))
        qFatal("the PDF file was not written");
    const double pdf = clock.nsecsElapsed() / 1e9;
    std::printf("rows %d\nread %.2f\ncsv %.2f\npdf %.2f\n", view.Table->rowCount(), read, csv, pdf);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == u"lesson-at-bounds")
        return Lesson_At_Bounds(args[1], args[2]);
    if (args.size() == 3 && args[0] == u"lesson-huge")
        return Lesson_Huge(args[1], args[2]);
    if (args.size() == 3 && args[0] == u"class")
        return Class_At_Bounds(args[1], args[2].toInt());
    if (args.size() == 3 && args[0] == u"tab")
        return Tab(args[1], args[2]);
    std::fprintf(stderr, "usage: zorna-bench-budgets lesson-at-bounds|lesson-huge SOURCE DIR | "
                         "class DIR FOLDERS | tab DIR OUT\n");
    return 2;
}
