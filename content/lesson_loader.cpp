// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_loader.h"

#include "code_page.h"
#include "number_rule.h"
#include "safe_file.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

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

Lesson_Problem File_Problem(Lesson_Fault fault, const QString& path, QString detail = {}) {
    Lesson_Problem problem;
    problem.Fault = fault;
    problem.File = path;
    problem.Detail = std::move(detail);
    return problem;
}

// The problem at a position of a file's text, counted as an editor counts.
Lesson_Problem Problem_At(Lesson_Fault fault, const QString& path, const QString& text,
                          qsizetype position) {
    Lesson_Problem problem = File_Problem(fault, path);
    problem.Line = static_cast<int>(text.left(position).count(u'\n') + 1);
    // lastIndexOf with a negative start would search from the end.
    const qsizetype line_start = position > 0 ? text.lastIndexOf(u'\n', position - 1) + 1 : 0;
    problem.Column = static_cast<int>(position - line_start + 1);
    return problem;
}

std::optional<Lesson_Problem> Read_Text_Problem(const QString& path, const QString& text,
                                                QStringView kind) {
    if (const qsizetype cr = text.indexOf(u'\r'); cr >= 0)
        return Problem_At(Lesson_Fault::Carriage_Return, path, text, cr);
    if (const qsizetype bad = First_Character_Outside_1251(text); bad >= 0) {
        Lesson_Problem problem = Problem_At(Lesson_Fault::Outside_1251, path, text, bad);
        problem.Detail = text.mid(bad, text[bad].isHighSurrogate() ? 2 : 1);
        return problem;
    }
    if (kind == u"list" && !text.isEmpty() && !text.endsWith(u'\n'))
        return File_Problem(Lesson_Fault::List_Without_Final_Break, path);
    return std::nullopt;
}

QString Mib(qint64 bytes) {
    return QString::number(bytes / (1024 * 1024));
}

// What is left of the whole lesson's bound while its files are read.
struct Lesson_Budget {
    qint64 Left = Max_Lesson_Size;
    bool Spent = false; // said once; nothing more is read
};

// A lesson folder given at run time is outside input like any other: a FIFO
// must not hang the program, a link must not show one of the user's own
// files, nor a huge file (or many large ones) fill its memory.
std::optional<QByteArray> Read_Lesson_File(const Lesson_Source& source, const QString& path,
                                           qint64 bound, Lesson_Budget& budget,
                                           QList<Lesson_Problem>& problems) {
    if (budget.Spent)
        return std::nullopt;
    File_Reading reading = source.Read(path, std::min(bound, budget.Left));
    switch (reading.Fault) {
    case Read_Fault::None:
        budget.Left -= reading.Bytes->size();
        return std::move(reading.Bytes);
    case Read_Fault::Too_Large:
        if (reading.Size > bound) {
            problems << File_Problem(Lesson_Fault::Too_Large, path, Mib(bound));
        } else {
            problems << File_Problem(Lesson_Fault::Lesson_Too_Large, path, Mib(Max_Lesson_Size));
            budget.Spent = true;
        }
        break;
    case Read_Fault::Not_Regular:
        problems << File_Problem(Lesson_Fault::Not_Regular_File, path);
        break;
    case Read_Fault::Missing:
    case Read_Fault::Cannot_Read:
        problems << File_Problem(Lesson_Fault::Cannot_Read, path);
        break;
    }
    return std::nullopt;
}

// A list's items are counted before the list is decoded, so that a file of
// line breaks alone does not become a million holders' worth of items.
std::optional<Lesson_Problem> Item_Count_Problem(const QString& path, const QByteArray& bytes) {
    if (bytes.count('\n') <= Max_List_Items)
        return std::nullopt;
    Lesson_Problem problem = File_Problem(Lesson_Fault::Too_Many_Items, path);
    problem.Detail = QString::number(Max_List_Items);
    return problem;
}

// The names in one of the lesson's folders, as many as a lesson can have;
// nothing when there are more (a problem says so).
std::optional<QStringList> Names_In_Group(const QDir& dir, const QString& group,
                                          QList<Lesson_Problem>& problems) {
    const auto filters = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    int seen = 0;
    for (QDirIterator it(dir.path(), filters); it.hasNext(); it.next()) {
        if (++seen > Max_Names_In_A_Group) {
            Lesson_Problem problem = File_Problem(Lesson_Fault::Too_Many_Names, group);
            problem.Detail = QString::number(Max_Names_In_A_Group);
            problems << problem;
            return std::nullopt;
        }
    }
    return dir.entryList(filters, QDir::Name);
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

std::optional<Lesson_Problem> Scrambled_Text_Problem(const QString& path, const QByteArray& bytes) {
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return File_Problem(Lesson_Fault::Scrambled_Without_Final_Break, path);
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const bool hex = std::all_of(line.begin(), line.end(),
                                     [](char c) { return std::isxdigit(static_cast<uchar>(c)); });
        if (!hex || line.size() % 2 != 0) {
            Lesson_Problem problem = File_Problem(Lesson_Fault::Scrambled_Not_Hex, path);
            problem.Line = static_cast<int>(i + 1);
            return problem;
        }
    }
    return std::nullopt;
}

QString Entry_Text(const Lesson_Archive_Entry& entry) {
    return entry.Text == Archive_Text::Utf8 ? QString::fromUtf8(entry.Bytes)
                                            : Decode_1251(entry.Bytes);
}

QStringList Scrambled_Rows(const Lesson_Archive_Entry& entry) {
    QList<QByteArray> lines = entry.Bytes.split('\n');
    lines.removeLast(); // every row ends with its line break
    QStringList rows;
    for (const auto& line : lines) {
        const QByteArray codes = QByteArray::fromHex(line);
        rows << (entry.Text == Archive_Text::Utf8 ? QString::fromUtf8(codes) : Decode_1251(codes));
    }
    return rows;
}

// A size stored with the picture is trusted only within the lesson's
// bounds; any other is read from the picture itself.
bool Measured_When_Packed(const Lesson_Archive_Entry& entry) {
    const QSize size = entry.Picture_Size;
    return !size.isEmpty() && size.width() <= Max_Picture_Side &&
           size.height() <= Max_Picture_Side;
}

// The lesson's pictures are JPEG (a picture box shows JPEG), and one is
// never larger than the decoder can hold: a picture of any other format, or
// one too large, is named as such rather than as one that cannot be read.
std::optional<Lesson_Problem> Picture_Header_Problem(const QByteArray& bytes, const QString& path) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return std::nullopt; // not decoded: said by the caller
    if (const QByteArray format = reader.format(); format != "jpeg")
        return File_Problem(Lesson_Fault::Picture_Not_Jpeg, path,
                            QString::fromLatin1(format).toUpper());
    const QSize size = reader.size();
    if (size.width() > Max_Picture_Side || size.height() > Max_Picture_Side)
        return File_Problem(Lesson_Fault::Picture_Too_Large, path,
                            QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()));
    return std::nullopt;
}

} // namespace

QString Holder_Path(QStringView group, QStringView holder, int index, QStringView kind) {
    return QStringLiteral("%1/%2.%3.%4").arg(group, holder).arg(index).arg(kind);
}

namespace {

class Folder_Source : public Lesson_Source {
public:
    explicit Folder_Source(const QString& folder) : folder_(folder) {}

    std::optional<QStringList> Names(const QString& group,
                                     QList<Lesson_Problem>& problems) const override {
        return Names_In_Group(QDir(folder_.filePath(group)), group, problems);
    }
    bool Is_Folder(const QString& path) const override {
        const QFileInfo entry(folder_.filePath(path));
        return entry.isDir() && !entry.isSymLink();
    }
    bool Exists(const QString& path) const override { return folder_.exists(path); }
    File_Reading Read(const QString& path, qint64 max_size) const override {
        return Read_Classroom_File(folder_.filePath(path), max_size);
    }

private:
    QDir folder_;
};

} // namespace

Lesson_Folder_Reading Read_Lesson_Folder(const QString& folder) {
    if (!QFileInfo(folder).isDir()) {
        Lesson_Folder_Reading reading;
        reading.Problems << File_Problem(Lesson_Fault::No_Folder, folder);
        return reading;
    }
    return Read_Lesson(Folder_Source(folder));
}

Lesson_Folder_Reading Read_Lesson(const Lesson_Source& source) {
    Lesson_Folder_Reading reading;
    const auto expected = Expected_Holders();
    QSet<QString> groups;
    for (const auto& path : expected.keys())
        groups.insert(path.section(u'/', 0, 0));

    QSet<QString> found;
    Lesson_Budget budget;
    for (const auto& group : groups) {
        const auto names = source.Names(group, reading.Problems);
        if (!names) {
            for (const auto& path : expected.keys()) // said already: not missing too
                if (path.startsWith(group + u'/'))
                    found.insert(path);
            continue;
        }
        for (const auto& name : *names) {
            const QString path = group + u'/' + name;
            const QString list = Scrambled_List_Path(path);
            // An author's own folders beside the files are no concern of the
            // lesson's; a folder at a file's name is.
            if (source.Is_Folder(path) && !expected.contains(path) && !expected.contains(list))
                continue;
            if (expected.contains(list)) {
                found.insert(list);
                const auto bytes = Read_Lesson_File(source, path, Max_Lesson_Text_Size, budget,
                                                    reading.Problems);
                if (!bytes)
                    continue;
                if (source.Exists(list))
                    reading.Problems
                        << File_Problem(Lesson_Fault::Scrambled_Beside_List, path, list);
                else if (const auto problem = Scrambled_Text_Problem(path, *bytes))
                    reading.Problems << *problem;
                else if (const auto items = Item_Count_Problem(path, *bytes))
                    reading.Problems << *items;
                else
                    reading.Archive.append({path, *bytes, Archive_Text::Windows_1251, {}});
                continue;
            }
            const auto known = expected.constFind(path);
            if (known == expected.constEnd()) {
                reading.Problems << File_Problem(Lesson_Fault::Not_A_Holder, path);
                continue;
            }
            found.insert(path);
            const bool picture = known->Kind == u"jpg";
            const auto read = Read_Lesson_File(
                source, path, picture ? Max_Lesson_Picture_Size : Max_Lesson_Text_Size, budget,
                reading.Problems);
            if (!read)
                continue;
            const QByteArray& bytes = *read;
            if (picture) {
                reading.Archive.append({path, bytes, Archive_Text::Windows_1251, {}});
                continue;
            }
            if (known->Kind == u"list") {
                if (const auto items = Item_Count_Problem(path, bytes)) {
                    reading.Problems << *items;
                    continue;
                }
            }
            // Stateless: a sequence cut off at the file's end is an error,
            // not something kept back for a next chunk that never comes.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = utf8.decode(bytes);
            if (utf8.hasError()) {
                reading.Problems << File_Problem(Lesson_Fault::Not_Utf8, path);
                continue;
            }
            if (const auto problem = Read_Text_Problem(path, text, known->Kind)) {
                reading.Problems << *problem;
                continue;
            }
            QString stored = text;
            stored.replace(u'\n', QStringLiteral("\r\n"));
            reading.Archive.append({path, Encode_1251(stored), Archive_Text::Windows_1251, {}});
        }
    }
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        if (it->Required && !found.contains(it.key())) {
            Lesson_Problem problem = File_Problem(Lesson_Fault::Missing, it.key());
            problem.Holder = it->Holder_Name;
            reading.Problems << problem;
        }
    }
    // Sorted by file, so that an author reads them in the order of the folder.
    std::sort(
        reading.Problems.begin(), reading.Problems.end(),
        [](const Lesson_Problem& a, const Lesson_Problem& b) { return a.English() < b.English(); });
    return reading;
}

QList<Lesson_Problem> Load_Lesson(Content_Store& store, const Lesson_Archive& archive) {
    QHash<QString, const Lesson_Archive_Entry*> by_path;
    for (const auto& entry : archive)
        by_path.insert(entry.Path, &entry);

    QList<Lesson_Problem> problems;
    Visit_Families(store, [&](QStringView group, QStringView holder, auto& family) {
        using Holder = std::decay_t<decltype(family(0))>;
        for (int i = family.First(); i <= family.Last(); ++i) {
            const QString path = Holder_Path(group, holder, i, Kind_Of<Holder>());
            const Lesson_Archive_Entry* entry = by_path.value(path);
            const QString name = QStringLiteral("%1.%2(%3)").arg(group, holder).arg(i);
            if constexpr (std::is_same_v<Holder, List_Holder>) {
                const QString scrambled = Holder_Path(group, holder, i, Scrambled_Kind);
                if (!entry && by_path.contains(scrambled)) {
                    family(i).Set_Items(Scrambled_Rows(*by_path.value(scrambled)));
                    continue;
                }
            }
            if (!entry) {
                if (Is_Required<Holder>()) {
                    Lesson_Problem problem = File_Problem(Lesson_Fault::Missing, path);
                    problem.Holder = name;
                    problems << problem;
                }
                continue;
            }
            if constexpr (std::is_same_v<Holder, List_Holder>) {
                family(i).Set_Items(Split_Items(Entry_Text(*entry)));
            } else if constexpr (std::is_same_v<Holder, QString>) {
                family(i) = Entry_Text(*entry);
            } else if (Measured_When_Packed(*entry)) {
                family(i) = Picture_Holder::From_Jpeg(entry->Bytes, entry->Picture_Size);
            } else {
                // Only the header is read here; the limits decode every picture.
                if (auto problem = Picture_Header_Problem(entry->Bytes, path)) {
                    problem->Holder = name;
                    problems << *problem;
                    continue;
                }
                family(i) = Picture_Holder::From_Encoded(entry->Bytes);
                if (family(i).Is_Empty()) {
                    Lesson_Problem problem = File_Problem(Lesson_Fault::Picture_Not_Decoded, path);
                    problem.Holder = name;
                    problems << problem;
                }
            }
        }
    });
    return problems;
}

Lesson_Archive Archive_For_The_Program(const Lesson_Archive& archive) {
    Lesson_Archive packed;
    for (Lesson_Archive_Entry entry : archive) {
        const QString kind = entry.Path.section(u'.', -1);
        if (kind == u"jpg") {
            QBuffer buffer(&entry.Bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            if (reader.format() == "jpeg")
                entry.Picture_Size = reader.size();
        } else if (entry.Text == Archive_Text::Windows_1251) {
            if (kind == Scrambled_Kind) {
                QByteArray rows;
                for (const auto& row : Scrambled_Rows(entry))
                    rows += row.toUtf8().toHex().toUpper() + '\n';
                entry.Bytes = rows;
            } else {
                entry.Bytes = Decode_1251(entry.Bytes).toUtf8();
            }
            entry.Text = Archive_Text::Utf8;
        }
        packed.append(std::move(entry));
    }
    // The texts together first, all read at start-up; the pictures after
    // them, each read when shown.
    std::stable_partition(packed.begin(), packed.end(), [](const Lesson_Archive_Entry& entry) {
        return entry.Picture_Size.isEmpty();
    });
    return packed;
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

constexpr int Max_Plan_Items = 50;
constexpr int Max_Task_Number = 99;
constexpr int Max_Picture_List_Items = 36;
constexpr int Max_Lesson_Code_Length = 15;

// A limit broken at an item of a list holder.
Lesson_Problem Item_Problem(Lesson_Fault fault, QStringView group, QStringView holder, int index,
                            int item, QString detail = {}) {
    Lesson_Problem problem;
    problem.Fault = fault;
    problem.File = Holder_Path(group, holder, index, u"list");
    problem.Holder = QStringLiteral("%1.%2(%3)").arg(group, holder).arg(index);
    problem.Item = item;
    problem.Detail = std::move(detail);
    return problem;
}

} // namespace

QList<Lesson_Problem> Check_Lesson_Limits(const Content_Store& store) {
    using F = Lesson_Fault;
    QList<Lesson_Problem> problems;
    const auto& plan = store.Zorna_Dis.Plan_Zorna(0);
    const int plan_rows = plan.Count() - 1;
    if (plan_rows < 1)
        problems << Item_Problem(F::Plan_Without_Rows, u"Zorna_Dis", u"Plan_Zorna", 0, -1);
    if (plan_rows > Max_Plan_Items)
        problems << Item_Problem(F::Too_Many_Plan_Rows, u"Zorna_Dis", u"Plan_Zorna", 0,
                                 Max_Plan_Items + 1);
    const int last_text = store.Zorna_Dis.Podtochki.Last();
    if (plan_rows > last_text)
        problems << Item_Problem(F::Plan_Row_Without_Text, u"Zorna_Dis", u"Plan_Zorna", 0,
                                 last_text + 1, QString::number(last_text));

    int shown_rows = 0;
    for (int i = 1; i <= plan_rows; ++i) {
        if (plan.Item(i).size() >= 7)
            ++shown_rows;
    }
    const auto& viewing_times = store.Zorna_Glos.Wremena(2);
    for (int j = 1; j <= shown_rows; ++j) {
        if (Round_Half_Even(viewing_times.Number(j)) < 1)
            problems << Item_Problem(F::Viewing_Time_Too_Short, u"Zorna_Glos", u"Wremena", 2, j);
    }

    for (int list = 0; list <= 3; ++list) {
        const auto& numbers = store.Zorna_Gra.Spi_GR(list);
        if (numbers.Count() > Max_Picture_List_Items)
            problems << Item_Problem(F::Picture_List_Too_Long, u"Zorna_Gra", u"Spi_GR", list,
                                     Max_Picture_List_Items);
        const int first = (list == 3) ? 0 : 1; // item 0 is a caption, or the lesson code
        for (int i = first; i < numbers.Count(); ++i) {
            const double picture = std::floor(numbers.Number(i));
            if (picture < 1)
                continue;
            if (picture > store.Zorna_Gra.Grafika_G.Last() ||
                store.Zorna_Gra.Grafika_G(static_cast<int>(picture)).Is_Empty())
                problems << Item_Problem(F::Missing_Picture, u"Zorna_Gra", u"Spi_GR", list, i,
                                         QString::number(picture));
        }
    }
    // Loading reads only a picture's header; here each is decoded once.
    const auto check_pictures = [&problems](const Picture_Family& family, QStringView holder) {
        for (int i = family.First(); i <= family.Last(); ++i) {
            if (family(i).Is_Empty() || !family(i).Image().isNull())
                continue;
            Lesson_Problem problem;
            problem.Fault = Lesson_Fault::Picture_Not_Decoded;
            problem.File = Holder_Path(u"Zorna_Gra", holder, i, u"jpg");
            problem.Holder = QStringLiteral("Zorna_Gra.%1(%2)").arg(holder).arg(i);
            problems << problem;
        }
    };
    check_pictures(store.Zorna_Gra.Grafika_G, u"Grafika_G");
    check_pictures(store.Zorna_Gra.Grafika_W, u"Grafika_W");

    if (!Starts_With_Number(store.Zorna_Gra.Spi_GR(3).Item(0)))
        problems << Item_Problem(F::Start_Picture_Not_Number, u"Zorna_Gra", u"Spi_GR", 3, 0);

    const QString code = store.Lesson_Code();
    const bool code_is_word =
        !code.isEmpty() && code.size() <= Max_Lesson_Code_Length &&
        std::all_of(code.begin(), code.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (!code_is_word)
        problems << Item_Problem(F::Bad_Lesson_Code, u"Zorna_Gra", u"Spi_GR", 2, 0);

    if (store.Zorna_Zad.Uslowie_L(0).Count() - 1 > Max_Task_Number)
        problems << Item_Problem(F::Too_Many_Tasks, u"Zorna_Zad", u"Uslowie_L", 0,
                                 Max_Task_Number + 1);
    return problems;
}

namespace {

struct Wording {
    QString English;
    QString Bulgarian;
};

// The one table of what each problem means, for the build log and for an
// author who tries a lesson with --lesson.
Wording Words_For(const Lesson_Problem& p) {
    using F = Lesson_Fault;
    switch (p.Fault) {
    case F::No_Folder:
        return {QStringLiteral("not a folder"), QStringLiteral("няма такава папка")};
    case F::Cannot_Read:
        return {QStringLiteral("cannot be read"),
                QStringLiteral("файлът не може да се прочете (няма право за четене)")};
    case F::Not_Regular_File:
        return {QStringLiteral("not a regular file (a link, a folder, a FIFO or a device); "
                               "links are not followed"),
                QStringLiteral("не е обикновен файл (а връзка, папка, програмен канал или "
                               "устройство); връзки урокът не следва")};
    case F::Lesson_Too_Large:
        return {QStringLiteral("with this file the lesson is larger than %1 MiB").arg(p.Detail),
                QStringLiteral("с този файл урокът става по-голям от %1 MiB; останалите "
                               "файлове не са прочетени")
                    .arg(p.Detail)};
    case F::Too_Many_Names:
        return {QStringLiteral("more than %1 names in the folder").arg(p.Detail),
                QStringLiteral("в папката има повече от %1 имена").arg(p.Detail)};
    case F::Too_Many_Items:
        return {QStringLiteral("more than %1 items").arg(p.Detail),
                QStringLiteral("списъкът може да има най-много %1 елемента").arg(p.Detail)};
    case F::Too_Large:
        return {QStringLiteral("larger than %1 MiB").arg(p.Detail),
                QStringLiteral("файлът е по-голям от %1 MiB").arg(p.Detail)};
    case F::Not_Utf8:
        return {QStringLiteral("not UTF-8"),
                QStringLiteral("файлът не е в кодировка UTF-8; запишете го като UTF-8")};
    case F::Carriage_Return:
        return {QStringLiteral("a CR character; lesson files use LF line breaks"),
                QStringLiteral("знак CR; файловете на урока завършват редовете само с LF")};
    case F::Outside_1251: {
        const QString code = QStringLiteral("U+%1").arg(
            p.Detail.isEmpty() ? 0 : p.Detail[0].unicode(), 4, 16, QLatin1Char('0'));
        return {QStringLiteral("the character %1 does not exist in Windows-1251").arg(code),
                QStringLiteral("знакът „%1“ (%2) го няма в кодовата таблица Windows-1251")
                    .arg(p.Detail, code)};
    }
    case F::List_Without_Final_Break:
        return {QStringLiteral("the last item has no line break after it"),
                QStringLiteral("след последния елемент на списъка няма нов ред")};
    case F::Not_A_Holder:
        return {QStringLiteral("not a holder of the lesson"),
                QStringLiteral("такъв файл във формата на урока няма (грешно име?)")};
    case F::Missing:
        return {QStringLiteral("missing (%1)").arg(p.Holder),
                QStringLiteral("файлът липсва (%1)").arg(p.Holder)};
    case F::Scrambled_Beside_List:
        return {QStringLiteral("the task has its rows in %1 as well").arg(p.Detail),
                QStringLiteral("задачата има редовете си и в %1; оставете само единия файл")
                    .arg(p.Detail)};
    case F::Scrambled_Not_Hex:
        return {QStringLiteral("a scrambled row is written as pairs of hexadecimal digits"),
                QStringLiteral("разбърканият ред се пише като двойки шестнадесетични цифри")};
    case F::Scrambled_Without_Final_Break:
        return {QStringLiteral("the last row has no line break after it"),
                QStringLiteral("след последния ред няма нов ред")};
    case F::No_Lesson_File:
        return {QStringLiteral("no such file"), QStringLiteral("няма такъв файл")};
    case F::Lesson_File_Damaged:
        return {QStringLiteral("not a lesson file: the archive is damaged or cut short"),
                QStringLiteral("файлът не е изправен урок: архивът е повреден или непълен")};
    case F::Manifest_Missing:
        return {QStringLiteral("no zorna.manifest: not a lesson file"),
                QStringLiteral("във файла няма описание на урок (zorna.manifest); това не е урок "
                               "на Зорна")};
    case F::Manifest_Format:
        return {QStringLiteral("format %1; this program reads format %2")
                    .arg(p.Detail)
                    .arg(Lesson_File_Format),
                QStringLiteral("урокът е записан във формат %1, а тази програма чете формат %2; "
                               "нужна е друга версия на програмата")
                    .arg(p.Detail)
                    .arg(Lesson_File_Format)};
    case F::Manifest_Code:
        return {QStringLiteral("the manifest names lesson %1, the lesson's code is another")
                    .arg(p.Detail),
                QStringLiteral("описанието посочва урок %1, а кодът на урока е друг")
                    .arg(p.Detail)};
    case F::Entry_Outside_Lesson:
        return {QStringLiteral("the entry's path leaves the lesson"),
                QStringLiteral("пътят на записа излиза извън урока (абсолютен път или „..“)")};
    case F::Entry_Link:
        return {QStringLiteral("the entry is a link; a lesson holds files only"),
                QStringLiteral("записът е връзка към друг файл, а урокът съдържа само файлове")};
    case F::Entry_Unreadable:
        return {QStringLiteral("the entry cannot be read (damaged or encrypted)"),
                QStringLiteral("записът не може да се прочете (повреден или шифрован)")};
    case F::Too_Many_Entries:
        return {QStringLiteral("more than %1 entries").arg(p.Detail),
                QStringLiteral("във файла има повече от %1 записа").arg(p.Detail)};
    case F::Picture_Not_Decoded:
        return {QStringLiteral("the picture cannot be decoded"),
                QStringLiteral("картината не може да се разчете като JPEG")};
    case F::Picture_Not_Jpeg:
        return {QStringLiteral("the picture is %1; lesson pictures are JPEG").arg(p.Detail),
                QStringLiteral("картината е във формат %1, а урокът показва само JPEG; "
                               "запишете я като JPEG")
                    .arg(p.Detail)};
    case F::Picture_Too_Large:
        return {QStringLiteral("the picture is %1 pixels, more than %2 x %2")
                    .arg(p.Detail)
                    .arg(Max_Picture_Side),
                QStringLiteral("картината е %1 точки, а урокът приема най-много %2 × %2")
                    .arg(p.Detail)
                    .arg(Max_Picture_Side)};
    case F::Plan_Without_Rows:
        return {QStringLiteral("the plan needs its title and at least one row"),
                QStringLiteral("планът трябва да има заглавие и поне един ред")};
    case F::Too_Many_Plan_Rows:
        return {QStringLiteral("more than %1 plan rows").arg(Max_Plan_Items),
                QStringLiteral("планът може да има най-много %1 реда след заглавието")
                    .arg(Max_Plan_Items)};
    case F::Plan_Row_Without_Text:
        return {
            QStringLiteral("a plan row without a point text (there are Podtochki(1..%1))")
                .arg(p.Detail),
            QStringLiteral("ред от плана без текст на точка: текстовете са Podtochki.1..%1.txt, "
                           "затова планът може да има най-много %1 реда")
                .arg(p.Detail)};
    case F::Viewing_Time_Too_Short:
        return {QStringLiteral("a shown plan row needs a viewing time of at least 1 second"),
                QStringLiteral("всеки показан ред от плана трябва да има време за разглеждане "
                               "поне 1 секунда")};
    case F::Picture_List_Too_Long:
        return {QStringLiteral("more than %1 items").arg(Max_Picture_List_Items),
                QStringLiteral("списъкът може да има най-много %1 елемента")
                    .arg(Max_Picture_List_Items)};
    case F::Missing_Picture:
        return {QStringLiteral("names picture %1, which the lesson does not have").arg(p.Detail),
                QStringLiteral("посочена е картина %1, а урокът няма такава (картините са "
                               "Zorna_Gra/Grafika_G.1..16.jpg)")
                    .arg(p.Detail)};
    case F::Start_Picture_Not_Number:
        return {QStringLiteral("the start picture must be a number"),
                QStringLiteral("началната картина трябва да е число (0 е без картина)")};
    case F::Bad_Lesson_Code:
        return {QStringLiteral("the lesson code must be 1 to %1 letters or digits")
                    .arg(Max_Lesson_Code_Length),
                QStringLiteral("кодът на урока трябва да е от 1 до %1 букви или цифри")
                    .arg(Max_Lesson_Code_Length)};
    case F::Too_Many_Tasks:
        return {QStringLiteral("more than %1 tasks").arg(Max_Task_Number),
                QStringLiteral("урокът може да има най-много %1 задачи").arg(Max_Task_Number)};
    }
    return {};
}

// The build log has always named a limit by its holder, and a fault of a
// file by the file.
bool Named_By_Holder(Lesson_Fault fault) {
    return fault >= Lesson_Fault::Picture_Not_Decoded;
}

} // namespace

QString Lesson_Problem::English() const {
    QString where;
    if (Named_By_Holder(Fault)) {
        where = Holder;
        if (Item >= 0)
            where += QStringLiteral(", item %1").arg(Item);
    } else {
        where = File;
        if (Line > 0)
            where += QStringLiteral(", line %1").arg(Line);
        if (Column > 0)
            where += QStringLiteral(", column %1").arg(Column);
    }
    return where + QStringLiteral(": ") + Words_For(*this).English;
}

// An author edits files, so the file comes first, and an item of a list is
// also told as the line of the file that holds it.
QString Lesson_Problem::Bulgarian() const {
    QString where = File;
    if (Line > 0)
        where += QStringLiteral(", ред %1").arg(Line);
    if (Column > 0)
        where += QStringLiteral(", знак %1").arg(Column);
    if (Item >= 0)
        where += QStringLiteral(", ред %1 (елемент %2)").arg(Item + 1).arg(Item);
    return where + QStringLiteral(": ") + Words_For(*this).Bulgarian;
}

QStringList English_Texts(const QList<Lesson_Problem>& problems) {
    QStringList texts;
    for (const auto& problem : problems)
        texts << problem.English();
    return texts;
}

QStringList Bulgarian_Texts(const QList<Lesson_Problem>& problems) {
    QStringList texts;
    for (const auto& problem : problems)
        texts << problem.Bulgarian();
    return texts;
}

} // namespace zorna
