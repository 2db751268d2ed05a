// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_answers.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zorna::setup {

// The class's answers at a glance: the teacher chooses the folder that holds
// the students' lesson folders (one a computer or a student, copied from the
// classroom), and sees one row a folder and one column a task. The table can
// be saved for a spreadsheet, printed, or saved as PDF. The controls are
// public so that tests drive them as a teacher would.
class Answers_View : public QWidget {
    Q_OBJECT

public:
    explicit Answers_View(const Content_Store& lesson, QWidget* parent = nullptr);

    // Reads the folder afresh and shows what it holds.
    void Open_Class_Folder(const QString& folder);
    const Class_Answers& Answers() const { return answers_; }
    // The tasks shown as columns: those the class had (Class_Task_Count).
    int Task_Columns() const { return task_columns_; }

    // Each says in the status line what happened; false when nothing was written.
    bool Save_Csv(const QString& path);
    bool Save_Pdf(const QString& path);
    // Lays the table out on the pages of `device` (a printer, a PDF writer).
    void Print_To(QPagedPaintDevice& device) const;

    // What the detail box shows for a cell of the table.
    QString Cell_Details(int row, int column) const;

    QLineEdit* Folder_Edit = nullptr;
    QPushButton* Choose_Folder_Button = nullptr;
    QPushButton* Reload_Button = nullptr;
    QTableWidget* Table = nullptr;
    QPlainTextEdit* Details = nullptr;
    QPushButton* Csv_Button = nullptr;
    QPushButton* Print_Button = nullptr;
    QPushButton* Pdf_Button = nullptr;
    QLabel* Status = nullptr;

private:
    void Choose_Folder();
    void Show_Table();
    void Choose_Csv_File();
    void Choose_Pdf_File();
    void Print();
    void Set_Status(const QString& text, bool is_error);
    QString Suggested_Name(const QString& extension) const;

    const Content_Store& lesson_;
    Class_Answers answers_;
    int task_columns_ = -1;
};

} // namespace zorna::setup
