// SPDX-License-Identifier: GPL-3.0-or-later
// A run-time loader would meet the archive as bytes from outside: any bytes
// must be refused or give a store that loads and whose limits can be checked.
#include "fuzz_support.h"
#include "lesson_archive.h"
#include "lesson_loader.h"

using namespace zorna;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start_Qt();
    const auto archive = Read_Lesson_Archive(fuzz::Bytes(data, size));
    if (!archive)
        return 0;
    Content_Store store;
    Load_Lesson(store, *archive);
    Check_Lesson_Limits(store);
    return 0;
}
