// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_view.h"

#include "class_marks.h"
#include "class_tasks.h"
#include "named_file.h"
#include "setup_values.h"
#include "share_chart.h"

#include <QBuffer>
#include <QComboBox>
#include <QKeyEvent>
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

const QColor Right_Colour(0x00, 0x7a, 0x00);
const QColor Wrong_Colour(0xb0, 0x00, 0x00);
const QString Chart_Resource = QStringLiteral("zorna-chart:shares");

QString Mark_Text(Mark mark) {
    switch (mark) {
    case Mark::None:
        break;
    case Mark::Right:
        return QStringLiteral("вярно");
    case Mark::Wrong:
        return QStringLiteral("грешно");
    }
    return QStringLiteral("няма");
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

    auto* mark_bar = new QHBoxLayout;
    auto* mark_hint = new QLabel(
        QStringLiteral("Отворена задача (без номер на верния избор): изберете клетката и "
                       "натиснете + (вярно), − (грешно) или 0 (без оценка), или щракнете два "
                       "пъти."));
    mark_hint->setWordWrap(true);
    mark_bar->addWidget(mark_hint, 1);
    Right_Button = new QPushButton(QStringLiteral("✓ Вярно"));
    Wrong_Button = new QPushButton(QStringLiteral("✗ Грешно"));
    Clear_Mark_Button = new QPushButton(QStringLiteral("Без оценка"));
    const std::pair<QPushButton*, Mark> mark_buttons[] = {
        {Right_Button, Mark::Right}, {Wrong_Button, Mark::Wrong}, {Clear_Mark_Button, Mark::None}};
    for (const auto& [button, mark] : mark_buttons) {
        button->setEnabled(false);
        // (A structured binding is captured through a copy of its own: older
        // compilers cannot capture one by name.)
        connect(button, &QPushButton::clicked, this, [this, chosen = mark] {
            Set_Mark(Table->currentRow(), Table->currentColumn(), chosen);
            Table->setFocus();
        });
        mark_bar->addWidget(button);
    }
    layout->addLayout(mark_bar);

    auto* splitter = new QSplitter(Qt::Vertical);
    Table = new QTableWidget;
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setWordWrap(false);
    Table->installEventFilter(this);
    connect(Table, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        Details->setPlainText(Cell_Details(row, column));
        Update_Mark_Buttons();
    });
    // A double click goes round: none, right, wrong, none.
    connect(Table, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (row < 1 || row > answers_.Students.size())
            return;
        const Mark now = Answer_Mark(answers_, answers_.Students[row - 1], Task_Of_Column(column));
        Set_Mark(row, column,
                 now == Mark::None    ? Mark::Right
                 : now == Mark::Right ? Mark::Wrong
                                      : Mark::None);
    });
    splitter->addWidget(Table);
    Chart = new Share_Chart;
    splitter->addWidget(Chart);
    Details = new QPlainTextEdit;
    Details->setReadOnly(true);
    Details->setPlaceholderText(
        QStringLiteral("Изберете клетка, за да видите целия отговор и файла на задачата."));
    splitter->addWidget(Details);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 1);
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    Status = new QLabel;
    Status->setWordWrap(true);
    bottom->addWidget(Status, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Разделител в CSV:")));
    Separator_Choice = new QComboBox;
    Separator_Choice->addItem(QStringLiteral("запетая (,)"), QChar(u','));
    // A spreadsheet with Bulgarian regional settings splits at semicolons.
    Separator_Choice->addItem(QStringLiteral("точка и запетая (;)"), QChar(u';'));
    Separator_Choice->setAccessibleName(QStringLiteral("Разделител в CSV"));
    bottom->addWidget(Separator_Choice);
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
    // Marks the file could not take stay with the same folder when it is
    // read again, rather than vanish.
    const bool keep_marks = marks_unsaved_ && folder == answers_.Folder;
    const Teacher_Marks unsaved = answers_.Marks;
    answers_ = Read_Class_Answers(folder, lesson_);
    if (keep_marks && answers_.Error.isEmpty())
        answers_.Marks = unsaved;
    else
        marks_unsaved_ = false;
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
    if (marks_unsaved_)
        text += QStringLiteral(" Оценките ви още не са записани във файл.");
    Set_Status(text, faults > 0 || answers_.Students.isEmpty() || marks_unsaved_);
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
    const int last_row = Table->rowCount() - 1;
    for (int r = 0; r < Table->rowCount(); ++r) {
        folders << table.Rows[r][0];
        for (int c = 0; c < columns; ++c) {
            const QString& cell = table.Rows[r][c + 1];
            const Mark mark = table.Marks[r][c + 1];
            auto* item = new QTableWidgetItem(Marked_Cell(cell, mark));
            item->setToolTip(whole.Rows[r][c + 1]);
            if (r == 0 || r == last_row) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setBackground(QColor(0xe8, 0xe8, 0xe8));
            } else if (mark == Mark::Right) {
                item->setForeground(Right_Colour);
            } else if (mark == Mark::Wrong || Marks_A_Fault(cell) ||
                       (c == 0 && answers_.Students[r - 1].Report > File_State::Read)) {
                item->setForeground(Wrong_Colour);
            }
            Table->setItem(r, c, item);
        }
    }
    Table->setVerticalHeaderLabels(folders);
    Table->resizeColumnsToContents();
    Chart->Set_Shares(answers_.Error.isEmpty() ? table.Shares : QList<std::optional<int>>{});
    Update_Mark_Buttons();
}

int Answers_View::Task_Of_Column(int column) const {
    const int task = column - First_Task_Column + 1;
    const qsizetype shown = task_columns_ < 0 ? answers_.Right_Options.size()
                                              : std::min<qsizetype>(task_columns_,
                                                                    answers_.Right_Options.size());
    return task >= 1 && task <= shown ? task : 0;
}

void Answers_View::Update_Mark_Buttons() {
    const int row = Table->currentRow();
    const bool may = row >= 1 && row <= answers_.Students.size() &&
                     Teacher_May_Mark(answers_, answers_.Students[row - 1],
                                      Task_Of_Column(Table->currentColumn()));
    for (QPushButton* button : {Right_Button, Wrong_Button, Clear_Mark_Button})
        button->setEnabled(may);
}

bool Answers_View::Set_Mark(int row, int column, Mark mark) {
    const int task = Task_Of_Column(column);
    if (row < 1 || row > answers_.Students.size() ||
        !Teacher_May_Mark(answers_, answers_.Students[row - 1], task)) {
        Set_Status(QStringLiteral("Оценявате само отворените задачи, на които ученикът е "
                                  "отговорил; задачите с избор се оценяват сами."),
                   true);
        return false;
    }
    const QString folder = answers_.Students[row - 1].Name;
    answers_.Marks.Set(folder, task, mark);
    QString reason;
    const bool written = Write_Teacher_Marks(answers_, lesson_.Lesson_Code(), &reason);
    if (written && answers_.Marks_File == File_State::Missing)
        answers_.Marks_File = File_State::Read;
    marks_unsaved_ = !written;
    Show_Table();
    Table->setCurrentCell(row, column);
    if (!written) {
        Set_Status(QStringLiteral("Оценката се вижда, но не е записана във %1: %2.")
                       .arg(QDir::toNativeSeparators(answers_.Marks_Path), reason),
                   true);
        return false;
    }
    Set_Status(QStringLiteral("%1, задача %2: %3. Записано в %4.")
                   .arg(folder)
                   .arg(task)
                   .arg(mark == Mark::None ? QStringLiteral("без оценка") : Mark_Text(mark),
                        QDir::toNativeSeparators(answers_.Marks_Path)),
               false);
    return true;
}

bool Answers_View::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        std::optional<Mark> mark;
        if (key->text() == u"+")
            mark = Mark::Right;
        else if (key->text() == u"-" || key->text() == u"−")
            mark = Mark::Wrong;
        else if (key->text() == u"0" || key->key() == Qt::Key_Delete ||
                 key->key() == Qt::Key_Backspace)
            mark = Mark::None;
        if (mark) {
            Set_Mark(Table->currentRow(), Table->currentColumn(), *mark);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QChar Answers_View::Csv_Separator() const {
    return Separator_Choice->currentData().value<QChar>();
}

QString Answers_View::Cell_Details(int row, int column) const {
    if (row == answers_.Students.size() + 1 && Task_Of_Column(column) > 0) {
        const int task = Task_Of_Column(column);
        int right = 0, marked = 0;
        for (const Student_Answers& student : answers_.Students) {
            const Mark mark = Answer_Mark(answers_, student, task);
            marked += mark != Mark::None ? 1 : 0;
            right += mark == Mark::Right ? 1 : 0;
        }
        return marked == 0 ? QStringLiteral("Задача %1: няма оценени отговори.").arg(task)
                           : QStringLiteral("Задача %1: верни са %2 от %3 оценени отговора.")
                                 .arg(task)
                                 .arg(right)
                                 .arg(marked);
    }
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
    const Mark mark = Answer_Mark(answers_, student, task);
    if (!Is_Answered(answer))
        text += QStringLiteral("Оценка: няма отговор.\n");
    else if (Option_Number(right))
        text += QStringLiteral("Оценка: %1 (по първото число в отговора).\n").arg(Mark_Text(mark));
    else
        text += mark == Mark::None
                    ? QStringLiteral("Оценка: още няма; натиснете + или −.\n")
                    : QStringLiteral("Оценка: %1 (ваша).\n").arg(Mark_Text(mark));
    if (File_Differs_From_Report(answer))
        text += QStringLiteral("Отчетът и файлът на задачата се различават; оценява се файлът.\n");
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
        return Write_Answers_Csv(answers_, write, task_columns_, Csv_Separator());
    };
    if (!Write_Named_File(path, csv, &reason)) {
        Set_Status(
            QStringLiteral("%1 не е записан: %2.").arg(QDir::toNativeSeparators(path), reason),
            true);
        return false;
    }
    Set_Status(QStringLiteral("Записан: %1 (UTF-8, разделител „%2“, за електронна таблица).")
                   .arg(QDir::toNativeSeparators(path), QString(Csv_Separator())),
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
    // The chart goes on the page as a picture, drawn at three times the size
    // it takes there so that it stays sharp on paper. Sizes on the page are
    // at 96 dots an inch, within the 2 cm margins the document keeps.
    const qreal page_mm = device.pageLayout().paintRect(QPageLayout::Millimeter).width();
    const int width = static_cast<int>((page_mm - 40) / 25.4 * 96 * 0.9);
    const QSize chart_size(width, std::max(120, width / 5));
    const Answer_Table table = Make_Answer_Table(answers_, false, task_columns_);
    document.addResource(QTextDocument::ImageResource, QUrl(Chart_Resource),
                         Share_Chart::Picture(table.Shares, chart_size, 3));
    document.setHtml(Answers_Html(answers_, lesson_.Zorna_Dis.Plan_Zorna(0).Item(0),
                                  task_columns_, Chart_Resource, chart_size));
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
