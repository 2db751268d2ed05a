// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_view.h"

#include "class_tasks.h"
#include "named_file.h"
#include "setup_values.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zorna::setup {

namespace {

// The folders name the rows in the table's row heading, which stays in view
// while the teacher scrolls across the tasks; the columns are the report,
// the tasks and the notes.
constexpr int First_Task_Column = 1;

QString File_Kind_Text(const Task_Answer& task) {
    switch (task.Kind) {
    case Task_File_Kind::Answer:
        return QStringLiteral("само решение");
    case Task_File_Kind::Condition_And_Answer:
        return QStringLiteral("условие и решение");
    case Task_File_Kind::Author_Solution:
        return QStringLiteral("решение на автора");
    }
    return {};
}

// Only the beginning of a long text is kept; the box says so.
QString Whole_Or_Cut(const Kept_Text& kept) {
    if (!kept.Is_Cut())
        return kept.Text;
    return kept.Text + QStringLiteral("…\n[показани са първите %1 от %2 знака]")
                           .arg(kept.Text.size())
                           .arg(kept.Length);
}

bool Marks_A_Fault(const QString& cell) {
    return cell.contains(QStringLiteral("[повреден]")) ||
           cell.contains(QStringLiteral("[не се чете]")) ||
           cell.contains(QStringLiteral("[твърде голям]"));
}

// A few tasks fit an upright page; more need the page on its side.
constexpr int Tasks_Upright = 6;

void Lay_Out_Page(QPagedPaintDevice& device, int tasks) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(tasks > Tasks_Upright ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

} // namespace

Answers_View::Answers_View(const Content_Store& lesson, QWidget* parent)
    : QWidget(parent), lesson_(lesson) {
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Папка с папките на учениците:")));
    Folder_Edit = new QLineEdit;
    Folder_Edit->setReadOnly(true);
    Folder_Edit->setPlaceholderText(
        QStringLiteral("по една папка за всеки компютър или ученик, копирана от класната стая"));
    bar->addWidget(Folder_Edit, 1);
    Choose_Folder_Button = new QPushButton(QStringLiteral("Избор на папка…"));
    connect(Choose_Folder_Button, &QPushButton::clicked, this, &Answers_View::Choose_Folder);
    bar->addWidget(Choose_Folder_Button);
    Reload_Button = new QPushButton(QStringLiteral("Прочети отново"));
    Reload_Button->setEnabled(false);
    connect(Reload_Button, &QPushButton::clicked, this,
            [this] { Open_Class_Folder(answers_.Folder); });
    bar->addWidget(Reload_Button);
    layout->addLayout(bar);

    auto* legend = new QLabel(Legend_Text());
    legend->setWordWrap(true);
    layout->addWidget(legend);

    auto* splitter = new QSplitter(Qt::Vertical);
    Table = new QTableWidget;
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setWordWrap(false);
    connect(Table, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { Details->setPlainText(Cell_Details(row, column)); });
    splitter->addWidget(Table);
    Details = new QPlainTextEdit;
    Details->setReadOnly(true);
    Details->setPlaceholderText(
        QStringLiteral("Изберете клетка, за да видите целия отговор и файла на задачата."));
    splitter->addWidget(Details);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    Status = new QLabel;
    Status->setWordWrap(true);
    bottom->addWidget(Status, 1);
    Csv_Button = new QPushButton(QStringLiteral("Запис за таблица (CSV)…"));
    connect(Csv_Button, &QPushButton::clicked, this, &Answers_View::Choose_Csv_File);
    Print_Button = new QPushButton(QStringLiteral("Печат…"));
    connect(Print_Button, &QPushButton::clicked, this, &Answers_View::Print);
    Pdf_Button = new QPushButton(QStringLiteral("Запис като PDF…"));
    connect(Pdf_Button, &QPushButton::clicked, this, &Answers_View::Choose_Pdf_File);
    for (QPushButton* button : {Csv_Button, Print_Button, Pdf_Button}) {
        button->setEnabled(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);
    Set_Status(QStringLiteral("Копирайте папката на урока от всеки компютър в една обща папка и "
                              "я изберете."),
               false);
}

void Answers_View::Choose_Folder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Папка с папките на учениците"),
        answers_.Folder.isEmpty() ? QDir::homePath() : answers_.Folder);
    if (!folder.isEmpty())
        Open_Class_Folder(folder);
}

void Answers_View::Open_Class_Folder(const QString& folder) {
    Folder_Edit->setText(QDir::toNativeSeparators(folder));
    answers_ = Read_Class_Answers(folder, lesson_);
    task_columns_ = Class_Task_Count(answers_, lesson_);
    Show_Table();
    const bool read = answers_.Error.isEmpty();
    Reload_Button->setEnabled(true);
    for (QPushButton* button : {Csv_Button, Print_Button, Pdf_Button})
        button->setEnabled(read);
    if (!read) {
        Set_Status(answers_.Error, true);
        return;
    }
    qsizetype faults = 0;
    for (const Student_Answers& student : answers_.Students)
        faults += std::count_if(student.Tasks.begin(), student.Tasks.end(),
                                [](const Task_Answer& t) {
                                    return t.File == File_State::Too_Large ||
                                           t.File == File_State::Unreadable ||
                                           t.File == File_State::Damaged;
                                }) +
                  (student.Report > File_State::Read ? 1 : 0);
    const qsizetype folders = answers_.Students.size();
    QString text = folders == 1 ? QStringLiteral("Прочетена е 1 папка.")
                                : QStringLiteral("Прочетени са %1 папки.").arg(folders);
    if (faults == 1)
        text += QStringLiteral(" 1 файл не може да се използва; виж „Бележки“.");
    else if (faults > 0)
        text += QStringLiteral(" %1 файла не могат да се използват; виж „Бележки“.").arg(faults);
    for (const QString& note : answers_.Notes)
        text += u' ' + note;
    Set_Status(text, faults > 0 || answers_.Students.isEmpty());
}

void Answers_View::Show_Table() {
    const Answer_Table table = Make_Answer_Table(answers_, true, task_columns_);
    const Answer_Table whole = Make_Answer_Table(answers_, false, task_columns_);
    Table->clear();
    Details->clear();
    const int columns = static_cast<int>(table.Headings.size()) - 1;
    Table->setColumnCount(columns);
    Table->setRowCount(answers_.Error.isEmpty() ? static_cast<int>(table.Rows.size()) : 0);
    Table->setHorizontalHeaderLabels(table.Headings.mid(1));
    for (int c = First_Task_Column; c < columns - 1; ++c)
        Table->horizontalHeaderItem(c)->setToolTip(
            QStringLiteral("Задача %1: %2")
                .arg(table.Headings[c + 1], Task_Label(lesson_, c).trimmed()));
    QStringList folders;
    for (int r = 0; r < Table->rowCount(); ++r) {
        folders << table.Rows[r][0];
        for (int c = 0; c < columns; ++c) {
            const QString& cell = table.Rows[r][c + 1];
            auto* item = new QTableWidgetItem(cell);
            item->setToolTip(whole.Rows[r][c + 1]);
            if (r == 0) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setBackground(QColor(0xe8, 0xe8, 0xe8));
            } else if (Marks_A_Fault(cell) ||
                       (c == 0 && answers_.Students[r - 1].Report > File_State::Read)) {
                item->setForeground(QColor(0xb0, 0x00, 0x00));
            }
            Table->setItem(r, c, item);
        }
    }
    Table->setVerticalHeaderLabels(folders);
    Table->resizeColumnsToContents();
}

QString Answers_View::Cell_Details(int row, int column) const {
    if (row < 1 || row > answers_.Students.size())
        return {};
    const Student_Answers& student = answers_.Students[row - 1];
    const int task = column - First_Task_Column + 1;
    const qsizetype shown = task_columns_ < 0
                                ? student.Tasks.size()
                                : std::min<qsizetype>(task_columns_, student.Tasks.size());
    if (task < 1 || task > shown) {
        QString text =
            QStringLiteral("%1\nОтчет: %2").arg(student.Name, Report_State_Text(student.Report));
        if (!student.Report_Name.isEmpty())
            text += QStringLiteral(" (%1)").arg(student.Report_Name);
        if (!student.Notes.isEmpty())
            text += QStringLiteral("\nБележки:\n  ") + student.Notes.join(QStringLiteral("\n  "));
        return text;
    }
    const Task_Answer& answer = student.Tasks[task - 1];
    const QString right = answers_.Right_Options.value(task - 1);
    QString text = QStringLiteral("%1 — задача %2\n").arg(student.Name).arg(task);
    text += right.isEmpty() ? QStringLiteral("Задачата не посочва верен отговор.\n")
                            : QStringLiteral("Верен отговор: %1\n").arg(right);
    text += u'\n';
    if (student.Report == File_State::Read)
        text += answer.In_Report ? QStringLiteral("В отчета (%1):\n%2\n")
                                       .arg(student.Report_Name, Whole_Or_Cut(answer.Report_Text))
                                 : QStringLiteral("Отчетът не изброява задачата.\n");
    else
        text += QStringLiteral("Отчет: %1.\n").arg(Report_State_Text(student.Report));
    text += u'\n';
    switch (answer.File) {
    case File_State::Missing:
        text += QStringLiteral("Файл на задачата няма.");
        break;
    case File_State::Read:
        text += QStringLiteral("Файл %1 (%2)").arg(answer.File_Name, File_Kind_Text(answer));
        if (answer.Kind != Task_File_Kind::Author_Solution)
            text += QStringLiteral(":\n") + Whole_Or_Cut(answer.Answer);
        break;
    default:
        text += QStringLiteral("Файл %1: %2.").arg(answer.File_Name, Cell_Text(answer, false));
        break;
    }
    // Whatever a damaged file holds, the box shows text, not control codes.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control && c != u'\n')
            c = QChar(0xFFFD);
    return text;
}

QString Answers_View::Suggested_Name(const QString& extension) const {
    const QString base = QFileInfo(answers_.Folder).fileName();
    return QDir(answers_.Folder)
        .filePath(QStringLiteral("отговори-%1-%2.%3")
                      .arg(base.isEmpty() ? QStringLiteral("клас") : base,
                           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), extension));
}

bool Answers_View::Save_Csv(const QString& path) {
    QString reason;
    const auto csv = [this](const Piece_Writer& write) {
        return Write_Answers_Csv(answers_, write, task_columns_);
    };
    if (!Write_Named_File(path, csv, &reason)) {
        Set_Status(
            QStringLiteral("%1 не е записан: %2.").arg(QDir::toNativeSeparators(path), reason),
            true);
        return false;
    }
    Set_Status(QStringLiteral("Записан: %1 (UTF-8, за електронна таблица).")
                   .arg(QDir::toNativeSeparators(path)),
               false);
    return true;
}

void Answers_View::Print_To(QPagedPaintDevice& device) const {
    QTextDocument document;
    // A word longer than its column (binary digits, a pasted line) breaks
    // where it must instead of pushing the table off the page.
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrapping);
    document.setHtml(
        Answers_Html(answers_, lesson_.Zorna_Dis.Plan_Zorna(0).Item(0), task_columns_));
    document.print(&device);
}

// The PDF is made in memory and written as every file the teacher names.
bool Answers_View::Save_Pdf(const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Отговори на класа"));
        writer.setCreator(QStringLiteral("zorna-setup"));
        writer.setResolution(300);
        Lay_Out_Page(writer, task_columns_);
        Print_To(writer);
    }
    QString reason;
    const QByteArray pdf = buffer.data();
    if (!Write_Named_File(
            path, [&pdf](const Piece_Writer& write) { return write(pdf); }, &reason)) {
        Set_Status(
            QStringLiteral("%1 не е записан: %2.").arg(QDir::toNativeSeparators(path), reason),
            true);
        return false;
    }
    Set_Status(QStringLiteral("Записан: %1.").arg(QDir::toNativeSeparators(path)), false);
    return true;
}

void Answers_View::Choose_Csv_File() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Запис за електронна таблица"), Suggested_Name(QStringLiteral("csv")),
        QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty())
        Save_Csv(path);
}

void Answers_View::Choose_Pdf_File() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Запис като PDF"),
                                                      Suggested_Name(QStringLiteral("pdf")),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        Save_Pdf(path);
}

void Answers_View::Print() {
    QPrinter printer(QPrinter::HighResolution);
    Lay_Out_Page(printer, task_columns_);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печат на отговорите"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    Print_To(printer);
    Set_Status(QStringLiteral("Отговорите са изпратени за печат."), false);
}

void Answers_View::Set_Status(const QString& text, bool is_error) {
    Status->setText(text);
    Status->setStyleSheet(is_error ? QStringLiteral("color: #b00000; font-weight: bold;")
                                   : QString());
}

} // namespace zorna::setup
