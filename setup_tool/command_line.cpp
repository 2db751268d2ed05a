// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "class_answers.h"
#include "number_rule.h"
#include "safe_file.h"

#include <QDir>
#include <QFileInfo>

namespace zorna::setup {

namespace {

bool Parse_Int(const QString& text, int* value) {
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (ok)
        *value = parsed;
    return ok;
}

struct Write_Request {
    QString Folder;
    std::optional<Preset> Chosen_Preset;
    QList<std::pair<int, int>> Switches;
    std::optional<int> Tasks;
    std::optional<int> Listed;
    std::optional<int> Speed;
};

// Fills the request or returns the reason it cannot.
QString Parse_Write(const QStringList& args, Write_Request& request) {
    if (args.size() < 2 || args[1].startsWith(u"--"))
        return QStringLiteral("write иска папка: zorna-setup write ПАПКА --preset open");
    request.Folder = args[1];
    for (int i = 2; i < args.size(); ++i) {
        const QString& option = args[i];
        if (i + 1 >= args.size())
            return QStringLiteral("%1 иска стойност").arg(option);
        const QString& value = args[++i];
        int number = 0;
        if (option == u"--preset") {
            request.Chosen_Preset = Preset_From_Key(value);
            if (!request.Chosen_Preset)
                return QStringLiteral("непозната готова настройка „%1“ (open, paced или test)")
                    .arg(value);
        } else if (option == u"--switch") {
            const QStringList parts = value.split(u'=');
            int n = 0;
            int v = 0;
            if (parts.size() != 2 || !Parse_Int(parts[0], &n) || !Parse_Int(parts[1], &v))
                return QStringLiteral("--switch иска N=V, например --switch 12=1, а не „%1“")
                    .arg(value);
            if (n < 1 || n > 40)
                return QStringLiteral("няма превключвател %1 (те са от 1 до 40)").arg(n);
            request.Switches.append({n, v});
        } else if (option == u"--tasks" || option == u"--listed" || option == u"--speed") {
            if (!Parse_Int(value, &number))
                return QStringLiteral("%1 иска цяло число, а не „%2“").arg(option, value);
            (option == u"--tasks"    ? request.Tasks
             : option == u"--listed" ? request.Listed
                                     : request.Speed) = number;
        } else {
            return QStringLiteral("непозната възможност „%1“").arg(option);
        }
    }
    return {};
}

int Usage_Error(QTextStream& err, const QString& reason) {
    err << "zorna-setup: " << reason << ".\n"
        << "Вижте zorna-setup --help.\n";
    err.flush();
    return Exit_Bad_Usage;
}

int Run_Write(const QStringList& args, const Content_Store& lesson, QTextStream& out,
              QTextStream& err) {
    Write_Request request;
    if (const QString reason = Parse_Write(args, request); !reason.isEmpty())
        return Usage_Error(err, reason);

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

    const QList<Setup_Problem> problems = Check_Values(lesson, values);
    if (!problems.isEmpty()) {
        for (const Setup_Problem& problem : problems)
            err << "zorna-setup: " << Field_Name(problem.Where, problem.Index, lesson) << ": "
                << problem.Text << ".\n";
        err << "Файлът не е записан.\n";
        err.flush();
        return Exit_Bad_Usage;
    }
    const QFileInfo folder(request.Folder);
    if (!folder.isDir()) {
        err << "zorna-setup: няма папка " << request.Folder << ".\n";
        err.flush();
        return Exit_Bad_File;
    }
    const QString path = QDir(request.Folder).filePath(Setup_File_Name(lesson));
    QString error;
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

int Run_Show(const QStringList& args, const Content_Store& lesson, QChar separator,
             QTextStream& out, QTextStream& err) {
    if (args.size() != 2)
        return Usage_Error(err, QStringLiteral("show иска точно един файл"));
    const Loaded_File loaded = Load_Setup_File(args[1], lesson.Lesson_Code());
    if (loaded.Records) {
        out << "Файл: " << args[1] << "\n"
            << Describe_Setup_File(*loaded.Records, lesson, separator);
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

// answers DIR [--csv FILE]: the class's answers at a glance, and for a
// spreadsheet. Files that cannot be read are marked in the table; only a
// class folder that is not there, or a CSV file that cannot be written, fails.
int Run_Answers(const QStringList& args, const Content_Store& lesson, QTextStream& out,
                QTextStream& err) {
    QString csv;
    if (args.size() == 4 && args[2] == u"--csv")
        csv = args[3];
    else if (args.size() != 2 || args[1].startsWith(u"--"))
        return Usage_Error(
            err, QStringLiteral("answers иска папка: zorna-setup answers ПАПКА [--csv ФАЙЛ]"));
    const Class_Answers answers = Read_Class_Answers(args[1], lesson);
    if (!answers.Error.isEmpty()) {
        err << "zorna-setup: " << answers.Error << "\n";
        err.flush();
        return Exit_Bad_File;
    }
    out << Answers_Text(answers);
    out.flush();
    if (csv.isEmpty())
        return Exit_Done;
    QString reason;
    if (!Write_File_Safely(csv, Answers_Csv(answers), &reason)) {
        err << "zorna-setup: " << csv << " не е записан: " << reason << ".\n";
        err.flush();
        return Exit_Bad_File;
    }
    out << "Записан: " << csv << "\n";
    out.flush();
    return Exit_Done;
}

QString Padded(const QString& text, int width) {
    return text.leftJustified(width);
}

QString Right(qint64 number, int width) {
    return QString::number(number).rightJustified(width);
}

} // namespace

bool Is_Command(const QStringList& arguments) {
    if (arguments.isEmpty())
        return false;
    const QString& first = arguments[0];
    return first == u"write" || first == u"show" || first == u"answers" || first.startsWith(u'-');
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
      << "                              записва ПАПКА/" << file << "\n"
      << "  zorna-setup show ФАЙЛ       показва всичко, което файлът съдържа\n"
      << "  zorna-setup answers ПАПКА [--csv ФАЙЛ]\n"
      << "                              показва отговорите на класа: ПАПКА съдържа по една\n"
      << "                              папка на ученик (или компютър), копирана от класната\n"
      << "                              стая; --csv ги записва и за електронна таблица (UTF-8)\n"
      << "  zorna-setup --help          това описание\n"
      << "  --lesson ПАПКА (пред командата) работи с урока в ПАПКА вместо с вградения\n\n"
      << "Готови настройки (--preset):\n";
    for (Preset preset : All_Presets)
        s << "  " << Padded(Preset_Key(preset), 7) << Preset_Title(preset) << "\n";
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

QString Describe_Setup_File(const Setup_Records& records, const Content_Store& lesson,
                            QChar separator) {
    const Setup_Values values = From_Records(records);
    QString text;
    QTextStream s(&text);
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
        const qint16 stored = records[0].Values[info.Number - 1];
        s << Right(info.Number, 4) << "  " << values.Switches[info.Number - 1];
        if (stored != values.Switches[info.Number - 1])
            s << " (записано " << stored << ")";
        s << "  " << info.Effect << "\n";
    }

    const int applied_tasks = std::clamp(
        std::min<qint64>(records[0].Count, Lesson_Task_Count(lesson)), qint64{0}, qint64{40});
    s << "\nЗадачи (ниво: запис 2; указание след и време, в секунди: записи 3 и 4):\n"
      << "  задача  ниво  указание след  време\n";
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
    if (arguments.isEmpty())
        return Usage_Error(err, QStringLiteral("липсва команда"));
    const QString& command = arguments[0];
    if (command == u"--help" || command == u"-h") {
        out << Help_Text(lesson);
        out.flush();
        return Exit_Done;
    }
    if (command == u"write")
        return Run_Write(arguments, lesson, out, err);
    if (command == u"show")
        return Run_Show(arguments, lesson, separator, out, err);
    if (command == u"answers")
        return Run_Answers(arguments, lesson, out, err);
    return Usage_Error(err, QStringLiteral("непозната команда „%1“").arg(command));
}

} // namespace zorna::setup
