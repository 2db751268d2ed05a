#include "code_page.h"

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
    // trip, character by character, is the honest test.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView one = text.mid(i, 1);
        if (Decode_1251(Encode_1251(one)) != one)
            return i;
    }
    return -1;
}

} // namespace zorna
