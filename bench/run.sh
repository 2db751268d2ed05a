#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark: the lesson player against a bare-Qt floor, side by side.
#
#   bash bench/run.sh                figures printed and written into docs/performance.md
#   bash bench/run.sh --no-write     figures printed only
#   STARTS=15 CPU_SECONDS=60 CLOCK_SECONDS=600
#                                    how many starts each, how long the processor
#                                    and the lesson clock are watched
#
# Needs an X display; without one it makes a virtual one (xvfb-run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
classroom="$root/build/bench-classroom"
mkdir -p "$classroom"
# A valid setup file: the lesson starts without a box, as in a class.
"$root/build/setup_tool/zorna-setup" write "$classroom" --preset open >/dev/null
write=(--write "$root/docs/performance.md")
[ "${1:-}" = "--no-write" ] && write=()
command=(python3 "$root/bench/bench.py" --player "$root/build/app/zorna"
         --floor "$root/build/bench/zorna-bench-floor" --classroom "$classroom"
         --scenarios "$root/build/bench/zorna-bench-player" --clock-seconds "${CLOCK_SECONDS:-600}"
         --starts "${STARTS:-15}" --cpu-seconds "${CPU_SECONDS:-60}" "${write[@]}")
if [ -n "${DISPLAY:-}" ]; then
    "${command[@]}"
else
    xvfb-run -a -s "-screen 0 1280x1024x24" "${command[@]}"
fi
