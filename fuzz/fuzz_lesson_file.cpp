// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson file comes from outside: any bytes must be refused with a problem
// or give an archive that loads and whose limits can be checked.
#include "fuzz_support.h"
#include "lesson_file.h"
#include "lesson_loader.h"

using namespace zorna;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start_Qt();
    const auto opening = Read_Lesson_File_Bytes(fuzz::Bytes(data, size), QStringLiteral("fuzz.zorna"));
    if (!opening.Reading.Problems.isEmpty())
        return 0;
    Content_Store store;
    Load_Lesson(store, opening.Reading.Archive);
    Check_Lesson_Limits(store);
    return 0;
}
