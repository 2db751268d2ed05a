// SPDX-License-Identifier: GPL-3.0-or-later
#include "share_chart.h"

#include <QPaintEvent>
#include <QPainter>

namespace zorna::setup {

namespace {

const QColor Bar_Colour(0x3a, 0x6e, 0xa5);
const QColor Grid_Colour(0xd0, 0xd0, 0xd0);

} // namespace

Share_Chart::Share_Chart(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Верни, % по задачи"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void Share_Chart::Set_Shares(const QList<std::optional<int>>& shares) {
    shares_ = shares;
    QStringList described;
    for (qsizetype t = 0; t < shares.size(); ++t)
        if (shares[t])
            described << QStringLiteral("задача %1: %2 %").arg(t + 1).arg(*shares[t]);
    setToolTip(described.join(QStringLiteral("; ")));
    update();
}

QSize Share_Chart::sizeHint() const {
    return {600, 10 * fontMetrics().height()};
}

QSize Share_Chart::minimumSizeHint() const {
    return {200, 7 * fontMetrics().height()};
}

void Share_Chart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setFont(font());
    Draw(painter, QRectF(rect()).adjusted(4, 4, -4, -4), fontMetrics().height(), shares_);
}

void Share_Chart::Draw(QPainter& painter, const QRectF& area, qreal unit,
                       const QList<std::optional<int>>& shares) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, qRound(unit * 0.75)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal line = metrics.height();

    painter.setPen(Qt::black);
    const QRectF title(area.left(), area.top(), area.width(), line);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Верни, % по задачи"));

    // Room on the left for "100", below for the task numbers, above each bar
    // for its figure.
    const qreal left = area.left() + metrics.horizontalAdvance(QStringLiteral("100 "));
    const QRectF plot(left, title.bottom() + line, area.right() - left,
                      area.bottom() - title.bottom() - 2.2 * line);
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    for (int level = 0; level <= 100; level += 25) {
        const qreal y = plot.bottom() - plot.height() * level / 100.0;
        painter.setPen(QPen(level == 0 ? QColor(Qt::black) : Grid_Colour, unit / 16));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), y - line / 2, left - area.left() - unit / 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(level));
    }
    const qsizetype count = shares.size();
    if (count == 0) {
        painter.restore();
        return;
    }
    const qreal slot = plot.width() / count;
    for (qsizetype t = 0; t < count; ++t) {
        const qreal x = plot.left() + slot * t;
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x, plot.bottom() + line * 0.1, slot, line),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(t + 1));
        if (!shares[t]) {
            painter.setPen(Qt::gray);
            painter.drawText(QRectF(x, plot.bottom() - line * 1.1, slot, line), Qt::AlignCenter,
                             QStringLiteral("–"));
            continue;
        }
        const int share = std::clamp(*shares[t], 0, 100);
        const qreal height = plot.height() * share / 100.0;
        const QRectF bar(x + slot * 0.15, plot.bottom() - height, slot * 0.7, height);
        painter.fillRect(bar, Bar_Colour);
        painter.setPen(Qt::black);
        // The figure stands above the bar, or inside a full one.
        const QRectF figure =
            share > 90 ? QRectF(x, bar.top(), slot, line) : QRectF(x, bar.top() - line, slot, line);
        if (share > 90)
            painter.setPen(Qt::white);
        painter.drawText(figure, Qt::AlignCenter, QString::number(share));
    }
    painter.restore();
}

QImage Share_Chart::Picture(const QList<std::optional<int>>& shares, QSize size, int scale) {
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const qreal unit = 14.0 * scale;
    Draw(painter,
         QRectF(QPointF(0, 0), QSizeF(image.size()))
             .adjusted(unit / 4, unit / 4, -unit / 4, -unit / 4),
         unit, shares);
    return image;
}

} // namespace zorna::setup
