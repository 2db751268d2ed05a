// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "class_answers.h"
#include "class_summary.h"
#include "class_tasks.h"
#include "named_file.h"
#include "number_rule.h"
#include "program_start.h"
#include "safe_file.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace zorna::setup {

namespace {

// On a failed parse `*value` is left untouched, so the caller's default stays in place.
bool Parse_Int(const QString& text, int* value) {
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (ok)
        *value = parsed;
    return ok;
}

// Holds only what the command line gave; an empty optional means the shipped or preset value is
// kept.
struct Write_Request {
    QString Folder;
    std::optional<Preset> Chosen_Preset;
    QList<std::pair<int, int>> Switches;
    std::optional<int> Tasks;
    std::optional<int> Listed;
    std::optional<int> Speed;
};

// Fills the request or returns the reason it cannot.
QString Parse_Write(const Setup_Command_Line& line, Write_Request& request) {
    // The command word has already been taken off, so exactly one positional argument, the folder,
    // must remain.
    if (line.Arguments.isEmpty())
        return QStringLiteral("write иска папка: zorna-setup write ПАПКА --preset open");
    if (line.Arguments.size() > 1)
        return QStringLiteral("write иска една папка, а не и „%1“").arg(line.Arguments[1]);
    request.Folder = line.Arguments[0];
    if (line.Preset) {
        request.Chosen_Preset = Preset_From_Key(*line.Preset);
        if (!request.Chosen_Preset)
            return QStringLiteral("непозната готова настройка „%1“ (open, paced или test)")
                .arg(*line.Preset);
    }
    // Each --switch must split into exactly two integers: "12=1" gives n 12 and v 1, while
    // "12=1=2" or "12" is rejected. V is not range-checked here; Check_Values judges it later.
    for (const QString& value : line.Switches) {
        const QStringList parts = value.split(u'=');
        int n = 0;
        int v = 0;
        if (parts.size() != 2 || !Parse_Int(parts[0], &n) || !Parse_Int(parts[1], &v))
            return QStringLiteral("--switch иска N=V, например --switch 12=1, а не „%1“")
                .arg(value);
        // N must lie within 1..40 because it is later written to Switches[n − 1].
        if (n < 1 || n > 40)
            return QStringLiteral("няма превключвател %1 (те са от 1 до 40)").arg(n);
        request.Switches.append({n, v});
    }
    // The three numeric options are handled by one loop: each entry pairs the option's text with
    // its field in the request. The names array must keep the same order for error messages.
    const std::pair<const std::optional<QString>*, std::optional<int>*> numbers[] = {
        {&line.Tasks, &request.Tasks},
        {&line.Listed, &request.Listed},
        {&line.Speed, &request.Speed}};
    const QStringView names[] = {u"--tasks", u"--listed", u"--speed"};
    for (int i = 0; i < 3; ++i) {
        const auto& [text, number] = numbers[i];
        // An option that was not given leaves its request field empty.
        if (!*text)
            continue;
        int parsed = 0;
        if (!Parse_Int(**text, &parsed))
            return QStringLiteral("%1 иска цяло число, а не „%2“").arg(names[i], **text);
        *number = parsed;
    }
    // An empty reason means success; callers test isEmpty.
    return {};
}

// Returns Exit_Bad_Usage so that callers can return its result directly.
int Usage_Error(QTextStream& err, const QString& reason) {
    err << Usage_Error_Line(QStringLiteral("zorna-setup"), reason);
    err.flush();
    return Exit_Bad_Usage;
}

int Run_Write(const Setup_Command_Line& line, const Content_Store& lesson, QTextStream& out,
              QTextStream& err) {
    Write_Request request;
    if (const QString reason = Parse_Write(line, request); !reason.isEmpty())
        return Usage_Error(err, reason);

    // The order of layers matters. Shipped values come first, then the preset, then --tasks,
    // --listed and --speed, and --switch last, so a --switch overrides what the preset set.
    // --speed fills every plan row with the same value.
    Setup_Values values = Shipped_Values(lesson);
    if (request.Chosen_Preset)
        Apply_Preset(values, *request.Chosen_Preset);
    if (request.Tasks)
        values.Existing_Tasks = *request.Tasks;
    if (request.Listed)
        values.Listed_Tasks = *request.Listed;
    if (request.Speed)
        values.Reading_Speeds.fill(*request.Speed);
    for (const auto& [number, value] : request.Switches)
        values.Switches[number - 1] = value;

    // Values are checked before the folder or file is touched, so a bad value creates neither.
    // Every problem is printed, each with its field's name.
    const QList<Setup_Problem> problems = Check_Values(lesson, values);
    if (!problems.isEmpty()) {
        for (const Setup_Problem& problem : problems)
            err << "zorna-setup: " << Field_Name(problem.Where, problem.Index, lesson) << ": "
                << problem.Text << ".\n";
        err << "Файлът не е записан.\n";
        err.flush();
        return Exit_Bad_Usage;
    }
    // A class's folder is often new ("write ~/Уроци/7а" before the first
    // lesson); it is made, parents included, but nothing else is taken for one.
    const QFileInfo folder(request.Folder);
    // An existing path that is not a folder fails with Exit_Bad_File, and nothing is created or
    // replaced there.
    if (folder.exists() && !folder.isDir()) {
        err << "zorna-setup: " << request.Folder << " не е папка.\n";
        err.flush();
        return Exit_Bad_File;
    }
    if (!folder.exists()) {
        // mkpath also creates any missing parent folders.
        if (!QDir().mkpath(request.Folder)) {
            err << "zorna-setup: папката " << request.Folder << " не може да бъде създадена.\n";
            err.flush();
            return Exit_Bad_File;
        }
        out << "Създадена папка: " << QDir::cleanPath(request.Folder) << "\n";
    }
    const QString path = QDir(request.Folder).filePath(Setup_File_Name(lesson));
    QString error;
    // When Write_And_Verify fails, its error text is printed and the command exits with
    // Exit_Bad_File.
    if (!Write_And_Verify(path, To_Records(values), &error)) {
        err << "zorna-setup: " << error << "\n";
        err.flush();
        return Exit_Bad_File;
    }
    out << "Записан: " << QDir::cleanPath(path);
    if (request.Chosen_Preset)
        out << " (" << Preset_Title(*request.Chosen_Preset) << ")";
    out << "\n";
    out.flush();
    return Exit_Done;
}

// A load can return both records and an error. In that case the description is printed first, then
// the error with a note that the lesson will not accept the file, and the exit is Exit_Bad_File.
int Run_Show(const Setup_Command_Line& line, const Content_Store& lesson, QChar separator,
             QTextStream& out, QTextStream& err) {
    if (line.Arguments.size() != 1)
        return Usage_Error(err, QStringLiteral("show иска точно един файл"));
    const QString& file = line.Arguments[0];
    const Loaded_File loaded = Load_Setup_File(file, lesson.Lesson_Code());
    if (loaded.Records) {
        out << "Файл: " << file << "\n" << Describe_Setup_File(*loaded.Records, lesson, separator);
        out.flush();
    }
    if (!loaded.Error.isEmpty()) {
        err << "zorna-setup: " << loaded.Error << "\n";
        if (loaded.Records)
            err << "Урокът няма да приеме този файл.\n";
        err.flush();
        return Exit_Bad_File;
    }
    return Exit_Done;
}

// answers DIR [--csv FILE [--csv-separator ;]]: the class's answers and marks at a glance, and for a
// spreadsheet. Files that cannot be read are marked in the table; only a
// class folder that is not there, or a CSV file that cannot be written, fails.
int Run_Answers(const Setup_Command_Line& line, const Content_Store& lesson, QTextStream& out,
                QTextStream& err) {
    // A --csv given with an empty value is a usage error. The separator defaults to a comma, and
    // [0] is safe because Read_Command_Line accepts only "," or ";".
    const QString csv = line.Csv.value_or(QString());
    if (line.Arguments.size() != 1 || (line.Csv && csv.isEmpty()))
        return Usage_Error(
            err, QStringLiteral("answers иска папка: zorna-setup answers ПАПКА [--csv ФАЙЛ]"));
    const QChar separator = line.Csv_Separator.value_or(QStringLiteral(","))[0];
    const Class_Answers answers = Read_Class_Answers(line.Arguments[0], lesson);
    // Only a failure to read the class as a whole stops the command here.
    if (!answers.Error.isEmpty()) {
        err << "zorna-setup: " << answers.Error << "\n";
        err.flush();
        return Exit_Bad_File;
    }
    // One task count is used for both the text and the CSV, so the two always have the same
    // columns.
    const int tasks = Class_Task_Count(answers, lesson);
    out << Answers_Text(answers, tasks);
    out.flush();
    // The table is printed before the CSV is attempted, so a failed CSV still leaves the table on
    // standard output.
    if (csv.isEmpty())
        return Exit_Done;
    QString reason;
    // The teacher named the file: a FIFO or a terminal there is written
    // through, anything but a regular file is never replaced.
    if (!Write_Named_File(
            csv,
            [&answers, tasks, separator](const Piece_Writer& write) {
                // The lambda holds `answers` by reference; it is called by Write_Named_File during
                // this call, while `answers` is still alive.
                return Write_Answers_Csv(answers, write, tasks, separator);
            },
            &reason)) {
        err << "zorna-setup: " << csv << " не е записан: " << reason << ".\n";
        err.flush();
        return Exit_Bad_File;
    }
    out << "Записан: " << csv << "\n";
    out.flush();
    return Exit_Done;
}

const QString Summary_Heading = QStringLiteral("Какво ще видят учениците:");

// leftJustified does not truncate here, so a longer text pushes the following columns to the
// right.
QString Padded(const QString& text, int width) {
    return text.leftJustified(width);
}

// rightJustified likewise keeps a wider number whole.
QString Right(qint64 number, int width) {
    return QString::number(number).rightJustified(width);
}

} // namespace

QList<QCommandLineOption> Setup_Options() {
    // Each valued option names its value in the help text; --from-menu takes no value.
    const auto valued = [](const QString& name, const QString& description, const QString& value) {
        return QCommandLineOption(name, description, value);
    };
    return {
        valued(QStringLiteral("lesson"),
               QStringLiteral("урокът в ПАПКА или във ФАЙЛ .zorna вместо вградения"),
               QStringLiteral("ПАПКА")),
        QCommandLineOption(QStringLiteral("from-menu"),
                           QStringLiteral("прозорецът отваря папката ~/Зорна/КОД на урока")),
        valued(QStringLiteral("preset"), QStringLiteral("готова настройка за write"),
               QStringLiteral("open|paced|test")),
        valued(QStringLiteral("switch"), QStringLiteral("превключвател N става V"),
               QStringLiteral("N=V")),
        valued(QStringLiteral("tasks"), QStringLiteral("задачи за класа"), QStringLiteral("N")),
        valued(QStringLiteral("listed"), QStringLiteral("задачи в списъка"), QStringLiteral("N")),
        valued(QStringLiteral("speed"), QStringLiteral("скорост на четене"), QStringLiteral("S")),
        valued(QStringLiteral("csv"), QStringLiteral("отговорите за електронна таблица"),
               QStringLiteral("ФАЙЛ")),
        valued(QStringLiteral("csv-separator"), QStringLiteral("разделител в CSV файла"),
               QStringLiteral(",|;")),
        Help_Option(),
        Version_Option()};
}

Setup_Command_Line Read_Command_Line(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(Setup_Options());
    Setup_Command_Line line;
    // The program name is put in front because the parser treats the first argument as the
    // program. On a parse error the line is returned with only Error set.
    line.Error = Parse_Arguments(parser, QStringList{QStringLiteral("zorna-setup")} + arguments);
    if (!line.Error.isEmpty())
        return line;
    line.Help = parser.isSet(QStringLiteral("help"));
    line.Version = parser.isSet(QStringLiteral("version"));
    line.From_Menu = parser.isSet(QStringLiteral("from-menu"));
    // --lesson may appear once at most, and its value must not be empty.
    const QStringList lessons = parser.values(QStringLiteral("lesson"));
    if (lessons.size() > 1)
        line.Error = QStringLiteral("урокът се посочва само веднъж");
    else if (lessons.size() == 1 && lessons[0].isEmpty())
        line.Error = QStringLiteral("--lesson иска папка с урок");
    else if (lessons.size() == 1)
        line.Lesson_Folder = lessons[0];
    line.Arguments = parser.positionalArguments();
    // Only the three known words become the command; any other first word stays in Arguments. For
    // example, "zorna-setup 7а" leaves Command empty and Arguments {"7а"}.
    if (!line.Arguments.isEmpty() &&
        (line.Arguments[0] == u"write" || line.Arguments[0] == u"show" ||
         line.Arguments[0] == u"answers"))
        line.Command = line.Arguments.takeFirst();
    // A repeated option records an error only if none is set yet, but its last value is still
    // kept.
    const auto single = [&](const QString& name, std::optional<QString>& value) {
        const QStringList values = parser.values(name);
        if (values.size() > 1 && line.Error.isEmpty())
            line.Error = QStringLiteral("--%1 се посочва само веднъж").arg(name);
        if (!values.isEmpty())
            value = values.last();
    };
    single(QStringLiteral("preset"), line.Preset);
    single(QStringLiteral("tasks"), line.Tasks);
    single(QStringLiteral("listed"), line.Listed);
    single(QStringLiteral("speed"), line.Speed);
    single(QStringLiteral("csv"), line.Csv);
    single(QStringLiteral("csv-separator"), line.Csv_Separator);
    line.Switches = parser.values(QStringLiteral("switch"));
    // An option of another command would be dropped without a word.
    const bool write_options =
        line.Preset || line.Tasks || line.Listed || line.Speed || !line.Switches.isEmpty();
    if (line.Error.isEmpty() && write_options && line.Command != u"write" && !line.Help)
        line.Error = QStringLiteral("--preset, --switch, --tasks, --listed и --speed са за write");
    if (line.Error.isEmpty() && (line.Csv || line.Csv_Separator) && line.Command != u"answers" &&
        !line.Help)
        line.Error = QStringLiteral("--csv и --csv-separator са за answers");
    // The separator must be "," or ";", and it is meaningful only together with --csv.
    if (line.Error.isEmpty() && line.Csv_Separator && !line.Help) {
        if (*line.Csv_Separator != u"," && *line.Csv_Separator != u";")
            line.Error = QStringLiteral("--csv-separator е „,“ или „;“");
        else if (!line.Csv)
            line.Error = QStringLiteral("--csv-separator е за файла на --csv");
    }
    return line;
}

// Parse errors count as a command so that Run_Command can report them. A lone folder such as
// "zorna-setup 7а" gives false.
bool Is_Command(const QStringList& arguments) {
    const Setup_Command_Line line = Read_Command_Line(arguments);
    return !line.Error.isEmpty() || line.Help || line.Version || !line.Command.isEmpty();
}

QString Help_Text(const Content_Store& lesson) {
    const QString file = Setup_File_Name(lesson);
    QString text;
    QTextStream s(&text);
    s << "zorna-setup: режим Настройка на урока „" << lesson.Zorna_Dis.Plan_Zorna(0).Item(0)
      << "“.\n"
      << "Подготвя файла " << file << ", с който учителят отваря урока за своя клас.\n\n"
      << "Употреба:\n"
      << "  zorna-setup                 отваря прозореца\n"
      << "  zorna-setup ПАПКА           отваря прозореца за папката на класа\n"
      << "  zorna-setup write ПАПКА [--preset open|paced|test] [--switch N=V]...\n"
      << "                    [--tasks N] [--listed N] [--speed S]\n"
      << "                              записва ПАПКА/" << file << "; създава ПАПКА, ако липсва\n"
      << "  zorna-setup show ФАЙЛ       показва всичко, което файлът съдържа\n"
      << "  zorna-setup answers ПАПКА [--csv ФАЙЛ [--csv-separator ';']]\n"
      << "                              показва отговорите на класа и оценките им: ПАПКА\n"
      << "                              съдържа по една папка на ученик (или компютър),\n"
      << "                              копирана от класната стая; --csv ги записва и за\n"
      << "                              електронна таблица (UTF-8, разделител запетая или\n"
      << "                              „;“ за таблица с български регионални настройки)\n"
      << "  zorna-setup --help, -h      това описание\n"
      << "  zorna-setup --version, -v   версията на програмата\n"
      << "  zorna-setup --from-menu     отваря прозореца за папката ~/Зорна/КОД на урока\n"
      << "                              (създава я, ако липсва); записът в менюто подава\n"
      << "                              тази възможност\n"
      << "  --lesson ПАПКА|ФАЙЛ (пред командата) работи с урока в ПАПКА или във ФАЙЛ\n"
      << "                              .zorna вместо с вградения\n\n"
      << "Готови настройки (--preset):\n";
    // Each preset key is padded to 7 columns, with its description indented on the next line.
    for (Preset preset : All_Presets)
        s << "  " << Padded(Preset_Key(preset), 7) << Preset_Title(preset) << "\n"
          << "         " << Preset_Description(preset) << "\n";
    s << "Без --preset се записват стойностите на урока, с които планът, речникът и\n"
      << "задачите са затворени.\n\n"
      << "Възможности на write (прилагат се след готовата настройка):\n"
      << "  --switch N=V   превключвател N (1..40) става V (0 или 1); може да се повтаря\n"
      << "  --tasks N      колко задачи има за класа (0.." << Lesson_Task_Count(lesson) << ")\n"
      << "  --listed N     колко от тях са в списъка при отваряне на задачите\n"
      << "  --speed S      скорост на четене за всеки ред на плана, в стотни от секундата\n"
      << "                 на знак (6 дава около минута на хиляда знака)\n\n"
      << "Урокът чете " << file << " от папката, от която е стартиран. На Linux главните\n"
      << "и малките букви в името са от значение.\n\n"
      << "Изход: 0 при успех, 1 при файл, който не може да се прочете, използва или\n"
      << "запише, 2 при грешна команда или стойност.\n";
    return text;
}

// Values shown come from From_Records, which can differ from the raw stored numbers; each
// difference is printed as "(записано X)". The version count is divided by 100, so 125 is shown as
// 1.25 with the given separator.
QString Describe_Setup_File(const Setup_Records& records, const Content_Store& lesson,
                            QChar separator) {
    const Setup_Values values = From_Records(records);
    QString text;
    QTextStream s(&text);
    s << Summary_Heading << "\n";
    for (const QString& line : Class_Summary(lesson, values, separator))
        s << "  " << line << "\n";
    s << "\n";
    const bool same_code = values.Lesson_Code == lesson.Lesson_Code();
    s << "Код на урока (запис 4): " << values.Lesson_Code
      << (same_code ? QStringLiteral(" (този урок)") : QStringLiteral(" (друг урок)")) << "\n"
      << "Задачи в урока (запис 1): " << records[0].Count << "\n"
      << "Задачи в списъка в началото (запис 2): " << records[1].Count << "\n"
      << "Версия (запис 3): " << records[2].Count << ", в заглавието "
      << Number_Text(records[2].Count / 100.0, separator) << "\n"
      << "Дата (запис 4): " << records[3].Count << "\n"
      << "Заглавие: " << Lesson_Caption(lesson, values, separator) << "\n\n";

    s << "Превключватели (запис 1; 1 = включен):\n";
    for (const Switch_Info& info : Switch_Table()) {
        // The raw stored switch value, kept to compare against the value the lesson would use.
        const qint16 stored = records[0].Values[info.Number - 1];
        s << Right(info.Number, 4) << "  " << values.Switches[info.Number - 1];
        if (stored != values.Switches[info.Number - 1])
            s << " (записано " << stored << ")";
        s << "  " << info.Effect << "\n";
    }

    // This uses the same clamp as the summary. For example, a count of 15 with 12 lesson tasks
    // gives 12, and tasks 13–40 are then marked "не се прилага".
    const int applied_tasks = std::clamp(
        std::min<qint64>(records[0].Count, Lesson_Task_Count(lesson)), qint64{0}, qint64{40});
    s << "\nЗадачи (ниво: запис 2; указание след и време, в секунди: записи 3 и 4):\n"
      << "  задача  ниво  указание след  време\n";
    // All 40 task rows are listed; rows beyond the lesson's tasks are labelled by number.
    for (int t = 1; t <= 40; ++t) {
        const QString label =
            t <= Lesson_Task_Count(lesson) ? Task_Label(lesson, t).trimmed() : QString::number(t);
        s << "  " << Padded(label, 6) << Right(values.Levels[t - 1], 6)
          << Right(values.Guidance_Delays[t - 1], 15) << Right(values.Time_Limits[t - 1], 7);
        if (records[1].Values[t - 1] != values.Levels[t - 1])
            s << "  (ниво записано " << records[1].Values[t - 1] << ")";
        if (t > applied_tasks)
            s << "  (не се прилага)";
        s << "\n";
    }

    const int rows = Lesson_Plan_Rows(lesson);
    s << "\nСкорост на четене (запис 5; стотни от секундата на знак) и време за разглеждане:\n";
    // Plan rows are capped at 40. The speeds for rows the plan lacks are still printed, all on one
    // line.
    const int shown_rows = std::min(rows, 40);
    for (int row = 1; row <= shown_rows; ++row) {
        const int speed = values.Reading_Speeds[row - 1];
        const double time = Viewing_Time(lesson, row, speed);
        s << "  ред " << Right(row, 2) << Right(speed, 7) << "  " << Number_Text(time, separator)
          << " с, урокът отброява " << Paced_Seconds(time, separator) << " с  "
          << Plan_Row_Text(lesson, row) << "\n";
    }
    if (shown_rows < 40) {
        s << "  редове " << shown_rows + 1 << "–40 (в плана няма такива):";
        for (int row = shown_rows + 1; row <= 40; ++row)
            s << " " << values.Reading_Speeds[row - 1];
        s << "\n";
    }
    s << "\nЗапис 6 и останалите полета урокът не чете.\n";
    return text;
}

int Run_Command(const QStringList& arguments, const Content_Store& lesson, QChar separator,
                QTextStream& out, QTextStream& err) {
    // The checks run in order: parse error, then help, then version, then the commands. So --help
    // wins over any command word that comes with it.
    const Setup_Command_Line line = Read_Command_Line(arguments);
    if (!line.Error.isEmpty())
        return Usage_Error(err, line.Error);
    if (line.Help) {
        out << Help_Text(lesson);
        out.flush();
        return Exit_Done;
    }
    if (line.Version) {
        out << Version_Line(QStringLiteral("zorna-setup")) << "\n";
        out.flush();
        return Exit_Done;
    }
    if (line.Command == u"write")
        return Run_Write(line, lesson, out, err);
    if (line.Command == u"show")
        return Run_Show(line, lesson, separator, out, err);
    if (line.Command == u"answers")
        return Run_Answers(line, lesson, out, err);
    // No command word and no argument gives "липсва команда"; a leftover first argument is
    // reported as an unknown command.
    if (line.Arguments.isEmpty())
        return Usage_Error(err, QStringLiteral("липсва команда"));
    return Usage_Error(err, QStringLiteral("непозната команда „%1“").arg(line.Arguments[0]));
}

} // namespace zorna::setup
