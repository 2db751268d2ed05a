#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the lesson and starts it in a prepared classroom folder.
#
#   bash scripts/run.sh               build/classroom/ with a setup file from the
#                                     "Демонстрация: всичко отворено" preset, so
#                                     the whole lesson is open
#   bash scripts/run.sh --as-shipped  build/classroom-as-shipped/ without a
#                                     setup file: the lesson as it ships, locked
#
# The lesson reads its setup file (TEMA7.ZFG) from the current directory and
# writes its reports there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "zorna: no display. The lesson is a desktop program: start it from a graphical session" >&2
    echo "       (or under a virtual one: xvfb-run -a bash scripts/run.sh)." >&2
    exit 1
fi
bash "$root/scripts/build.sh"
if [ "${1:-}" = "--as-shipped" ]; then
    classroom="$root/build/classroom-as-shipped"
    mkdir -p "$classroom"
    rm -f "$classroom/TEMA7.ZFG"
else
    classroom="$root/build/classroom"
    mkdir -p "$classroom"
    "$root/build/setup_tool/zorna-setup" write "$classroom" --preset open
fi
cd "$classroom"
exec "$root/build/app/zorna"
