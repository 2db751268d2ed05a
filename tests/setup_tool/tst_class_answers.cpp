// SPDX-License-Identifier: GPL-3.0-or-later
// The class's answers at a glance: student folders made by the lesson's own
// saving (the tasks window's "Запис" and the report on "Изход"), plus a
// damaged one and an empty one, read back into one table, its CSV bytes and
// the command line.
#include "answers_view.h"
#include "class_answers.h"
#include "class_marks.h"
#include "class_tasks.h"
#include "setup_values.h"
#include "code_page.h"
#include "command_line.h"
#include "setup_window.h"
#include "share_chart.h"
#include "shipped_lesson.h"
#include "task_text.h"
#include "tasks_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace zorna;
using namespace zorna::setup;
using namespace zorna::testing;

namespace {

// One student's work in the tasks window: a task (the same as the step
// before: the student stays on it), what is typed into the answer box (set
// whole when it has line breaks, which keys cannot type), and the "Запис"
// entry chosen afterwards (0 for none).
struct Work {
    int Task;
    QString Answer;
    // Used directly as an index into mnu_ZapReshen, so 1, 2 and 3 choose those entries. The checks
    // below show that 1 saves the condition with the answer, 2 saves the answer alone, and 3 after
    // task 1's time has run out saves the author's solution.
    int Save_Mode;
};

// Runs the lesson in a fresh classroom as a student would, leaves it with
// "Изход", and copies what the lesson wrote into `target`, as a teacher
// copies a computer's folder.
void Run_Student(const QString& target, const QList<Work>& work, bool time_out_task_1 = false) {
    // The callback edits the lesson's setup records, so every run starts from the same changed
    // settings.
    Tasks_Lesson lesson({11, 12, 15}, [](Setup_Records& records) {
        records[3].Values[0] = 1; // task 1: a second, so that its time can run out
        records[2].Values[0] = 1;
        records[1].Count = 29; // every task in the list
    });
    lesson.Open();
    Tasks_Window& tasks = lesson.Window();
    // Eleven ticks outlast the one second given to task 1. The save entry 3 that follows is what
    // leaves Компютър 3's task 1 file as Task_File_Kind::Author_Solution.
    if (time_out_task_1) {
        for (int tick = 0; tick < 11; ++tick)
            tasks.Task_Tick();
        tasks.mnu_ZapReshen[3]->Choose();
    }
    // The window opens on task 1, so a step on task 1 needs no Choose_Task. A change of task
    // scripts Yes for the message that the change may bring up.
    int current = 1;
    for (const Work& step : work) {
        if (step.Task != current)
            lesson.Choose_Task(step.Task, {Message_Answer::Yes});
        current = step.Task;
        // An empty Answer types nothing, so that step only saves. This is how Компютър 4's task 20
        // ends up as an empty file, shown as "[празен]".
        if (step.Answer.contains(u'\n'))
            tasks.Text_Un[0]->Set_Text(step.Answer);
        else if (!step.Answer.isEmpty())
            lesson.Type_Answer(step.Answer);
        if (step.Save_Mode > 0)
            tasks.mnu_ZapReshen[step.Save_Mode]->Choose();
    }
    // Leaving the lesson writes the report. The block keeps the scripted Yes alive only for the
    // leave message, so it cannot answer a later message.
    tasks.Back_To_Lesson();
    {
        Scripted_Answerer leave;
        leave.Then(Message_Answer::Yes);
        lesson.Lesson_Window().Leave_Lesson();
    }
    QVERIFY(QDir().mkpath(target));
    // QDir::Files takes only plain files (the report and task files). An empty list means the
    // lesson wrote nothing, and the fixture would then be useless.
    const auto written = QDir(lesson.Room.Path()).entryList(QDir::Files);
    QVERIFY(!written.isEmpty());
    for (const QString& name : written)
        QVERIFY(QFile::copy(lesson.Room.File(name), QDir(target).filePath(name)));
}

// WriteOnly truncates any earlier file. It is also called with empty bytes to make a 0-byte file
// that is resized afterwards.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The class: five computers' folders written by the lesson, one with files
// that cannot be used, one empty.
struct Class_Fixture {
    // Lives as long as the test object, so every test shares the class folders made once in
    // initTestCase; tests that change things copy folders into their own QTemporaryDir.
    QTemporaryDir Dir;
    QString Path() const { return Dir.path(); }
    QString Folder(const QString& name) const { return Dir.filePath(name); }

    // Folder names sort in the order the students are made here, so in the answer table
    // Rows[1]..Rows[8] are Компютър 1..8, Rows[0] holds the right answers and the last row holds
    // the shares.
    void Make() {
        // Task 1 is saved answer-only (entry 2) and task 2 with its condition (entry 1); the test
        // reads these back as Answer and Condition_And_Answer.
        Run_Student(Folder("Компютър 1"),
                    {{1, QStringLiteral("2"), 2},
                     {2, QStringLiteral("11011010, защото 218 = 128+64+16+8+2"), 1}});
        // Task 17's "1" is typed but never saved, so it appears in neither the report nor the
        // table.
        Run_Student(Folder("Компютър 2"),
                    {{16, QStringLiteral("2. 100(10)"), 2}, {17, QStringLiteral("1"), 0}});
        // "=1+1" serves two checks: its first number 1 names option 1 of task 3, which is right,
        // and the CSV writes it as "'=1+1" so a spreadsheet keeps it as text.
        Run_Student(Folder("Компютър 3"), {{3, QStringLiteral("=1+1"), 2}}, true);
        // A CRLF and quotes inside one answer test that the cell joins lines with " / " and that
        // the CSV doubles inner quotes; task 20 is saved with nothing typed.
        Run_Student(
            Folder("Компютър 4"),
            {{5, QStringLiteral("0,101\r\nзащото \"0,625\" = 5/8"), 2}, {20, QString(), 2}});
        // Nothing is saved, so task 4 is known only from the report; the table then shows the
        // report's text.
        Run_Student(Folder("Компютър 5"), {{4, QStringLiteral("не знам още"), 0}});

        // Every file in this folder is unusable in a different way. The four task and report
        // problems match the view's status "4 файла не могат".
        const QString damaged = Folder("Компютър 6 (повреден)");
        QVERIFY(QDir().mkpath(damaged));
        // Seven bytes of non-text under the report's name: Report becomes File_State::Damaged.
        Write(QDir(damaged).filePath("otgovori@zorna.urok"), QByteArray("\x00\x01\x02 ZIP", 7));
        Write(QDir(damaged).filePath("TEMA7_02.TXT"), QByteArray());
        // One byte past Max_Task_File_Size gives File_State::Too_Large for task 2.
        QVERIFY(QFile::resize(QDir(damaged).filePath("TEMA7_02.TXT"), Max_Task_File_Size + 1));
        // A FIFO under a task file's name is reported as Unreadable ("не е обикновен файл").
        QCOMPARE(
            ::mkfifo(QFile::encodeName(QDir(damaged).filePath("TEMA7_03.TXT")).constData(), 0644),
            0);
        // The lower-case name is still matched to task 7 and kept as written in File_Name; the NUL
        // bytes make it Damaged.
        Write(QDir(damaged).filePath("tema7_07.txt"), QByteArray("2\0\0", 3));
        // An empty folder gives Report Missing and a note. The next student, Компютър 8, answers
        // choice tasks 4 and 16 right, leaves open task 9 unsaved, and saves task 10 before typing
        // over it, which the table marks with "≠".
        QVERIFY(QDir().mkpath(Folder("Компютър 7 (празен)")));
        // Right choices, open tasks for the teacher, and a task file that
        // the student's later typing left behind the report.
        Run_Student(Folder("Компютър 8"), {{4, QStringLiteral("2. 11011010"), 1},
                                           {9, QStringLiteral("N се записва 10, N·N е 100"), 0},
                                           {10, QStringLiteral("основата е 5"), 1},
                                           {10, QStringLiteral("основата е шест"), 0},
                                           {16, QStringLiteral("3"), 1}});
    }
};

// A CSV line from fields written exactly as the file must hold them.
QByteArray Line(const QString& first, const QString& report, const QMap<int, QString>& tasks,
                const QString& right, const QString& notes, QChar separator = u',') {
    // Fields must already be quoted and escaped by the caller; a task missing from `tasks` becomes
    // an empty field, so every line has 2 + 29 + 2 fields.
    QStringList fields{first, report};
    for (int t = 1; t <= 29; ++t)
        fields << tasks.value(t);
    fields << right << notes;
    // Each line ends with CRLF, as the file written by Answers_Csv must.
    return fields.join(separator).toUtf8() + "\r\n";
}

// A copy of the class folders `names`, as another class.
void Copy_Folders(const QString& from, const QStringList& names, const QString& to) {
    // Copies only the plain files one level deep, so another class can be made from chosen
    // students without touching the shared `room`.
    for (const QString& name : names) {
        QVERIFY(QDir().mkpath(QDir(to).filePath(name)));
        for (const QString& file : QDir(QDir(from).filePath(name)).entryList(QDir::Files))
            QVERIFY(QFile::copy(QDir(from).filePath(name + u'/' + file),
                                QDir(to).filePath(name + u'/' + file)));
    }
}

QByteArray Read_All(const QString& path) {
    QFile file(path);
    // "(none)" instead of empty bytes makes a comparison against expected content fail visibly
    // when the file is missing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Runs the built setup program (its path comes from ZORNA_SETUP_PROGRAM), waits up to 30 seconds,
// and joins stdout and stderr so that callers search one string.
QString Run_Setup(const QStringList& arguments, int* code) {
    QProcess program;
    program.start(QStringLiteral(ZORNA_SETUP_PROGRAM), arguments);
    program.waitForFinished(30000);
    *code = program.exitCode();
    return QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
}

// A student who typed `answer` for `task`, as the report holds it.
Student_Answers Reported(const QString& name, int task, const QString& answer) {
    Student_Answers student;
    student.Name = name;
    student.Report = File_State::Read;
    // 29 slots, one per task, indexed by task number minus 1.
    student.Tasks.resize(29);
    student.Tasks[task - 1].In_Report = true;
    // A length equal to the text's size marks the text as kept whole, not cut.
    student.Tasks[task - 1].Report_Text = {answer, answer.size()};
    return student;
}

} // namespace

class Class_Answers_Test : public QObject {
    Q_OBJECT
    std::unique_ptr<Content_Store> lesson = Load_Shipped_Lesson();
    // Made once in initTestCase and read by most tests, so no test may write into it.
    Class_Fixture room;

private slots:
    void initTestCase() { room.Make(); }

    void report_names_are_the_lessons() {
        // The reader and the lesson window must agree on both report names, or the reader would
        // miss what the lesson wrote.
        QCOMPARE(Report_Name_Plain, Lesson_Window::Report_Name_Plain);
        QCOMPARE(Report_Name_Scrambled, Lesson_Window::Report_Name_Scrambled);
    }

    void right_options_come_from_the_solutions() {
        QCOMPARE(Right_Option(*lesson, 4), QStringLiteral("2. 11011010"));
        QCOMPARE(Right_Option(*lesson, 16), QStringLiteral("3. 100(16)"));
        // Task 11 has no numbered options, so Right_Option gives the solution's own text; only its
        // first 8 characters are compared.
        QCOMPARE(Right_Option(*lesson, 11).left(8), QStringLiteral("числата ")); // no options
        QCOMPARE(Right_Option(*lesson, 30), QString());                          // no rows at all
        QCOMPARE(Right_Option(*lesson, 19), QStringLiteral("2. BB8"));
        // A lesson that ships its rows scrambled names the same option.
        auto& rows = lesson->Zorna_Zad.Uslowie_L(19);
        QStringList stored;
        for (int r = 0; r < rows.Count(); ++r)
            stored << Decode_1251(Scramble_Task_Row(rows.Item(r)));
        // A fresh lesson copy is changed, so the shared `lesson` other tests use stays as shipped.
        auto scrambled = Load_Shipped_Lesson();
        scrambled->Zorna_Zad.Uslowie_L(19).Set_Items(stored);
        QCOMPARE(Right_Option(*scrambled, 19), QStringLiteral("2. BB8"));
    }

    void what_each_student_left_is_read_back() {
        // An empty Error means the class folder itself was read; problems inside single folders go
        // to each student instead.
        const Class_Answers answers = Read_Class_Answers(room.Path(), *lesson);
        QCOMPARE(answers.Error, QString());
        QStringList names;
        for (const auto& student : answers.Students)
            names << student.Name;
        // Students come in folder-name order, and the damaged and empty folders still get rows.
        QCOMPARE(names,
                 (QStringList{"Компютър 1", "Компютър 2", "Компютър 3", "Компютър 4", "Компютър 5",
                              "Компютър 6 (повреден)", "Компютър 7 (празен)", "Компютър 8"}));

        const Student_Answers& first = answers.Students[0];
        QCOMPARE(first.Report, File_State::Read);
        QCOMPARE(first.Tasks[0].In_Report, false); // "2" is too short for the report
        QCOMPARE(first.Tasks[0].Kind, Task_File_Kind::Answer);
        QCOMPARE(first.Tasks[0].Answer.Text, QStringLiteral("2"));
        QCOMPARE(first.Tasks[1].In_Report, true);
        QCOMPARE(first.Tasks[1].Kind, Task_File_Kind::Condition_And_Answer);
        QCOMPARE(first.Tasks[1].Answer.Text,
                 QStringLiteral("11011010, защото 218 = 128+64+16+8+2"));
        QCOMPARE(first.Tasks[1].Report_Text.Text, first.Tasks[1].Answer.Text);

        const Student_Answers& fourth = answers.Students[3];
        QCOMPARE(fourth.Tasks[4].Report_Text.Text,
                 QStringLiteral("0,101\r\nзащото \"0,625\" = 5/8"));
        QCOMPARE(fourth.Tasks[4].Answer.Text, fourth.Tasks[4].Report_Text.Text);
        QCOMPARE(answers.Students[2].Tasks[0].Kind, Task_File_Kind::Author_Solution);

        // Task indices are task number minus 1: Tasks[1] is TEMA7_02.TXT, Tasks[2] the FIFO and
        // Tasks[6] tema7_07.txt.
        const Student_Answers& damaged = answers.Students[5];
        QCOMPARE(damaged.Report, File_State::Damaged);
        QCOMPARE(damaged.Tasks[1].File, File_State::Too_Large);
        QCOMPARE(damaged.Tasks[2].File, File_State::Unreadable);
        QCOMPARE(damaged.Tasks[6].File, File_State::Damaged);
        QCOMPARE(damaged.Tasks[6].File_Name, QStringLiteral("tema7_07.txt"));
        // The empty folder has no report at all, which is Missing, not Damaged.
        QCOMPARE(answers.Students[6].Report, File_State::Missing);
    }

    void the_table_on_screen() {
        const Answer_Table table =
            Make_Answer_Table(Read_Class_Answers(room.Path(), *lesson), true);
        // Two leading columns (folder, report), 29 tasks, then the right-answer count and the
        // notes; task t sits at column 2 + t - 1.
        QCOMPARE(table.Headings.size(), 2 + 29 + 2);
        QCOMPARE(table.Headings.mid(0, 3), (QStringList{"Папка", "Отчет", "1"}));
        QCOMPARE(table.Headings.mid(2 + 29), (QStringList{"Верни", "Бележки"}));
        // One row of right answers, eight students, one row of shares.
        QCOMPARE(table.Rows.size(), 1 + 8 + 1);
        QCOMPARE(table.Rows[0][0], QStringLiteral("Верен отговор"));
        QCOMPARE(table.Rows[0][2 + 15], QStringLiteral("3. 100(16)"));
        // Long cell text is cut and ends with "…".
        QCOMPARE(table.Rows[1][2 + 1], QStringLiteral("11011010, защото…"));
        QCOMPARE(table.Rows[2][2 + 15], QStringLiteral("2. 100(10)"));
        QCOMPARE(table.Rows[2][2 + 16], QString()); // typed "1", never saved: not in the report
        // The CRLF inside Компютър 4's answer is shown as " / " before the cut.
        QCOMPARE(table.Rows[4][2 + 4], QStringLiteral("0,101 / защото \"0…"));
        // Listed in the report, no task file: the report's text.
        QCOMPARE(table.Rows[5][2 + 3], QStringLiteral("не знам още"));
        QCOMPARE(table.Rows[6][1], QStringLiteral("повреден"));
        // Saved "основата е 5", then typed on: the file's text, marked.
        QCOMPARE(table.Rows[8][2 + 9], QStringLiteral("≠ основата е 5"));
        QCOMPARE(table.Rows[8][2 + 8], QStringLiteral("N се записва 10,…"));

        // Choice tasks by the first number; "=1+1" names option 1 of task 3.
        // (row, task - 1)
        const QList<std::pair<int, int>> right{{3, 2}, {8, 3}, {8, 15}};
        // Wrong marks come from the first number of each answer: Компютър 1 gives 2 for task 1
        // (right is 3) and 11011010 for task 2 (right is 2), Компютър 4 gives 0 for task 5, and
        // Компютър 5's task 4 answer has no number at all.
        const QList<std::pair<int, int>> wrong{{1, 0}, {1, 1}, {2, 15}, {4, 4}, {5, 3}};
        for (qsizetype r = 0; r < table.Rows.size(); ++r)
            for (qsizetype t = 0; t < 29; ++t) {
                const std::pair<int, int> at{int(r), int(t)};
                // Every other cell must be None: open tasks 9 and 10, empty or unanswered tasks,
                // and Компютър 3's task 1, whose file is the author's solution and not an answer.
                QCOMPARE(table.Marks[r][2 + t], right.contains(at)   ? Mark::Right
                                                : wrong.contains(at) ? Mark::Wrong
                                                                     : Mark::None);
            }
        QStringList counts;
        for (qsizetype r = 1; r <= 8; ++r)
            counts << table.Rows[r][2 + 29];
        // Компютър 3 has one right answer (task 3) and Компютър 8 has two (tasks 4 and 16).
        QCOMPARE(counts, (QStringList{"0", "0", "1", "0", "0", "0", "0", "2"}));
        // A share exists only for tasks where someone has a mark. Task 4 has one right and one
        // wrong, so 50; task 3 has one right only, so 100.
        QList<std::optional<int>> shares(29);
        shares[0] = shares[1] = shares[4] = 0;
        shares[2] = 100;
        shares[3] = shares[15] = 50;
        QCOMPARE(table.Shares, shares);
        // The shares row leaves the report column empty and gives each share in its task's column.
        QCOMPARE(table.Rows.last().mid(0, 7),
                 (QStringList{"Верни, %", "", "0", "0", "100", "50", "0"}));
        // The plain-text form puts ✓ in front of a right answer, as the view does.
        QCOMPARE(Answers_Text(Read_Class_Answers(room.Path(), *lesson))
                     .contains(QStringLiteral("✓ 2. 11011010")),
                 true);
    }

    // The first number of the answer against the option the working names;
    // a task that names none waits for the teacher.
    void a_choice_is_marked_by_its_first_number_data() {
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Mark>("mark");
        // The right option sits at task 7 (Right_Options[6]); Reported puts the student's answer
        // there too.
        QTest::newRow("the option") << "2. BB8" << "2" << Mark::Right;
        QTest::newRow("with a reason") << "2. BB8" << "2, защото 3000 = 11·256 + 184" << Mark::Right;
        // Leading spaces, a leading zero and ")" instead of "." still compare by the number 2.
        QTest::newRow("leading zero, other mark") << " 2) BB8" << "  02) BB8" << Mark::Right;
        QTest::newRow("words first") << "2. BB8" << "Отговор 2" << Mark::Right;
        QTest::newRow("another option") << "2. BB8" << "3. BB9" << Mark::Wrong;
        // The first number is taken whole, so "12" is not 2.
        QTest::newRow("the digit inside a number") << "2. BB8" << "12" << Mark::Wrong;
        QTest::newRow("no number") << "2. BB8" << "BB8" << Mark::Wrong;
        // Whitespace alone counts as no answer, so it gets no mark at all.
        QTest::newRow("only spaces: not answered") << "2. BB8" << "  \r\n" << Mark::None;
        // A right answer that does not begin with a number belongs to an open task, which waits
        // for the teacher's mark.
        QTest::newRow("an open task") << "основата е 5." << "5" << Mark::None;
    }
    void a_choice_is_marked_by_its_first_number() {
        QFETCH(QString, right);
        QFETCH(QString, answer);
        QFETCH(Mark, mark);
        Class_Answers answers;
        // An empty string for each of the 29 tasks means no task names an option unless it is set.
        answers.Right_Options = QStringList(29);
        answers.Right_Options[6] = right;
        answers.Students << Reported(QStringLiteral("У"), 7, answer);
        QCOMPARE(Answer_Mark(answers, answers.Students[0], 7), mark);
    }

    // A whole percentage, half a percent up; nothing where nobody has a mark.
    void the_share_of_right_answers_is_rounded() {
        Class_Answers answers;
        answers.Right_Options = QStringList(29);
        answers.Right_Options[0] = answers.Right_Options[1] = answers.Right_Options[2] =
            QStringLiteral("1. да");
        // Each inner list holds the option chosen for tasks 1, 2 and 3. Option 1 is right, so
        // tasks 1..3 have 3, 2 and 1 right answers among 8 students.
        const QList<QList<int>> given{{1, 1, 1}, {1, 1, 2}, {1, 2, 2}, {2, 2, 2},
                                      {2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}};
        for (const QList<int>& options : given) {
            // The student's number is the name, which keeps the names distinct.
            Student_Answers student = Reported(QString::number(answers.Students.size()), 1,
                                               QString::number(options[0]));
            for (int t = 2; t <= 3; ++t)
                student.Tasks[t - 1] = Reported({}, 1, QString::number(options[t - 1])).Tasks[0];
            answers.Students << student;
        }
        const QList<std::optional<int>> shares = Right_Shares(answers, 4);
        // 3/8 = 37.5% and 1/8 = 12.5% round up to 38 and 13; task 4 names no option, so it has no
        // share.
        QCOMPARE(shares, (QList<std::optional<int>>{38, 25, 13, std::nullopt})); // 3/8, 2/8, 1/8
        answers.Students.resize(3);
        // With the first three students every choice is option 1 for task 1 and options 1, 1, 2
        // for task 2, so 3/3 = 100, 2/3 = 66.7 → 67 and 1/3 = 33.3 → 33.
        QCOMPARE(Right_Shares(answers, 3), (QList<std::optional<int>>{100, 67, 33}));
    }

    void the_csv_file_byte_for_byte() {
        // The UTF-8 byte order mark comes first, so spreadsheets read the Cyrillic as UTF-8.
        QByteArray expected = "\xEF\xBB\xBF";
        QStringList headings{"Папка", "Отчет"};
        // The CSV heads task columns with "Задача N", while the screen table uses bare numbers.
        for (int t = 1; t <= 29; ++t)
            headings << QStringLiteral("Задача %1").arg(t);
        headings << "Верни" << "Бележки";
        expected += headings.join(u',').toUtf8() + "\r\n";
        // Every task's solution names its answer; those with a comma are quoted.
        expected += Line("Верен отговор", "",
                         {{1, "\"3. Чрез нея могат да се запишат безкрайно много числа с краен "
                              "набор знаци, всеки от които се повтаря ограничен брой пъти.\""},
                          {2, "\"2. Основата на бройната система е равна на броя на цифрите, "
                              "които тя използва.\""},
                          {3, "1. 53"},
                          {4, "2. 11011010"},
                          {5, "3. 9"},
                          {6, "3. 1001011"},
                          {7, "1. 240"},
                          {8, "\"1. 110,01\""},
                          {9, "\"в бройна система с основа N числото N се записва 10, а "
                              "произведението N·N – 100.\""},
                          {10, "основата е 5."},
                          {11, "числата са записани в шестична бройна система; в класа има 36 "
                               "ученици."},
                          {12, "сумите са записани в осмична бройна система; събраната сума е 51 "
                               "евро."},
                          {13, "2. троичната"},
                          {14, "2. 2AFF"},
                          {15, "3. 400"},
                          {16, "3. 100(16)"},
                          {17, "1. 1444"},
                          {18, "2. MCMLXXXIX"},
                          {19, "2. BB8"},
                          {20, "\"1. 0,01001100\""},
                          {21, "1. 2D7"},
                          {22, "3. 1001000"},
                          {23, "1. 2000"},
                          {24, "\"2. 10110, ост. 1\""},
                          {25, "1. 100000000(2)"},
                          {26, "3. 100(16)"},
                          {27, "1. 1A7(16)"},
                          {28, "2. 111001"},
                          {29, "3. 65"}},
                         "", "");
        expected += Line("Компютър 1", "да",
                         {{1, "2"}, {2, "\"11011010, защото 218 = 128+64+16+8+2\""}}, "0", "");
        expected += Line("Компютър 2", "да", {{16, "2. 100(10)"}}, "0", "");
        // A formula typed as an answer stays text in a spreadsheet.
        expected +=
            Line("Компютър 3", "да", {{1, "[решение на автора]"}, {3, "'=1+1"}}, "1", "");
        // Inner quotes are doubled and the whole field quoted; the empty task 20 file becomes
        // "[препразен]"-style bracketed text, "[празен]", not an empty field.
        expected += Line("Компютър 4", "да",
                         {{5, "\"0,101 / защото \"\"0,625\"\" = 5/8\""}, {20, "[празен]"}}, "0",
                         "");
        expected += Line("Компютър 5", "да", {{4, "не знам още"}}, "0", "");
        // Unusable files get bracketed cell text, and each reason goes into the notes field,
        // joined with "; " and quoted because of the commas.
        expected += Line("Компютър 6 (повреден)", "повреден",
                         {{2, "[твърде голям]"}, {3, "[не се чете]"}, {7, "[повреден]"}}, "0",
                         "\"otgovori@zorna.urok: повреден, не е отчет на урока; TEMA7_02.TXT: "
                         "по-голям от 1 MiB, не е прочетен; TEMA7_03.TXT: не е обикновен файл "
                         "(а връзка, програмен канал или устройство), не е прочетен; tema7_07.txt: "
                         "повреден, не е текст\"");
        // The empty folder has "няма" in the report column and one note.
        expected += Line("Компютър 7 (празен)", "няма", {}, "0",
                         "\"няма отчет, нито файлове на задачи\"");
        // Task 10 keeps its "≠" marker, and the count 2 covers tasks 4 and 16.
        expected += Line("Компютър 8", "да",
                         {{4, "2. 11011010"},
                          {9, "\"N се записва 10, N·N е 100\""},
                          {10, "≠ основата е 5"},
                          {16, "3"}},
                         "2", "");
        // The shares row heading holds a comma, so it is quoted; tasks without a share stay empty.
        expected += Line("\"Верни, %\"", "",
                         {{1, "0"}, {2, "0"}, {3, "100"}, {4, "50"}, {5, "0"}, {16, "50"}}, "", "");
        const QByteArray csv = Answers_Csv(Read_Class_Answers(room.Path(), *lesson));
        // On a mismatch the lines are compared one by one first, so the failure shows the first
        // differing line readably. The full comparison after it still catches extra or missing
        // lines.
        if (csv != expected) {
            const QList<QByteArray> got = csv.split('\n'), want = expected.split('\n');
            for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
                QCOMPARE(QString::fromUtf8(got[i]), QString::fromUtf8(want[i]));
        }
        QCOMPARE(csv, expected);
    }

    void the_command_line_shows_and_writes_the_same() {
        QTemporaryDir out_dir;
        const QString csv = out_dir.filePath(QStringLiteral("7а.csv"));
        // The answers subcommand prints the table and, with --csv, writes the same bytes that
        // Answers_Csv gives in-process.
        QProcess program;
        program.start(QStringLiteral(ZORNA_SETUP_PROGRAM),
                      {QStringLiteral("answers"), room.Path(), QStringLiteral("--csv"), csv});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), Exit_Done);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        // In the printed table the folder name is followed by two spaces and the report column.
        QVERIFY2(out.contains(QStringLiteral("\nКомпютър 6 (повреден)  повреден")),
                 qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("Записан: ") + csv));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Answers_Csv(Read_Class_Answers(room.Path(), *lesson)));

        // The same QProcess is reused for a folder that does not exist.
        program.start(QStringLiteral(ZORNA_SETUP_PROGRAM),
                      {QStringLiteral("answers"), room.Folder(QStringLiteral("няма"))});
        QVERIFY(program.waitForFinished(30000));
        // A missing class folder is a bad-file exit, not a usage error.
        QCOMPARE(program.exitCode(), Exit_Bad_File);
        QVERIFY(QString::fromUtf8(program.readAllStandardError())
                    .contains(QStringLiteral("Няма папка")));
    }

    // The teacher chose one computer's folder instead of the class's.
    void a_students_own_folder_is_one_row() {
        // A folder that holds a report itself is read as the whole class, with one row named ".".
        const Class_Answers answers = Read_Class_Answers(room.Folder("Компютър 2"), *lesson);
        QCOMPARE(answers.Students.size(), 1);
        QCOMPARE(answers.Students[0].Name, QStringLiteral("."));
        QCOMPARE(answers.Students[0].Tasks[15].In_Report, true);
    }

    void the_view_shows_the_table_and_a_cell_whole() {
        // Task 5 without its working, so that the view also meets a task
        // whose solution names no answer.
        auto lesson = Load_Shipped_Lesson();
        // Keeping only the first 6 rows of task 5 leaves its solution without a named option.
        auto& task_5 = lesson->Zorna_Zad.Uslowie_L(5);
        task_5.Set_Items(task_5.Items().mid(0, 6));
        Answers_View view(*lesson);
        view.Open_Class_Folder(room.Path());
        // The table is built from the view's own answers, so the widget can be checked cell by
        // cell against it.
        const Answer_Table table = Make_Answer_Table(view.Answers(), true);
        QCOMPARE(view.Table->rowCount(), 1 + 8 + 1);
        // The folder name moves to the vertical header, so widget column c shows table column c +
        // 1 and there are 32 columns.
        QCOMPARE(view.Table->columnCount(), 1 + 29 + 2);
        // The folder names the row, so it stays in view across the tasks.
        for (int r = 0; r < 10; ++r) {
            QCOMPARE(view.Table->verticalHeaderItem(r)->text(), table.Rows[r][0]);
            // Marked_Cell adds the ✓ or ✗ prefix to the table text according to the cell's mark.
            for (int c = 0; c < 32; ++c)
                QCOMPARE(view.Table->item(r, c)->text(),
                         Marked_Cell(table.Rows[r][c + 1], table.Marks[r][c + 1]));
        }
        QCOMPARE(view.Table->item(8, 4)->text(), QStringLiteral("✓ 2. 11011010"));
        // Right cells are green and wrong cells dark red; the same red marks the damaged report
        // and the unreadable file of row 6.
        QCOMPARE(view.Table->item(8, 4)->foreground().color(), QColor(0x00, 0x7a, 0x00));
        QCOMPARE(view.Table->item(1, 1)->text(), QStringLiteral("✗ 2"));
        QCOMPARE(view.Table->item(1, 1)->foreground().color(), QColor(0xb0, 0x00, 0x00));
        QCOMPARE(view.Chart->Shares(), table.Shares);
        QCOMPARE(view.Table->item(6, 0)->foreground().color(), QColor(0xb0, 0x00, 0x00));
        QCOMPARE(view.Table->item(6, 3)->text(), QStringLiteral("[не се чете]"));
        QCOMPARE(view.Table->item(6, 3)->foreground().color(), QColor(0xb0, 0x00, 0x00));
        // The status counts folders read and unusable files (the four in Компютър 6).
        QVERIFY(
            view.Status->text().contains(QStringLiteral("Прочетени са 8 папки. 4 файла не могат")));

        // Row 4 is Компютър 4 and column 5 is task 5. The details show CRLF as plain line breaks
        // and describe both the report's copy and the file's copy.
        view.Table->setCurrentCell(4, 5);
        QCOMPARE(
            view.Details->toPlainText(),
            QStringLiteral("Компютър 4 — задача 5\n"
                           "Задачата не посочва верен отговор.\n"
                           "Оценка: още няма; натиснете + или −.\n\n"
                           "В отчета (otgovori@zorna.urok):\n0,101\nзащото \"0,625\" = 5/8\n\n"
                           "Файл TEMA7_05.TXT (само решение):\n0,101\nзащото \"0,625\" = 5/8"));
        // Компютър 1's task 2 file was saved with its condition, so it is labelled "условие и
        // решение".
        view.Table->setCurrentCell(1, 2);
        QVERIFY(view.Details->toPlainText().endsWith(
            QStringLiteral("Файл TEMA7_02.TXT (условие и решение):\n11011010, защото 218 = "
                           "128+64+16+8+2")));
    }

    void the_view_saves_csv_and_pdf() {
        Answers_View view(*lesson);
        view.Open_Class_Folder(room.Path());
        QTemporaryDir out;
        // The saved file must equal Answers_Csv for the loaded answers, separator and columns
        // included.
        QVERIFY(view.Save_Csv(out.filePath(QStringLiteral("клас.csv"))));
        QFile csv(out.filePath(QStringLiteral("клас.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll(), Answers_Csv(view.Answers()));

        QVERIFY(view.Save_Pdf(out.filePath(QStringLiteral("клас.pdf"))));
        QFile pdf(out.filePath(QStringLiteral("клас.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // 842 × 595 points is A4 landscape, which 29 task columns get.
        QVERIFY(bytes.contains("/MediaBox [0 0 842.000000 595.000000]")); // A4 on its side
        QVERIFY(bytes.contains("/Subtype /Image")); // the chart
        // The status gives the path with the platform's native separators.
        QCOMPARE(view.Status->text(),
                 QStringLiteral("Записан: %1.").arg(QDir::toNativeSeparators(pdf.fileName())));

        // A folder at the name: nothing is written and the teacher is told why.
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("папка.csv")));
        // A directory at the chosen name makes Save_Csv return false, and the status explains why.
        QVERIFY(!view.Save_Csv(out.filePath(QStringLiteral("папка.csv"))));
        QVERIFY2(view.Status->text().endsWith(QStringLiteral("с това име вече има папка.")),
                 qPrintable(view.Status->text()));
    }

    // Open tasks are the teacher's: a key or a double click marks a cell,
    // the file in the class's folder keeps it at once, and a reload, the
    // terminal and the chart all have it.
    void the_teacher_marks_open_tasks() {
        // Marks are written into the class folder, so they go to a copy and the shared `room`
        // stays unmarked.
        QTemporaryDir dir;
        Copy_Folders(room.Path(), {QStringLiteral("Компютър 5"), QStringLiteral("Компютър 8")},
                     dir.path());
        // The marks file sits in the class folder, named after the lesson.
        const QString marks = dir.filePath(QStringLiteral("TEMA7-оценки.txt"));
        Answers_View view(*lesson);
        view.Open_Class_Folder(dir.path());
        // Row 0 is the right answers, row 1 Компютър 5 and row 2 Компютър 8. With the folder in
        // the header, task t's column is t, and the count column is 1 + 29.
        const int student = 2, task_9 = 9, task_10 = 10, right_column = 1 + 29;
        QCOMPARE(view.Table->item(student, task_9)->text(), QStringLiteral("N се записва 10,…"));
        QCOMPARE(view.Table->item(student, right_column)->text(), QStringLiteral("2"));

        view.Table->setCurrentCell(student, task_9);
        QVERIFY(view.Right_Button->isEnabled());
        // "+" marks the current cell right and "-" marks it wrong. Each key rewrites the file at
        // once, so it can be compared straight after.
        QTest::keyClicks(view.Table, QStringLiteral("+"));
        view.Table->setCurrentCell(student, task_10);
        QTest::keyClicks(view.Table, QStringLiteral("-"));
        // Two header comment lines, then one line per mark: sign, tab, task, tab, folder, each
        // ending in CRLF.
        const QByteArray written =
            "# zorna-setup: оценките на учителя за отворените задачи на TEMA7\r\n"
            "# Всеки ред: + (вярно) или - (грешно), табулация, номер на задачата, табулация, "
            "папка.\r\n"
            "+\t9\tКомпютър 8\r\n"
            "-\t10\tКомпютър 8\r\n";
        QCOMPARE(Read_All(marks), written);
        QCOMPARE(view.Table->item(student, task_9)->text(),
                 QStringLiteral("✓ N се записва 10,…"));
        QCOMPARE(view.Table->item(student, task_10)->text(), QStringLiteral("✗ ≠ основата е 5"));
        // The task 9 mark adds one right answer to Компютър 8's count (2 → 3).
        QCOMPARE(view.Table->item(student, right_column)->text(), QStringLiteral("3"));
        // Row 3 is the shares row in this two-student class: task 9 is now 1 of 1 right.
        QCOMPARE(view.Table->item(3, task_9)->text(), QStringLiteral("100"));
        QCOMPARE(view.Chart->Shares().mid(8, 2), (QList<std::optional<int>>{100, 0}));
        QCOMPARE(view.Table->currentColumn(), task_10); // the teacher goes on from there

        // A choice task marks itself; a task not answered has nothing to mark.
        view.Table->setCurrentCell(student, 4);
        // Task 4 is a choice task, marked by its number, so the button for right is off and "-"
        // only gives a status message.
        QVERIFY(!view.Right_Button->isEnabled());
        QTest::keyClicks(view.Table, QStringLiteral("-"));
        QVERIFY(view.Status->text().startsWith(QStringLiteral("Оценявате само отворените")));
        // Компютър 5 (row 1) did not answer task 9, so there is nothing to mark and the file stays
        // unchanged.
        QVERIFY(!view.Set_Mark(1, task_9, Mark::Right));
        QCOMPARE(Read_All(marks), written);

        // Read again, by the window and by the terminal.
        view.Reload_Button->click();
        // Marks survive the reload because they are read back from the file.
        QCOMPARE(view.Table->item(student, task_9)->text(),
                 QStringLiteral("✓ N се записва 10,…"));
        QCOMPARE(view.Table->item(student, right_column)->text(), QStringLiteral("3"));
        int code = -1;
        // The command line reads the same marks file, so its table shows the same ✓ and ✗.
        const QString out = Run_Setup({QStringLiteral("answers"), dir.path()}, &code);
        QCOMPARE(code, Exit_Done);
        QVERIFY2(out.contains(QStringLiteral("✓ N се записва 10,…  ✗ ≠ основата е 5")),
                 qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("\nВерни, %")));

        // A double click goes round; none takes the line out of the file.
        emit view.Table->cellDoubleClicked(student, task_10);
        // A double click cycles the mark: Wrong becomes None, then Right.
        QCOMPARE(view.Answers().Marks.Of(QStringLiteral("Компютър 8"), 10), Mark::None);
        emit view.Table->cellDoubleClicked(student, task_10);
        QCOMPARE(view.Answers().Marks.Of(QStringLiteral("Компютър 8"), 10), Mark::Right);
        view.Table->setCurrentCell(student, task_9);
        // Delete clears the mark on task 9, which takes its line out of the file.
        QTest::keyClick(view.Table, Qt::Key_Delete);
        // The expected file loses task 9's line, and task 10's line flips from "-" to "+" after
        // the two double clicks.
        QCOMPARE(Read_All(marks), QByteArray(written).replace("+\t9\tКомпютър 8\r\n", "")
                                      .replace("-\t10", "+\t10"));
    }

    // Whatever a folder is called, its marks come back as they were; lines
    // that are not marks are kept.
    void the_marks_file_reads_back_what_it_wrote() {
        Teacher_Marks marks;
        // The folder name holds a tab, a backslash, a newline and a CR, all of which must survive
        // a write and a read.
        marks.Set(QStringLiteral("име\tс табулация\\ и\nнов ред\r"), 12, Mark::Right);
        marks.Set(QStringLiteral("Ученик 2"), 9, Mark::Wrong);
        marks.Set(QStringLiteral("Ученик 2"), 10, Mark::Right);
        // Setting None removes the earlier Right mark for task 10, so only two marks are written.
        marks.Set(QStringLiteral("Ученик 2"), 10, Mark::None);
        // Lines that are not marks are written back unchanged. The one with "\x" is no valid
        // escape, so it stays an unknown line.
        marks.Other_Lines << QStringLiteral("# моя бележка") << QStringLiteral("+\t9\tлош\\x");
        QStringList notes;
        const QByteArray bytes = Marks_File_Bytes(marks, QStringLiteral("TEMA7"));
        // Tabs inside the name stay raw, since the name is the last field. Backslash, newline and
        // CR are written as \\, \n and \r.
        QVERIFY(bytes.contains("+\t12\tиме\tс табулация\\\\ и\\nнов ред\\r\r\n"));
        QCOMPARE(Parse_Marks_File(bytes, notes), marks);
        // Only the line that looks like a mark but fails to parse gets a note; a "#" comment line
        // passes silently.
        QCOMPARE(notes, QStringList{"Във файла с оценките един ред не е оценка (ред 6); запазва "
                                    "се непроменен."});
        // Edited elsewhere: a byte order mark, bare line ends, the same mark twice.
        notes.clear();
        // A file edited by hand: the byte order mark and LF endings are accepted, a later line for
        // the same cell overrides an earlier one, and an empty line is dropped.
        const Teacher_Marks edited =
            Parse_Marks_File("\xEF\xBB\xBF-\t3\tА\n+\t3\tА\n\n+\t0\tБ\n", notes);
        QCOMPARE(edited.Of(QStringLiteral("А"), 3), Mark::Right);
        // Task 0 is out of range, so the line is kept as written and gets one note.
        QCOMPARE(edited.Other_Lines, QStringList{"+\t0\tБ"});
        QCOMPARE(notes.size(), 1);
    }

    // A marks file that cannot be read is never replaced; the teacher's
    // marks stay in view, and through a reload, and the status says so.
    void a_marks_file_that_cannot_be_read_is_kept() {
        QTemporaryDir dir;
        Copy_Folders(room.Path(), {QStringLiteral("Компютър 8")}, dir.path());
        const QString marks = dir.filePath(QStringLiteral("TEMA7-оценки.txt"));
        // A directory at the marks file's name makes the file unreadable, and also impossible to
        // write.
        QVERIFY(QDir().mkpath(marks));
        Answers_View view(*lesson);
        view.Open_Class_Folder(dir.path());
        QVERIFY2(view.Status->text().contains(QStringLiteral("TEMA7-оценки.txt не може да се "
                                                             "прочете")),
                 qPrintable(view.Status->text()));
        // Set_Mark returns false because nothing was written, yet the mark is still shown.
        QVERIFY(!view.Set_Mark(1, 9, Mark::Right));
        QVERIFY2(view.Status->text().startsWith(QStringLiteral("Оценката се вижда, но не е "
                                                               "записана")),
                 qPrintable(view.Status->text()));
        // The directory is left as it was and is never replaced by a file.
        QVERIFY(QFileInfo(marks).isDir());
        view.Reload_Button->click();
        // The mark made in the view outlives the reload, since the file could not be read to
        // override it.
        QCOMPARE(view.Table->item(1, 9)->text(), QStringLiteral("✓ N се записва 10,…"));
        QVERIFY(view.Status->text().endsWith(
            QStringLiteral("Оценките ви още не са записани във файл.")));
    }

    // A spreadsheet with Bulgarian regional settings splits at semicolons:
    // a field quotes the separator it meets, and only that one.
    void the_csv_file_with_semicolons() {
        Class_Answers answers;
        answers.Folder = QStringLiteral("/клас");
        answers.Right_Options = QStringList(29);
        answers.Right_Options[0] = QStringLiteral("1. да");
        answers.Students << Reported(QStringLiteral("У"), 1, QStringLiteral("1; и 2, да"));
        // With ";" the answer is quoted because it holds the separator, while "Верни, %" stays
        // unquoted because its comma is not the separator. The answer's first number 1 is right,
        // so the count is 1 and the share 100.
        QCOMPARE(Answers_Csv(answers, 2, u';'),
                 QByteArray("\xEF\xBB\xBF"
                            "Папка;Отчет;Задача 1;Задача 2;Верни;Бележки\r\n"
                            "Верен отговор;;1. да;;;\r\n"
                            "У;да;\"1; и 2, да\";;1;\r\n"
                            "Верни, %;;100;;;\r\n"));
        // With the default "," the same answer is quoted because of its comma; split('\n') leaves
        // the CR at the end of the line.
        QCOMPARE(Answers_Csv(answers, 2).split('\n').at(2),
                 QByteArray("У,да,\"1; и 2, да\",,1,\r"));

        QTemporaryDir out;
        const QString csv = out.filePath(QStringLiteral("7а.csv"));
        int code = -1;
        // The command line's --csv-separator must give the same bytes as Answers_Csv with the
        // class's own task count.
        Run_Setup({QStringLiteral("answers"), room.Folder("Компютър 8"), QStringLiteral("--csv"),
                   csv, QStringLiteral("--csv-separator"), QStringLiteral(";")},
                  &code);
        QCOMPARE(code, Exit_Done);
        const Class_Answers eighth = Read_Class_Answers(room.Folder("Компютър 8"), *lesson);
        QCOMPARE(Read_All(csv), Answers_Csv(eighth, Class_Task_Count(eighth, *lesson), u';'));
        // A separator other than "," or ";" and a separator without --csv are both usage errors.
        const QList<std::pair<QStringList, QString>> wrong{
            {{"--csv", csv, "--csv-separator", "\t"}, "--csv-separator е „,“ или „;“"},
            {{"--csv-separator", ";"}, "--csv-separator е за файла на --csv"}};
        for (const auto& [options, said] : wrong) {
            const QString err = Run_Setup(QStringList{"answers", room.Path()} + options, &code);
            QCOMPARE(code, Exit_Bad_Usage);
            QVERIFY2(err.contains(said), qPrintable(err));
        }

        Answers_View view(*lesson);
        view.Open_Class_Folder(room.Folder("Компютър 8"));
        // Index 1 of the separator choice is ";", as the compared bytes show.
        view.Separator_Choice->setCurrentIndex(1);
        QVERIFY(view.Save_Csv(csv));
        QCOMPARE(Read_All(csv), Answers_Csv(eighth, view.Task_Columns(), u';'));
    }

    // A class that had 12 tasks: its setup file came with the students'
    // folders. The columns stop at 12, unless someone answered a later task.
    void the_columns_are_the_classs_tasks() {
        QTemporaryDir dir;
        Setup_Values values = Shipped_Values(*lesson);
        // Existing_Tasks set to 12 in each student's setup file limits the columns to 12.
        values.Existing_Tasks = 12;
        values.Listed_Tasks = 12;
        for (const QString& name : {QStringLiteral("А"), QStringLiteral("Б")}) {
            const QString student = dir.filePath(name);
            QVERIFY(QDir().mkpath(student));
            QVERIFY(Write_Setup_File(QDir(student).filePath(QStringLiteral("TEMA7.ZFG")),
                                     To_Records(values)));
            // Task 3 is answered, which lies within the 12 columns and so does not widen them.
            Write(QDir(student).filePath(QStringLiteral("TEMA7_03.TXT")), "101");
        }
        Class_Answers answers = Read_Class_Answers(dir.path(), *lesson);
        QCOMPARE(Class_Task_Count(answers, *lesson), 12);
        // The third argument limits the table to 12 task columns; every row must be exactly as
        // long as the headings.
        const Answer_Table table = Make_Answer_Table(answers, true, 12);
        QCOMPARE(table.Headings.size(), 2 + 12 + 2);
        QCOMPARE(table.Headings.last(), QStringLiteral("Бележки"));
        for (const QStringList& row : table.Rows)
            QCOMPARE(row.size(), table.Headings.size());
        QCOMPARE(table.Rows[1][2 + 2], QStringLiteral("101"));
        const QString csv = QString::fromUtf8(Answers_Csv(answers, 12));
        QVERIFY(csv.contains(QStringLiteral("Задача 12,Верни,Бележки")));
        QVERIFY(!csv.contains(QStringLiteral("Задача 13")));
        // The HTML form stops at the same column: heading 12 is followed directly by "Верни".
        const QString html = Answers_Html(answers, QStringLiteral("урок"), 12);
        QVERIFY(html.contains(
            QStringLiteral(">12</th><th style=\"white-space: nowrap;\">Верни</th></tr>")));

        Answers_View view(*lesson);
        view.Open_Class_Folder(dir.path());
        QCOMPARE(view.Table->columnCount(), 1 + 12 + 2);
        QTemporaryDir out;
        QVERIFY(view.Save_Pdf(out.filePath(QStringLiteral("клас.pdf"))));
        QFile pdf(out.filePath(QStringLiteral("клас.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Even 12 task columns keep the PDF in landscape A4.
        QVERIFY(pdf.readAll().contains("/MediaBox [0 0 842.000000 595.000000]")); // 12 need the side

        // A later task answered all the same is not hidden.
        Write(dir.filePath(QStringLiteral("Б/TEMA7_15.TXT")), "11");
        answers = Read_Class_Answers(dir.path(), *lesson);
        // The highest task anyone answered raises the count above the setup file's 12.
        QCOMPARE(Class_Task_Count(answers, *lesson), 15);
        // Without a setup file anywhere, every task of the lesson.
        for (const QString& name : {QStringLiteral("А"), QStringLiteral("Б")})
            QVERIFY(QFile::remove(dir.filePath(name + QStringLiteral("/TEMA7.ZFG"))));
        // With no setup file to go by, the count falls back to all 29 tasks of the lesson.
        answers = Read_Class_Answers(dir.path(), *lesson);
        QCOMPARE(Class_Task_Count(answers, *lesson), 29);
    }

    // On paper every answer is whole and wraps; a class of few tasks gets
    // upright pages.
    void the_page_keeps_long_answers_whole() {
        QTemporaryDir dir;
        Setup_Values values = Shipped_Values(*lesson);
        // Only 4 tasks, which gives the portrait page checked below.
        values.Existing_Tasks = 4;
        const QString student = dir.filePath(QStringLiteral("Ученик"));
        QVERIFY(QDir().mkpath(student));
        QVERIFY(Write_Setup_File(QDir(student).filePath(QStringLiteral("TEMA7.ZFG")),
                                 To_Records(values)));
        const QString long_answer =
            QStringLiteral("Числото 218 в двоична система е 11011010, защото 218 = 128 + 64 + 16 "
                           "+ 8 + 2, а всяка от тези степени на двойката дава единица на своето "
                           "място; краят на отговора е тук");
        // Task files are read as Windows-1251, so the answer is written that way.
        Write(QDir(student).filePath(QStringLiteral("TEMA7_02.TXT")), Encode_1251(long_answer));
        const Class_Answers answers = Read_Class_Answers(dir.path(), *lesson);
        const QString html = Answers_Html(answers, QStringLiteral("урок"), 4);
        QVERIFY(html.contains(long_answer.toHtmlEscaped()));
        // On paper nothing is cut, so no "…" (U+2026) appears anywhere.
        QVERIFY(!html.contains(QChar(0x2026)));

        Answers_View view(*lesson);
        view.Open_Class_Folder(dir.path());
        QTemporaryDir out;
        QVERIFY(view.Save_Pdf(out.filePath(QStringLiteral("клас.pdf"))));
        QFile pdf(out.filePath(QStringLiteral("клас.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // 595 × 842 points is A4 portrait.
        QVERIFY(pdf.readAll().contains("/MediaBox [0 0 595.000000 842.000000]")); // upright
    }

    void a_missing_class_folder_is_said() {
        Answers_View view(*lesson);
        view.Open_Class_Folder(room.Folder(QStringLiteral("няма")));
        QCOMPARE(view.Table->rowCount(), 0);
        QVERIFY(view.Status->text().startsWith(QStringLiteral("Няма папка")));
        // With nothing loaded, both save buttons stay off.
        QVERIFY(!view.Csv_Button->isEnabled());
        QVERIFY(!view.Pdf_Button->isEnabled());
    }

    void the_setup_window_has_the_view_as_its_last_tab() {
        Setup_Window window(*lesson);
        // The window must be shown, or isVisible would be false for every widget.
        window.show();
        QCOMPARE(window.Tabs->tabText(window.Tabs->count() - 1),
                 QStringLiteral("Отговори на класа"));
        window.Tabs->setCurrentWidget(window.Answers);
        // On the answers tab the setup tab's write button and folder bar are hidden; switching
        // back shows them again.
        QVERIFY(!window.Write_Button->isVisible());
        QVERIFY(!window.Folder_Bar->isVisible());
        window.Tabs->setCurrentIndex(0);
        QVERIFY(window.Write_Button->isVisible());
    }

    // Two reports (the lesson ran under both settings of switch 31), a link
    // planted as a task file, a link to a folder, a report with text before
    // its first task.
    void what_a_folder_should_not_hold() {
        QTemporaryDir dir;
        const QString student = dir.filePath(QStringLiteral("Ученик"));
        QVERIFY(QDir().mkpath(student));
        const QByteArray older = Encode_1251(QStringLiteral(
            "Има въведен текст по следните задачи:\r\nЗадача  2\r\nстар отговор\r\n"));
        const QByteArray newer = Encode_1251(QStringLiteral(
            "Има въведен текст по следните задачи:\r\nЗадача  3\r\nнов отговор\r\n"));
        // Both reports are written, and then the first one is dated a day back so it becomes the
        // older of the two.
        Write(QDir(student).filePath(QStringLiteral("otgovori@zorna.urok")), older);
        Write(QDir(student).filePath(QStringLiteral("shifar@zorna.urok")), newer);
        QFile old_report(QDir(student).filePath(QStringLiteral("otgovori@zorna.urok")));
        QVERIFY(old_report.open(QIODevice::ReadWrite));
        QVERIFY(old_report.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                       QFileDevice::FileModificationTime));
        old_report.close();
        Write(dir.filePath(QStringLiteral("тайна.txt")), "чужд файл");
        // A symbolic link in a task file's place is treated as Unreadable, and nothing is read
        // through it.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("тайна.txt")),
                            QDir(student).filePath(QStringLiteral("TEMA7_04.TXT"))));
        // A link to "/" among the class's folders is not read as a student; it is counted in the
        // class-wide notes.
        QVERIFY(QFile::link(QStringLiteral("/"), dir.filePath(QStringLiteral("корен"))));

        const Class_Answers answers = Read_Class_Answers(dir.path(), *lesson);
        QCOMPARE(answers.Students.size(), 1);
        const Student_Answers& read = answers.Students[0];
        // When there are two reports, the newer modification time decides, and the first note says
        // so.
        QCOMPARE(read.Report_Name, QStringLiteral("shifar@zorna.urok"));
        QVERIFY(read.Tasks[2].In_Report);
        QVERIFY(!read.Tasks[1].In_Report);
        QCOMPARE(read.Tasks[3].File, File_State::Unreadable);
        QCOMPARE(read.Tasks[3].Answer.Text, QString());
        QVERIFY(read.Notes.contains(QStringLiteral(
            "TEMA7_04.TXT: не е обикновен файл (а връзка, програмен канал или устройство), не е "
            "прочетен")));
        QCOMPARE(read.Notes.first(),
                 QStringLiteral("има два отчета; показан е по-новият, shifar@zorna.urok"));
        QCOMPARE(answers.Notes, QStringList{"Връзките към папки (1) не са прочетени."});

        // Text before the first "Задача" line makes the whole report Damaged, and no task counts
        // as reported.
        Write(QDir(student).filePath(QStringLiteral("shifar@zorna.urok")),
              Encode_1251(QStringLiteral("Има въведен текст по следните задачи:\r\nтекст\r\n")));
        // Read_Student_Folder reads one folder on its own, without the class around it.
        const Student_Answers damaged =
            Read_Student_Folder(student, QStringLiteral("Ученик"), *lesson);
        QCOMPARE(damaged.Report, File_State::Damaged);
        QVERIFY(std::none_of(damaged.Tasks.begin(), damaged.Tasks.end(),
                             [](const Task_Answer& t) { return t.In_Report; }));
    }
    // However the disk lists them, the folders shown are the first in the
    // order a person counts them, and the note names those left out.
    void past_500_folders_the_last_by_name_are_left_out() {
        QTemporaryDir dir;
        QList<int> numbers;
        for (int n = 1; n <= Max_Student_Folders + 3; ++n)
            numbers << n;
        // Reversing the order and swapping the first with the 251st makes the creation order
        // differ from the name order.
        std::reverse(numbers.begin(), numbers.end());
        std::swap(numbers[0], numbers[250]);
        for (int n : numbers)
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Ученик %1").arg(n)));
        // Names compare by their number, so "Ученик 2" comes before "Ученик 10"; the first
        // Max_Student_Folders in that order are kept.
        const Class_Answers answers = Read_Class_Answers(dir.path(), *lesson);
        QCOMPARE(answers.Students.size(), Max_Student_Folders);
        for (int n = 1; n <= Max_Student_Folders; ++n)
            QCOMPARE(answers.Students[n - 1].Name, QStringLiteral("Ученик %1").arg(n));
        // The note gives the total and names each folder left out.
        QCOMPARE(answers.Notes,
                 QStringList{"Папките са 503; показани са първите 500 по име. Не са прочетени: "
                             "„Ученик 501“, „Ученик 502“, „Ученик 503“."});
    }

    // An answer is kept up to about a page, and the table says where it was
    // cut; past the whole class's budget only what a cell shows is kept.
    void a_long_answer_is_kept_cut_and_said_so() {
        QTemporaryDir dir;
        const QString student = dir.filePath(QStringLiteral("Ученик"));
        QVERIFY(QDir().mkpath(student));
        // One byte per character in Windows-1251, so the file holds 1000 characters more than are
        // kept.
        Write(QDir(student).filePath(QStringLiteral("TEMA7_02.TXT")),
              Encode_1251(QString(Max_Kept_Characters + 1000, u'я')));
        Answers_View view(*lesson);
        view.Open_Class_Folder(dir.path());
        QVERIFY2(view.Status->text().startsWith(QStringLiteral("Прочетена е 1 папка.")),
                 qPrintable(view.Status->text()));
        const Task_Answer& answer = view.Answers().Students[0].Tasks[1];
        // Text holds the kept part and Length the full count, so the view can say how much was
        // cut.
        QCOMPARE(answer.Answer.Text, QString(Max_Kept_Characters, u'я'));
        QCOMPARE(answer.Answer.Length, qint64(Max_Kept_Characters) + 1000);
        // With false as the second argument, Cell_Text returns the whole kept text with "…"
        // appended.
        QCOMPARE(Cell_Text(answer, false), QString(Max_Kept_Characters, u'я') + u'…');
        view.Table->setCurrentCell(1, 2);
        QVERIFY2(view.Details->toPlainText().endsWith(
                     QStringLiteral("…\n[показани са първите 4000 от 5000 знака]")),
                 qPrintable(view.Details->toPlainText().right(80)));

        // The budget has room for one whole page plus 10 characters.
        Text_Budget budget(Max_Kept_Characters + 10);
        const QByteArray page(Max_Kept_Characters, 'a');
        QCOMPARE(budget.Keep(page).Text.size(), Max_Kept_Characters);
        QVERIFY(!budget.Ran_Out());
        // The second page no longer fits, so it keeps only the short text a cell shows, while
        // Length still records the full size.
        const Kept_Text past = budget.Keep(page);
        QVERIFY(budget.Ran_Out());
        QCOMPARE(past.Text, QString(18, u'a')); // what a cell on the screen shows
        QCOMPARE(past.Length, qint64(Max_Kept_Characters));
    }

    // The CSV file goes where the teacher names it: through a FIFO or a
    // device, never replacing them, and refused with a reason where no
    // program reads the FIFO.
    void the_csv_file_is_written_through_what_the_teacher_names() {
        QTemporaryDir out;
        const Class_Answers answers = Read_Class_Answers(room.Path(), *lesson);
        // Each run writes the full class's CSV to `csv` and returns the exit code and stderr.
        const auto run = [&](const QString& csv) {
            QProcess program;
            program.start(QStringLiteral(ZORNA_SETUP_PROGRAM),
                          {QStringLiteral("answers"), room.Path(), QStringLiteral("--csv"), csv});
            program.waitForFinished(30000);
            return std::pair{program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
        };
        // lstat does not follow links, so the type reported is that of the name itself: FIFO,
        // device or link.
        const auto kind = [](const QString& path) {
            struct stat status {};
            ::lstat(QFile::encodeName(path).constData(), &status);
            return status.st_mode & S_IFMT;
        };

        const QString fifo = out.filePath(QStringLiteral("канал"));
        // With no reader on the FIFO the program refuses with a reason instead of waiting, and the
        // FIFO is left in place.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        auto [code, err] = run(fifo);
        QCOMPARE(code, Exit_Bad_File);
        QVERIFY2(err.contains(QStringLiteral("никоя програма не чете")), qPrintable(err));
        QCOMPARE(kind(fifo), mode_t(S_IFIFO));

        // Opened non-blocking, the reader exists before the program starts, so the program can
        // write through it.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        std::tie(code, err) = run(fifo);
        QCOMPARE(code, Exit_Done);
        QByteArray got(1 << 16, '\0');
        // One read of up to 64 KiB must hold the whole CSV.
        const ssize_t size = ::read(reader, got.data(), got.size());
        ::close(reader);
        QCOMPARE(got.left(size), Answers_Csv(answers));
        QCOMPARE(kind(fifo), mode_t(S_IFIFO));

        // A device of its own where the test may make one, else the system's.
        QString device = out.filePath(QStringLiteral("нищо"));
        // Making a character device needs privileges; when mknod fails, the test uses /dev/null
        // instead.
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            device = QStringLiteral("/dev/null");
        std::tie(code, err) = run(device);
        QCOMPARE(code, Exit_Done);
        // Writing to the device leaves it a device and is not replaced by a file.
        QCOMPARE(kind(device), mode_t(S_IFCHR));

        // A link the teacher made leads to the file that is replaced.
        const QString file = out.filePath(QStringLiteral("отговори.csv"));
        const QString link = out.filePath(QStringLiteral("връзка.csv"));
        Write(file, "старо");
        // The link points at the old file; after the run the link is still a link and the file it
        // leads to holds the new CSV.
        QVERIFY(QFile::link(file, link));
        std::tie(code, err) = run(link);
        QCOMPARE(code, Exit_Done);
        QCOMPARE(kind(link), mode_t(S_IFLNK));
        QFile replaced(file);
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        QCOMPARE(replaced.readAll(), Answers_Csv(answers));
    }

    // The report as the lesson writes it, and what it is not.
    void a_report_is_read_as_the_lesson_writes_it_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QStringList>("texts"); // tasks 1..5 as the report gives them
        // The heading line, including its CRLF, must open every sound report.
        const QString heading = QStringLiteral("Има въведен текст по следните задачи:\r\n");
        QTest::newRow("heading alone") << heading << true << QStringList(5);
        // The text runs up to the next "Задача" line. Empty lines in between are kept, and the
        // trailing CRLF is dropped.
        QTest::newRow("several lines, an empty one among them")
            << heading + "Задача  2\r\nпърви ред\r\n\r\nтрети ред\r\nЗадача  5\r\nдруго\r\n"
            << true << QStringList{"", "първи ред\r\n\r\nтрети ред", "", "", "друго"};
        // Task numbers only rise, so a smaller one is a line of the text.
        QTest::newRow("a line that looks like an earlier task")
            << heading + "Задача  4\r\nвиж\r\nЗадача  2\r\n"
            << true << QStringList{"", "", "", "виж\r\nЗадача  2", ""};
        // Without the heading, the report is Damaged and no task text is taken from it.
        QTest::newRow("no heading")
            << QStringLiteral("Задача  2\r\nтекст\r\n") << false << QStringList(5);
        QTest::newRow("heading without its line end")
            << QStringLiteral("Има въведен текст по следните задачи:") << false << QStringList(5);
        // Any text between the heading and the first task makes the report Damaged.
        QTest::newRow("text before the first task") << heading + "текст\r\nЗадача  2\r\nотговор\r\n"
                                                    << false << QStringList(5);
    }
    void a_report_is_read_as_the_lesson_writes_it() {
        QFETCH(QString, report);
        QFETCH(bool, sound);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        // The report goes in under the plain report name in Windows-1251, as the lesson writes it.
        Write(dir.filePath(Report_Name_Plain), Encode_1251(report));
        const Student_Answers read = Read_Student_Folder(dir.path(), QStringLiteral("У"), *lesson);
        QCOMPARE(read.Report, sound ? File_State::Read : File_State::Damaged);
        for (int t = 1; t <= 5; ++t) {
            QCOMPARE(read.Tasks[t - 1].Report_Text.Text, texts[t - 1]);
            // A task counts as in the report exactly when the report gives it text.
            QCOMPARE(read.Tasks[t - 1].In_Report, !texts[t - 1].isEmpty());
        }
    }
};

QTEST_MAIN(Class_Answers_Test)
#include "tst_class_answers.moc"
