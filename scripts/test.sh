#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test headless, builds the .deb and judges it
# with lintian, then proves the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs each fuzz target for a short while.
# Any sanitizer report fails the run.
#
#   bash scripts/test.sh           the whole proof (what CI runs)
#   bash scripts/test.sh --quick   only build/, its tests and the .deb, for quick iteration
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1

bash scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j 2
# The .deb from build/, judged by lintian, with its listings validated.
bash tests/desktop/check_package.sh build
[ "$quick" -eq 1 ] && exit 0

# The same suite with the sanitizers. Optimised a little so that the soak test
# stays quick; frame pointers keep the reports readable.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-O1 $sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build build-asan -j 2
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j 2

# The fuzz targets with libFuzzer (clang), each for ZORNA_FUZZ_SECONDS
# (30 unless set). Only they are built here, not the whole suite a third time.
fuzz="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only $fuzz" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DZORNA_FUZZ=ON -DZORNA_FUZZ_SECONDS="${ZORNA_FUZZ_SECONDS:-30}" >/dev/null
cmake --build build-fuzz -j 2 --target zorna_fuzzers
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j 2
