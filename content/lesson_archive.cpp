// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_archive.h"

#include <QDataStream>
#include <QIODevice>

namespace zorna {

namespace {
constexpr quint32 Archive_Magic = 0x5A4F524E; // "ZORN"
// Version 2 added each entry's text encoding and picture size.
constexpr quint32 Archive_Version = 2;
} // namespace

QByteArray Write_Lesson_Archive(const Lesson_Archive& archive) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << Archive_Magic << Archive_Version << quint32(archive.size());
    for (const auto& entry : archive)
        out << entry.Path << entry.Bytes << static_cast<quint8>(entry.Text) << entry.Picture_Size;
    return bytes;
}

namespace {

// A byte array as QDataStream writes it (its length, then the bytes), taken
// in place.
bool Read_In_Place(QDataStream& in, const QByteArray& bytes, QByteArray& out) {
    quint32 length = 0;
    in >> length;
    if (length == 0xFFFFFFFF) { // a null array
        out = QByteArray();
        return in.status() == QDataStream::Ok;
    }
    const qint64 at = in.device()->pos();
    if (in.status() != QDataStream::Ok || length > bytes.size() - at)
        return false;
    out = QByteArray::fromRawData(bytes.constData() + at, length);
    return in.skipRawData(static_cast<int>(length)) == static_cast<int>(length);
}

} // namespace

std::optional<Lesson_Archive> Read_Lesson_Archive(const QByteArray& bytes, Archive_Bytes keep) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != Archive_Magic ||
        (version != 1 && version != Archive_Version))
        return std::nullopt;
    Lesson_Archive archive;
    for (quint32 i = 0; i < count; ++i) {
        Lesson_Archive_Entry entry;
        in >> entry.Path;
        if (keep == Archive_Bytes::Borrowed) {
            if (!Read_In_Place(in, bytes, entry.Bytes))
                return std::nullopt;
        } else {
            in >> entry.Bytes;
        }
        if (version >= 2) {
            quint8 text = 0;
            in >> text >> entry.Picture_Size;
            if (text > static_cast<quint8>(Archive_Text::Utf8))
                return std::nullopt;
            entry.Text = static_cast<Archive_Text>(text);
        }
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        archive.append(std::move(entry));
    }
    return archive;
}

} // namespace zorna
