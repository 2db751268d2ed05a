// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_marks.h"

#include "safe_file.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace zorna::setup {

namespace {

// A text of only spaces or line ends counts as no text, here and wherever an answer is judged
// blank.
bool Has_Text(const Kept_Text& kept) {
    return !kept.Text.trimmed().isEmpty();
}

// A task file stands for the answer only when it was read, is not the author's solution and holds
// non-blank text; otherwise the report's text for the task is used instead.
bool File_Holds_Answer(const Task_Answer& answer) {
    return answer.File == File_State::Read && answer.Kind != Task_File_Kind::Author_Solution &&
           Has_Text(answer.Answer);
}

// The digits of the first number in a text, without leading zeros.
QString First_Number(const QString& text) {
    // Skips to the first digit; with no digit, `at` reaches the end and the result is empty. For
    // example, "отг. 02) BB8" gives "2".
    qsizetype at = 0;
    while (at < text.size() && !(text[at] >= u'0' && text[at] <= u'9'))
        ++at;
    qsizetype end = at;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    QString digits = text.mid(at, end - at);
    // The size check keeps one zero, so "000" gives "0" and not an empty string.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits;
}

// Parse_Marks_File recognises these two lines by their opening words and drops them. Reworded
// openings would make old headers look like ordinary "#" lines, kept and written back each time.
QStringList Header_Lines(const QString& lesson_code) {
    return {QStringLiteral("# zorna-setup: оценките на учителя за отворените задачи на %1")
                .arg(lesson_code),
            QStringLiteral("# Всеки ред: + (вярно) или - (грешно), табулация, номер на задачата, "
                           "табулация, папка.")};
}

// Backslashes are doubled first, so the backslashes added for line ends are not doubled again;
// Unescaped undoes exactly these three forms.
QString Escaped(const QString& folder) {
    QString text = folder;
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\r"));
    return text;
}

// A lone backslash at the end, or a backslash before any other character, gives no folder, and the
// line is then kept as one that is not a mark.
std::optional<QString> Unescaped(const QString& text) {
    QString folder;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            folder += text[i];
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case u'\\':
            folder += u'\\';
            break;
        case u'n':
            folder += u'\n';
            break;
        case u'r':
            folder += u'\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return folder;
}

} // namespace

// A folder without marks and a task without a mark both give None.
Mark Teacher_Marks::Of(const QString& folder, int task) const {
    const auto found = By_Folder.constFind(folder);
    if (found == By_Folder.constEnd() || !found->contains(task))
        return Mark::None;
    return found->value(task) ? Mark::Right : Mark::Wrong;
}

// Clearing a mark also drops a folder whose last mark it was, so empty folders never reach the
// file or the equality test. Clearing in an unknown folder changes nothing.
void Teacher_Marks::Set(const QString& folder, int task, Mark mark) {
    if (mark == Mark::None) {
        auto found = By_Folder.find(folder);
        if (found == By_Folder.end())
            return;
        found->remove(task);
        if (found->isEmpty())
            By_Folder.erase(found);
        return;
    }
    // operator[] creates the folder's table and the task's entry when they are absent.
    By_Folder[folder][task] = mark == Mark::Right;
}

// The option's number is one to four leading digits followed by "." or ")": "2. BB8" gives 2,
// while "BB8" or an empty string give none, and the task is then open.
std::optional<int> Option_Number(const QString& right_option) {
    static const QRegularExpression option(QStringLiteral("^\\s*([0-9]{1,4})\\s*[.)]"));
    const auto match = option.match(right_option);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// The file's answer wins over the report. The report's text counts only for a task the report
// lists.
QString Counted_Answer(const Task_Answer& answer) {
    if (File_Holds_Answer(answer))
        return answer.Answer.Text;
    return answer.In_Report ? answer.Report_Text.Text : QString();
}

bool Is_Answered(const Task_Answer& answer) {
    return !Counted_Answer(answer).trimmed().isEmpty();
}

// Both kept texts are compared trimmed. When both were cut, equal beginnings may still hide texts
// of different lengths, so the full lengths are compared too.
bool File_Differs_From_Report(const Task_Answer& answer) {
    if (!File_Holds_Answer(answer) || !answer.In_Report || !Has_Text(answer.Report_Text))
        return false;
    const Kept_Text& file = answer.Answer;
    const Kept_Text& report = answer.Report_Text;
    return file.Text.trimmed() != report.Text.trimmed() ||
           (file.Is_Cut() && report.Is_Cut() && file.Length != report.Length);
}

// A choice task is marked by comparing first numbers: right option "2. BB8" and answer "02 BB8"
// both give "2", so the mark is Right. An open task takes the teacher's mark, keyed by folder
// name.
Mark Answer_Mark(const Class_Answers& answers, const Student_Answers& student, int task) {
    if (task < 1 || task > student.Tasks.size() || !Is_Answered(student.Tasks[task - 1]))
        return Mark::None;
    if (const auto option = Option_Number(answers.Right_Options.value(task - 1))) {
        return First_Number(Counted_Answer(student.Tasks[task - 1])) == QString::number(*option)
                   ? Mark::Right
                   : Mark::Wrong;
    }
    return answers.Marks.Of(student.Name, task);
}

// These are the same conditions under which Answer_Mark falls through to the teacher's marks: an
// answered task whose right option names no number.
bool Teacher_May_Mark(const Class_Answers& answers, const Student_Answers& student, int task) {
    return task >= 1 && task <= student.Tasks.size() &&
           !Option_Number(answers.Right_Options.value(task - 1)) &&
           Is_Answered(student.Tasks[task - 1]);
}

// Tasks past the student's list count as not right, since Answer_Mark gives None for them.
int Right_Count(const Class_Answers& answers, const Student_Answers& student, qsizetype tasks) {
    int right = 0;
    for (int t = 1; t <= tasks; ++t)
        right += Answer_Mark(answers, student, t) == Mark::Right ? 1 : 0;
    return right;
}

// Only marked cells count toward the share. Unanswered tasks and open answers the teacher has not
// marked neither raise nor lower it, and a task with no marked cell has no share.
QList<std::optional<int>> Right_Shares(const Class_Answers& answers, qsizetype tasks) {
    QList<std::optional<int>> shares;
    for (int t = 1; t <= tasks; ++t) {
        int right = 0, marked = 0;
        for (const Student_Answers& student : answers.Students) {
            const Mark mark = Answer_Mark(answers, student, t);
            marked += mark != Mark::None ? 1 : 0;
            right += mark == Mark::Right ? 1 : 0;
        }
        // Half a percent rounds up, as a teacher rounds.
        shares << (marked == 0 ? std::nullopt
                               : std::optional<int>((200 * right + marked) / (2 * marked)));
    }
    return shares;
}

// ------------------------------------------------------------ the marks file

QString Marks_File_Name(const QString& lesson_code) {
    return lesson_code.toUpper() + QStringLiteral("-оценки.txt");
}

// Folders and tasks are sorted, so the same marks always give the same bytes. Lines that were not
// marks follow the marks, and every line ends in CR LF.
QByteArray Marks_File_Bytes(const Teacher_Marks& marks, const QString& lesson_code) {
    QStringList lines = Header_Lines(lesson_code);
    QStringList folders = marks.By_Folder.keys();
    folders.sort();
    for (const QString& folder : std::as_const(folders)) {
        const QHash<int, bool>& tasks = marks.By_Folder[folder];
        QList<int> numbers = tasks.keys();
        std::sort(numbers.begin(), numbers.end());
        for (int task : std::as_const(numbers))
            lines << QStringLiteral("%1\t%2\t%3")
                         .arg(QChar(tasks[task] ? u'+' : u'-'))
                         .arg(task)
                         .arg(Escaped(folder));
    }
    lines << marks.Other_Lines;
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

Teacher_Marks Parse_Marks_File(QByteArrayView bytes, QStringList& notes) {
    Teacher_Marks marks;
    // A leading byte order mark is dropped so that it does not spoil the first line's match.
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    static const QRegularExpression mark_line(QStringLiteral("^([+-])\\t([0-9]{1,4})\\t(.+)$"));
    QList<int> others;
    // Splitting on LF and then chopping a trailing CR reads both LF and CR LF files.
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QStringLiteral("# zorna-setup:")) ||
            line.startsWith(QStringLiteral("# Всеки ред:")))
            continue; // the header is written afresh
        const auto match = mark_line.match(line);
        const std::optional<QString> folder =
            match.hasMatch() ? Unescaped(match.captured(3)) : std::nullopt;
        // Without a match the capture is empty and toInt gives 0, so the `task < 1` test catches
        // that case as well as task 0.
        const int task = match.captured(2).toInt();
        // Comment lines are kept as they are without being reported. Any other line that is not a
        // mark is kept too, and its 1-based number is noted.
        if (line.startsWith(u'#') || !folder || task < 1) {
            marks.Other_Lines << line;
            if (!line.startsWith(u'#'))
                others << static_cast<int>(n + 1);
            continue;
        }
        // When one folder and task appear twice, the later line's mark wins.
        marks.Set(*folder, task, match.captured(1) == u'+' ? Mark::Right : Mark::Wrong);
    }
    if (!others.isEmpty()) {
        QStringList numbers;
        // The note lists at most five line numbers, with "…" after them when there are more.
        for (int n : others.first(std::min<qsizetype>(others.size(), 5)))
            numbers << QString::number(n);
        notes << QStringLiteral("Във файла с оценките %1 не %2 оценка (ред %3%4); запазва се "
                                "непроменен.")
                     .arg(others.size() == 1 ? QStringLiteral("един ред")
                                             : QStringLiteral("%1 реда").arg(others.size()),
                          others.size() == 1 ? QStringLiteral("е") : QStringLiteral("са"),
                          numbers.join(QStringLiteral(", ")),
                          others.size() > 5 ? QStringLiteral(", …") : QString());
    }
    return marks;
}

void Read_Teacher_Marks(Class_Answers& answers, const QString& lesson_code) {
    const QString name = Marks_File_Name(lesson_code);
    // The path is set even when the file is missing, so Write_Teacher_Marks can create the file
    // later. The marks are cleared first so that none from an earlier reading remain.
    answers.Marks_Path = QDir(answers.Folder).filePath(name);
    answers.Marks = {};
    const File_Reading reading = Read_Classroom_File(answers.Marks_Path, Max_Marks_File_Size);
    switch (reading.Fault) {
    case Read_Fault::None:
        answers.Marks_File = File_State::Read;
        answers.Marks = Parse_Marks_File(*reading.Bytes, answers.Notes);
        return;
    case Read_Fault::Missing:
        answers.Marks_File = File_State::Missing;
        return;
    case Read_Fault::Too_Large:
        answers.Marks_File = File_State::Too_Large;
        answers.Notes << QStringLiteral("%1 е по-голям от %2 MiB и не е прочетен; докато е там, "
                                        "оценките не се записват.")
                             .arg(name)
                             .arg(Max_Marks_File_Size / (1024 * 1024));
        return;
    case Read_Fault::Not_Regular:
    case Read_Fault::Cannot_Read:
        answers.Marks_File = File_State::Unreadable;
        answers.Notes << QStringLiteral("%1 не може да се прочете (не е обикновен файл или няма "
                                        "право за четене); докато е там, оценките не се "
                                        "записват.")
                             .arg(name);
        return;
    }
}

bool Write_Teacher_Marks(const Class_Answers& answers, const QString& lesson_code,
                         QString* reason) {
    // An empty path means the marks were never read. A file that was too large or unreadable is
    // never replaced, since its content could not be carried over. `reason` may be null.
    if (answers.Marks_Path.isEmpty() ||
        (answers.Marks_File != File_State::Missing && answers.Marks_File != File_State::Read)) {
        if (reason)
            *reason = QStringLiteral("файлът с оценките не може да се прочете, затова не се "
                                     "заменя");
        return false;
    }
    return Write_File_Safely(answers.Marks_Path, Marks_File_Bytes(answers.Marks, lesson_code),
                             reason);
}

} // namespace zorna::setup
