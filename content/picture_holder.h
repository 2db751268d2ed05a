// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>

namespace zorna {

inline constexpr double Twips_Per_Pixel = 15.0;

// A picture with its natural size in twips and an identity, so that "another
// picture than the placeholder" has an answer: two empty holders are the
// same picture, two loaded pictures never are.
//
// A lesson's pictures stay as their JPEG bytes until one is shown: decoded,
// the shipped ones would take some 12 MiB for the whole run, while a window
// shows one or two at a time.
class Picture_Holder {
public:
    Picture_Holder() = default;
    explicit Picture_Holder(QImage image);
    // Empty when the bytes are not a picture whose size can be read.
    static Picture_Holder From_Encoded(const QByteArray& bytes);
    // A JPEG whose size was measured when the lesson was packed: nothing of
    // it is read until it is shown.
    static Picture_Holder From_Jpeg(const QByteArray& bytes, QSize size);

    bool Is_Empty() const { return size_.isEmpty(); }
    // Decoded anew from the bytes on each call: callers keep what they show.
    QImage Image() const;
    double Width_Twips() const { return size_.width() * Twips_Per_Pixel; }
    double Height_Twips() const { return size_.height() * Twips_Per_Pixel; }
    bool Same_Picture(const Picture_Holder& other) const { return identity_ == other.identity_; }

private:
    QImage image_;       // a picture made in memory
    QByteArray encoded_; // or a picture from the lesson, as stored
    QByteArray format_;  // of the stored bytes: only that image plugin is loaded
    QSize size_;
    quint64 identity_ = 0;
};

} // namespace zorna
