// SPDX-License-Identifier: GPL-3.0-or-later
// The number rule reads every number the lesson keeps in its lists, some of
// them typed by students or written by the teacher's tool. Any text must give
// a number, and a number written back must read as itself.
#include "fuzz_support.h"
#include "number_rule.h"

#include <QString>
#include <cmath>
#include <cstring>

using namespace zorna;

namespace {

void Check(QStringView text) {
    const double value = Number_Value(text);
    if (std::isnan(value))
        qFatal("the number rule gave NaN for %s", qPrintable(text.toString()));
    const std::int16_t clamped = Clamp_To_Int16(value);
    if (std::isfinite(value) && std::abs(value) < 32767 &&
        clamped != static_cast<std::int16_t>(Round_Half_Even(value)))
        qFatal("clamping changed %g", value);
    if (!std::isfinite(value))
        return;
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        const QString written = Number_Text(value, separator);
        if (written.contains(u'e') || written.contains(u'E'))
            qFatal("%g was written with an exponent: %s", value, qPrintable(written));
        // A comma ends a number: only the dot form reads back whole.
        if (separator == u'.' && Number_Value(written) != value)
            qFatal("%g was written as %s, which reads as %g", value, qPrintable(written),
                   Number_Value(written));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start_Qt();
    // The same bytes as UTF-8 (what a file gives) and as raw UTF-16 (any
    // QString, lone surrogates included).
    Check(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QString units(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size / 2 * 2);
    Check(units);
    return 0;
}
