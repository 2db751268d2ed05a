#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Debian's screen reader, Orca, against the lesson on a virtual display,
# plays a short keyboard run and checks what Orca said: a line of the point
# text after Down, the current plan row on entering the plan, a menu's name
# when it opens, the task and its question when the tasks window opens, and
# the notice when a task's time runs out.
#
#   bash scripts/screen_reader_check.sh [BUILD_DIR]      (default: build/)
#
# Needs orca, speech-dispatcher (with espeak-ng), xdotool, xvfb, openbox and
# locales; it installs them when it may (root, or sudo). Everything it starts
# runs in a fresh temporary home and ends with it. Exit 0 when every check
# passes, 1 when one fails, 77 when the tools cannot be had.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
zorna=$build/app/zorna
setup=$build/setup_tool/zorna-setup

if [ "${ZORNA_SCREEN_READER_STAGE:-}" != inside ]; then
    packages=(orca speech-dispatcher speech-dispatcher-espeak-ng xdotool xvfb xauth openbox locales dbus-x11)
    missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        sudo_cmd=()
        [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
        if ! { "${sudo_cmd[@]}" apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
                --no-install-recommends "${missing[@]}"; } >/dev/null; then
            echo "screen reader check: cannot install ${missing[*]}" >&2
            exit 77
        fi
    fi
    for program in "$zorna" "$setup"; do
        [ -x "$program" ] || { echo "screen reader check: build first ($program)" >&2; exit 1; }
    done

    work=$(mktemp -d)
    # ZORNA_KEEP_SCREEN_READER_LOG=1 keeps the folder, with Orca's whole log.
    [ -n "${ZORNA_KEEP_SCREEN_READER_LOG:-}" ] && echo "Orca's log: $work/orca.log" ||
        trap 'rm -rf "$work"' EXIT
    export HOME=$work/home XDG_RUNTIME_DIR=$work/run
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$work/locale"
    chmod 700 "$XDG_RUNTIME_DIR"

    # No sound device: speech-dispatcher speaks into libao's null driver, or
    # its first utterance never ends and Orca waits on it for ever.
    printf 'AudioOutputMethod "libao"\nDefaultModule espeak-ng\nDefaultLanguage "bg"\n' \
        >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
    printf 'default_driver=null\n' >"$HOME/.libao"

    # The student's locale, made here without touching the machine's own.
    localedef -i bg_BG -f UTF-8 "$work/locale/bg_BG.UTF-8" 2>/dev/null || true
    export LOCPATH=$work/locale

    # Orca writes its debug file in blocks; the run reads it as it grows.
    sed "s/open(args.debug_file, 'w')/open(args.debug_file, 'w', buffering=1)/" /usr/bin/orca \
        >"$work/orca"
    grep -q "buffering=1" "$work/orca" || { echo "screen reader check: Orca's launcher changed" >&2; exit 77; }

    export ZORNA_SCREEN_READER_STAGE=inside ZORNA_SCREEN_READER_WORK=$work
    env LANG=bg_BG.UTF-8 LC_ALL=bg_BG.UTF-8 xvfb-run -a -s '-screen 0 1600x1000x24' \
        dbus-run-session -- bash "${BASH_SOURCE[0]}" "$build" 2>&1 |
        grep -v -e "dbus-daemon" -e "SpiRegistry daemon"
    exit "${PIPESTATUS[0]}"
fi

# ---------------------------------------------------------------- on the virtual display
work=$ZORNA_SCREEN_READER_WORK
log=$work/orca.log
class=$work/class
pids=()
stop_all() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap stop_all EXIT

openbox >/dev/null 2>&1 &
pids+=($!)

# The shipped times (task 1 has 20 seconds) with the plan, the tasks and the
# solutions open.
switches=()
for n in 1 3 4 5 6 7 8 9 10 11 12 14 15 16 17 18 19 20 21 22 23 24 26; do
    switches+=(--switch "$n=1")
done
"$setup" write "$class" "${switches[@]}" >/dev/null

: >"$log"
/usr/bin/python3 "$work/orca" --debug-file="$log" --replace >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 60); do
    grep -q "SPEECH OUTPUT" "$log" && break
    sleep 0.5
done
grep -q "SPEECH OUTPUT" "$log" || { echo "FAIL: Orca never spoke"; tail -20 "$log"; exit 1; }

(cd "$class" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    exec "$zorna" >/dev/null 2>&1) &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name "Зорна" | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 3

failures=0
mark=0
spoken() { sed -n "s/^.*SPEECH OUTPUT: '\(.*\)' *{.*$/\1/p"; }
# What Orca said since the last step, one utterance a line.
said_since_mark() {
    tail -n +"$((mark + 1))" "$log" | spoken
}
step() { # keys…
    mark=$(wc -l <"$log")
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.6
    done
    sleep 1.5
}
expect() { # what, pattern
    local heard
    heard=$(said_since_mark | tr '\n' '|')
    if grep -qE "$2" <<<"$heard"; then
        echo "ok   $1: ${heard:0:300}"
    else
        echo "FAIL $1: expected /$2/, heard: ${heard:0:400}"
        failures=$((failures + 1))
    fi
}

# Tab to the plan: the list and the row under the mark, with its place.
for _ in 1 2 3 4 5; do
    step Tab
    said_since_mark | grep -q "План на урока" && break
done
expect "entering the plan names the current row" "ред 1 от [0-9]+"

# Choose the first row, go to its text and read on with Down.
step Return
for _ in 1 2 3 4; do
    step Tab
    said_since_mark | grep -q "Съдържание на избраната точка" && break
done
step Down Down
expect "Down reads a line of the point text" "изчислително средство|Хората са започнали|пръстите"

# The information menu says its name when it opens.
# (Right onto it opens it, with its first entry marked.)
step F10 Right Right Right
step Right
expect "an opened menu says its name" "Информация за урока\.?\|Допълнителен материал|известяване Информация за урока"
step Escape Escape

# The tasks window: which task is open, and its question first.
step F10 Right Right Right Return
sleep 2
expect "the tasks window names the task and its question" "Задача 1: [^|]{8,}"

# Task 1 has 20 seconds; then its time runs out.
mark=$(wc -l <"$log")
sleep 24
expect "the end of a task's time is heard" "Времето за задача 1 изтече"

echo "--- everything Orca said:"
spoken <"$log" | grep -v '^ *$' | head -120
if [ "$failures" -gt 0 ]; then
    echo "screen reader check: $failures check(s) failed"
    exit 1
fi
echo "screen reader check: every check passed"
