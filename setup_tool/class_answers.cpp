// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_answers.h"

#include "class_marks.h"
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
const QString Solution_Refused = QStringLiteral("Нямате достъп за разглеждане на решението!");
// Earlier builds of the lesson wrote the refusal misspelt; their files still come back.
const QString Solution_Refused_Before = QStringLiteral("Нямате достъп за раглеждане на решението!");
const QString Answer_Label = QStringLiteral("Отговор: ");
constexpr int Short_Cell = 18;
constexpr qsizetype Page_Tasks = 10; // task columns of one printed table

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

// Only a file of a solution's length is decoded to be compared with it.
bool Is_Author_Solution(QByteArrayView bytes, const Content_Store& lesson, int task) {
    if (task < 1 || task > lesson.Zorna_Zad.Uslowie_L.Last() || bytes.isEmpty())
        return false;
    const auto& rows = lesson.Zorna_Zad.Uslowie_L(task);
    const int first = static_cast<int>(lesson.Zorna_Zad.Redowe_L(2).Number(task));
    for (const QString& solution : {Solution_Refused, Solution_Refused_Before,
                                    Joined_Rows(rows, first, false), Joined_Rows(rows, first, true)}) {
        if (solution.size() == bytes.size() && Decode_1251(bytes) == solution)
            return true;
    }
    return false;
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

// Reads a file found in a student's folder, within its bound. A link
// planted there could show the teacher's own files in the table (and in a
// CSV file passed on): it is not followed, and what was opened is checked.
File_State Read_Bounded(const QString& path, qint64 bound, QByteArray* bytes, Read_Fault* fault) {
    File_Reading reading = Read_Classroom_File(path, bound);
    *fault = reading.Fault;
    switch (reading.Fault) {
    case Read_Fault::None:
        *bytes = std::move(*reading.Bytes);
        return File_State::Read;
    case Read_Fault::Missing:
        return File_State::Missing; // gone since the folder was listed
    case Read_Fault::Too_Large:
        return File_State::Too_Large;
    case Read_Fault::Not_Regular:
    case Read_Fault::Cannot_Read:
        break;
    }
    return File_State::Unreadable;
}

QString State_Note(const QString& name, Read_Fault fault, qint64 bound) {
    switch (fault) {
    case Read_Fault::Too_Large:
        return QStringLiteral("%1: по-голям от %2 MiB, не е прочетен").arg(name, Mib(bound));
    case Read_Fault::Not_Regular:
        return QStringLiteral(
                   "%1: не е обикновен файл (а връзка, програмен канал или устройство), не е "
                   "прочетен")
            .arg(name);
    case Read_Fault::Cannot_Read:
        return QStringLiteral("%1: не може да се прочете (няма право за четене)").arg(name);
    case Read_Fault::Missing:
        return QStringLiteral("%1: изчезна, докато папката се четеше").arg(name);
    case Read_Fault::None:
        break;
    }
    return {};
}

// Windows-1251 gives one character a byte, so the report and the task files
// are searched as bytes and only the parts that are kept are decoded.
const QByteArray& Encoded(const QString& text) {
    static QHash<QString, QByteArray> encoded;
    auto found = encoded.constFind(text);
    if (found == encoded.constEnd())
        found = encoded.insert(text, Encode_1251(text));
    return *found;
}

// The task a report line announces ("Задача  12"), or 0.
int Task_Line_Number(QByteArrayView line, QByteArrayView prefix) {
    if (!line.startsWith(prefix))
        return 0;
    const QByteArrayView digits = line.sliced(prefix.size());
    if (digits.isEmpty() || digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return digits.toInt();
}

void Read_Report(const QString& path, const QHash<QString, QString>& files,
                 Student_Answers& student, Text_Budget& budget) {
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
    Read_Fault fault = Read_Fault::None;
    student.Report = Read_Bounded(QDir(path).filePath(found), Max_Report_Size, &bytes, &fault);
    if (student.Report != File_State::Read) {
        student.Notes << State_Note(found, fault, Max_Report_Size);
        return;
    }
    if (!Parse_Report(bytes, student.Tasks, budget)) {
        student.Report = File_State::Damaged;
        student.Notes << QStringLiteral("%1: повреден, не е отчет на урока").arg(found);
    }
}

void Read_Task_File(const QString& path, const QString& name, int task, const Content_Store& lesson,
                    Task_Answer& answer, QStringList& notes, Text_Budget& budget) {
    answer.File_Name = name;
    QByteArray bytes;
    Read_Fault fault = Read_Fault::None;
    answer.File = Read_Bounded(path, Max_Task_File_Size, &bytes, &fault);
    if (answer.File != File_State::Read) {
        notes << State_Note(name, fault, Max_Task_File_Size);
        return;
    }
    Parse_Task_File(bytes, name, task, lesson, answer, notes, budget);
}

Student_Answers Read_Student_Folder(const QString& path, const QString& name,
                                    const Content_Store& lesson, Text_Budget& budget) {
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
    Read_Report(path, files, student, budget);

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
                       student.Notes, budget);
    }
    if (student.Report == File_State::Missing)
        student.Notes.prepend(
            std::any_of(student.Tasks.begin(), student.Tasks.end(),
                        [](const Task_Answer& t) { return t.File != File_State::Missing; })
                ? QStringLiteral("няма отчет")
                : QStringLiteral("няма отчет, нито файлове на задачи"));
    return student;
}

// The student folders in the class folder, the first Max_Student_Folders of
// them in the order a person counts them, however many there are: only as
// many names as are shown (and a few of those left out, to name them) are
// held while the folder is walked.
struct Student_Folders {
    QStringList Shown;
    QStringList Left_Out; // the first few, in order
    qsizetype Left_Out_Count = 0;
    int Links = 0;
};

Student_Folders List_Student_Folders(const QString& folder) {
    constexpr int Named_Left_Out = 5;
    QCollator collator{QLocale(QLocale::Bulgarian)};
    collator.setNumericMode(true);
    const auto before = [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b; // two names a person reads alike
    };
    Student_Folders folders;
    QList<QString> first; // a heap: the last in order on top
    qsizetype seen = 0;
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        // A link may lead anywhere on the disk; copies of the computers'
        // folders are folders.
        if (it.fileInfo().isSymLink()) {
            ++folders.Links;
            continue;
        }
        ++seen;
        first.append(it.fileName());
        std::push_heap(first.begin(), first.end(), before);
        if (first.size() > Max_Student_Folders + Named_Left_Out) {
            std::pop_heap(first.begin(), first.end(), before);
            first.removeLast();
        }
    }
    std::sort_heap(first.begin(), first.end(), before);
    folders.Shown = first.mid(0, Max_Student_Folders);
    folders.Left_Out = first.mid(Max_Student_Folders);
    folders.Left_Out_Count = seen - folders.Shown.size();
    return folders;
}

QString Left_Out_Note(const Student_Folders& folders) {
    QStringList quoted;
    for (const QString& name : folders.Left_Out)
        quoted << QStringLiteral("„%1“").arg(name);
    QString note = QStringLiteral("Папките са %1; показани са първите %2 по име. Не са "
                                  "прочетени: %3")
                       .arg(folders.Shown.size() + folders.Left_Out_Count)
                       .arg(Max_Student_Folders)
                       .arg(quoted.join(QStringLiteral(", ")));
    if (const qsizetype more = folders.Left_Out_Count - folders.Left_Out.size(); more > 0)
        note += QStringLiteral(" и още %1").arg(more);
    return note + u'.';
}

} // namespace

Kept_Text Text_Budget::Keep(QByteArrayView bytes) {
    qsizetype keep = std::min<qsizetype>(bytes.size(), Max_Kept_Characters);
    if (keep > left_) {
        ran_out_ = true;
        keep = std::min<qsizetype>(keep, Short_Cell);
    }
    left_ -= keep;
    return {Decode_1251(bytes.first(keep)), bytes.size()};
}

// The report: its heading, then for each task in ascending order a line
// "Задача  t" and the text entered for it. A line of a text that looks like
// the next task's line is taken for it: the report has no other mark. The
// lines of one task's text stand together in the file, so a task's text is
// the stretch from its first line to its last.
bool Parse_Report(QByteArrayView bytes, QList<Task_Answer>& tasks, Text_Budget& budget) {
    const QByteArray& heading = Encoded(Report_Heading + Line_End);
    if (bytes.contains('\0') || !bytes.startsWith(heading))
        return false;
    const int highest_task = static_cast<int>(tasks.size()) + 1;
    struct Found {
        int Task;
        qsizetype From, To;
    };
    QList<Found> found;
    int task = 0;
    qsizetype text_from = -1, text_to = -1;
    const auto keep = [&] {
        if (task >= 1 && task <= tasks.size())
            found.append({task, text_from, text_to});
        text_from = text_to = -1;
    };
    const QByteArray& task_prefix = Encoded(QStringLiteral("Задача  "));
    for (qsizetype at = heading.size(); at < bytes.size();) {
        qsizetype end = bytes.indexOf(QByteArrayView("\r\n"), at);
        const qsizetype next_at = end < 0 ? bytes.size() : end + 2;
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = bytes.sliced(at, end - at);
        at = next_at;
        const int next = Task_Line_Number(line, task_prefix);
        if (next > task && next <= highest_task) {
            keep();
            task = next;
            continue;
        }
        if (task == 0)
            return false; // text before any task line
        if (text_from < 0)
            text_from = end - line.size();
        text_to = end;
    }
    keep();
    for (const Found& f : std::as_const(found)) {
        tasks[f.Task - 1].In_Report = true;
        tasks[f.Task - 1].Report_Text =
            f.From < 0 ? Kept_Text{} : budget.Keep(bytes.sliced(f.From, f.To - f.From));
    }
    return true;
}

void Parse_Task_File(QByteArrayView bytes, const QString& name, int task,
                     const Content_Store& lesson, Task_Answer& answer, QStringList& notes,
                     Text_Budget& budget) {
    if (bytes.contains('\0')) {
        answer.File = File_State::Damaged;
        notes << QStringLiteral("%1: повреден, не е текст").arg(name);
        return;
    }
    const QByteArray& condition = Encoded(Condition_Heading);
    if (bytes.startsWith(condition)) {
        const qsizetype at = bytes.indexOf(Encoded(Answer_Heading), condition.size());
        if (at < 0) {
            answer.File = File_State::Damaged;
            notes << QStringLiteral("%1: повреден, има условие, но няма „Представено решение:“")
                         .arg(name);
            return;
        }
        answer.Kind = Task_File_Kind::Condition_And_Answer;
        answer.Answer = budget.Keep(bytes.sliced(at + Encoded(Answer_Heading).size()));
        return;
    }
    if (Is_Author_Solution(bytes, lesson, task)) {
        answer.Kind = Task_File_Kind::Author_Solution;
        return;
    }
    answer.Kind = Task_File_Kind::Answer;
    answer.Answer = budget.Keep(bytes);
}

Student_Answers Read_Student_Folder(const QString& path, const QString& name,
                                    const Content_Store& lesson) {
    Text_Budget budget;
    return Read_Student_Folder(path, name, lesson, budget);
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

    const Student_Folders folders = List_Student_Folders(folder);
    if (folders.Links > 0)
        answers.Notes
            << QStringLiteral("Връзките към папки (%1) не са прочетени.").arg(folders.Links);
    if (folders.Left_Out_Count > 0)
        answers.Notes << Left_Out_Note(folders);

    // A class folder that is itself a student's folder (the teacher chose
    // one computer's copy) counts as one row.
    Text_Budget budget;
    QString first_cut;
    const auto read = [&](const QString& path, const QString& name) {
        Student_Answers student = Read_Student_Folder(path, name, lesson, budget);
        if (budget.Ran_Out() && first_cut.isEmpty())
            first_cut = name;
        return student;
    };
    Student_Answers own = read(folder, QStringLiteral("."));
    const bool own_files =
        own.Report != File_State::Missing ||
        std::any_of(own.Tasks.begin(), own.Tasks.end(),
                    [](const Task_Answer& t) { return t.File != File_State::Missing; });
    if (own_files)
        answers.Students << own;
    for (const QString& name : folders.Shown)
        answers.Students << read(QDir(folder).filePath(name), name);
    if (answers.Students.isEmpty())
        answers.Notes << QStringLiteral("В папката няма папки на ученици.");
    if (!first_cut.isEmpty())
        answers.Notes << QStringLiteral("Отговорите са повече, отколкото програмата пази: от "
                                        "папка „%1“ нататък е запазено само началото на всеки "
                                        "(по %2 знака).")
                             .arg(first_cut)
                             .arg(Short_Cell);
    Read_Teacher_Marks(answers, lesson.Lesson_Code());
    return answers;
}

namespace {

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

namespace {

// A kept text on one line, with a mark where it was cut.
QString Kept_Line(const Kept_Text& kept) {
    QString line = One_Line(kept.Text);
    if (kept.Is_Cut())
        line += QChar(0x2026);
    return line;
}

} // namespace

// The cell shows the answer that is marked: the task file's, or else the
// report's; "≠" says that the report holds another text than the file, and a
// file that holds no answer of the student's is named after the text.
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
        else if (answer.Answer.Text.trimmed().isEmpty())
            file = QStringLiteral("[празен]");
        else
            file.clear(); // the file holds the answer shown
        break;
    }
    QString text;
    if (answer.File == File_State::Read && file.isEmpty())
        text = Shortened(Kept_Line(answer.Answer), short_cell);
    else if (answer.In_Report)
        text = Shortened(Kept_Line(answer.Report_Text), short_cell);
    if (File_Differs_From_Report(answer))
        text = QStringLiteral("≠ ") + text;
    if (text.isEmpty() || file.isEmpty())
        return text + file;
    return text + u' ' + file;
}

QString Marked_Cell(const QString& cell, Mark mark) {
    switch (mark) {
    case Mark::None:
        break;
    case Mark::Right:
        return QStringLiteral("✓ ") + cell;
    case Mark::Wrong:
        return QStringLiteral("✗ ") + cell;
    }
    return cell;
}

QString Legend_Text() {
    return QStringLiteral(
        "В клетката е отговорът от файла на задачата, а без такъв — текстът от отчета. ✓ — "
        "вярно, ✗ — грешно: задача с избор се оценява по първото число в отговора, отворената "
        "задача оценявате вие. ≠ — в отчета има друг текст; [решение на автора] — във файла е "
        "записано решението на автора; [празен] — файлът е празен; [повреден], [не се чете], "
        "[твърде голям] — файлът не може да се използва. „Верни“ — верните отговори на "
        "ученика; „Верни, %“ — колко от оценените отговори на задачата са верни.");
}

namespace {

// The table a row at a time, so that the CSV file is written without a
// second copy of the whole class in memory.
// The tasks shown: those the class's setup file gives, or all when `tasks` < 0.
qsizetype Shown_Tasks(const Class_Answers& answers, int tasks) {
    return tasks < 0 ? answers.Right_Options.size()
                     : std::min<qsizetype>(tasks, answers.Right_Options.size());
}

const QString Right_Heading = QStringLiteral("Верни");

QStringList Headings(qsizetype shown) {
    QStringList headings{QStringLiteral("Папка"), QStringLiteral("Отчет")};
    for (int t = 1; t <= shown; ++t)
        headings << Task_Heading(t);
    headings << Right_Heading << QStringLiteral("Бележки");
    return headings;
}

QStringList Right_Options_Row(const Class_Answers& answers, bool short_cells, qsizetype shown) {
    QStringList right{QStringLiteral("Верен отговор"), QString()};
    for (const QString& option : answers.Right_Options.first(shown))
        right << Shortened(option, short_cells);
    right << QString() << QString();
    return right;
}

QStringList Student_Row(const Class_Answers& answers, const Student_Answers& student,
                        bool short_cells, qsizetype shown) {
    QStringList row{Printable(student.Name), Report_State_Text(student.Report)};
    for (qsizetype t = 0; t < shown; ++t)
        row << (t < student.Tasks.size() ? Cell_Text(student.Tasks[t], short_cells) : QString());
    row << QString::number(Right_Count(answers, student, shown));
    row << Printable(student.Notes.join(QStringLiteral("; ")));
    return row;
}

QStringList Shares_Row(const QList<std::optional<int>>& shares) {
    QStringList row{QStringLiteral("Верни, %"), QString()};
    for (const std::optional<int>& share : shares)
        row << (share ? QString::number(*share) : QString());
    row << QString() << QString();
    return row;
}

} // namespace

Answer_Table Make_Answer_Table(const Class_Answers& answers, bool short_cells, int tasks) {
    const qsizetype shown = Shown_Tasks(answers, tasks);
    Answer_Table table;
    table.Headings = Headings(shown);
    const QList<Mark> unmarked(table.Headings.size(), Mark::None);
    table.Rows << Right_Options_Row(answers, short_cells, shown);
    table.Marks << unmarked;
    for (const Student_Answers& student : answers.Students) {
        table.Rows << Student_Row(answers, student, short_cells, shown);
        QList<Mark> marks = unmarked;
        for (int t = 1; t <= shown; ++t)
            marks[1 + t] = Answer_Mark(answers, student, t);
        table.Marks << marks;
    }
    table.Shares = Right_Shares(answers, shown);
    table.Rows << Shares_Row(table.Shares);
    table.Marks << unmarked;
    return table;
}

namespace {

// A cell that a spreadsheet would take for a formula ("=HYPERLINK(…)" typed
// as an answer) is kept as text by a leading apostrophe.
QString Csv_Field(const QString& text, QChar separator) {
    QString field = text;
    if (!field.isEmpty() && QStringLiteral("=+-@").contains(field[0]))
        field.prepend(u'\'');
    if (field.contains(separator) || field.contains(u'"') || field.contains(u'\n') ||
        field.contains(u'\r') || field.startsWith(u' ') || field.endsWith(u' '))
        field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return field;
}

QString Csv_Line(const QStringList& cells, QChar separator) {
    QStringList fields;
    for (const QString& cell : cells)
        fields << Csv_Field(cell, separator);
    return fields.join(separator) + Line_End;
}

} // namespace

bool Write_Answers_Csv(const Class_Answers& answers,
                       const std::function<bool(QByteArrayView)>& write, int tasks,
                       QChar separator) {
    const qsizetype shown = Shown_Tasks(answers, tasks);
    QStringList headings = Headings(shown);
    for (int c = 2; c < 2 + shown; ++c)
        headings[c] = QStringLiteral("Задача ") + headings[c];
    if (!write("\xEF\xBB\xBF") || !write(Csv_Line(headings, separator).toUtf8()) ||
        !write(Csv_Line(Right_Options_Row(answers, false, shown), separator).toUtf8()))
        return false;
    for (const Student_Answers& student : answers.Students) {
        if (!write(Csv_Line(Student_Row(answers, student, false, shown), separator).toUtf8()))
            return false;
    }
    return write(Csv_Line(Shares_Row(Right_Shares(answers, shown)), separator).toUtf8());
}

QByteArray Answers_Csv(const Class_Answers& answers, int tasks, QChar separator) {
    QByteArray csv;
    Write_Answers_Csv(
        answers,
        [&csv](QByteArrayView line) {
            csv += line;
            return true;
        },
        tasks, separator);
    return csv;
}

QString Answers_Text(const Class_Answers& answers, int tasks) {
    if (!answers.Error.isEmpty())
        return answers.Error + u'\n';
    const Answer_Table table = Make_Answer_Table(answers, true, tasks);
    const qsizetype columns = table.Headings.size() - 1; // notes go below the table
    QList<qsizetype> widths(columns, 0);
    QList<QStringList> rows;
    for (qsizetype r = 0; r < table.Rows.size(); ++r) {
        QStringList row = table.Rows[r];
        for (qsizetype c = 0; c < columns; ++c)
            row[c] = Marked_Cell(row[c], table.Marks[r][c]);
        rows << row;
    }
    for (qsizetype c = 0; c < columns; ++c) {
        widths[c] = table.Headings[c].size();
        for (const QStringList& row : std::as_const(rows))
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
    for (const QStringList& row : std::as_const(rows))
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
// into a column of their own, and a folder's name is never broken. Answers
// are whole: the page wraps them, where a cut one would hide the end.
QString Answers_Html(const Class_Answers& answers, const QString& lesson_title, int tasks,
                     const QString& chart, QSize chart_size) {
    const Answer_Table table = Make_Answer_Table(answers, false, tasks);
    const qsizetype shown = Shown_Tasks(answers, tasks);
    const qsizetype right_column = 2 + shown; // "Верни"; the notes go under the table
    const auto cell = [](const QString& tag, const QString& text, bool keep_whole, Mark mark) {
        QString style = keep_whole ? QStringLiteral("white-space: nowrap;") : QString();
        if (mark == Mark::Right)
            style += QStringLiteral(" color: #007a00;");
        else if (mark == Mark::Wrong)
            style += QStringLiteral(" color: #b00000;");
        return QStringLiteral("<%1%2>%3</%4>")
            .arg(tag,
                 style.isEmpty() ? QString()
                                 : QStringLiteral(" style=\"%1\"").arg(style.trimmed()),
                 Marked_Cell(text, mark).toHtmlEscaped(), tag.section(u' ', 0, 0));
    };
    QString html = QStringLiteral(
        "<html><body style=\"font-family: 'Liberation Sans', Arial; font-size: 7pt;\">");
    html += QStringLiteral("<h3>Отговори на класа — %1</h3><p>Папка: %2</p>")
                .arg(lesson_title.toHtmlEscaped(),
                     QDir::toNativeSeparators(answers.Folder).toHtmlEscaped());
    // Many tasks go into several tables of at most Page_Tasks columns each,
    // every one with the folders and the count of right answers, so that an
    // answer keeps a column wide enough to read. The tasks share about three
    // quarters of the width; the rest is the folder, the report and the count.
    const qsizetype blocks = std::max<qsizetype>(1, (shown + Page_Tasks - 1) / Page_Tasks);
    const qsizetype per_block = std::max<qsizetype>(1, (shown + blocks - 1) / blocks);
    const qsizetype last_row = table.Rows.size() - 1;
    for (qsizetype block = 0; block < blocks; ++block) {
        const qsizetype first = 2 + block * per_block;
        const qsizetype last = std::min(right_column, first + per_block);
        const QString width =
            QStringLiteral(" width=\"%1%\"").arg(74 / std::max<qsizetype>(1, last - first));
        QList<qsizetype> columns{0, 1};
        for (qsizetype c = first; c < last; ++c)
            columns << c;
        columns << right_column;
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                               "width=\"100%\"><thead><tr>");
        for (qsizetype c : std::as_const(columns)) {
            const bool task = c >= 2 && c < right_column;
            html += cell(task ? QStringLiteral("th") + width : QStringLiteral("th"),
                         table.Headings[c], true, Mark::None);
        }
        html += QStringLiteral("</tr></thead>");
        for (qsizetype r = 0; r < table.Rows.size(); ++r) {
            html += r == 0 || r == last_row
                        ? QStringLiteral("<tr style=\"background-color: #e8e8e8;\">")
                        : QStringLiteral("<tr>");
            for (qsizetype c : std::as_const(columns)) {
                const bool task = c >= 2 && c < right_column;
                html += cell(QStringLiteral("td"), table.Rows[r][c], !task, table.Marks[r][c]);
            }
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table><p></p>");
    }
    if (!chart.isEmpty())
        html += QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                    .arg(chart.toHtmlEscaped())
                    .arg(chart_size.width())
                    .arg(chart_size.height());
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
