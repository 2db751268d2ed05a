// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_answers.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zorna::setup {

class Share_Chart;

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

    // The teacher's mark of an open task's cell (a row of the table, a
    // column as the table counts it), written at once to the class's marks
    // file. False, with the reason in the status line, when the cell cannot
    // be marked or the mark was not written (it stays in view all the same).
    bool Set_Mark(int row, int column, Mark mark);
    // The separator the CSV file gets: a comma, or a semicolon.
    QChar Csv_Separator() const;

    QLineEdit* Folder_Edit = nullptr;
    QPushButton* Choose_Folder_Button = nullptr;
    QPushButton* Reload_Button = nullptr;
    QTableWidget* Table = nullptr;
    QPlainTextEdit* Details = nullptr;
    QPushButton* Csv_Button = nullptr;
    QPushButton* Print_Button = nullptr;
    QPushButton* Pdf_Button = nullptr;
    QComboBox* Separator_Choice = nullptr;
    QPushButton* Right_Button = nullptr;
    QPushButton* Wrong_Button = nullptr;
    QPushButton* Clear_Mark_Button = nullptr;
    Share_Chart* Chart = nullptr;
    QLabel* Status = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update_Mark_Buttons();
    int Task_Of_Column(int column) const;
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
    bool marks_unsaved_ = false; // a mark the file does not hold yet
};

} // namespace zorna::setup
