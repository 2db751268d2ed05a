#include "lesson_loader.h"

#include "code_page.h"
#include "number_rule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace zorna {

namespace {

template <typename Holder> constexpr QStringView Kind_Of() {
    if constexpr (std::is_same_v<Holder, List_Holder>)
        return u"list";
    else if constexpr (std::is_same_v<Holder, QString>)
        return u"txt";
    else
        return u"jpg";
}

template <typename Holder> constexpr bool Is_Required() {
    return !std::is_same_v<Holder, Picture_Holder>; // an absent picture is an empty holder
}

struct Expected_Holder {
    QString Holder_Name; // "Zorna_Dis.Podtochki(4)"
    QStringView Kind;
    bool Required;
};

// Every file the format knows, by archive path.
QHash<QString, Expected_Holder> Expected_Holders() {
    QHash<QString, Expected_Holder> expected;
    Content_Store shape;
    Visit_Families(shape, [&](QStringView group, QStringView holder, auto& family) {
        using Holder = std::decay_t<decltype(family(0))>;
        for (int i = family.First(); i <= family.Last(); ++i) {
            expected.insert(Holder_Path(group, holder, i, Kind_Of<Holder>()),
                            {QStringLiteral("%1.%2(%3)").arg(group, holder).arg(i),
                             Kind_Of<Holder>(), Is_Required<Holder>()});
        }
    });
    return expected;
}

QString Line_And_Column(const QString& text, qsizetype position) {
    const qsizetype line = text.left(position).count(u'\n') + 1;
    // lastIndexOf with a negative start would search from the end.
    const qsizetype line_start = position > 0 ? text.lastIndexOf(u'\n', position - 1) + 1 : 0;
    return QStringLiteral("line %1, column %2").arg(line).arg(position - line_start + 1);
}

QString Read_Text_Problem(const QString& path, const QString& text, QStringView kind) {
    if (const qsizetype cr = text.indexOf(u'\r'); cr >= 0)
        return QStringLiteral("%1, %2: a CR character; lesson files use LF line breaks")
            .arg(path, Line_And_Column(text, cr));
    if (const qsizetype bad = First_Character_Outside_1251(text); bad >= 0)
        return QStringLiteral("%1, %2: the character U+%3 does not exist in Windows-1251")
            .arg(path, Line_And_Column(text, bad))
            .arg(text[bad].unicode(), 4, 16, QLatin1Char('0'));
    if (kind == u"list" && !text.isEmpty() && !text.endsWith(u'\n'))
        return QStringLiteral("%1: the last item has no line break after it").arg(path);
    return {};
}

QStringList Split_Items(const QString& text) {
    QStringList items = text.split(QStringLiteral("\r\n"));
    items.removeLast(); // every item ends with its line break
    return items;
}

// A task's rows may be shipped scrambled, in a file of their own beside the
// list it replaces: one stored row per line, written as the hexadecimal
// Windows-1251 codes of its bytes, because a scrambled row may hold any byte
// (CR and LF among them) that a line of text cannot.
constexpr QStringView Scrambled_Kind = u"scrambled";

// The list a scrambled file stands for, or nothing when the name is not a
// scrambled task list ("Zorna_Zad/Uslowie_L.4.scrambled" stands for
// "Zorna_Zad/Uslowie_L.4.list").
QString Scrambled_List_Path(const QString& path) {
    const QString suffix = u'.' + Scrambled_Kind.toString();
    if (!path.startsWith(u"Zorna_Zad/Uslowie_L.") || !path.endsWith(suffix))
        return {};
    bool number = false;
    const int task = path.section(u'.', 1, 1).toInt(&number);
    if (!number || task < 1)
        return {};
    return path.chopped(suffix.size()) + QStringLiteral(".list");
}

QString Scrambled_Text_Problem(const QString& path, const QByteArray& bytes) {
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return QStringLiteral("%1: the last row has no line break after it").arg(path);
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const bool hex = std::all_of(line.begin(), line.end(),
                                     [](char c) { return std::isxdigit(static_cast<uchar>(c)); });
        if (!hex || line.size() % 2 != 0)
            return QStringLiteral("%1, line %2: a scrambled row is written as pairs of "
                                  "hexadecimal digits")
                .arg(path)
                .arg(i + 1);
    }
    return {};
}

QStringList Scrambled_Rows(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // every row ends with its line break
    QStringList rows;
    for (const auto& line : lines)
        rows << Decode_1251(QByteArray::fromHex(line));
    return rows;
}

} // namespace

QString Holder_Path(QStringView group, QStringView holder, int index, QStringView kind) {
    return QStringLiteral("%1/%2.%3.%4").arg(group, holder).arg(index).arg(kind);
}

Lesson_Folder_Reading Read_Lesson_Folder(const QString& folder) {
    Lesson_Folder_Reading reading;
    const auto expected = Expected_Holders();
    QSet<QString> groups;
    for (const auto& path : expected.keys())
        groups.insert(path.section(u'/', 0, 0));

    QSet<QString> found;
    for (const auto& group : groups) {
        const QDir dir(QDir(folder).filePath(group));
        const auto names =
            dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const auto& name : names) {
            const QString path = group + u'/' + name;
            if (const QString list = Scrambled_List_Path(path); expected.contains(list)) {
                QFile file(dir.filePath(name));
                if (!file.open(QIODevice::ReadOnly)) {
                    reading.Problems << QStringLiteral("%1: cannot be read").arg(path);
                    continue;
                }
                const QByteArray bytes = file.readAll();
                if (dir.exists(QFileInfo(list).fileName()))
                    reading.Problems << QStringLiteral("%1: the task has its rows in %2 as well")
                                            .arg(path, list);
                else if (const QString problem = Scrambled_Text_Problem(path, bytes);
                         !problem.isEmpty())
                    reading.Problems << problem;
                else
                    reading.Archive.append({path, bytes});
                found.insert(list);
                continue;
            }
            const auto known = expected.constFind(path);
            if (known == expected.constEnd()) {
                reading.Problems << QStringLiteral("%1: not a holder of the lesson").arg(path);
                continue;
            }
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                reading.Problems << QStringLiteral("%1: cannot be read").arg(path);
                continue;
            }
            const QByteArray bytes = file.readAll();
            found.insert(path);
            if (known->Kind == u"jpg") {
                reading.Archive.append({path, bytes});
                continue;
            }
            // Stateless: a sequence cut off at the file's end is an error,
            // not something kept back for a next chunk that never comes.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = utf8.decode(bytes);
            if (utf8.hasError()) {
                reading.Problems << QStringLiteral("%1: not UTF-8").arg(path);
                continue;
            }
            if (const QString problem = Read_Text_Problem(path, text, known->Kind);
                !problem.isEmpty()) {
                reading.Problems << problem;
                continue;
            }
            QString stored = text;
            stored.replace(u'\n', QStringLiteral("\r\n"));
            reading.Archive.append({path, Encode_1251(stored)});
        }
    }
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        if (it->Required && !found.contains(it.key()))
            reading.Problems << QStringLiteral("%1: missing (%2)").arg(it.key(), it->Holder_Name);
    }
    reading.Problems.sort();
    return reading;
}

QStringList Load_Lesson(Content_Store& store, const Lesson_Archive& archive) {
    QHash<QString, const QByteArray*> by_path;
    for (const auto& entry : archive)
        by_path.insert(entry.Path, &entry.Bytes);

    QStringList problems;
    Visit_Families(store, [&](QStringView group, QStringView holder, auto& family) {
        using Holder = std::decay_t<decltype(family(0))>;
        for (int i = family.First(); i <= family.Last(); ++i) {
            const QString path = Holder_Path(group, holder, i, Kind_Of<Holder>());
            const QByteArray* bytes = by_path.value(path);
            const QString name = QStringLiteral("%1.%2(%3)").arg(group, holder).arg(i);
            if constexpr (std::is_same_v<Holder, List_Holder>) {
                const QString scrambled = Holder_Path(group, holder, i, Scrambled_Kind);
                if (!bytes && by_path.contains(scrambled)) {
                    family(i).Set_Items(Scrambled_Rows(*by_path.value(scrambled)));
                    continue;
                }
            }
            if (!bytes) {
                if (Is_Required<Holder>())
                    problems << name + QStringLiteral(": missing");
                continue;
            }
            if constexpr (std::is_same_v<Holder, List_Holder>) {
                family(i).Set_Items(Split_Items(Decode_1251(*bytes)));
            } else if constexpr (std::is_same_v<Holder, QString>) {
                family(i) = Decode_1251(*bytes);
            } else {
                // Only the header is read here; the limits decode every picture.
                family(i) = Picture_Holder::From_Encoded(*bytes);
                if (family(i).Is_Empty())
                    problems << name + QStringLiteral(": the picture cannot be decoded");
            }
        }
    });
    return problems;
}

namespace {

bool Starts_With_Number(const QString& text) {
    QString kept = text;
    kept.remove(u' ').remove(u'\t').remove(u'\n');
    if (kept.startsWith(u'+') || kept.startsWith(u'-'))
        kept.remove(0, 1);
    if (kept.startsWith(u'.'))
        kept.remove(0, 1);
    return !kept.isEmpty() && kept[0].isDigit() && kept[0].unicode() < 128;
}

QString Item_Problem(QStringView holder, int item, const QString& what) {
    return QStringLiteral("%1, item %2: %3").arg(holder).arg(item).arg(what);
}

constexpr int Max_Plan_Items = 50;
constexpr int Max_Task_Number = 99;
constexpr int Max_Picture_List_Items = 36;
constexpr int Max_Lesson_Code_Length = 15;

} // namespace

QStringList Check_Lesson_Limits(const Content_Store& store) {
    QStringList problems;
    const auto& plan = store.Zorna_Dis.Plan_Zorna(0);
    const int plan_rows = plan.Count() - 1;
    if (plan_rows < 1)
        problems << QStringLiteral(
            "Zorna_Dis.Plan_Zorna(0): the plan needs its title and at least one row");
    if (plan_rows > Max_Plan_Items)
        problems << Item_Problem(u"Zorna_Dis.Plan_Zorna(0)", Max_Plan_Items + 1,
                                 QStringLiteral("more than %1 plan rows").arg(Max_Plan_Items));
    const int last_text = store.Zorna_Dis.Podtochki.Last();
    if (plan_rows > last_text)
        problems << Item_Problem(
            u"Zorna_Dis.Plan_Zorna(0)", last_text + 1,
            QStringLiteral("a plan row without a point text (there are Podtochki(1..%1))")
                .arg(last_text));

    int shown_rows = 0;
    for (int i = 1; i <= plan_rows; ++i) {
        if (plan.Item(i).size() >= 7)
            ++shown_rows;
    }
    const auto& viewing_times = store.Zorna_Glos.Wremena(2);
    for (int j = 1; j <= shown_rows; ++j) {
        if (Round_Half_Even(viewing_times.Number(j)) < 1)
            problems << Item_Problem(
                u"Zorna_Glos.Wremena(2)", j,
                QStringLiteral("a shown plan row needs a viewing time of at least 1 second"));
    }

    for (int list = 0; list <= 3; ++list) {
        const auto& numbers = store.Zorna_Gra.Spi_GR(list);
        const QString holder = QStringLiteral("Zorna_Gra.Spi_GR(%1)").arg(list);
        if (numbers.Count() > Max_Picture_List_Items)
            problems << Item_Problem(
                holder, Max_Picture_List_Items,
                QStringLiteral("more than %1 items").arg(Max_Picture_List_Items));
        const int first = (list == 3) ? 0 : 1; // item 0 is a caption, or the lesson code
        for (int i = first; i < numbers.Count(); ++i) {
            const double picture = std::floor(numbers.Number(i));
            if (picture < 1)
                continue;
            if (picture > store.Zorna_Gra.Grafika_G.Last() ||
                store.Zorna_Gra.Grafika_G(static_cast<int>(picture)).Is_Empty())
                problems << Item_Problem(
                    holder, i,
                    QStringLiteral("names picture %1, which the lesson does not have")
                        .arg(picture));
        }
    }
    const auto check_pictures = [&problems](const Picture_Family& family, QStringView holder) {
        for (int i = family.First(); i <= family.Last(); ++i) {
            if (!family(i).Is_Empty() && family(i).Image().isNull())
                problems << QStringLiteral("Zorna_Gra.%1(%2): the picture cannot be decoded")
                                .arg(holder)
                                .arg(i);
        }
    };
    check_pictures(store.Zorna_Gra.Grafika_G, u"Grafika_G");
    check_pictures(store.Zorna_Gra.Grafika_W, u"Grafika_W");

    if (!Starts_With_Number(store.Zorna_Gra.Spi_GR(3).Item(0)))
        problems << Item_Problem(u"Zorna_Gra.Spi_GR(3)", 0,
                                 QStringLiteral("the start picture must be a number"));

    const QString code = store.Lesson_Code();
    const bool code_is_word =
        !code.isEmpty() && code.size() <= Max_Lesson_Code_Length &&
        std::all_of(code.begin(), code.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (!code_is_word)
        problems << Item_Problem(u"Zorna_Gra.Spi_GR(2)", 0,
                                 QStringLiteral("the lesson code must be 1 to %1 letters or digits")
                                     .arg(Max_Lesson_Code_Length));

    if (store.Zorna_Zad.Uslowie_L(0).Count() - 1 > Max_Task_Number)
        problems << Item_Problem(u"Zorna_Zad.Uslowie_L(0)", Max_Task_Number + 1,
                                 QStringLiteral("more than %1 tasks").arg(Max_Task_Number));
    return problems;
}

} // namespace zorna
