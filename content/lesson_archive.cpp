// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_archive.h"

#include <QDataStream>
#include <QIODevice>

namespace zorna {

namespace {
constexpr quint32 Archive_Magic = 0x5A4F524E; // "ZORN"
// Version 1 held each entry's path and bytes in turn. Version 2 holds every
// entry's path, text encoding, picture size and length first, then all the
// bytes: reading it in place touches nothing of a picture until it is shown.
constexpr quint32 Archive_Version = 2;

std::optional<Lesson_Archive> Read_Version_1(QDataStream& in, quint32 count) {
    Lesson_Archive archive;
    for (quint32 i = 0; i < count; ++i) {
        Lesson_Archive_Entry entry;
        in >> entry.Path >> entry.Bytes;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        archive.append(std::move(entry));
    }
    return archive;
}

} // namespace

QByteArray Write_Lesson_Archive(const Lesson_Archive& archive) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << Archive_Magic << Archive_Version << quint32(archive.size());
    for (const auto& entry : archive)
        out << entry.Path << static_cast<quint8>(entry.Text) << entry.Picture_Size
            << quint32(entry.Bytes.size());
    for (const auto& entry : archive)
        out.writeRawData(entry.Bytes.constData(), static_cast<int>(entry.Bytes.size()));
    return bytes;
}

std::optional<Lesson_Archive> Read_Lesson_Archive(const QByteArray& bytes, Archive_Bytes keep) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != Archive_Magic)
        return std::nullopt;
    if (version == 1)
        return Read_Version_1(in, count);
    if (version != Archive_Version)
        return std::nullopt;

    Lesson_Archive archive;
    QList<quint32> lengths;
    for (quint32 i = 0; i < count; ++i) {
        Lesson_Archive_Entry entry;
        quint8 text = 0;
        quint32 length = 0;
        in >> entry.Path >> text >> entry.Picture_Size >> length;
        if (in.status() != QDataStream::Ok || text > static_cast<quint8>(Archive_Text::Utf8))
            return std::nullopt;
        entry.Text = static_cast<Archive_Text>(text);
        archive.append(std::move(entry));
        lengths.append(length);
    }
    qint64 at = in.device()->pos();
    for (qsizetype i = 0; i < archive.size(); ++i) {
        if (lengths[i] > bytes.size() - at)
            return std::nullopt;
        const char* start = bytes.constData() + at;
        archive[i].Bytes = keep == Archive_Bytes::Borrowed ? QByteArray::fromRawData(start, lengths[i])
                                                           : QByteArray(start, lengths[i]);
        at += lengths[i];
    }
    if (at != bytes.size())
        return std::nullopt;
    return archive;
}

} // namespace zorna
