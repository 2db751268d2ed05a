// SPDX-License-Identifier: GPL-3.0-or-later
// The rules every window relies on: the number rule, the list access rules
// and the switch tests.
#include "list_holder.h"
#include "number_rule.h"
#include "shipped_lesson.h"
#include "switches.h"

#include <QSignalSpy>
#include <QTest>

using namespace zorna;

class Rules : public QObject {
    Q_OBJECT
private slots:
    // Number_Value reads a leading sign and the digits, skipping blanks, tabs and LF. It stops at
    // a comma, a CR, a second dot or a letter. Text with no digit gives 0.
    void number_rule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "96" << 96.0;
        QTest::newRow("digit and comment") << "0 - " << 0.0;
        QTest::newRow("switch comment") << "1 - няма" << 1.0;
        QTest::newRow("leading blank") << " 9" << 9.0;
        // Blanks between digits are skipped, not treated as separators, so "1 2" reads as 12.
        QTest::newRow("blank inside digits") << "1 2" << 12.0;
        QTest::newRow("tab and line feed ignored") << "\t3\n4" << 34.0;
        // Only the dot is a decimal separator, and a comma ends the number.
        QTest::newRow("comma ends the number") << "12,75" << 12.0;
        QTest::newRow("dot is the decimal separator") << "108.6" << 108.6;
        QTest::newRow("second dot ends") << "1.2.3" << 1.2;
        QTest::newRow("negative") << "-13" << -13.0;
        // A blank may stand between the sign and the digits.
        QTest::newRow("sign then blank") << "- 7" << -7.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("word") << "Text1" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        // Unlike LF, a CR ends the number, so "5\r6" is 5.
        QTest::newRow("carriage return stops") << "5\r6" << 5.0;
        QTest::newRow("leading dot") << ".5" << 0.5;
        QTest::newRow("trailing dot") << "5.x" << 5.0;
        QTest::newRow("signed leading dot") << "-.5" << -0.5;
    }
    void number_rule() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Number_Value(text), value);
    }

    void rounding_and_number_text() {
        // Ties go to the even neighbour: 108.5 gives 108, 109.5 gives 110 and -2.5 gives -2. A
        // value like 108.6 rounds to the nearest whole number.
        QCOMPARE(Round_Half_Even(108.5), 108.0);
        QCOMPARE(Round_Half_Even(109.5), 110.0);
        QCOMPARE(Round_Half_Even(-2.5), -2.0);
        QCOMPARE(Round_Half_Even(108.6), 109.0);
        // Values beyond the int16 range saturate at its ends.
        QCOMPARE(Clamp_To_Int16(1e9), std::int16_t(32767));
        QCOMPARE(Clamp_To_Int16(-1e9), std::int16_t(-32768));
        // The caller supplies the decimal separator. Whole values print with no separator, and
        // 327672, beyond int16, prints in full.
        QCOMPARE(Number_Text(108.6, u','), QStringLiteral("108,6"));
        QCOMPARE(Number_Text(0.96, u','), QStringLiteral("0,96"));
        QCOMPARE(Number_Text(1.0, u','), QStringLiteral("1"));
        QCOMPARE(Number_Text(1.05, u'.'), QStringLiteral("1.05"));
        QCOMPARE(Number_Text(-3, u','), QStringLiteral("-3"));
        QCOMPARE(Number_Text(327672.0, u','), QStringLiteral("327672"));
    }

    void list_access_rules() {
        List_Holder list;
        // Items 0 to 38 make 39 items, so index 39 is one past the end.
        for (int i = 0; i < 39; ++i)
            list.Add_Item(QString::number(i));
        // Reads out of range, past the end or negative, give an empty string and 0 rather than
        // failing.
        QCOMPARE(list.Item(39), QString());
        QCOMPARE(list.Number(39), 0.0);
        QCOMPARE(list.Item(-1), QString());
        // Setting the item at index Count appends, so the list grows from 39 to 40 and then to 41.
        list.Set_Item(39, QStringLiteral("a"));
        QCOMPARE(list.Count(), 40);
        list.Set_Item(40, QStringLiteral("b"));
        QCOMPARE(list.Count(), 41);
        QCOMPARE(list.Item(40), QStringLiteral("b"));
        // Setting an index inside the range replaces that item and leaves the count unchanged.
        list.Set_Item(3, QStringLiteral("c"));
        QCOMPARE(list.Item(3), QStringLiteral("c"));
        QCOMPARE(list.Count(), 41);
        list.Remove_Last();
        QCOMPARE(list.Count(), 40);
        list.Clear();
        list.Remove_Last(); // on an empty list: nothing to do, nothing to break
        QCOMPARE(list.Count(), 0);
    }

    void sorted_list_keeps_order_and_views_follow() {
        List_Holder plan;
        // Keep_Sorted is set before adding, so each Add_Item lands in its sorted place and emits
        // one rowsInserted. Five adds give five signals.
        plan.Keep_Sorted();
        QSignalSpy inserted(&plan, &QAbstractItemModel::rowsInserted);
        // The row led by 21 blanks ends up first, ahead of every row led by digits.
        plan.Add_Item(QString(21, u' ') + QStringLiteral("Оборотен"));
        for (const char* row :
             {"011 4г) делене.", "009 4б) изваждане;", "010 4в) умножение;", "001 1. Исторически"})
            plan.Add_Item(QString::fromUtf8(row));
        QCOMPARE(inserted.count(), 5);
        QVERIFY(plan.Item(0).startsWith(QString(21, u' ')));
        QCOMPARE(plan.Item(1).left(3), QStringLiteral("001"));
        QCOMPARE(plan.Item(2).left(3), QStringLiteral("009"));
        QCOMPARE(plan.Item(3).left(3), QStringLiteral("010"));
        QCOMPARE(plan.Item(4).left(3), QStringLiteral("011"));
    }

    void switch_tests_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("is_zero");
        QTest::addColumn<bool>("is_one");
        QTest::addColumn<bool>("is_on");
        QTest::addColumn<bool>("at_least_one");
        // Only the first character counts. "0", a blank, a letter, a minus or empty text read as
        // zero. "1" is one and on, while "7" is on but not one.
        QTest::newRow("0 - comment") << "0 - " << true << false << false << false;
        QTest::newRow("1 - няма") << "1 - няма" << false << true << true << true;
        QTest::newRow("7") << "7" << false << false << true << true;
        QTest::newRow("blank first") << " 1" << true << false << false << false;
        QTest::newRow("letter first") << "nastrojki" << true << false << false << false;
        QTest::newRow("minus first") << "-1" << true << false << false << false;
        QTest::newRow("empty") << "" << true << false << false << false;
    }
    void switch_tests() {
        QFETCH(QString, item);
        List_Holder table;
        // The header sits at item 0 because the switch is read from item 1.
        table.Add_Item(QStringLiteral("header"));
        table.Add_Item(item);
        const double value = First_Character_Switch(table, 1);
        QTEST(Is_Zero(value), "is_zero");
        QTEST(Is_One(value), "is_one");
        QTEST(Is_On(value), "is_on");
        QTEST(Is_At_Least_One(value), "at_least_one");
    }

    void shipped_switches() {
        const auto store = Load_Shipped_Lesson();
        // In the shipped lesson, switches 1 to 26 are off and 27 and 33 are on. Switch 39 has no
        // item and reads 0.
        for (int n = 1; n <= 26; ++n)
            QCOMPARE(Switch_Value(*store, n), 0.0);
        QCOMPARE(Switch_Value(*store, 27), 1.0);
        QCOMPARE(Switch_Value(*store, 33), 1.0);
        QCOMPARE(Switch_Value(*store, 39), 0.0); // no item
        QCOMPARE(Switch_Value(*store, 40), 0.0);
        for (int n = 1; n <= 40; ++n)
            QCOMPARE(Task_Switch_Value(*store, n), 0.0); // the copy holds words and blanks
    }
};

QTEST_GUILESS_MAIN(Rules)
#include "tst_rules.moc"
