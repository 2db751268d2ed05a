// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every fuzz target shares: a Qt application object made once (the
// code page and the picture decoders look for Qt's plugins through it) and a
// scratch folder that is the current directory, as the lesson's is.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace zorna::fuzz {

inline void Start_Qt() {
    static int argc = 1;
    static char name[] = "zorna-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// A fresh scratch folder for the whole run.
inline QString Scratch_Folder() {
    static QTemporaryDir dir;
    return dir.path();
}

// Makes the scratch folder the current directory, as the class's lesson
// folder is. libFuzzer reads its corpus folders lazily: give it absolute paths.
inline void Enter_Scratch_Folder() {
    static const bool entered = QDir::setCurrent(Scratch_Folder());
    if (!entered)
        qFatal("cannot enter the scratch folder");
}

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace zorna::fuzz
