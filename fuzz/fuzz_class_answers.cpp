// SPDX-License-Identifier: GPL-3.0-or-later
// The class's answers read what students' computers left: a report and task
// files of any bytes. Whatever they hold, reading must not fault, keep more
// than its bounds, or make a CSV file that a spreadsheet reads otherwise than
// the table: every line a record of RFC 4180 with one field a column, each
// field the table's cell, and no field that a spreadsheet would take for a
// formula.
//
// Input: pieces separated by the byte 0x1E. The first is the report, the
// next ones are the files of tasks 1, 2, ..., the last also names the
// student's folder. An input of odd length reads with a budget so small that
// it runs out.
#include "class_answers.h"
#include "code_page.h"
#include "fuzz_support.h"
#include "lesson_texts.h"

#include <QStringDecoder>

using namespace zorna;
using namespace zorna::setup;

namespace {

// A strict reader of RFC 4180 with CR LF line ends: nothing, on any fault.
std::optional<QList<QStringList>> Parse_Csv(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return k < text.size() ? text[k] : QChar(); };
    while (i < text.size()) {
        if (at(i) == u'"') {
            ++i;
            while (true) {
                if (i >= text.size())
                    return std::nullopt; // a quote never closed
                if (at(i) == u'"' && at(i + 1) == u'"') {
                    field += u'"';
                    i += 2;
                } else if (at(i) == u'"') {
                    ++i;
                    break;
                } else {
                    field += text[i++];
                }
            }
        } else {
            while (i < text.size() && at(i) != u',' && at(i) != u'\r') {
                if (at(i) == u'"' || at(i) == u'\n')
                    return std::nullopt; // a quote or a bare line feed in an open field
                field += text[i++];
            }
        }
        record << field;
        field.clear();
        if (at(i) == u',') {
            ++i;
            continue;
        }
        if (at(i) != u'\r' || at(i + 1) != u'\n')
            return std::nullopt; // a field must end at a comma or a line end
        i += 2;
        records << record;
        record.clear();
    }
    return records;
}

QString Guarded(const QString& cell) {
    return !cell.isEmpty() && QStringLiteral("=+-@").contains(cell[0]) ? u'\'' + cell : cell;
}

void Check_Kept(const Kept_Text& kept, const char* what) {
    if (kept.Text.size() > Max_Kept_Characters || kept.Text.size() > kept.Length)
        qFatal("%s kept %lld of %lld characters", what, qlonglong(kept.Text.size()),
               qlonglong(kept.Length));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start_Qt();
    static const auto lesson = fuzz::Fresh_Store();
    QList<QByteArray> pieces = fuzz::Bytes(data, size).split('\x1e');
    if (pieces.isEmpty())
        pieces << QByteArray();

    Text_Budget budget(size % 2 == 1 ? 64 : Max_Kept_Total);
    Student_Answers student;
    student.Name = Decode_1251(pieces.last().left(40));
    student.Tasks.resize(lesson->Zorna_Zad.Uslowie_L(0).Count() - 1);
    student.Report =
        Parse_Report(pieces[0], student.Tasks, budget) ? File_State::Read : File_State::Damaged;
    if (student.Report == File_State::Damaged &&
        std::any_of(student.Tasks.begin(), student.Tasks.end(),
                    [](const Task_Answer& t) { return t.In_Report; }))
        qFatal("a damaged report marked a task");
    for (qsizetype p = 1; p < pieces.size() && p <= student.Tasks.size(); ++p) {
        Task_Answer& answer = student.Tasks[p - 1];
        answer.File = File_State::Read;
        answer.File_Name = QStringLiteral("TEMA7_%1.TXT").arg(p, 2, 10, QLatin1Char('0'));
        Parse_Task_File(pieces[p], answer.File_Name, static_cast<int>(p), *lesson, answer,
                        student.Notes, budget);
    }
    for (const Task_Answer& answer : std::as_const(student.Tasks)) {
        Check_Kept(answer.Report_Text, "a report's text");
        Check_Kept(answer.Answer, "an answer");
    }

    Class_Answers answers;
    answers.Folder = QStringLiteral("/клас");
    for (int t = 1; t <= student.Tasks.size(); ++t)
        answers.Right_Options << Right_Option(*lesson, t);
    answers.Students << student;

    const QByteArray csv = Answers_Csv(answers);
    if (!csv.startsWith("\xEF\xBB\xBF"))
        qFatal("the CSV file has no byte order mark");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(QByteArrayView(csv).sliced(3));
    if (utf8.hasError())
        qFatal("the CSV file is not UTF-8");
    const auto records = Parse_Csv(text);
    if (!records)
        qFatal("the CSV file is not RFC 4180");
    const Answer_Table table = Make_Answer_Table(answers, false);
    if (records->size() != 1 + table.Rows.size())
        qFatal("the CSV file has %lld records for %lld rows", qlonglong(records->size()),
               qlonglong(table.Rows.size()));
    for (qsizetype r = 0; r < records->size(); ++r) {
        const QStringList& fields = (*records)[r];
        if (fields.size() != table.Headings.size())
            qFatal("record %lld has %lld fields for %lld columns", qlonglong(r),
                   qlonglong(fields.size()), qlonglong(table.Headings.size()));
        for (qsizetype c = 0; c < fields.size(); ++c) {
            if (!fields[c].isEmpty() && QStringLiteral("=+-@\t\r").contains(fields[c][0]))
                qFatal("record %lld, field %lld would be a formula", qlonglong(r), qlonglong(c));
            if (r > 0 && fields[c] != Guarded(table.Rows[r - 1][c]))
                qFatal("record %lld, field %lld is not the table's cell", qlonglong(r),
                       qlonglong(c));
        }
    }

    // The terminal's and the printed page's forms of the same table.
    if (!Answers_Text(answers).contains(u'\n'))
        qFatal("the table as text is empty");
    if (Answers_Html(answers, QStringLiteral("урок")).contains(QStringLiteral("<script")))
        qFatal("a student's text reached the page as markup");
    return 0;
}
