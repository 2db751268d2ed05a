// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace zorna::ui {

bool Speak_Bulgarian(QCoreApplication& application) {
    auto* catalogue = new QTranslator(&application);
    if (!catalogue->load(QStringLiteral(":/zorna/translations/qtbase_bg.qm"))) {
        delete catalogue;
        return false;
    }
    return application.installTranslator(catalogue);
}

} // namespace zorna::ui
