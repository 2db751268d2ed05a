// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_answers.h"

#include "code_page.h"
#include "safe_file.h"
#include "task_text.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace zorna::setup {

namespace {

const QString Line_End = QStringLiteral("\r\n");
const QString Report_Heading = QStringLiteral("Има въведен текст по следните задачи:");
const QString Condition_Heading = QStringLiteral("Условие на задачата:\r\n");
const QString Answer_Heading = QStringLiteral("Представено решение:\r\n");
const QString Solution_Refused = QStringLiteral("Нямате достъп за раглеждане на решението!");
const QString Answer_Label = QStringLiteral("Отговор: ");
constexpr int Short_Cell = 18;

int Task_Count(const Content_Store& lesson) {
    return std::max(0, lesson.Zorna_Zad.Uslowie_L(0).Count() - 1);
}

QString Mib(qint64 bytes) {
    return QString::number(bytes / (1024 * 1024));
}

// The rows of a task from `first` on, as the tasks window joins them for its
// boxes, in clear or unscrambled.
QString Joined_Rows(const List_Holder& rows, int first, bool unscramble) {
    QString text;
    for (int r = std::max(first, 0); r < rows.Count(); ++r)
        text += Line_End + (unscramble ? Unscramble_Task_Row(rows.Item(r)) : rows.Item(r));
    return text;
}

bool Is_Author_Solution(const QString& text, const Content_Store& lesson, int task) {
    if (task < 1 || task > lesson.Zorna_Zad.Uslowie_L.Last())
        return false;
    const auto& rows = lesson.Zorna_Zad.Uslowie_L(task);
    const int first = static_cast<int>(lesson.Zorna_Zad.Redowe_L(2).Number(task));
    return text == Solution_Refused ||
           (!text.isEmpty() &&
            (text == Joined_Rows(rows, first, false) || text == Joined_Rows(rows, first, true)));
}

// Names in the folder, by their upper-case form: files copied through other
// systems may come back as "tema7_05.txt". The walk stops at a bound, so a
// folder with a million files costs no more than one with a few.
QHash<QString, QString> Files_In(const QString& path, bool* cut) {
    QHash<QString, QString> files;
    QDirIterator it(path, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    int seen = 0;
    while (it.hasNext()) {
        if (++seen > Max_Folder_Entries) {
            *cut = true;
            break;
        }
        it.next();
        files.insert(it.fileName().toUpper(), it.fileName());
    }
    return files;
}

// Reads a file found in a student's folder, within its bound.
File_State Read_Bounded(const QString& path, qint64 bound, QByteArray* bytes) {
    const QFileInfo info(path);
    // A link planted in a student's folder could show the teacher's own
    // files in the table (and in a CSV file passed on); it is not followed.
    if (info.isSymLink())
        return File_State::Unreadable;
    if (info.isFile() && info.size() > bound)
        return File_State::Too_Large;
    const auto read = Read_Regular_File(path, bound);
    if (!read)
        return File_State::Unreadable;
    *bytes = *read;
    return File_State::Read;
}

QString State_Note(const QString& name, File_State state, qint64 bound) {
    switch (state) {
    case File_State::Too_Large:
        return QStringLiteral("%1: по-голям от %2 MiB, не е прочетен").arg(name, Mib(bound));
    case File_State::Unreadable:
        return QStringLiteral("%1: не може да се прочете (не е обикновен файл или няма право "
                              "за четене)")
            .arg(name);
    default:
        return {};
    }
}

// The report: its heading, then for each task in ascending order a line
// "Задача  t" and the text entered for it. A line of a text that looks like
// the next task's line is taken for it: the report has no other mark.
bool Parse_Report(const QString& text, int highest_task, QList<Task_Answer>& tasks) {
    if (!text.startsWith(Report_Heading + Line_End))
        return false;
    QStringList lines = text.mid(Report_Heading.size() + Line_End.size()).split(Line_End);
    if (lines.last().isEmpty())
        lines.removeLast(); // the last text's own line end
    static const QRegularExpression task_line(QStringLiteral("^Задача  ([0-9]{1,4})$"));
    int task = 0;
    QStringList text_lines;
    const auto keep = [&] {
        if (task >= 1 && task <= tasks.size()) {
            tasks[task - 1].In_Report = true;
            tasks[task - 1].Report_Text = text_lines.join(Line_End);
        }
        text_lines.clear();
    };
    for (const QString& line : std::as_const(lines)) {
        const auto match = task_line.match(line);
        const int next = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (next > task && next <= highest_task) {
            keep();
            task = next;
            continue;
        }
        if (task == 0)
            return false; // text before any task line
        text_lines << line;
    }
    keep();
    return true;
}

void Read_Report(const QString& path, const QHash<QString, QString>& files, int highest_task,
                 Student_Answers& student) {
    QStringList present;
    for (const QString& name : {Report_Name_Plain, Report_Name_Scrambled}) {
        if (const QString actual = files.value(name.toUpper()); !actual.isEmpty())
            present << actual;
    }
    if (present.isEmpty())
        return;
    QString found = present[0];
    // Both names in one folder: the lesson ran under both settings of
    // switch 31, and the newer report is the last run's.
    if (present.size() == 2) {
        const QDir dir(path);
        if (QFileInfo(dir.filePath(present[1])).lastModified() >
            QFileInfo(dir.filePath(present[0])).lastModified())
            found = present[1];
        student.Notes << QStringLiteral("има два отчета; показан е по-новият, %1").arg(found);
    }
    student.Report_Name = found;
    QByteArray bytes;
    student.Report = Read_Bounded(QDir(path).filePath(found), Max_Report_Size, &bytes);
    if (student.Report != File_State::Read) {
        student.Notes << State_Note(found, student.Report, Max_Report_Size);
        return;
    }
    if (bytes.contains('\0') || !Parse_Report(Decode_1251(bytes), highest_task, student.Tasks)) {
        student.Report = File_State::Damaged;
        for (Task_Answer& task : student.Tasks) {
            task.In_Report = false;
            task.Report_Text.clear();
        }
        student.Notes << QStringLiteral("%1: повреден, не е отчет на урока").arg(found);
    }
}

void Read_Task_File(const QString& path, const QString& name, int task, const Content_Store& lesson,
                    Task_Answer& answer, QStringList& notes) {
    answer.File_Name = name;
    QByteArray bytes;
    answer.File = Read_Bounded(path, Max_Task_File_Size, &bytes);
    if (answer.File != File_State::Read) {
        notes << State_Note(name, answer.File, Max_Task_File_Size);
        return;
    }
    const QString text = Decode_1251(bytes);
    answer.File_Text = text;
    if (bytes.contains('\0')) {
        answer.File = File_State::Damaged;
        notes << QStringLiteral("%1: повреден, не е текст").arg(name);
        return;
    }
    if (text.startsWith(Condition_Heading)) {
        const qsizetype at = text.indexOf(Answer_Heading, Condition_Heading.size());
        if (at < 0) {
            answer.File = File_State::Damaged;
            notes << QStringLiteral("%1: повреден, има условие, но няма „Представено решение:“")
                         .arg(name);
            return;
        }
        answer.Kind = Task_File_Kind::Condition_And_Answer;
        answer.Answer = text.mid(at + Answer_Heading.size());
        return;
    }
    if (Is_Author_Solution(text, lesson, task)) {
        answer.Kind = Task_File_Kind::Author_Solution;
        return;
    }
    answer.Kind = Task_File_Kind::Answer;
    answer.Answer = text;
}

// Control characters of a damaged or foreign file must not reach a cell, a
// terminal or a printer as they are.
QString Printable(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\t')
            shown += u' ';
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            shown += QChar(0xFFFD);
        else
            shown += c;
    }
    return shown;
}

QString One_Line(const QString& text) {
    QString line = text;
    line.replace(Line_End, QStringLiteral(" / "));
    line.replace(u'\r', QStringLiteral(" / ")).replace(u'\n', QStringLiteral(" / "));
    return Printable(line).trimmed();
}

QString Shortened(const QString& text, bool short_cell) {
    return short_cell && text.size() > Short_Cell
               ? text.left(Short_Cell - 1).trimmed() + QChar(0x2026)
               : text;
}

QString Task_Heading(int task) {
    return QString::number(task);
}

} // namespace

QString Right_Option(const Content_Store& lesson, int task) {
    if (task < 1 || task > lesson.Zorna_Zad.Uslowie_L.Last())
        return {};
    const auto& rows = lesson.Zorna_Zad.Uslowie_L(task);
    if (rows.Count() == 0)
        return {};
    const QString last = rows.Item(rows.Count() - 1);
    for (const QString& row : {last, Unscramble_Task_Row(last)}) {
        const QString clear = row.trimmed();
        if (clear.startsWith(Answer_Label))
            return clear.mid(Answer_Label.size()).trimmed();
    }
    return {};
}

Student_Answers Read_Student_Folder(const QString& path, const QString& name,
                                    const Content_Store& lesson) {
    Student_Answers student;
    student.Name = name;
    student.Tasks.resize(Task_Count(lesson));
    if (!QDir(path).isReadable()) {
        student.Notes << QStringLiteral("папката не може да се прочете (няма право за четене)");
        return student;
    }
    bool cut = false;
    const QHash<QString, QString> files = Files_In(path, &cut);
    if (cut)
        student.Notes << QStringLiteral("в папката има повече от %1 имена; прегледани са "
                                        "първите")
                             .arg(Max_Folder_Entries);
    Read_Report(path, files, lesson.Zorna_Zad.Uslowie_L(0).Count(), student);

    const QRegularExpression task_file(
        QStringLiteral("^%1_([0-9]{2})\\.TXT$")
            .arg(QRegularExpression::escape(lesson.Lesson_Code().toUpper())));
    QStringList upper_names = files.keys();
    upper_names.sort();
    for (const QString& upper : std::as_const(upper_names)) {
        const auto match = task_file.match(upper);
        if (!match.hasMatch())
            continue;
        const int task = match.captured(1).toInt();
        const QString actual = files.value(upper);
        if (task < 1 || task > student.Tasks.size()) {
            student.Notes << QStringLiteral("%1: задача %2 я няма в урока").arg(actual).arg(task);
            continue;
        }
        Read_Task_File(QDir(path).filePath(actual), actual, task, lesson, student.Tasks[task - 1],
                       student.Notes);
    }
    if (student.Report == File_State::Missing)
        student.Notes.prepend(
            std::any_of(student.Tasks.begin(), student.Tasks.end(),
                        [](const Task_Answer& t) { return t.File != File_State::Missing; })
                ? QStringLiteral("няма отчет")
                : QStringLiteral("няма отчет, нито файлове на задачи"));
    return student;
}

Class_Answers Read_Class_Answers(const QString& folder, const Content_Store& lesson) {
    Class_Answers answers;
    answers.Folder = folder;
    for (int t = 1; t <= Task_Count(lesson); ++t)
        answers.Right_Options << Right_Option(lesson, t);
    const QFileInfo info(folder);
    if (!info.isDir()) {
        answers.Error = QStringLiteral("Няма папка %1.").arg(QDir::toNativeSeparators(folder));
        return answers;
    }
    if (!info.isReadable()) {
        answers.Error = QStringLiteral("Папката %1 не може да се прочете.")
                            .arg(QDir::toNativeSeparators(folder));
        return answers;
    }

    QStringList names;
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    int links = 0;
    while (it.hasNext() && names.size() < Max_Student_Folders) {
        it.next();
        // A link may lead anywhere on the disk; copies of the computers'
        // folders are folders.
        if (it.fileInfo().isSymLink())
            ++links;
        else
            names << it.fileName();
    }
    if (links > 0)
        answers.Notes << QStringLiteral("Връзките към папки (%1) не са прочетени.").arg(links);
    if (it.hasNext())
        answers.Notes << QStringLiteral("Папките са повече от %1; показани са първите %1.")
                             .arg(Max_Student_Folders);
    QCollator collator(QLocale(QLocale::Bulgarian));
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), collator);

    // A class folder that is itself a student's folder (the teacher chose
    // one computer's copy) counts as one row.
    Student_Answers own = Read_Student_Folder(folder, QStringLiteral("."), lesson);
    const bool own_files =
        own.Report != File_State::Missing ||
        std::any_of(own.Tasks.begin(), own.Tasks.end(),
                    [](const Task_Answer& t) { return t.File != File_State::Missing; });
    if (own_files)
        answers.Students << own;
    for (const QString& name : std::as_const(names))
        answers.Students << Read_Student_Folder(QDir(folder).filePath(name), name, lesson);
    if (answers.Students.isEmpty())
        answers.Notes << QStringLiteral("В папката няма папки на ученици.");
    return answers;
}

// ------------------------------------------------------------------ the table

QString Report_State_Text(File_State state) {
    switch (state) {
    case File_State::Missing:
        return QStringLiteral("няма");
    case File_State::Read:
        return QStringLiteral("да");
    case File_State::Too_Large:
        return QStringLiteral("твърде голям");
    case File_State::Unreadable:
        return QStringLiteral("не се чете");
    case File_State::Damaged:
        return QStringLiteral("повреден");
    }
    return {};
}

QString Cell_Text(const Task_Answer& answer, bool short_cell) {
    QString file;
    switch (answer.File) {
    case File_State::Missing:
        break;
    case File_State::Too_Large:
        file = QStringLiteral("[твърде голям]");
        break;
    case File_State::Unreadable:
        file = QStringLiteral("[не се чете]");
        break;
    case File_State::Damaged:
        file = QStringLiteral("[повреден]");
        break;
    case File_State::Read:
        if (answer.Kind == Task_File_Kind::Author_Solution)
            file = QStringLiteral("[решение на автора]");
        else if (One_Line(answer.Answer).isEmpty())
            file = QStringLiteral("[празен]");
        else
            file = Shortened(One_Line(answer.Answer), short_cell);
        break;
    }
    const QString mark = answer.In_Report ? QStringLiteral("✓") : QString();
    if (mark.isEmpty() || file.isEmpty())
        return mark + file;
    return mark + u' ' + file;
}

QString Legend_Text() {
    return QStringLiteral(
        "✓ — отчетът изброява задачата (ученикът е написал повече от 5 знака). До знака е "
        "отговорът от файла на задачата, ако има такъв: [решение на автора] — във файла е "
        "записано решението на автора; [празен] — файлът е празен; [повреден], [не се чете], "
        "[твърде голям] — файлът не може да се използва. Оценката е на учителя.");
}

Answer_Table Make_Answer_Table(const Class_Answers& answers, bool short_cells) {
    Answer_Table table;
    table.Headings << QStringLiteral("Папка") << QStringLiteral("Отчет");
    for (int t = 1; t <= answers.Right_Options.size(); ++t)
        table.Headings << Task_Heading(t);
    table.Headings << QStringLiteral("Бележки");

    QStringList right{QStringLiteral("Верен отговор"), QString()};
    for (const QString& option : answers.Right_Options)
        right << Shortened(option, short_cells);
    right << QString();
    table.Rows << right;

    for (const Student_Answers& student : answers.Students) {
        QStringList row{Printable(student.Name), Report_State_Text(student.Report)};
        for (const Task_Answer& task : student.Tasks)
            row << Cell_Text(task, short_cells);
        row << Printable(student.Notes.join(QStringLiteral("; ")));
        table.Rows << row;
    }
    return table;
}

namespace {

// A cell that a spreadsheet would take for a formula ("=HYPERLINK(…)" typed
// as an answer) is kept as text by a leading apostrophe.
QString Csv_Field(const QString& text) {
    QString field = text;
    if (!field.isEmpty() && QStringLiteral("=+-@").contains(field[0]))
        field.prepend(u'\'');
    if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
        field.contains(u'\r') || field.startsWith(u' ') || field.endsWith(u' '))
        field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return field;
}

QString Csv_Line(const QStringList& cells) {
    QStringList fields;
    for (const QString& cell : cells)
        fields << Csv_Field(cell);
    return fields.join(u',') + Line_End;
}

} // namespace

QByteArray Answers_Csv(const Class_Answers& answers) {
    Answer_Table table = Make_Answer_Table(answers, false);
    for (int c = 2; c < table.Headings.size() - 1; ++c)
        table.Headings[c] = QStringLiteral("Задача ") + table.Headings[c];
    QString csv = Csv_Line(table.Headings);
    for (const QStringList& row : std::as_const(table.Rows))
        csv += Csv_Line(row);
    return QByteArray("\xEF\xBB\xBF") + csv.toUtf8();
}

QString Answers_Text(const Class_Answers& answers) {
    if (!answers.Error.isEmpty())
        return answers.Error + u'\n';
    const Answer_Table table = Make_Answer_Table(answers, true);
    const qsizetype columns = table.Headings.size() - 1; // notes go below the table
    QList<qsizetype> widths(columns, 0);
    for (qsizetype c = 0; c < columns; ++c) {
        widths[c] = table.Headings[c].size();
        for (const QStringList& row : table.Rows)
            widths[c] = std::max(widths[c], row[c].size());
    }
    const auto line = [&](const QStringList& cells) {
        QString text;
        for (qsizetype c = 0; c < columns; ++c)
            text += cells[c].leftJustified(widths[c]) + QStringLiteral("  ");
        return text.trimmed() + u'\n';
    };
    QString text =
        QStringLiteral("Отговори на класа: %1\n\n").arg(QDir::toNativeSeparators(answers.Folder));
    text += line(table.Headings);
    for (const QStringList& row : table.Rows)
        text += line(row);
    bool any_notes = false;
    for (const Student_Answers& student : answers.Students) {
        if (student.Notes.isEmpty())
            continue;
        if (!any_notes)
            text += QStringLiteral("\nБележки:\n");
        any_notes = true;
        text +=
            QStringLiteral("  %1: %2\n")
                .arg(Printable(student.Name), Printable(student.Notes.join(QStringLiteral("; "))));
    }
    for (const QString& note : answers.Notes)
        text += u'\n' + note + u'\n';
    text += u'\n' + Legend_Text() + u'\n';
    return text;
}

// On paper the notes, which may be long, go under the table instead of
// into a column of their own, and a folder's name is never broken.
QString Answers_Html(const Class_Answers& answers, const QString& lesson_title) {
    const Answer_Table table = Make_Answer_Table(answers, true);
    const qsizetype columns = table.Headings.size() - 1; // without the notes
    const auto cell = [](const QString& tag, const QString& text, bool keep_whole) {
        return QStringLiteral("<%1%2>%3</%1>")
            .arg(tag, keep_whole ? QStringLiteral(" style=\"white-space: nowrap;\"") : QString(),
                 text.toHtmlEscaped());
    };
    QString html = QStringLiteral(
        "<html><body style=\"font-family: 'Liberation Sans', Arial; font-size: 7pt;\">");
    html += QStringLiteral("<h3>Отговори на класа — %1</h3><p>Папка: %2</p>")
                .arg(lesson_title.toHtmlEscaped(),
                     QDir::toNativeSeparators(answers.Folder).toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                           "width=\"100%\"><tr>");
    for (qsizetype c = 0; c < columns; ++c)
        html += cell(QStringLiteral("th"), table.Headings[c], true);
    html += QStringLiteral("</tr>");
    for (qsizetype r = 0; r < table.Rows.size(); ++r) {
        html += r == 0 ? QStringLiteral("<tr style=\"background-color: #e8e8e8;\">")
                       : QStringLiteral("<tr>");
        for (qsizetype c = 0; c < columns; ++c)
            html += cell(QStringLiteral("td"), table.Rows[r][c], c < 2);
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    QString notes;
    for (const Student_Answers& student : answers.Students) {
        if (!student.Notes.isEmpty())
            notes += QStringLiteral("<li>%1: %2</li>")
                         .arg(Printable(student.Name).toHtmlEscaped(),
                              Printable(student.Notes.join(QStringLiteral("; "))).toHtmlEscaped());
    }
    if (!notes.isEmpty())
        html += QStringLiteral("<p><b>Бележки</b></p><ul>%1</ul>").arg(notes);
    for (const QString& note : answers.Notes)
        html += QStringLiteral("<p>%1</p>").arg(note.toHtmlEscaped());
    html += QStringLiteral("<p>%1</p></body></html>").arg(Legend_Text().toHtmlEscaped());
    return html;
}

} // namespace zorna::setup
