#!/usr/bin/env bash
# Builds the lesson and starts it. The lesson reads its setup file (TEMA7.ZFG)
# from the current directory and writes its reports there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "zorna: no display. The lesson is a desktop program: start it from a graphical session" >&2
    echo "       (or under a virtual one: xvfb-run -a bash scripts/run.sh)." >&2
    exit 1
fi
bash "$root/scripts/build.sh"
exec "$root/build/app/zorna" "$@"
