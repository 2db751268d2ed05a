// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_rule.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace zorna {

double Number_Value(QStringView text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            kept.append(c);
    }
    qsizetype end = 0;
    if (end < kept.size() && (kept[end] == u'+' || kept[end] == u'-'))
        ++end;
    bool seen_dot = false;
    bool seen_digit = false;
    for (; end < kept.size(); ++end) {
        const QChar c = kept[end];
        if (c >= u'0' && c <= u'9') {
            seen_digit = true;
        } else if (c == u'.' && !seen_dot) {
            seen_dot = true;
        } else {
            break;
        }
    }
    if (!seen_digit)
        return 0.0;
    bool ok = false;
    const double value = kept.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

double Round_Half_Even(double value) {
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

std::int16_t Clamp_To_Int16(double value) {
    const double rounded = Round_Half_Even(value);
    if (std::isnan(rounded))
        return 0;
    if (rounded <= std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (rounded >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(rounded);
}

QString Number_Text(double value, QChar decimal_separator) {
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    text.replace(u'.', decimal_separator);
    return text;
}

} // namespace zorna
