#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark: the lesson player against a bare-Qt floor, side by side.
#
#   bash bench/run.sh                figures printed and written into docs/performance.md
#   bash bench/run.sh --no-write     figures printed only
#   bash bench/run.sh --clocks [REV] only the two clocks against the wall (busy core,
#                                    2 s SIGSTOP); with REV, the same scenarios on the
#                                    player of that git revision too, side by side
#   bash bench/run.sh --startup [REV|PROGRAM]...
#                                    only start-up and memory: the floor, the player
#                                    of each git revision (or each player program)
#                                    given, and today's player, in the same rounds
#   STARTS=40 CPU_SECONDS=60 CLOCK_SECONDS=600 STALL_SECONDS=20
#                                    how many starts each, how long the processor
#                                    and the clocks are watched
#
# Needs an X display; without one it makes a virtual one (xvfb-run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The first paint is also watched from the X server's side (DAMAGE), with
# Debian's X library for Python.
bash "$root/scripts/install-deps.sh" python3-xlib
bash "$root/scripts/build.sh"
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3 # where Debian's python3-xlib is
classroom="$root/build/bench-classroom"
mkdir -p "$classroom"
# A valid setup file: the lesson starts without a box, as in a class.
"$root/build/setup_tool/zorna-setup" write "$classroom" --preset open >/dev/null
write=(--write "$root/docs/performance.md")
mode=()
case "${1:-}" in
--no-write) write=() ;;
--clocks)
    mode=(--clocks-only)
    if [ -n "${2:-}" ]; then
        # The earlier player, built with today's scenarios, in a tree of its own
        # inside build/ (its build folder sits where ours does, so ccache finds
        # what the two share).
        before="$root/build/bench-before"
        rm -rf "$before"
        mkdir -p "$before"
        git -C "$root" archive "$2" | tar -x -C "$before"
        cp "$root/bench/player_scenarios.cpp" "$before/bench/"
        cmake -S "$before" -B "$before/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build "$before/build" -j 2 --target zorna-bench-player
        mode+=(--before-scenarios "$before/build/bench/zorna-bench-player")
    fi
    ;;
--startup)
    mode=(--startup-only)
    write=(--write "$root/docs/performance.md")
    shift
    for earlier in "$@"; do
        if [ -x "$earlier" ] && [ -f "$earlier" ]; then
            mode+=(--also "$(basename "$earlier")=$(realpath "$earlier")")
            continue
        fi
        # An earlier player, built in a tree of its own inside build/.
        name="$(git -C "$root" rev-parse --short "$earlier")"
        before="$root/build/bench-$name"
        if [ ! -x "$before/build/app/zorna" ]; then
            rm -rf "$before"
            mkdir -p "$before"
            git -C "$root" archive "$earlier" | tar -x -C "$before"
            cmake -S "$before" -B "$before/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
            cmake --build "$before/build" -j 2 --target zorna
        fi
        mode+=(--also "$name=$before/build/app/zorna")
    done
    ;;
esac
command=("$python" "$root/bench/bench.py" --player "$root/build/app/zorna"
         --floor "$root/build/bench/zorna-bench-floor" --classroom "$classroom"
         --scenarios "$root/build/bench/zorna-bench-player" --clock-seconds "${CLOCK_SECONDS:-600}"
         --stall-seconds "${STALL_SECONDS:-20}"
         --starts "${STARTS:-40}" --cpu-seconds "${CPU_SECONDS:-60}" "${mode[@]}" "${write[@]}")
if [ -n "${DISPLAY:-}" ]; then
    "${command[@]}"
else
    xvfb-run -a -s "-screen 0 1280x1024x24" "${command[@]}"
fi
