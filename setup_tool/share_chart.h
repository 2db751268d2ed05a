// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QWidget>
#include <optional>

class QPainter;

namespace zorna::setup {

// The share of right answers per task ("Верни, %") as bars, one a task, so
// that the teacher sees at a glance which tasks the class found hard. The
// tab shows it, and the printed page gets the same drawing as a picture.
class Share_Chart : public QWidget {
    Q_OBJECT

public:
    explicit Share_Chart(QWidget* parent = nullptr);

    // Task t at t - 1; nothing where no answer to the task has a mark.
    void Set_Shares(const QList<std::optional<int>>& shares);
    const QList<std::optional<int>>& Shares() const { return shares_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Draws the chart into `area`; text is sized from `unit` (a line's
    // height), so that the screen and a page at 300 dpi look alike.
    static void Draw(QPainter& painter, const QRectF& area, qreal unit,
                     const QList<std::optional<int>>& shares);
    // The same drawing as a picture `scale` times the size it is shown at.
    static QImage Picture(const QList<std::optional<int>>& shares, QSize size, int scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<std::optional<int>> shares_;
};

} // namespace zorna::setup
