// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_holder.h"

#include <QBuffer>
#include <QImageReader>
#include <atomic>

namespace zorna {

namespace {
quint64 Next_Identity() {
    static std::atomic<quint64> next{1};
    return next++;
}
} // namespace

Picture_Holder::Picture_Holder(QImage image) : image_(std::move(image)), size_(image_.size()) {
    if (!image_.isNull())
        identity_ = Next_Identity();
}

Picture_Holder Picture_Holder::From_Encoded(const QByteArray& bytes) {
    Picture_Holder picture;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (size.isEmpty())
        return picture;
    picture.encoded_ = bytes;
    picture.format_ = reader.format();
    picture.size_ = size;
    picture.identity_ = Next_Identity();
    return picture;
}

Picture_Holder Picture_Holder::From_Jpeg(const QByteArray& bytes, QSize size) {
    Picture_Holder picture;
    if (size.isEmpty() || bytes.isEmpty())
        return picture;
    picture.encoded_ = bytes;
    picture.format_ = "jpeg";
    picture.size_ = size;
    picture.identity_ = Next_Identity();
    return picture;
}

QImage Picture_Holder::Image() const {
    if (!image_.isNull() || encoded_.isEmpty())
        return image_;
    QImage decoded;
    decoded.loadFromData(encoded_, format_.isEmpty() ? nullptr : format_.constData());
    return decoded;
}

} // namespace zorna
