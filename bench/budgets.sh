#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The readers' budgets: peak memory and time of the class's answers and of an
# author's lesson folder on generated hostile folders at their bounds.
#
#   bash bench/budgets.sh             figures printed and written into docs/performance.md
#   bash bench/budgets.sh --no-write  figures printed only
#   FOLDERS=505                       student folders in the class (500 are read)
#
# The class takes some 33 MiB of disk (hard links), the lessons some 70 MiB.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
write=(--write "$root/docs/performance.md")
[ "${1:-}" = "--no-write" ] && write=()
QT_QPA_PLATFORM=offscreen python3 "$root/bench/budgets.py" --build "$root/build" \
    --lesson-source "$root/lesson_content" --work "$root/build/bench-budgets" \
    --folders "${FOLDERS:-505}" "${write[@]}"
