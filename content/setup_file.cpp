// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_file.h"

#include "code_page.h"
#include "number_rule.h"
#include "safe_file.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace zorna {

namespace {

constexpr int Values_Offset = 0;
constexpr int Count_Offset = 80;
constexpr int Length_Offset = 84;
constexpr int Text_Offset = 85;

quint8 Text_Key(int position) {
    return static_cast<quint8>((position + Setup_Text_Offset) % Setup_Text_Modulus);
}

QString Number(qint64 value) {
    return QString::number(value);
}

} // namespace

Setup_Record Parse_Setup_Record(QByteArrayView bytes) {
    Setup_Record record;
    if (bytes.size() < Setup_Record_Size)
        return record;
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    for (int c = 0; c < 40; ++c)
        record.Values[c] = qFromLittleEndian<qint16>(data + Values_Offset + 2 * c);
    record.Count = qFromLittleEndian<qint32>(data + Count_Offset);
    record.Text_Length = data[Length_Offset];
    std::copy_n(data + Text_Offset, Setup_Text_Capacity, record.Text.begin());
    return record;
}

QByteArray Serialize_Setup_Record(const Setup_Record& record) {
    QByteArray bytes(Setup_Record_Size, '\0');
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    for (int c = 0; c < 40; ++c)
        qToLittleEndian<qint16>(record.Values[c], data + Values_Offset + 2 * c);
    qToLittleEndian<qint32>(record.Count, data + Count_Offset);
    data[Length_Offset] = record.Text_Length;
    std::copy(record.Text.begin(), record.Text.end(), data + Text_Offset);
    return bytes;
}

QByteArray Serialize_Setup_File(const Setup_Records& records) {
    QByteArray bytes;
    for (const auto& record : records)
        bytes += Serialize_Setup_Record(record);
    return bytes;
}

QString Decode_Record_Text(const Setup_Record& record) {
    QByteArray codes;
    const int length = std::min<int>(record.Text_Length, Setup_Text_Capacity);
    for (int i = 1; i <= length; ++i)
        codes.append(static_cast<char>(record.Text[i - 1] ^ Text_Key(i)));
    return Decode_1251(codes);
}

bool Encode_Record_Text(Setup_Record& record, const QString& text) {
    const QByteArray codes = Encode_1251(text);
    if (text.size() > Setup_Text_Capacity || First_Character_Outside_1251(text) >= 0)
        return false;
    record.Text.fill(0);
    record.Text_Length = static_cast<quint8>(codes.size());
    for (int i = 1; i <= codes.size(); ++i)
        record.Text[i - 1] = static_cast<quint8>(codes[i - 1]) ^ Text_Key(i);
    return true;
}

QString Setup_File_Name(const Content_Store& store) {
    return store.Lesson_Code() + QStringLiteral(".ZFG");
}

double Row_Viewing_Time(qint64 characters, qint16 speed) {
    // A 32-bit product, as the format defines it; a text long enough to leave
    // that range is clamped rather than wrapped.
    const qint64 product = std::clamp<qint64>(
        characters * speed, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    return static_cast<double>(product) / 100.0 + 2.0;
}

std::int16_t Paced_Seconds(double viewing_time) {
    return std::max<std::int16_t>(Clamp_To_Int16(viewing_time), 1);
}

QString Lesson_Caption(const QString& topic, double version_hundredths, const QString& date,
                       QChar decimal_separator) {
    return QStringLiteral("Зорна - урочно съдържание.") + u' ' + topic +
           QStringLiteral("  Версия ") +
           Number_Text(version_hundredths / 100.0, decimal_separator) + QStringLiteral(" от ") +
           date;
}

bool Write_Setup_File(const QString& path, const Setup_Records& records, QString* error) {
    return Write_File_Safely(path, Serialize_Setup_File(records), error);
}

void Read_Setup_File(Content_Store& store, const Setup_Reader_Effects& effects) {
    const QString name = Setup_File_Name(store);
    if (!QFileInfo::exists(name)) {
        effects.Show_Message(1);
        return;
    }
    // The file is the teacher's and lives in a shared classroom folder: it is
    // read once and left exactly as it was found. What was opened is checked,
    // not what the name showed a moment earlier.
    Apply_Setup_File(store, Read_Regular_File(name, Setup_File_Size), effects);
}

void Apply_Setup_File(Content_Store& store, const std::optional<QByteArray>& bytes,
                      const Setup_Reader_Effects& effects) {
    if (!bytes || bytes->size() != Setup_File_Size) {
        effects.Show_Message(3);
        return;
    }

    Setup_Records records;
    for (int r = 0; r < Setup_Record_Count; ++r)
        records[r] = Parse_Setup_Record(
            QByteArrayView(*bytes).sliced(r * Setup_Record_Size, Setup_Record_Size));
    // Only record 4's text is read; a length that does not fit the field
    // elsewhere touches nothing the lesson uses.
    if (records[3].Text_Length > Setup_Text_Capacity) {
        effects.Show_Message(3);
        return;
    }

    const QString code = Decode_Record_Text(records[3]);
    store.Zorna.List_Ur(3).Set_Item(1, code);
    if (code != store.Lesson_Code()) {
        effects.Show_Message(1);
        return;
    }

    auto& task_index = store.Zorna_Zad.Uslowie_L(0);
    const qint64 existing_tasks = std::max<qint64>(records[0].Count, 0);
    while (existing_tasks < task_index.Count() - 1)
        task_index.Remove_Last();

    for (int r = 1; r <= Setup_Record_Count; ++r)
        Apply_Setup_Record(store, records[r - 1], r, effects);
}

void Apply_Setup_Record(Content_Store& store, const Setup_Record& record, int r,
                        const Setup_Reader_Effects& effects) {
    auto& task_index = store.Zorna_Zad.Uslowie_L(0);
    auto& service = store.Zorna.List_Ur(3);
    auto& times = store.Zorna_Glos.Wremena;
    const int tasks = task_index.Count() - 1;
    const int plan_rows = store.Zorna_Dis.Plan_Zorna(0).Count() - 1;

    switch (r) {
    case 1: {
        auto& copy = store.Zorna_n.List_Un(4);
        copy.Clear();
        copy.Set_Item(0, QStringLiteral(" "));
        for (int c = 0; c < 40; ++c) {
            const QString value =
                (record.Values[c] % 2 != 0) ? QStringLiteral("1") : QStringLiteral("0");
            store.Zorna_Par.Otgowori(2).Set_Item(c + 1, value);
            copy.Add_Item(value);
        }
        break;
    }
    case 2: {
        for (int c = 0; c < 40 && c < tasks; ++c)
            times(4).Set_Item(c + 1, Number(record.Values[c] % 10));
        task_index.Set_Item(0, Number(record.Count));
        auto& task_list = store.Zorna_n.List_Un(1);
        task_list.Clear();
        // A count far beyond the index would only add empty rows; the list
        // addresses at most 99 tasks.
        const int listed = static_cast<int>(std::clamp<qint64>(record.Count, 0, Max_Listed_Tasks));
        for (int i = 1; i <= listed; ++i)
            task_list.Add_Item(task_index.Item(i));
        // The caption counts the tasks left out; when none is left out the
        // menu keeps its own name rather than offering "+ 0".
        const int left_out = task_index.Count() - task_list.Count() - 1;
        if (left_out > 0 && effects.Set_All_Tasks_Caption)
            effects.Set_All_Tasks_Caption(QStringLiteral("+ ") + Number(left_out) +
                                          QStringLiteral(" задачи"));
        break;
    }
    case 3:
        for (int c = 0; c < 40 && c < tasks; ++c)
            times(0).Set_Item(c + 1, Number(record.Values[c]));
        service.Set_Item(3, Number(record.Count));
        break;
    case 4:
        for (int c = 0; c < 40 && c < tasks; ++c)
            times(1).Set_Item(c + 1, Number(record.Values[c]));
        service.Set_Item(1, Decode_Record_Text(record));
        service.Set_Item(10, Number(record.Count));
        break;
    case 5:
        for (int c = 0; c < 40 && c < plan_rows; ++c) {
            const double seconds =
                Row_Viewing_Time(store.Zorna_Dis.Podtochki(c + 1).size(), record.Values[c]);
            times(2).Set_Item(c + 1, Number_Text(seconds, effects.Decimal_Separator));
        }
        break;
    default:
        break;
    }
}

} // namespace zorna
