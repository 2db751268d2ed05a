#pragma once

#include <QImage>
#include <QSizeF>

namespace zorna {

inline constexpr double Twips_Per_Pixel = 15.0;

// A picture with its natural size in twips and an identity, so that "another
// picture than the placeholder" has an answer: two empty holders are the
// same picture, two loaded pictures never are.
class Picture_Holder {
public:
    Picture_Holder() = default;
    explicit Picture_Holder(QImage image);

    bool Is_Empty() const { return image_.isNull(); }
    const QImage& Image() const { return image_; }
    double Width_Twips() const { return image_.width() * Twips_Per_Pixel; }
    double Height_Twips() const { return image_.height() * Twips_Per_Pixel; }
    bool Same_Picture(const Picture_Holder& other) const { return identity_ == other.identity_; }

private:
    QImage image_;
    quint64 identity_ = 0;
};

} // namespace zorna
