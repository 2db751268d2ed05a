// Leaving the lesson: the question, the report of entered answers, and a
// report that cannot be lost without a word.
#include "code_page.h"
#include "lesson_fixture.h"
#include "lesson_messages.h"

#include <QDir>
#include <QFile>

using namespace zorna;
using namespace zorna::testing;

namespace {

QByteArray Read_File(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Enter_Answers(Content_Store& store) {
    auto& answers = store.Zorna_n.List_Un(3);
    answers.Set_Item(1, QStringLiteral("2. да")); // 5 characters: not reported
    answers.Set_Item(4, QStringLiteral("2. 218"));
    answers.Set_Item(9, QStringLiteral("N*N = 100\r\nзащото N = 10(N)"));
    answers.Set_Item(31, QStringLiteral("извън индекса на задачите"));
}

const QByteArray Expected_Report =
    Encode_1251(QStringLiteral("Има въведен текст по следните задачи:\r\n"
                               "Задача  4\r\n2. 218\r\n"
                               "Задача  9\r\nN*N = 100\r\nзащото N = 10(N)\r\n"));

} // namespace

class Leaving : public QObject {
    Q_OBJECT
private slots:
    void report_lists_answers_longer_than_five_characters_data() {
        QTest::addColumn<bool>("scrambled_lesson");
        QTest::addColumn<QString>("name");
        QTest::newRow("switch 31 = 0") << false << Zorna::Report_Name_Plain;
        QTest::newRow("switch 31 = 1") << true << Zorna::Report_Name_Scrambled;
    }
    void report_lists_answers_longer_than_five_characters() {
        QFETCH(bool, scrambled_lesson);
        QFETCH(QString, name);
        Running_Lesson lesson =
            scrambled_lesson ? Running_Lesson({10, 12, 31}) : Running_Lesson({10, 12});
        Enter_Answers(lesson.Store());
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        lesson.Window().Izhod->Choose();
        QCOMPARE(answers.Shown.value(0), Lesson_Message(2));
        QVERIFY(lesson.Run->Ended());
        QVERIFY(!lesson.Window().isVisible());
        QCOMPARE(Read_File(name), Expected_Report);
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{name}); // nothing else, no leftovers
    }

    void heading_alone_when_nothing_was_typed() {
        Running_Lesson lesson({12});
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        lesson.Window().Izhod_Click();
        QCOMPARE(Read_File(Zorna::Report_Name_Plain),
                 Encode_1251(QStringLiteral("Има въведен текст по следните задачи:\r\n")));
    }

    void old_report_is_replaced() {
        Running_Lesson lesson({12});
        QFile old(Zorna::Report_Name_Plain);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
        old.close();
        Enter_Answers(lesson.Store());
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        lesson.Window().Izhod_Click();
        QCOMPARE(Read_File(Zorna::Report_Name_Plain), Expected_Report);
    }

    void no_report_data() {
        QTest::addColumn<bool>("report_switch");
        QTest::addColumn<int>("drive");
        QTest::newRow("switch 12 = 0") << false << int(Drive_Fixed);
        QTest::newRow("network share") << true << int(Drive_Network);
        QTest::newRow("CD-ROM") << true << int(Drive_Cd_Rom);
    }
    void no_report() {
        QFETCH(bool, report_switch);
        QFETCH(int, drive);
        Running_Lesson lesson =
            report_switch ? Running_Lesson({12}, drive) : Running_Lesson({}, drive);
        Enter_Answers(lesson.Store());
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        lesson.Window().Izhod_Click();
        QVERIFY(lesson.Run->Ended());
        QCOMPARE(answers.Shown.size(), 1);
        QVERIFY(QDir().entryList(QDir::Files).isEmpty());
    }

    void no_keeps_the_lesson_running() {
        Running_Lesson lesson({10, 12});
        lesson.Click_Row(1);
        Scripted_Answerer answers;
        answers.Then(Message_Answer::No);
        lesson.Window().Izhod_Click();
        QVERIFY(!lesson.Run->Ended());
        QVERIFY(lesson.Window().isVisible());
        lesson.Pace(1);
        QCOMPARE(lesson.Window().Row_Time[1], std::int16_t(9));
        QVERIFY(QDir().entryList(QDir::Files).isEmpty());
    }

    void a_report_that_cannot_be_written_is_announced() {
        Running_Lesson lesson({12});
        Enter_Answers(lesson.Store());
        QVERIFY(QDir().mkdir(Zorna::Report_Name_Plain)); // the name is taken by a folder
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes).Then(Message_Answer::Ok);
        lesson.Window().Izhod_Click();
        QCOMPARE(answers.Shown.size(), 2);
        QCOMPARE(answers.Shown[1].Title, QStringLiteral("Електронен урок"));
        QVERIFY(answers.Shown[1].Text.contains(Zorna::Report_Name_Plain));
        QVERIFY(answers.Shown[1].Text.startsWith(
            QStringLiteral("Отговорите не можаха да бъдат записани")));
        QCOMPARE(answers.Shown[1].Symbol, Message_Box::Icon::Stop);
        QVERIFY(lesson.Run->Ended());
    }

    void closing_the_frame_asks_as_leaving_does() {
        Running_Lesson lesson({12});
        Enter_Answers(lesson.Store());
        {
            Scripted_Answerer answers;
            answers.Then(Message_Answer::No);
            QVERIFY(!lesson.Window().close());
            QCOMPARE(answers.Shown.value(0), Lesson_Message(2));
            QVERIFY(lesson.Window().isVisible());
            QVERIFY(!lesson.Run->Ended());
        }
        Scripted_Answerer answers;
        answers.Then(Message_Answer::Yes);
        lesson.Window().close();
        QVERIFY(lesson.Run->Ended());
        QVERIFY(!lesson.Window().isVisible());
        QCOMPARE(Read_File(Zorna::Report_Name_Plain), Expected_Report);
    }
};

QTEST_MAIN(Leaving)
#include "tst_leaving.moc"
