// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_values.h"

#include "number_rule.h"
#include "safe_file.h"
#include "switches.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zorna::setup {

namespace {

constexpr int Int16_Max = std::numeric_limits<qint16>::max();
constexpr qint64 Int32_Max = std::numeric_limits<qint32>::max();

// The switches each preset turns on; every other used switch is off. The
// unused switches and 31 (how the lesson stores its tasks, not a choice for
// a class) keep their shipped values.
constexpr std::array Open_Switches{1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14,
                                   15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26};
constexpr std::array Paced_Switches{1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                    14, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26};
constexpr std::array Test_Switches{1, 3, 7, 8, 11, 12, 15, 16, 24, 26};

// Hundredths of a second per character. The demonstration moves on quickly;
// the paced lesson and the test give a class about a minute per thousand
// characters of text.
constexpr int Demo_Speed = 1;
constexpr int Class_Speed = 6;

// Task times in seconds on the student's clock. A demonstration reaches the
// author's solution while the class watches; in a lesson or a test a task
// takes a few minutes of the hour, not the shipped hour and more.
constexpr int Demo_Task_Time = 2 * 60;
constexpr int Demo_Guidance = 60;
constexpr int Class_Task_Time = 5 * 60;
constexpr int Class_Guidance = 2 * 60;

bool Preset_Sets(int number) {
    return Switch_Is_Used(number) && number != switch_number::Scrambled_Tasks;
}

QString Seconds_Limit_Text() {
    return QStringLiteral("най-много %1 секунди").arg(Int16_Max);
}

} // namespace

// ---------------------------------------------------------------- the lesson

int Lesson_Task_Count(const Content_Store& lesson) {
    return lesson.Zorna_Zad.Uslowie_L(0).Count() - 1;
}

int Lesson_Plan_Rows(const Content_Store& lesson) {
    return lesson.Zorna_Dis.Plan_Zorna(0).Count() - 1;
}

QString Task_Label(const Content_Store& lesson, int task) {
    return lesson.Zorna_Zad.Uslowie_L(0).Item(task);
}

QString Task_Question(const Content_Store& lesson, int task) {
    const int first_row = static_cast<int>(lesson.Zorna_Zad.Redowe_L(1).Number(task));
    return lesson.Zorna_Zad.Uslowie_L(task).Item(first_row).trimmed();
}

QString Plan_Row_Text(const Content_Store& lesson, int row) {
    return lesson.Zorna_Dis.Plan_Zorna(0).Item(row).mid(4);
}

qint64 Plan_Row_Characters(const Content_Store& lesson, int row) {
    return lesson.Zorna_Dis.Podtochki(row).size();
}

double Viewing_Time(const Content_Store& lesson, int row, int speed) {
    const auto field = static_cast<qint16>(std::clamp(speed, -Int16_Max - 1, Int16_Max));
    return Row_Viewing_Time(Plan_Row_Characters(lesson, row), field);
}

// The lesson reads the written time by the number rule, which stops at a
// comma, rounds it, and never paces a row for less than a second.
int Paced_Seconds(double viewing_time, QChar decimal_separator) {
    return zorna::Paced_Seconds(Number_Value(Number_Text(viewing_time, decimal_separator)));
}

QString Lesson_Caption(const Content_Store& lesson, const Setup_Values& values,
                       QChar decimal_separator) {
    return zorna::Lesson_Caption(lesson.Zorna_Dis.Plan_Zorna(0).Item(0),
                                 static_cast<double>(values.Version_Hundredths),
                                 QString::number(values.Date), decimal_separator);
}

// ---------------------------------------------------------------- switches

const std::array<Switch_Info, switch_number::Count>& Switch_Table() {
    using G = Switch_Group;
    static const std::array<Switch_Info, switch_number::Count> table = [] {
        std::array<Switch_Info, switch_number::Count> t;
        for (int n = 1; n <= switch_number::Count; ++n)
            t[n - 1] = {n, G::Unused, QStringLiteral("Не се използва от урока.")};
        auto set = [&t](int n, G group, const char16_t* effect) {
            t[n - 1] = {n, group, QString::fromUtf16(effect)};
        };
        set(switch_number::Plan_Open, G::Open_Parts,
            u"Планът на урока е отворен. Изключен: планът е заключен и пише „Достъпът до "
            u"учебния материал е забранен!“.");
        set(switch_number::Glossary_Open, G::Open_Parts, u"Речникът е отворен. Изключен: „Достъпът до речника е забранен!“.");
        set(switch_number::Tasks_Open_From_Start, G::Open_Parts,
            u"„Задачи/Речник“ е отворено от началото и след всяка прочетена точка. "
            u"Изключен: отваря се едва когато всички точки са прочетени.");
        set(switch_number::Task_List_Open, G::Open_Parts, u"Списъкът със задачи може да се избира.");
        set(switch_number::More_Tasks_Menu, G::Open_Parts,
            u"Менюто „+ N задачи“ (задачите извън списъка) в прозореца със задачите е "
            u"достъпно.");
        set(switch_number::Extra_Material_Page, G::Open_Parts, u"Страницата „Допълнителен материал“ е достъпна.");
        set(switch_number::First_Page_Pair, G::Open_Parts,
            u"Информационни страници 3 и 5 са достъпни, а лентата на плана расте с "
            u"прочетените точки. Изключен: страниците са заключени, лентата се скрива.");
        set(switch_number::First_Page_Pair + 1, G::Open_Parts, u"Информационни страници 4 и 6 са достъпни.");
        set(switch_number::First_Page_Pair + 2, G::Open_Parts, u"Информационни страници 5 и 7 са достъпни.");
        set(switch_number::First_Page_Pair + 3, G::Open_Parts, u"Информационни страници 6 и 8 са достъпни.");
        set(switch_number::Last_Page_Pair, G::Open_Parts, u"Информационни страници 7 и 9 са достъпни.");
        set(switch_number::Appearance_Menu, G::Open_Parts, u"Менюто „Цвят/шрифт“ е достъпно.");
        set(switch_number::Focus_Menus, G::Open_Parts, u"Менютата „Фокус“ (едър текст за проектора) са достъпни.");
        set(switch_number::Chooser_Levels, G::Open_Parts, u"При избора на задачи списъкът с нивата е достъпен.");
        set(switch_number::Chooser_Kinds, G::Open_Parts, u"При избора на задачи списъкът с типовете решения е достъпен.");
        set(switch_number::Pacing, G::Pacing,
            u"Темпо: показват се лентите за време и напредък, а докато времето на точката "
            u"тече, „Задачи/Речник“ е заключено.");
        set(switch_number::Plan_Stays_Free, G::Pacing,
            u"Планът остава свободен. Изключен: след всеки избор планът се заключва, докато "
            u"изтече времето на точката.");
        set(switch_number::Unread_Row_Keeps_Time, G::Pacing,
            u"Връщане към непрочетена точка продължава оставащото ѝ време. Изключен: "
            u"времето ѝ започва отначало.");
        set(switch_number::Task_Clock_Shown, G::Tasks, u"Показва се оставащото време на задачата.");
        set(switch_number::Guidance_Shown_When_Due, G::Tasks,
            u"Указанието към задачата се показва само, когато изтече времето за указание.");
        set(switch_number::Solutions_After_Time_Out, G::Tasks,
            u"След изтичане на времето се показва решението на автора. Изключен: само за "
            u"задача 1, другите показват „Нямате достъп за разглеждане на решението!“.");
        set(switch_number::Ask_Before_Hard_Task, G::Tasks, u"Преди задача с повишена трудност ученикът се пита дали ще се справи.");
        set(switch_number::Scrambled_Tasks, G::Tasks,
            u"Задачите са записани в урока шифровано (включвайте само за такъв урок; този "
            u"урок е записан явно). Определя и името на отчета.");
        set(switch_number::Save_Solution_Only, G::Saving, u"Разрешен е „Запис само решение“.");
        set(switch_number::Save_Condition_And_Solution, G::Saving, u"„Запис условие+решение“ е видим и разрешен.");
        set(switch_number::Report_Written, G::Saving, u"При изход от урока се записва отчет с отговорите на учениците.");
        return t;
    }();
    return table;
}

QString Group_Title(Switch_Group group) {
    switch (group) {
    case Switch_Group::Open_Parts:
        return QStringLiteral("Какво е отворено за учениците");
    case Switch_Group::Pacing:
        return QStringLiteral("Темпо на урока");
    case Switch_Group::Tasks:
        return QStringLiteral("Задачи: време, указания, решения");
    case Switch_Group::Saving:
        return QStringLiteral("Записи и отчет");
    case Switch_Group::Unused:
        return QStringLiteral("Не се използват от урока");
    }
    return {};
}

bool Switch_Is_Used(int number) {
    return number >= 1 && number <= switch_number::Count && Switch_Table()[number - 1].Group != Switch_Group::Unused;
}

// ---------------------------------------------------------------- values

Setup_Values Shipped_Values(const Content_Store& lesson) {
    Setup_Values values;
    for (int n = 1; n <= switch_number::Count; ++n)
        values.Switches[n - 1] = Is_On(Switch_Value(lesson, n)) ? 1 : 0;
    values.Existing_Tasks = Lesson_Task_Count(lesson);
    values.Listed_Tasks = static_cast<int>(lesson.Zorna_Zad.Uslowie_L(0).Number(0));
    const auto& times = lesson.Zorna_Glos.Wremena;
    for (int t = 1; t <= 40; ++t) {
        values.Levels[t - 1] = static_cast<int>(times(4).Number(t));
        values.Guidance_Delays[t - 1] = static_cast<int>(times(0).Number(t));
        values.Time_Limits[t - 1] = static_cast<int>(times(1).Number(t));
    }
    for (int row = 1; row <= std::min(Lesson_Plan_Rows(lesson), 40); ++row) {
        const qint64 characters = std::max<qint64>(Plan_Row_Characters(lesson, row), 1);
        const double shipped = times(2).Number(row);
        const double speed = std::round((shipped - 2.0) * 100.0 / static_cast<double>(characters));
        values.Reading_Speeds[row - 1] = static_cast<int>(std::clamp(speed, 0.0, 1.0 * Int16_Max));
    }
    const auto& service = lesson.Zorna.List_Ur(3);
    values.Version_Hundredths = static_cast<qint64>(service.Number(3));
    // The shipped date is a text such as 2009/10/28; the file keeps a number,
    // and the caption shows its digits.
    QString digits = service.Item(10);
    digits.removeIf([](QChar c) { return !c.isDigit(); });
    values.Date = std::min(digits.left(10).toLongLong(), Int32_Max);
    values.Lesson_Code = lesson.Lesson_Code();
    return values;
}

QString Preset_Title(Preset preset) {
    switch (preset) {
    case Preset::Open:
        return QStringLiteral("Демонстрация: всичко отворено");
    case Preset::Paced:
        return QStringLiteral("Урок с темпо");
    case Preset::Test:
        return QStringLiteral("Контролна: без решения и указания");
    }
    return {};
}

QString Preset_Key(Preset preset) {
    switch (preset) {
    case Preset::Open:
        return QStringLiteral("open");
    case Preset::Paced:
        return QStringLiteral("paced");
    case Preset::Test:
        return QStringLiteral("test");
    }
    return {};
}

std::optional<Preset> Preset_From_Key(QStringView key) {
    for (Preset preset : All_Presets)
        if (key == Preset_Key(preset))
            return preset;
    return std::nullopt;
}

QString Preset_Description(Preset preset) {
    switch (preset) {
    case Preset::Open:
        return QStringLiteral("Всичко е отворено и свободно, по около 20 секунди на точка от "
                              "плана; всяка задача има 2 мин, указанието идва след 1 мин, "
                              "после се показва решението на автора; отчет при изход.");
    case Preset::Paced:
        return QStringLiteral("Планът върви с темпо (около минута на хиляда знака) и се "
                              "заключва, докато тече времето на точката; задачите се отварят "
                              "след прочетения план; всяка задача има 5 мин, указание след "
                              "2 мин, после решението на автора; отчет при изход.");
    case Preset::Test:
        return QStringLiteral("Планът и речникът са затворени, „Задачи/Речник“ е отворено от "
                              "началото; всяка задача има 5 мин, без указания и без решения "
                              "(освен задача 1, примерът); отчет при изход.");
    }
    return {};
}

void Apply_Preset(Setup_Values& values, Preset preset) {
    auto turn_on = [&values](const auto& numbers) {
        for (int n = 1; n <= switch_number::Count; ++n)
            if (Preset_Sets(n))
                values.Switches[n - 1] = 0;
        for (int n : numbers)
            values.Switches[n - 1] = 1;
    };
    switch (preset) {
    case Preset::Open:
        turn_on(Open_Switches);
        values.Reading_Speeds.fill(Demo_Speed);
        Set_All_Task_Times(values, Demo_Task_Time, Demo_Guidance);
        break;
    case Preset::Paced:
        turn_on(Paced_Switches);
        values.Reading_Speeds.fill(Class_Speed);
        Set_All_Task_Times(values, Class_Task_Time, Class_Guidance);
        break;
    case Preset::Test:
        turn_on(Test_Switches);
        values.Reading_Speeds.fill(Class_Speed);
        // No guidance is shown in a test; its delay is the whole time.
        Set_All_Task_Times(values, Class_Task_Time, Class_Task_Time);
        break;
    }
}

// ---------------------------------------------------------------- task times

int Level_Factor(int level) {
    return level <= 1 ? 1 : level <= 2 ? 10 : 1000;
}

qint64 Student_Seconds(const Setup_Values& values, int task) {
    return qint64{Level_Factor(values.Levels[task - 1])} * values.Time_Limits[task - 1];
}

// The task clock counts the elapsed time without the factor against the
// delay with it: the guidance of a task of level 2 comes late in its time.
qint64 Guidance_Seconds(const Setup_Values& values, int task) {
    const qint64 factor = Level_Factor(values.Levels[task - 1]);
    const qint64 at = (factor - 1) * values.Time_Limits[task - 1] +
                      factor * values.Guidance_Delays[task - 1];
    return std::clamp<qint64>(at, 0, std::max<qint64>(Student_Seconds(values, task), 0));
}

void Set_All_Task_Times(Setup_Values& values, int seconds, int guidance_seconds) {
    for (int t = 1; t <= 40; ++t) {
        const int factor = Level_Factor(values.Levels[t - 1]);
        const int limit =
            seconds > 0 ? std::max(1, static_cast<int>(std::lround(1.0 * seconds / factor))) : 0;
        const double delay = 1.0 * (guidance_seconds - (factor - 1) * limit) / factor;
        values.Time_Limits[t - 1] = limit;
        values.Guidance_Delays[t - 1] = std::max(0, static_cast<int>(std::lround(delay)));
    }
}

bool Has_Working(const Content_Store& lesson, int task) {
    if (task < 1 || task > Lesson_Task_Count(lesson) || task > lesson.Zorna_Zad.Uslowie_L.Last())
        return false;
    const auto& rows = lesson.Zorna_Zad.Uslowie_L(task);
    const int first = std::max(0, static_cast<int>(lesson.Zorna_Zad.Redowe_L(2).Number(task)));
    for (int r = first; r < rows.Count(); ++r)
        if (!rows.Item(r).trimmed().isEmpty())
            return true;
    return false;
}

// ---------------------------------------------------------------- checks

QString Field_Name(Field field, int index, const Content_Store& lesson) {
    switch (field) {
    case Field::Switch:
        return QStringLiteral("Превключвател %1").arg(index);
    case Field::Existing_Tasks:
        return QStringLiteral("Задачи в урока");
    case Field::Listed_Tasks:
        return QStringLiteral("Задачи в списъка в началото");
    case Field::Level:
        return QStringLiteral("Задача %1, ниво").arg(Task_Label(lesson, index).trimmed());
    case Field::Guidance_Delay:
        return QStringLiteral("Задача %1, указание след").arg(Task_Label(lesson, index).trimmed());
    case Field::Time_Limit:
        return QStringLiteral("Задача %1, време").arg(Task_Label(lesson, index).trimmed());
    case Field::Reading_Speed:
        return QStringLiteral("Ред %1 на плана, скорост на четене").arg(index);
    case Field::Version:
        return QStringLiteral("Версия");
    case Field::Date:
        return QStringLiteral("Дата");
    }
    return {};
}

QList<Setup_Problem> Check_Values(const Content_Store& lesson, const Setup_Values& values) {
    QList<Setup_Problem> problems;
    auto problem = [&problems](Field field, int index, const QString& text) {
        problems.append({field, index, text});
    };
    auto check_seconds = [&](Field field, int index, int value) {
        if (value < 0)
            problem(field, index, QStringLiteral("не може да е отрицателно"));
        else if (value > Int16_Max)
            problem(field, index, Seconds_Limit_Text());
    };

    for (int n = 1; n <= 40; ++n)
        if (values.Switches[n - 1] != 0 && values.Switches[n - 1] != 1)
            problem(Field::Switch, n, QStringLiteral("трябва да е 0 или 1"));

    const int lesson_tasks = Lesson_Task_Count(lesson);
    if (values.Existing_Tasks < 0)
        problem(Field::Existing_Tasks, 0, QStringLiteral("не може да е отрицателно"));
    else if (values.Existing_Tasks > lesson_tasks)
        problem(Field::Existing_Tasks, 0,
                QStringLiteral("урокът има само %1 задачи").arg(lesson_tasks));
    if (values.Listed_Tasks < 0)
        problem(Field::Listed_Tasks, 0, QStringLiteral("не може да е отрицателно"));
    else if (values.Listed_Tasks > std::clamp(values.Existing_Tasks, 0, lesson_tasks))
        problem(Field::Listed_Tasks, 0,
                QStringLiteral("не може да е повече от задачите в урока (%1)")
                    .arg(std::clamp(values.Existing_Tasks, 0, lesson_tasks)));

    const int tasks = std::clamp(std::min(values.Existing_Tasks, lesson_tasks), 0, 40);
    for (int t = 1; t <= tasks; ++t) {
        if (values.Levels[t - 1] < 0 || values.Levels[t - 1] > 9)
            problem(Field::Level, t, QStringLiteral("нивото е от 0 до 9"));
        check_seconds(Field::Guidance_Delay, t, values.Guidance_Delays[t - 1]);
        check_seconds(Field::Time_Limit, t, values.Time_Limits[t - 1]);
    }

    const int rows = std::min(Lesson_Plan_Rows(lesson), 40);
    for (int row = 1; row <= rows; ++row) {
        const int speed = values.Reading_Speeds[row - 1];
        if (speed < 0)
            problem(Field::Reading_Speed, row, QStringLiteral("не може да е отрицателна"));
        else if (speed > Int16_Max)
            problem(Field::Reading_Speed, row,
                    QStringLiteral("най-много %1 стотни на знак").arg(Int16_Max));
        else if (Viewing_Time(lesson, row, speed) > Int16_Max)
            problem(
                Field::Reading_Speed, row,
                QStringLiteral("времето за разглеждане би надхвърлило %1 секунди").arg(Int16_Max));
    }

    if (values.Version_Hundredths < 0 || values.Version_Hundredths > Int32_Max)
        problem(Field::Version, 0,
                QStringLiteral("трябва да е от 0 до %1").arg(Number_Text(Int32_Max / 100.0, u',')));
    if (values.Date < 0 || values.Date > Int32_Max)
        problem(Field::Date, 0, QStringLiteral("трябва да е число от 0 до %1").arg(Int32_Max));
    return problems;
}

Setup_Records To_Records(const Setup_Values& values) {
    auto field = [](int value) { return static_cast<qint16>(std::clamp(value, -32768, 32767)); };
    auto count = [](qint64 value) {
        return static_cast<qint32>(std::clamp<qint64>(value, 0, Int32_Max));
    };
    Setup_Records records;
    for (int c = 0; c < 40; ++c) {
        records[0].Values[c] = field(values.Switches[c]);
        records[1].Values[c] = field(values.Levels[c]);
        records[2].Values[c] = field(values.Guidance_Delays[c]);
        records[3].Values[c] = field(values.Time_Limits[c]);
        records[4].Values[c] = field(values.Reading_Speeds[c]);
    }
    records[0].Count = count(values.Existing_Tasks);
    records[1].Count = count(values.Listed_Tasks);
    records[2].Count = count(values.Version_Hundredths);
    records[3].Count = count(values.Date);
    Encode_Record_Text(records[3], values.Lesson_Code);
    return records;
}

Setup_Values From_Records(const Setup_Records& records) {
    Setup_Values values;
    for (int c = 0; c < 40; ++c) {
        values.Switches[c] = records[0].Values[c] % 2 != 0 ? 1 : 0;
        values.Levels[c] = records[1].Values[c] % 10;
        values.Guidance_Delays[c] = records[2].Values[c];
        values.Time_Limits[c] = records[3].Values[c];
        values.Reading_Speeds[c] = records[4].Values[c];
    }
    values.Existing_Tasks = records[0].Count;
    values.Listed_Tasks = records[1].Count;
    values.Version_Hundredths = records[2].Count;
    values.Date = records[3].Count;
    values.Lesson_Code = Decode_Record_Text(records[3]);
    return values;
}

// ---------------------------------------------------------------- files

Loaded_File Load_Setup_File(const QString& path, const QString& lesson_code) {
    Loaded_File loaded;
    const QFileInfo info(path);
    const QString name = info.fileName();
    // What is read is what was opened: a link at the name is refused
    // before anything behind it is opened, as the lesson refuses it.
    const File_Reading reading = Read_Classroom_File(path, Setup_File_Size + 1);
    const auto& bytes = reading.Bytes;
    switch (reading.Fault) {
    case Read_Fault::None:
        break;
    case Read_Fault::Missing:
        loaded.Missing = true;
        loaded.Error = QStringLiteral("Няма файл %1.").arg(name);
        return loaded;
    case Read_Fault::Not_Regular:
        loaded.Error =
            info.isSymLink()
                ? QStringLiteral("%1 е връзка, а не обикновен файл; урокът не чете връзки.")
                      .arg(name)
            : info.isDir() ? QStringLiteral("На мястото на файла %1 има папка.").arg(name)
                           : QStringLiteral("%1 не е обикновен файл.").arg(name);
        return loaded;
    case Read_Fault::Too_Large:
        loaded.Error = QStringLiteral("Файлът %1 има %2 байта, а трябва да има точно %3.")
                           .arg(name)
                           .arg(reading.Size)
                           .arg(Setup_File_Size);
        return loaded;
    case Read_Fault::Cannot_Read:
        loaded.Error =
            QStringLiteral("Файлът %1 не може да бъде прочетен (няма право за четене).").arg(name);
        return loaded;
    }
    if (bytes->size() != Setup_File_Size) {
        loaded.Error = QStringLiteral("Файлът %1 има %2 байта, а трябва да има точно %3.")
                           .arg(name)
                           .arg(bytes->size())
                           .arg(Setup_File_Size);
        return loaded;
    }
    Setup_Records records;
    for (int r = 0; r < Setup_Record_Count; ++r)
        records[r] = Parse_Setup_Record(
            QByteArrayView(*bytes).sliced(r * Setup_Record_Size, Setup_Record_Size));
    // The lesson reads only record 4's text, and refuses the file when its
    // length does not fit the field.
    if (records[3].Text_Length > Setup_Text_Capacity) {
        loaded.Error = QStringLiteral("Файлът %1 е повреден: кодът на урока в него обявява %2 "
                                      "знака, а полето побира %3.")
                           .arg(name)
                           .arg(records[3].Text_Length)
                           .arg(Setup_Text_Capacity);
        return loaded;
    }
    loaded.Records = records;
    const QString code = Decode_Record_Text(records[3]);
    if (code != lesson_code)
        loaded.Error =
            QStringLiteral("Файлът %1 е за друг урок: кодът в него е „%2“, а този урок е „%3“.")
                .arg(name, code, lesson_code);
    return loaded;
}

bool Write_And_Verify(const QString& path, const Setup_Records& records, QString* error) {
    QString reason;
    if (!Write_Setup_File(path, records, &reason)) {
        if (error)
            *error = QStringLiteral("Файлът %1 не е записан: %2.").arg(path, reason);
        return false;
    }
    const auto written = Read_Regular_File(path, Setup_File_Size + 1);
    if (!written || *written != Serialize_Setup_File(records)) {
        if (error)
            *error = QStringLiteral("Файлът %1 е записан, но при прочитане не е същият. "
                                    "Проверете носителя и запишете отново.")
                         .arg(path);
        return false;
    }
    return true;
}

} // namespace zorna::setup
