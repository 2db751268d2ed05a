// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's setup file is outside input: any bytes at its name must be
// decoded and applied to a fresh store without a fault. The bytes go in as
// the file reader gives them (nothing above the file's size), without the
// disk, whose writes and fsync would cap the target at a few hundred runs a
// second. Past the lesson code check, each record is also applied directly,
// so that every record's rules meet every value.
#include "fuzz_support.h"
#include "lesson_texts.h"
#include "setup_file.h"

using namespace zorna;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start_Qt();
    const QByteArray bytes = fuzz::Bytes(data, size);

    int messages = 0;
    Setup_Reader_Effects effects;
    effects.Show_Message = [&](quint8 code) {
        if (code != 1 && code != 3)
            qFatal("the setup reader showed message %d", code);
        ++messages;
    };
    effects.Set_All_Tasks_Caption = [](const QString& caption) {
        if (!caption.startsWith(u"+ ") || !caption.endsWith(u" задачи"))
            qFatal("unexpected caption %s", qPrintable(caption));
    };
    effects.Decimal_Separator = (size % 2 == 0) ? u',' : u'.';

    auto store = fuzz::Fresh_Store();
    Apply_Setup_File(
        *store, bytes.size() <= Setup_File_Size ? std::optional<QByteArray>(bytes) : std::nullopt,
        effects);
    if (messages > 1)
        qFatal("the setup reader showed %d messages for one file", messages);

    // Every record's rules, whatever the lesson code says.
    QByteArray padded = bytes.left(Setup_File_Size);
    padded.append(Setup_File_Size - padded.size(), '\0');
    auto direct = fuzz::Fresh_Store();
    for (int r = 1; r <= Setup_Record_Count; ++r) {
        const Setup_Record record = Parse_Setup_Record(
            QByteArrayView(padded).sliced((r - 1) * Setup_Record_Size, Setup_Record_Size));
        if (Serialize_Setup_Record(record) !=
            padded.mid((r - 1) * Setup_Record_Size, Setup_Record_Size))
            qFatal("record %d does not survive a round trip", r);
        const QString text = Decode_Record_Text(record);
        Setup_Record again;
        if (Encode_Record_Text(again, text) && Decode_Record_Text(again) != text)
            qFatal("record %d's text does not survive a round trip", r);
        Apply_Setup_Record(*direct, record, r, effects);
    }
    return 0;
}
