// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace zorna {

// The lesson, the setup file and every file the program writes use the
// Windows-1251 code page; in memory everything is Unicode.
bool Code_Page_Available();
QString Decode_1251(QByteArrayView bytes);
QByteArray Encode_1251(QStringView text);
// Position of the first character that Windows-1251 cannot hold, or -1.
qsizetype First_Character_Outside_1251(QStringView text);
// Replaces every character that Windows-1251 cannot hold by "?" and gives
// those characters, each once, separated by blanks: what a box names to the
// student, so that nothing is dropped without a word.
QString Replace_Outside_1251(QString& text);

} // namespace zorna
