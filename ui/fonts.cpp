// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace zorna::ui {

namespace {

Font_Provider& Provider() {
    static Font_Provider provider;
    return provider;
}

} // namespace

QStringList Screen_Fonts() {
    if (Provider().Screen_Fonts)
        return Provider().Screen_Fonts();
    return QFontDatabase::families();
}

Shown_Font Shown(const QFont& font) {
    if (Provider().Shown)
        return Provider().Shown(font);
    const QFontInfo info(font);
    return {info.family(), info.pointSizeF()};
}

void Set_Font_Provider(Font_Provider provider) {
    Provider() = std::move(provider);
}

} // namespace zorna::ui
