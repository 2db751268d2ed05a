#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Five starts and exits of the lesson on a desktop without a session bus
# leave no process behind. Every process the lesson starts inherits a mark in
# its environment; after the five runs no process may carry it.
# Usage: check_no_leftover.sh ZORNA ZORNA_SETUP
set -euo pipefail
zorna=$(realpath "$1")
setup=$(realpath "$2")
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }

work=$(mktemp -d)
mark="zorna-leftover-$$-$RANDOM"
xvfb_pid=
cleanup() {
    # Only what this run started: the X server, and whatever carries the mark.
    for pid in $(marked_processes); do kill "$pid" 2>/dev/null || true; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
marked_processes() {
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] && continue
        { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qx "ZORNA_LEFTOVER_MARK=$mark" &&
            echo "$pid"
    done
    return 0
}
trap cleanup EXIT

# A display of its own, whose number the server picks.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$display_fd" display || { echo "Xvfb did not start"; exit 1; }

mkdir -p "$work/class" "$work/runtime"
chmod 700 "$work/runtime"
"$setup" write "$work/class" --preset open >/dev/null

# Under AddressSanitizer, Debian's libxkbcommon-x11 reads the X server's
# keymap names with strndup() past the reply it was given: a fault of that
# library met in the sanitizer's strndup wrapper, before any line of ours runs.
# This test is the one that starts the real X platform, so only it lets that be.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strndup=0"

for run in 1 2 3 4 5; do
    # No bus address, and a runtime folder without a bus socket: a desktop
    # session without a session bus.
    (cd "$work/class" &&
        exec env -u DBUS_SESSION_BUS_ADDRESS DISPLAY=":$display" QT_QPA_PLATFORM=xcb \
            XDG_RUNTIME_DIR="$work/runtime" ZORNA_FIRST_PAINT_PROBE=1 \
            ZORNA_LEFTOVER_MARK="$mark" "$zorna" >"$work/out.$run" 2>"$work/err.$run") &
    lesson=$!
    for _ in $(seq 1 300); do
        grep -q '^first-paint' "$work/out.$run" && break
        kill -0 "$lesson" 2>/dev/null || break
        sleep 0.1
    done
    grep -q '^first-paint' "$work/out.$run" || {
        echo "run $run: the lesson did not show its window"; cat "$work/err.$run"; exit 1; }
    # Let the accessibility bridge finish what it starts after the first paint.
    sleep 1
    kill -TERM "$lesson"
    wait "$lesson" || true
done

left=$(marked_processes)
if [ -n "$left" ]; then
    echo "processes left behind by five starts:"
    for pid in $left; do ps -o pid=,args= -p "$pid" || true; done
    exit 1
fi
echo "five starts, nothing left behind"
