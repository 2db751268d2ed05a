// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped lesson as a student reads it: every worked example is
// recomputed, every written-out operation lines up in the font the student
// sees, every task has exactly one right option, and every text opens with
// its heading.
#include "code_page.h"
#include "focus_view.h"
#include "lesson_harness.h"
#include "lesson_loader.h"
#include "shipped_lesson.h"
#include "lesson_window.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <map>

using namespace zorna;

namespace {

// An exact fraction, enough for the lesson's numbers (a few digits after the comma).
struct Fraction {
    __int128 Numerator = 0;
    __int128 Denominator = 1;
    bool operator==(const Fraction& other) const {
        return Numerator * other.Denominator == other.Numerator * Denominator;
    }
};

int Digit_Value(QChar digit) {
    if (digit.isDigit())
        return digit.digitValue();
    return digit.unicode() - u'A' + 10;
}

// "101,11" in base 2, "ABC" in base 16; false for a digit the base lacks.
bool Parse(const QString& text, int base, Fraction& value) {
    value = {};
    bool after_comma = false;
    for (const QChar c : text) {
        if (c == u',') {
            after_comma = true;
            continue;
        }
        const int digit = Digit_Value(c);
        if (digit < 0 || digit >= base)
            return false;
        value.Numerator = value.Numerator * base + digit;
        if (after_comma)
            value.Denominator *= base;
    }
    return true;
}

Fraction Value(const QString& text, int base) {
    Fraction value;
    if (!Parse(text, base, value))
        QTest::qFail(
            qPrintable(QStringLiteral("%1 is not a number in base %2").arg(text).arg(base)),
            __FILE__, __LINE__);
    return value;
}

Fraction Apply(QChar operation, const Fraction& a, const Fraction& b) {
    switch (operation.unicode()) {
    case u'+':
        return {a.Numerator * b.Denominator + b.Numerator * a.Denominator,
                a.Denominator * b.Denominator};
    case u'-':
        return {a.Numerator * b.Denominator - b.Numerator * a.Denominator,
                a.Denominator * b.Denominator};
    case u'*':
        return {a.Numerator * b.Numerator, a.Denominator * b.Denominator};
    default:
        return {a.Numerator * b.Denominator, a.Denominator * b.Numerator};
    }
}

int Roman_Value(const QString& roman) {
    const QHash<QChar, int> values{{u'I', 1},   {u'V', 5},   {u'X', 10},  {u'L', 50},
                                   {u'C', 100}, {u'D', 500}, {u'M', 1000}};
    int total = 0;
    for (int i = 0; i < roman.size(); ++i) {
        const int value = values.value(roman[i]);
        total += (i + 1 < roman.size() && values.value(roman[i + 1]) > value) ? -value : value;
    }
    return total;
}

QString To_Roman(int value) {
    const std::pair<int, const char*> parts[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    QString roman;
    for (const auto& [amount, letters] : parts) {
        for (; value >= amount; value -= amount)
            roman += QLatin1String(letters);
    }
    return roman;
}

// Records a failure and goes on, so one wrong example does not hide the next.
void Expect(bool ok, const QString& what) {
    if (!ok)
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
}

const QString Number_Pattern = QStringLiteral(R"(([0-9A-F]+(?:,[0-9A-F]+)?)\((\d+)\))");

struct Example_Count {
    int Conversions = 0, Operations = 0, Romans = 0;
};

// Checks every worked example of one text and says how many it found.
Example_Count Check_Examples(const QString& where, const QString& text) {
    Example_Count found;
    const QRegularExpression operation(Number_Pattern + QStringLiteral(R"( ([-+*/]) )") +
                                       Number_Pattern + QStringLiteral(" = ") + Number_Pattern +
                                       QStringLiteral(R"((?:, ост\. ([0-9A-F]+)\((\d+)\))?)"));
    const QRegularExpression conversion(Number_Pattern + QStringLiteral(" = ") + Number_Pattern +
                                        QStringLiteral(R"((?![ ,]*[-+*/]))"));
    const QRegularExpression roman(QStringLiteral(R"(\b([MDCLXVI]+) = (\d+)\(10\))"));

    QString rest = text;
    for (const auto& match : operation.globalMatch(text)) {
        ++found.Operations;
        const Fraction a = Value(match.captured(1), match.captured(2).toInt());
        const Fraction b = Value(match.captured(4), match.captured(5).toInt());
        const Fraction result = Value(match.captured(6), match.captured(7).toInt());
        const QChar sign = match.captured(3)[0];
        if (sign == u'/' && match.hasCaptured(8)) {
            const Fraction remainder = Value(match.captured(8), match.captured(9).toInt());
            const Fraction whole = Apply(u'+', Apply(u'*', result, b), remainder);
            Expect(whole == a, qPrintable(where + QStringLiteral(": ") + match.captured(0)));
            Expect(Apply(u'-', b, remainder).Numerator > 0,
                   qPrintable(where + QStringLiteral(": remainder too big")));
        } else {
            Expect(Apply(sign, a, b) == result,
                   qPrintable(where + QStringLiteral(": ") + match.captured(0)));
        }
        rest.replace(match.captured(0), QString()); // its parts are not conversions
    }
    for (const auto& match : conversion.globalMatch(rest)) {
        ++found.Conversions;
        const Fraction left = Value(match.captured(1), match.captured(2).toInt());
        const Fraction right = Value(match.captured(3), match.captured(4).toInt());
        Expect(left == right, qPrintable(where + QStringLiteral(": ") + match.captured(0)));
    }
    for (const auto& match : roman.globalMatch(text)) {
        ++found.Romans;
        const int value = match.captured(2).toInt();
        Expect(Roman_Value(match.captured(1)) == value && To_Roman(value) == match.captured(1),
               qPrintable(where + QStringLiteral(": ") + match.captured(0)));
    }
    return found;
}

// A written-out operation of a point text: its lines, and for every digit
// the place value (0 for units) that the operation gives it.
struct Placed_Digit {
    int Row = 0;   // line of the example
    int Index = 0; // character in that line
    int Place = 0;
};
struct Column_Example {
    QString Where;
    QStringList Lines;
    QList<Placed_Digit> Digits;
    QStringList Faults; // the arithmetic or the layout does not hold
};

const QRegularExpression Rule_Line(QStringLiteral("^ *–{2,} *$"));
const QRegularExpression Plus_Line(QStringLiteral("^ *\\+ *$"));
// an optional sign, the digits, then the rest of a division's first line or a note
const QRegularExpression Digit_Line(
    QStringLiteral(R"(^ *(?:([–·]) *)?([01]+)(?: : ([01]+) = ([01]+))?(?: +\([^)]*\))? *$)"));

qint64 Binary(const QString& digits) {
    return digits.toLongLong(nullptr, 2);
}

// Reads one example: what operation it is, whether its numbers are right, and
// in which place every digit must stand.
Column_Example Read_Column_Example(const QString& where, const QStringList& lines) {
    Column_Example example{where, lines, {}, {}};
    struct Row {
        int Line;
        QString Sign, Digits, Divisor, Quotient;
        bool Rule = false, Plus = false, Carries = false;
        int Start = 0;
    };
    QList<Row> rows;
    for (int i = 0; i < lines.size(); ++i) {
        Row row{i, {}, {}, {}, {}};
        if (Rule_Line.match(lines[i]).hasMatch()) {
            row.Rule = true;
        } else if (Plus_Line.match(lines[i]).hasMatch()) {
            row.Plus = true;
        } else {
            const auto match = Digit_Line.match(lines[i]);
            row.Sign = match.captured(1);
            row.Digits = match.captured(2);
            row.Start = match.capturedStart(2);
            row.Divisor = match.captured(3);
            row.Quotient = match.captured(4);
            row.Carries = lines[i].contains(QStringLiteral("(пренос)"));
        }
        rows.append(row);
    }
    auto place = [&example](const Row& row, int last_place) {
        for (int k = 0; k < row.Digits.size(); ++k)
            example.Digits.append({row.Line, row.Start + k,
                                   last_place + static_cast<int>(row.Digits.size()) - 1 - k});
    };
    auto fault = [&example](const QString& what) { example.Faults.append(what); };
    QList<Row> numbers; // the digit rows, in order, and where the rules stand among them
    QList<int> rules_before;
    int rules = 0;
    bool plus = false;
    for (const Row& row : rows) {
        if (row.Rule)
            ++rules;
        else if (row.Plus)
            plus = true;
        else {
            numbers.append(row);
            rules_before.append(rules);
        }
    }
    if (numbers.isEmpty())
        return fault(QStringLiteral("no digits")), example;

    if (!numbers[0].Divisor.isEmpty()) { // a written-out division
        const Row& head = numbers[0];
        const qint64 divisor = Binary(head.Divisor);
        for (int k = 0; k < head.Digits.size(); ++k)
            example.Digits.append(
                {head.Line, head.Start + k, static_cast<int>(head.Digits.size()) - 1 - k});
        // Each subtraction stands under the digits it uses; below its rule comes
        // what is left with the next digits brought down, up to the next subtraction.
        struct Step {
            qint64 Value;
            int Place;
            bool Subtrahend;
        };
        QList<Step> expected;
        qint64 part = 0;
        for (int j = 0; j < head.Digits.size(); ++j) {
            const int digit_place = static_cast<int>(head.Digits.size()) - 1 - j;
            part = part * 2 + head.Digits[j].digitValue();
            if (part >= divisor) {
                if (!expected.isEmpty())
                    expected.append({part, digit_place, false});
                expected.append({divisor, digit_place, true});
                part -= divisor;
            }
        }
        expected.append({part, 0, false});
        if (Binary(head.Quotient) * divisor + part != Binary(head.Digits))
            fault(QStringLiteral("quotient"));
        if (numbers.size() - 1 != expected.size())
            return fault(QStringLiteral("%1 steps, expected %2")
                             .arg(numbers.size() - 1)
                             .arg(expected.size())),
                   example;
        for (int s = 0; s < expected.size(); ++s) {
            const Row& row = numbers[s + 1];
            if (Binary(row.Digits) != expected[s].Value ||
                (row.Sign == QStringLiteral("–")) != expected[s].Subtrahend ||
                rules_before[s + 1] != (s + 1) / 2)
                fault(QStringLiteral("step %1: %2").arg(s + 1).arg(row.Digits));
            place(row, expected[s].Place);
        }
        return example;
    }

    const bool multiplication = numbers.size() > 1 && numbers[1].Sign == QStringLiteral("·");
    if (multiplication) { // multiplicand, multiplier, partial products, product
        const Row& a = numbers[0];
        const Row& b = numbers[1];
        place(a, 0);
        place(b, 0);
        const int partials = static_cast<int>(numbers.size()) - 3;
        if (partials != b.Digits.size() || rules != 2)
            return fault(QStringLiteral("partial products")), example;
        for (int i = 0; i < partials; ++i) {
            const Row& row = numbers[2 + i];
            const QChar digit = b.Digits[b.Digits.size() - 1 - i];
            if (Binary(row.Digits) != (digit == u'1' ? Binary(a.Digits) : 0))
                fault(QStringLiteral("partial product %1").arg(i + 1));
            place(row, i);
        }
        place(numbers.last(), 0);
        if (Binary(numbers.last().Digits) != Binary(a.Digits) * Binary(b.Digits))
            fault(QStringLiteral("product"));
        return example;
    }

    // Addition or subtraction: carries (if any), two numbers, a rule, the result.
    QList<Row> operands;
    const Row* carries = nullptr;
    for (int n = 0; n + 1 < numbers.size(); ++n) {
        if (numbers[n].Carries)
            carries = &numbers[n];
        else
            operands.append(numbers[n]);
    }
    if (operands.size() != 2 || rules != 1 || rules_before.last() != 1)
        return fault(QStringLiteral("not two numbers over one rule")), example;
    const Row& result = numbers.last();
    for (const Row* row : {&std::as_const(operands)[0], &std::as_const(operands)[1], &result})
        place(*row, 0);
    const qint64 a = Binary(operands[0].Digits), b = Binary(operands[1].Digits);
    if (plus != (operands[1].Sign.isEmpty()) || (!plus && operands[1].Sign != QStringLiteral("–")))
        fault(QStringLiteral("sign"));
    if (Binary(result.Digits) != (plus ? a + b : a - b))
        fault(QStringLiteral("result"));
    if (carries) {
        if (!plus)
            return fault(QStringLiteral("carries in a subtraction")), example;
        // the places that receive a carry, from the lowest up
        QList<int> carry_places;
        for (int p = 1; p < 64; ++p) {
            // unsigned: the mask of 63 places would overflow a signed number
            const quint64 below = (quint64(1) << p) - 1;
            if ((((quint64(a) & below) + (quint64(b) & below)) >> p) & 1)
                carry_places.append(p);
        }
        if (carries->Digits != QString(carry_places.size(), u'1'))
            return fault(QStringLiteral("carries %1").arg(carries->Digits)), example;
        // the carries stand in one run, the lowest over its place
        int index = carries->Start + static_cast<int>(carries->Digits.size()) - 1;
        for (int c = 0; c < carry_places.size(); ++c)
            example.Digits.append({carries->Line, index--, carry_places[c]});
        if (carry_places.last() - carry_places.first() + 1 != carry_places.size())
            fault(QStringLiteral("carries with a gap cannot be written in one run"));
    }
    return example;
}

// Every written-out operation of a text: runs of digit rows, sign rows and
// rules that hold at least one rule.
QList<Column_Example> Column_Examples(const QString& where, const QString& text) {
    QList<Column_Example> found;
    QStringList run;
    auto close_run = [&] {
        bool has_rule = false;
        for (const QString& line : run)
            has_rule = has_rule || Rule_Line.match(line).hasMatch();
        if (has_rule)
            found.append(Read_Column_Example(where, run));
        run.clear();
    };
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (Rule_Line.match(line).hasMatch() || Plus_Line.match(line).hasMatch() ||
            Digit_Line.match(line).hasMatch())
            run.append(line);
        else
            close_run();
    }
    close_run();
    return found;
}

// The places whose digits do not end within one pixel of each other in this font.
QStringList Misaligned_Places(const Column_Example& example, const QFont& font) {
    const QFontMetrics metrics(font);
    std::map<int, std::pair<int, int>> edges; // place: leftmost and rightmost right edge
    for (const Placed_Digit& digit : example.Digits) {
        const int right = metrics.horizontalAdvance(example.Lines[digit.Row].left(digit.Index + 1));
        auto [it, fresh] = edges.try_emplace(digit.Place, right, right);
        it->second.first = std::min(it->second.first, right);
        it->second.second = std::max(it->second.second, right);
    }
    QStringList faults;
    for (const auto& [place, edge] : edges)
        if (edge.second - edge.first > 1)
            faults.append(QStringLiteral("place %1 spreads over %2 px at %3 pt")
                              .arg(place)
                              .arg(edge.second - edge.first)
                              .arg(font.pointSize()));
    return faults;
}

// The option that the last row of an author's solution names: "Отговор: 2. BB8".
QString Final_Answer(const List_Holder& rows) {
    const QString last = rows.Item(rows.Count() - 1).trimmed();
    const QString label = QStringLiteral("Отговор: ");
    return last.startsWith(label) ? last.mid(label.size()) : QString();
}

QString Digits_In_Base(qint64 value, int base) {
    return QString::number(value, base).toUpper();
}

// Everything a student reads outside the tasks: point texts, information
// pages, glossary and the authors' pages.
QList<std::pair<QString, QString>> Teaching_Texts(const Content_Store& store) {
    QList<std::pair<QString, QString>> texts;
    for (int k = 1; k <= 11; ++k)
        texts.append({QStringLiteral("Podtochki(%1)").arg(k), store.Zorna_Dis.Podtochki(k)});
    for (int i = 1; i <= 9; ++i)
        texts.append({QStringLiteral("Dopyln_M(%1)").arg(i), store.Zorna_Dis.Dopyln_M(i)});
    for (int k = 1; k <= 21; ++k)
        texts.append({QStringLiteral("Glos(%1)").arg(k), store.Zorna_Glos.Glos(k)});
    for (int i = 1; i <= 3; ++i)
        texts.append({QStringLiteral("Reklama_Par(%1)").arg(i), store.Zorna_Par.Reklama_Par(i)});
    return texts;
}

// The numbers and Roman numerals of a line, with a base in parentheses kept
// ("100(16)") so that 100 in base 16 is not taken for a hundred.
QSet<QString> Number_Tokens(const QString& line) {
    static const QRegularExpression token(QStringLiteral(
        R"((?<![\p{L}\p{N},])[0-9A-Z]+(?:,[0-9A-Z]+)?(?:\(\d+\))?(?![\p{L}\p{N}]))"));
    QSet<QString> tokens;
    for (const auto& match : token.globalMatch(line)) {
        tokens.insert(match.captured(0));
        tokens.insert(match.captured(0).section(u'(', 0, 0));
    }
    return tokens;
}

} // namespace

class Shipped_Lesson : public QObject {
    Q_OBJECT
    std::unique_ptr<Content_Store> store = Load_Shipped_Lesson();

private slots:
    void shipped_lesson_keeps_every_limit() {
        QCOMPARE(English_Texts(Check_Lesson_Limits(*store)), QStringList());
    }

    void point_texts_open_with_their_heading() {
        const auto& plan = store->Zorna_Dis.Plan_Zorna(0);
        const QRegularExpression heading(QStringLiteral("^ {3,5}(\\S.*)$"));
        for (int k = 1; k < plan.Count(); ++k) {
            const QString text = store->Zorna_Dis.Podtochki(k);
            const auto match = heading.match(text.section(QStringLiteral("\r\n"), 0, 0));
            QVERIFY2(match.hasMatch(), qPrintable(QString::number(k)));
            QCOMPARE(match.captured(1), plan.Item(k).mid(4));
            QVERIFY2(text.size() >= 200 && text.size() <= 3900,
                     qPrintable(QString::number(text.size())));
        }
    }

    void pages_and_terms_open_with_their_heading() {
        const QStringList headings{"Допълнителен материал", "Използвана литература & Internet site",
                                   "Държавни образователни изисквания", "Продължителност на урока",
                                   "Цел на урока", "Междупредметни връзки",
                                   // the menu entry keeps its own spelling
                                   "Вътрешнопредметни връзки", "Необходими пособия",
                                   "Ход на урока"};
        for (int i = 1; i <= 9; ++i)
            QCOMPARE(store->Zorna_Dis.Dopyln_M(i).section(QStringLiteral("\r\n"), 0, 0).trimmed(),
                     headings[i - 1]);
        QVERIFY(store->Zorna_Dis.Dopyln_M(3).size() > 10000); // the curriculum page
        const auto& terms = store->Zorna_Glos.glos_All(0);
        for (int k = 1; k <= 21; ++k) {
            QCOMPARE(store->Zorna_Glos.Glos(k).section(QStringLiteral("\r\n"), 0, 0).trimmed(),
                     terms.Item(k));
            QVERIFY(store->Zorna_Glos.Glos(k).size() > 100);
        }
        for (int i = 1; i <= 3; ++i)
            QVERIFY(store->Zorna_Par.Reklama_Par(i).size() > 100);
        QVERIFY(store->Zorna_Par.Reklama_Par(2).contains(QStringLiteral("екипът на Зорна")));
        QVERIFY(store->Zorna_Par.Reklama_Par(2).contains(QStringLiteral("2026")));
    }

    void worked_examples_are_right() {
        Example_Count total;
        for (int k = 1; k <= 11; ++k) {
            const auto found = Check_Examples(QStringLiteral("Podtochki(%1)").arg(k),
                                              store->Zorna_Dis.Podtochki(k));
            total.Conversions += found.Conversions;
            total.Operations += found.Operations;
            total.Romans += found.Romans;
            // every point that teaches a method shows it at work
            if (k == 2)
                QVERIFY(found.Romans > 0);
            if (k >= 4 && k <= 6)
                QVERIFY2(found.Conversions > 0, qPrintable(QString::number(k)));
            if (k >= 8)
                QVERIFY2(found.Operations > 0, qPrintable(QString::number(k)));
        }
        for (int i = 1; i <= 9; ++i)
            Check_Examples(QStringLiteral("Dopyln_M(%1)").arg(i), store->Zorna_Dis.Dopyln_M(i));
        for (int k = 1; k <= 21; ++k)
            Check_Examples(QStringLiteral("Glos(%1)").arg(k), store->Zorna_Glos.Glos(k));
        QVERIFY(total.Conversions >= 10);
    }

    void the_checker_catches_a_wrong_digit() {
        Fraction a = Value(QStringLiteral("11011010"), 2);
        Fraction b = Value(QStringLiteral("218"), 10);
        QVERIFY(a == b);
        QVERIFY(!(Value(QStringLiteral("11011011"), 2) == b));
        QVERIFY(Apply(u'+', Value("1011", 2), Value("110", 2)) == Value("10001", 2));
        QVERIFY(Value(QStringLiteral("0,101"), 2) == Value(QStringLiteral("0,625"), 10));
        QCOMPARE(Roman_Value(QStringLiteral("MCMXCIV")), 1994);
        QCOMPARE(To_Roman(1994), QStringLiteral("MCMXCIV"));
    }

    // Digits of one place value end within a pixel of each other in the font
    // of the point text box and in the focus view at every size it offers,
    // the largest included.
    void written_out_operations_line_up() {
        auto lesson = testing::Make_Lesson();
        QList<QFont> fonts{lesson->Lesson_Window().Text_U[1]->font()};
        auto& focus = lesson->Focus_View();
        int largest = 0;
        const List_Holder& sizes = *focus.List_font->Holder();
        for (int i = 0; i < sizes.Count(); ++i) {
            QFont focus_font = focus.Obsho_Pole->font();
            focus_font.setPointSize(static_cast<int>(sizes.Number(i)));
            fonts.append(focus_font);
            largest = std::max(largest, focus_font.pointSize());
        }
        QVERIFY(largest >= 40);

        int examples = 0;
        for (int k = 8; k <= 11; ++k) {
            const auto found = Column_Examples(QStringLiteral("Podtochki(%1)").arg(k),
                                               store->Zorna_Dis.Podtochki(k));
            QVERIFY2(found.size() >= 2, qPrintable(QString::number(k)));
            for (const Column_Example& example : found) {
                ++examples;
                QVERIFY2(example.Faults.isEmpty(),
                         qPrintable(example.Where + u' ' + example.Faults.join(u',') + u'\n' +
                                    example.Lines.join(u'\n')));
                for (const QFont& font : fonts) {
                    const QStringList faults = Misaligned_Places(example, font);
                    QVERIFY2(faults.isEmpty(), qPrintable(example.Where + u' ' + faults.join(u',') +
                                                          u'\n' + example.Lines.join(u'\n')));
                }
                // One digit row moved by one blank must be caught, at either size.
                for (int row = 0; row < example.Lines.size(); ++row) {
                    if (!Digit_Line.match(example.Lines[row]).hasMatch())
                        continue;
                    Column_Example shifted = example;
                    shifted.Lines[row].prepend(u' ');
                    for (Placed_Digit& digit : shifted.Digits)
                        digit.Index += digit.Row == row ? 1 : 0;
                    for (const QFont& font : fonts)
                        QVERIFY2(!Misaligned_Places(shifted, font).isEmpty(),
                                 qPrintable(example.Where + QStringLiteral(": row %1").arg(row)));
                }
            }
        }
        QCOMPARE(examples, 11);
    }

    void conversion_tasks_have_exactly_one_right_option_data() {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("given"); // as the question writes it
        QTest::addColumn<QString>("right"); // recomputed below from given
        auto convert = [](const QString& text, int from, int to) {
            Fraction value;
            Parse(text, from, value);
            const qint64 whole = static_cast<qint64>(value.Numerator / value.Denominator);
            QString digits = Digits_In_Base(whole, to);
            __int128 rest = value.Numerator % value.Denominator;
            if (rest != 0) {
                digits += u',';
                for (int i = 0; i < 20 && rest != 0; ++i) {
                    rest *= to;
                    digits += Digits_In_Base(static_cast<qint64>(rest / value.Denominator), to);
                    rest %= value.Denominator;
                }
            }
            return digits;
        };
        auto binary = [](const QString& digits) { return digits.toLongLong(nullptr, 2); };
        QTest::newRow("3") << 3 << "110101?" << convert("110101", 2, 10);
        QTest::newRow("4") << 4 << "218?" << convert("218", 10, 2);
        QTest::newRow("5") << 5 << "300?" << QString::number(convert("300", 10, 2).size());
        QTest::newRow("6") << 6 << "75?" << convert("75", 10, 2);
        QTest::newRow("7") << 7 << "11110000?" << convert("11110000", 2, 10);
        QTest::newRow("8") << 8 << "6,25?" << convert("6,25", 10, 2);
        QTest::newRow("14") << 14 << "2B00(16)?" << Digits_In_Base(0x2B00 - 1, 16);
        QTest::newRow("15") << 15 << "3FF(16)?" << Digits_In_Base(0x3FF + 1, 16);
        QTest::newRow("17") << 17 << "MCDXLIV?" << QString::number(Roman_Value("MCDXLIV"));
        QTest::newRow("18") << 18 << "1989?" << To_Roman(1989);
        QTest::newRow("19") << 19 << "3000?" << convert("3000", 10, 16);
        QTest::newRow("20") << 20 << "0,3 " << convert("0,3", 10, 2).left(10); // 8 digits, cut
        QTest::newRow("21") << 21 << "1011010111?" << convert("1011010111", 2, 16);
        QTest::newRow("22") << 22 << "101101(2) + 11011(2)?"
                            << Digits_In_Base(binary("101101") + binary("11011"), 2);
        QTest::newRow("23") << 23 << "7D0?" << convert("7D0", 16, 10);
        QTest::newRow("24") << 24 << "1101111(2) на 101(2)"
                            << Digits_In_Base(binary("1101111") / binary("101"), 2) + ", ост. " +
                                   Digits_In_Base(binary("1101111") % binary("101"), 2);
        QTest::newRow("28") << 28 << "1010000(2) – 10111(2)"
                            << Digits_In_Base(binary("1010000") - binary("10111"), 2);
        QTest::newRow("29") << 29 << "1101(2) по 101(2)"
                            << QString::number(binary("1101") * binary("101"));
    }
    void conversion_tasks_have_exactly_one_right_option() {
        QFETCH(int, task);
        QFETCH(QString, given);
        QFETCH(QString, right);
        const auto& rows = store->Zorna_Zad.Uslowie_L(task);
        QVERIFY2(rows.Item(2).contains(given), qPrintable(rows.Item(2)));
        QList<int> right_options;
        for (int r = 3; r <= 5; ++r) {
            const QString option = rows.Item(r).trimmed();
            QVERIFY(option.startsWith(QStringLiteral("%1. ").arg(r - 2)));
            if (option.mid(3) == right)
                right_options.append(r);
        }
        QCOMPARE(right_options.size(), 1);
        QCOMPARE(Final_Answer(rows), rows.Item(right_options[0]).trimmed());
    }

    // Tasks that compare number systems: the right option is found from the
    // options themselves, and only one may satisfy the question.
    void comparison_tasks_have_exactly_one_right_option() {
        const auto& zad = store->Zorna_Zad;
        auto options = [&zad](int task) {
            QList<std::pair<QString, int>> numbers; // digits and base of each option
            const QRegularExpression number(QStringLiteral(R"(^\d\. ([0-9A-Z]+)\((\d+)\)$)"));
            for (int r = 3; r <= 5; ++r) {
                const auto match = number.match(zad.Uslowie_L(task).Item(r).trimmed());
                numbers.append({match.captured(1), match.captured(2).toInt()});
            }
            return numbers;
        };
        auto only = [&zad](int task, const QList<bool>& right) {
            QCOMPARE(right.count(true), 1);
            const int option = static_cast<int>(right.indexOf(true)) + 3;
            QCOMPARE(Final_Answer(zad.Uslowie_L(task)), zad.Uslowie_L(task).Item(option).trimmed());
        };
        QList<bool> right;
        // 16: in which record is the leading digit 1 worth 256
        QVERIFY(zad.Uslowie_L(16).Item(2).contains(QStringLiteral("стойност 256?")));
        for (const auto& [digits, base] : options(16)) {
            Fraction leading;
            Parse(QStringLiteral("1") + QString(digits.size() - 1, u'0'), base, leading);
            right.append(digits.startsWith(u'1') && leading == Value(QStringLiteral("256"), 10));
        }
        only(16, right);
        // 25: the largest number
        right.clear();
        const auto numbers = options(25);
        for (const auto& [digits, base] : numbers) {
            bool largest = true;
            for (const auto& [other, other_base] : numbers) {
                const Fraction a = Value(digits, base), b = Value(other, other_base);
                largest = largest && a.Numerator * b.Denominator >= b.Numerator * a.Denominator;
            }
            right.append(largest);
        }
        only(25, right);
        // 26: the record that is not 64
        right.clear();
        for (const auto& [digits, base] : options(26))
            right.append(!(Value(digits, base) == Value(QStringLiteral("64"), 10)));
        QVERIFY(zad.Uslowie_L(26).Item(2).contains(QStringLiteral("64(10)")));
        only(26, right);
        // 27: the only record whose digits all exist in its base
        right.clear();
        for (const auto& [digits, base] : options(27)) {
            Fraction ignored;
            right.append(Parse(digits, base, ignored));
        }
        only(27, right);
    }

    void the_most_economical_base_task() {
        const auto& rows = store->Zorna_Zad.Uslowie_L(13);
        // The range is the condition's own: "от 0 до 999 999", thousands apart.
        const auto range =
            QRegularExpression(QStringLiteral("от 0 до (\\d[\\d \u00a0]*\\d)")).match(rows.Item(2));
        QVERIFY2(range.hasMatch(), qPrintable(rows.Item(2)));
        const qint64 top =
            QString(range.captured(1)).remove(u' ').remove(QChar(0x00a0)).toLongLong();
        QVERIFY(top > 0);
        // Digits times base needed for every number up to the top of the range.
        auto cost = [top](int base) {
            int digits = 0;
            for (qint64 largest = 1; largest <= top; largest *= base)
                ++digits;
            return base * digits;
        };
        const QHash<QString, int> bases{{"двоичната", 2}, {"троичната", 3}, {"десетичната", 10}};
        int cheapest_option = 0, cheapest = INT_MAX;
        for (int r = 3; r <= 5; ++r) {
            const int base = bases.value(rows.Item(r).mid(3).trimmed());
            QVERIFY(base > 0);
            if (cost(base) < cheapest) {
                cheapest = cost(base);
                cheapest_option = r - 2;
            }
        }
        QCOMPARE(cheapest_option, 2);
        QVERIFY(rows.Item(3).contains(QStringLiteral("двоичната")) && cost(3) < cost(2));
        QCOMPARE(Final_Answer(rows), rows.Item(cheapest_option + 2).trimmed());
    }

    void task_rows_as_written() {
        const auto& zad = store->Zorna_Zad;
        QCOMPARE(zad.Uslowie_L(1).Count(), 16);
        QCOMPARE(
            zad.Uslowie_L(1).Item(0),
            QStringLiteral("Каква е разликата между позиционни и непозиционни бройни системи"));
        QCOMPARE(zad.Uslowie_L(1).Item(2),
                 QStringLiteral("Кое е НЕвярното твърдение за непозиционна бройна система? "));
        // Option 3 is false for every non-positional system: a finite set of
        // signs, each repeated a bounded number of times, writes only
        // finitely many numbers (the unary system repeats its one sign freely).
        QCOMPARE(zad.Uslowie_L(1).Item(5),
                 QStringLiteral("3. Чрез нея могат да се запишат безкрайно много числа с краен "
                                "набор знаци, всеки от които се повтаря ограничен брой пъти. "));
        QVERIFY(zad.Uslowie_L(1).Item(11).contains(
            zad.Uslowie_L(1).Item(5).mid(3).trimmed())); // names option 3
        QCOMPARE(Final_Answer(zad.Uslowie_L(1)), zad.Uslowie_L(1).Item(5).trimmed());
        QCOMPARE(Final_Answer(zad.Uslowie_L(2)), zad.Uslowie_L(2).Item(4).trimmed());
        QCOMPARE(zad.Uslowie_L(4).Items().mid(2, 4),
                 (QStringList{"Кое двоично число съответства на десетичното 218? ", "1. 11010110 ",
                              "2. 11011010 ", "3. 10011010 "}));
        QCOMPARE(zad.Uslowie_L(9).Item(2),
                 QStringLiteral("Имате естествено число N в интервала [2..16]."));
        QCOMPARE(zad.Uslowie_L(9).Item(3),
                 QStringLiteral(
                     "Докажете на колко е равно произведението N*N в бройна система на основа N."));
        // Every task: guidance, a condition, the empty rows up to the solution
        // mark, and the author's working from it on, its records recomputed,
        // ending with the right option or, for a task without options, the answer.
        for (int t = 1; t <= 29; ++t) {
            const auto& rows = zad.Uslowie_L(t);
            const QString where = QStringLiteral("task %1").arg(t);
            const bool open = t >= 9 && t <= 12; // a proof or a word problem
            QVERIFY2(!rows.Item(0).isEmpty() && rows.Item(1).isEmpty(), qPrintable(where));
            const int solution = static_cast<int>(zad.Redowe_L(2).Number(t));
            QCOMPARE(solution, 11);
            int last_condition = 5;
            if (open)
                while (last_condition > 2 && rows.Item(last_condition).isEmpty())
                    --last_condition;
            else {
                QVERIFY2(rows.Item(2).trimmed().endsWith(u'?'), qPrintable(where));
                for (int r = 3; r <= 5; ++r)
                    QVERIFY2(rows.Item(r).startsWith(QStringLiteral("%1. ").arg(r - 2)),
                             qPrintable(where));
            }
            for (int r = last_condition + 1; r < solution; ++r)
                QVERIFY2(rows.Item(r).isEmpty(), qPrintable(where));
            QVERIFY2(rows.Count() >= solution + 3, qPrintable(where)); // has its working
            for (int r = solution; r < rows.Count(); ++r)
                QVERIFY2(rows.Item(r).startsWith(QStringLiteral("   ")) &&
                             !rows.Item(r).trimmed().isEmpty(),
                         qPrintable(where + QStringLiteral(", row %1").arg(r)));
            const QString answer = Final_Answer(rows);
            QVERIFY2(!answer.isEmpty(), qPrintable(where)); // the last row says "Отговор: "
            if (!open) {
                QStringList options;
                for (int r = 3; r <= 5; ++r)
                    options << rows.Item(r).trimmed();
                QVERIFY2(options.contains(answer), qPrintable(where + u' ' + answer));
            }
            const QString working = rows.Items().mid(solution).join(QStringLiteral("\r\n"));
            const auto found = Check_Examples(where, working);
            // 1, 2, 13 and 27 reason about statements, costs and digits
            const bool reasoned = t == 1 || t == 2 || t == 13 || t == 27;
            QVERIFY2(found.Conversions + found.Operations + found.Romans > 0 || reasoned,
                     qPrintable(where));
            // the guidance gives the method, not the answer
            if (!open)
                QVERIFY2(!rows.Item(0).contains(answer.mid(3)), qPrintable(where));
        }
        // The word problems: the one base in which the sum holds, the sum
        // written in it and in base 10.
        for (int t = 10; t <= 12; ++t) {
            const auto& rows = zad.Uslowie_L(t);
            const auto sum = QRegularExpression(QStringLiteral("(\\d+) \\+ (\\d+) = (\\d+)"))
                                 .match(rows.Items().mid(0, 6).join(
                                     u' ')); // the guidance writes out a sum told in words
            QVERIFY(sum.hasMatch());
            QList<int> bases;
            for (int base = 2; base <= 16; ++base) {
                Fraction a, b, c;
                if (Parse(sum.captured(1), base, a) && Parse(sum.captured(2), base, b) &&
                    Parse(sum.captured(3), base, c) && Apply(u'+', a, b) == c)
                    bases.append(base);
            }
            QCOMPARE(bases.size(), 1);
            const QString working = rows.Items().mid(11).join(u'\n');
            const QString x = QString::number(bases[0]);
            QVERIFY2(
                working.contains(QStringLiteral("%1(%2) + %3(%2) = %4(%2)")
                                     .arg(sum.captured(1), x, sum.captured(2), sum.captured(3))),
                qPrintable(QString::number(t)));
            const Fraction total = Value(sum.captured(3), bases[0]);
            QVERIFY2(working.contains(QStringLiteral("%1(%2) = %3(10)")
                                          .arg(sum.captured(3), x)
                                          .arg(static_cast<qint64>(total.Numerator))),
                     qPrintable(QString::number(t)));
        }
        QVERIFY(zad.Uslowie_L(11).Item(0).contains(
            QStringLiteral("5, 6, 7"))); // a way without the quadratic
        for (int t = 30; t <= 35; ++t)
            QCOMPARE(zad.Uslowie_L(t).Count(), 0);
    }

    // A task's right option never stands in what the student reads before
    // the task: not beside the task's own numbers on one line, and a worded
    // option not at all. Options that only compare themselves ask nothing a
    // text could give away.
    void no_task_answer_stands_in_the_teaching_text() {
        const auto texts = Teaching_Texts(*store);
        int checked = 0;
        for (int t = 1; t <= 29; ++t) {
            const auto& rows = store->Zorna_Zad.Uslowie_L(t);
            if (rows.Item(3).trimmed().isEmpty())
                continue; // no options: a proof or a word problem
            const QString answer =
                Final_Answer(rows).mid(3).section(QStringLiteral(", ост."), 0, 0);
            QVERIFY(!answer.isEmpty());
            QStringList given;
            for (const QString& token : Number_Tokens(rows.Item(2)))
                if (token.size() >= 2 && !token.contains(u'('))
                    given << token;
            // "100(16)" and "100(10)" with other meanings are everywhere
            const bool worded = answer.contains(QRegularExpression(QStringLiteral("\\p{Ll}")));
            if (given.isEmpty() && !worded)
                continue;
            ++checked;
            for (const auto& [where, text] : texts) {
                for (const QString& line : text.split(QStringLiteral("\r\n"))) {
                    if (worded) {
                        QVERIFY2(!line.contains(answer), qPrintable(where + u' ' + line));
                        continue;
                    }
                    const QSet<QString> tokens = Number_Tokens(line);
                    bool all_given = tokens.contains(answer);
                    for (const QString& number : given)
                        all_given = all_given && tokens.contains(number);
                    QVERIFY2(!all_given, qPrintable(QStringLiteral("task %1 in ").arg(t) + where +
                                                    u' ' + line));
                }
            }
        }
        QVERIFY(checked >= 20);
    }

    // A tab-aligned table falls apart once the focus view's font outgrows
    // the tab stops; rows are written as "name – meaning" lines, which wrap.
    void no_text_aligns_with_tabs() {
        for (const auto& [where, text] : Teaching_Texts(*store))
            QVERIFY2(!text.contains(u'\t'), qPrintable(where));
    }

    // A paragraph reaches the text box as one line, which the box wraps to
    // its width; a line that starts a paragraph is never continued on the
    // next line. Every text ends without a line break.
    void paragraphs_are_one_line_and_texts_end_alike() {
        const QRegularExpression continued(QStringLiteral("^[\\p{Ll}„]"));
        // A list item is one line too: its rest does not come back on a line
        // of its own that goes on in small letters (code, four blanks in,
        // may), and no line is indented by fewer blanks than a laid-out line.
        const QRegularExpression list_item(QStringLiteral("^ +(–|\\d+\\)) "));
        const QRegularExpression item_continued(QStringLiteral("^ {3}[\\p{Ll}„]"));
        const QRegularExpression short_indent(QStringLiteral("^ {1,2}\\S"));
        for (const auto& [where, text] : Teaching_Texts(*store)) {
            QVERIFY2(!text.endsWith(QStringLiteral("\r\n")), qPrintable(where));
            const QStringList lines = text.split(QStringLiteral("\r\n"));
            for (int i = 0; i < lines.size(); ++i) {
                const QString at = where + QStringLiteral(", line %1: ").arg(i + 1) + lines[i];
                QVERIFY2(!short_indent.match(lines[i]).hasMatch(), qPrintable(at));
                if (i == 0)
                    continue;
                const QString& previous = lines[i - 1];
                const bool prose = !previous.isEmpty() && !previous.startsWith(u' ');
                QVERIFY2(!(prose && continued.match(lines[i]).hasMatch()), qPrintable(at));
                QVERIFY2(!(list_item.match(previous).hasMatch() &&
                           item_continued.match(lines[i]).hasMatch()),
                         qPrintable(at));
            }
        }
    }

    void every_text_is_windows_1251_and_every_named_picture_exists() {
        for (int k = 0; k <= 23; ++k) {
            QCOMPARE(First_Character_Outside_1251(store->Zorna_Dis.Podtochki(k)), -1);
            QCOMPARE(First_Character_Outside_1251(store->Zorna_Glos.Glos(k)), -1);
        }
        for (int list = 0; list <= 3; ++list) {
            const auto& numbers = store->Zorna_Gra.Spi_GR(list);
            for (int i = (list == 3 ? 0 : 1); i < numbers.Count(); ++i) {
                const int picture = static_cast<int>(numbers.Number(i));
                if (picture > 0)
                    QVERIFY(!store->Zorna_Gra.Grafika_G(picture).Is_Empty());
            }
        }
        for (int p : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15})
            QVERIFY(!store->Zorna_Gra.Grafika_G(p).Is_Empty());
        QVERIFY(!store->Zorna_Gra.Grafika_W(2).Is_Empty());
    }
};

QTEST_MAIN(Shipped_Lesson)
#include "tst_shipped_lesson.moc"
