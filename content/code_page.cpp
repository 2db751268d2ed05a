// SPDX-License-Identifier: GPL-3.0-or-later
#include "code_page.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace zorna {

namespace {
constexpr const char* Code_Page_Name = "windows-1251";
}

bool Code_Page_Available() {
    return QStringDecoder(Code_Page_Name).isValid() && QStringEncoder(Code_Page_Name).isValid();
}

QString Decode_1251(QByteArrayView bytes) {
    QStringDecoder decoder(Code_Page_Name);
    return decoder.decode(bytes);
}

QByteArray Encode_1251(QStringView text) {
    QStringEncoder encoder(Code_Page_Name);
    return encoder.encode(text);
}

qsizetype First_Character_Outside_1251(QStringView text) {
    // The converter silently substitutes what it cannot encode, so a round
    // trip is the honest test. Opening a converter costs far more than the
    // test itself, so the characters that survive it are found once, from
    // the 256 codes: no other character can come back from one byte.
    static const QSet<char16_t> representable = [] {
        QSet<char16_t> kept;
        for (int code = 0; code < 256; ++code) {
            const QString one = Decode_1251(QByteArray(1, static_cast<char>(code)));
            if (one.size() == 1 && Decode_1251(Encode_1251(one)) == one)
                kept.insert(one[0].unicode());
        }
        return kept;
    }();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!representable.contains(text[i].unicode()))
            return i;
    }
    return -1;
}

QString Replace_Outside_1251(QString& text) {
    QString lost;
    for (qsizetype at = First_Character_Outside_1251(text); at >= 0;
         at = First_Character_Outside_1251(text)) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(at, length);
        if (!lost.contains(character))
            lost += (lost.isEmpty() ? QString() : QStringLiteral(" ")) + character;
        text.replace(at, length, u'?');
    }
    return lost;
}

} // namespace zorna
