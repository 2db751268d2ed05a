#include "picture_holder.h"

#include <atomic>

namespace zorna {

namespace {
quint64 Next_Identity() {
    static std::atomic<quint64> next{1};
    return next++;
}
} // namespace

Picture_Holder::Picture_Holder(QImage image) : image_(std::move(image)) {
    if (!image_.isNull())
        identity_ = Next_Identity();
}

} // namespace zorna
