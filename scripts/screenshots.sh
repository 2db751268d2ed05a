#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renews the screenshots in docs/images/ (the teacher's guide and the
# software-centre listings) from the real programs: each is started on a
# virtual screen (Xvfb) under a window manager (openbox), driven from the
# keyboard as a teacher or student would, and photographed with its frame.
#
#   bash scripts/screenshots.sh
#
# Look at the pictures before committing them: a window that was slow to
# answer a key shows up here, not in the tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${ZORNA_SCREENSHOTS_INSIDE:-}" ]; then
    bash "$root/scripts/install-deps.sh" openbox imagemagick xdotool x11-xkb-utils
    bash "$root/scripts/build.sh"
    exec env ZORNA_SCREENSHOTS_INSIDE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

images="$root/docs/images"
setup="$root/build/setup_tool/zorna-setup"
lesson="$root/build/app/zorna"
work="$(mktemp -d /tmp/zorna-XXXXXX)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
# A fresh home: no settings of the machine's user reach the windows.
export HOME="$work/home" LC_ALL=C.UTF-8
mkdir -p "$HOME"
# How long a window is given to answer a key; raise it on a busy machine.
pause="${ZORNA_SCREENSHOT_PAUSE:-1.5}"

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
# A Bulgarian group in the keyboard map: xdotool then types Cyrillic with
# real keys instead of remapping one key per letter, which loses letters.
setxkbmap -layout us,bg

# start NAME-PATTERN COMMAND...: starts a program and waits for its window,
# which becomes $window; stop ends that program.
start() {
    local pattern="$1"
    shift
    "$@" >/dev/null 2>&1 &
    last=$!
    pids+=("$last")
    window="$(timeout 60 xdotool search --sync --onlyvisible --name "$pattern" | head -1)"
    [ -n "$window" ] || { echo "screenshots: no window \"$pattern\"" >&2; exit 1; }
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    sleep "$pause"
}
stop() {
    kill "$last"
    wait "$last" 2>/dev/null || true
}
keys() {
    xdotool key --delay 120 "$@"
    sleep "$pause"
}
shoot() {
    sleep "$pause"
    import -window "$1" -frame "png:$work/shot.png"
    # without time stamps, so that an unchanged window gives an unchanged file
    convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$images/$2"
    echo "screenshots: docs/images/$2"
}

# --- The teacher's tool -------------------------------------------------

# to_tab N: from the window's start (the focus in the folder field), Tab
# reaches the tab bar past the folder's two buttons and the four presets;
# Right moves along the tabs.
to_tab() {
    local rights=()
    for ((i = 0; i < $1; i++)); do rights+=(Right); done
    keys Tab Tab Tab Tab Tab Tab Tab "${rights[@]}"
}

# A class on the paced preset: the switches, the speeds and the caption.
class="$work/Уроци/7а"
mkdir -p "$class"
"$setup" write "$class" --preset paced >/dev/null
start "режим Настройка" "$setup" "$class"
xdotool windowsize --sync "$window" 940 700
shoot "$window" setup-switches.png
to_tab 2
shoot "$window" setup-speeds.png
keys Right
shoot "$window" setup-caption.png
stop

# A class whose file holds what the file can but the lesson cannot use: 40
# tasks in the list of a 29-task lesson (record 2's count, at byte 180) and
# a negative time for task 3 (record 4's third value, at byte 304).
class="$work/Уроци/7б"
mkdir -p "$class"
"$setup" write "$class" --preset paced >/dev/null
printf '\x28\x00\x00\x00' | dd of="$class/TEMA7.ZFG" bs=1 seek=180 conv=notrunc status=none
printf '\xfb\xff' | dd of="$class/TEMA7.ZFG" bs=1 seek=304 conv=notrunc status=none
start "режим Настройка" "$setup" "$class"
xdotool windowsize --sync "$window" 940 700
to_tab 1
shoot "$window" setup-tasks.png
stop

# The class's answers: the folders of five computers as the lesson writes
# them (Windows-1251, CR LF), one copied before anyone worked, and one
# whose task file is not the lesson's.
answers="$work/Отговори 7а"
cp1251() { iconv -f UTF-8 -t CP1251 >"$1"; }
report() {
    local folder="$answers/$1"
    shift
    mkdir -p "$folder"
    {
        printf 'Има въведен текст по следните задачи:\r\n'
        while [ $# -gt 0 ]; do
            printf 'Задача  %s\r\n%s\r\n' "$1" "$2"
            shift 2
        done
    } | cp1251 "$folder/otgovori@zorna.urok"
}
task_file() { mkdir -p "$answers/$1" && printf '%s' "$3" | cp1251 "$answers/$1/TEMA7_$2.TXT"; }
report "Компютър 1" 2 "11011010, защото 218 = 128+64+16+8+2" 16 "2. 100(10) - събрах степените"
task_file "Компютър 1" 16 "2. 100(10) - събрах степените"
task_file "Компютър 1" 19 "2"
report "Компютър 2" 17 "1444 (MCDXLIV)"
task_file "Компютър 2" 17 "1444 (MCDXLIV)"
task_file "Компютър 2" 18 "3"
task_file "Компютър 2" 20 "1"
report "Компютър 3"
task_file "Компютър 3" 16 "2"
task_file "Компютър 3" 21 "1. 2D7"
report "Компютър 4" 5 $'0,101\r\nзащото 0,625 = 5/8'
task_file "Компютър 4" 05 $'0,101\r\nзащото 0,625 = 5/8'
task_file "Компютър 4" 16 "1"
mkdir -p "$answers/Компютър 5"
report "Компютър 6" 19 "BB8, защото 3000 = 11*256 + 11*16 + 8"
head -c 1100000 /dev/zero | tr '\0' 'x' >"$answers/Компютър 6/TEMA7_19.TXT"

class="$work/Уроци/7а"
start "режим Настройка" "$setup" "$class"
xdotool windowsize --sync "$window" 940 700
# the answers' own folder button, then Qt's folder dialog: the path and Enter
to_tab 4
keys Tab Tab space
xdotool type --delay 60 "$answers"
keys Return
# into the table, to computer 2's answer to task 17
keys Tab Tab Down Down Right Right Right Right Right Right Right Right Right Right Right Right \
    Right Right Right Right Right
shoot "$window" setup-answers.png
stop

# --- The lesson, for the software centres ---------------------------------

room="$work/класна стая"
mkdir -p "$room"
"$setup" write "$room" --preset open >/dev/null
cd "$room"
start "урочно съдържание" "$lesson"
# Tab past the topic and the time gauge to the plan; the arrows mark the
# fourth row and Enter chooses it.
keys Tab Tab Down Down Down Return
shoot "$window" lesson-plan.png
# F10 and the arrows to "Задачи/Речник"; the answer box is the last stop.
keys F10 Right Right Right Return
window="$(timeout 30 xdotool search --sync --onlyvisible --name "задачи . речник" | head -1)"
keys shift+Tab
xdotool type --delay 80 "1, защото стойността на знака не зависи от мястото му"
shoot "$window" lesson-tasks.png
