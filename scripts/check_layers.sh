#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source includes a header against the layers: a window folder
# another window folder's header, or a lower folder a higher one's. The build
# targets refuse most such includes already; this names them, and also
# catches a header that happens to be reachable through another target.
#
#   check_layers.sh [ROOT]     check the sources under ROOT (the repository)
#   check_layers.sh --self-test   prove that the check fails on a bad include
set -euo pipefail

# What each folder may include besides its own headers, lowest first. app/
# is the root that knows every window; tests, bench and fuzz are left out.
declare -A Allowed=(
    [content]=""
    [lesson_state]="content"
    [ui]="content"
    [views]="content lesson_state ui"
    [lesson_window]="content lesson_state ui"
    [tasks_window]="content lesson_state ui"
    [appearance]="content lesson_state ui"
    [setup_tool]="content ui app"
    [app]="content lesson_state ui views lesson_window tasks_window appearance"
)

check_tree() {
    local root=$1
    local -A home=()
    local folder header
    for folder in "${!Allowed[@]}"; do
        [[ -d $root/$folder ]] || continue
        for header in "$root/$folder"/*.h; do
            [[ -e $header ]] && home[$(basename "$header")]=$folder
        done
    done
    local faults=0 source line name owner
    for folder in "${!Allowed[@]}"; do
        [[ -d $root/$folder ]] || continue
        for source in "$root/$folder"/*.h "$root/$folder"/*.cpp; do
            [[ -e $source ]] || continue
            while IFS= read -r line; do
                name=${line#*\"}
                name=${name%%\"*}
                owner=${home[$name]:-}
                [[ -z $owner || $owner == "$folder" ]] && continue
                if [[ " ${Allowed[$folder]} " != *" $owner "* ]]; then
                    echo "${source#"$root"/} includes $owner/$name: $folder/ may include only" \
                        "its own headers and those of: ${Allowed[$folder]:-nothing}"
                    faults=$((faults + 1))
                fi
            done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$source" || true)
        done
    done
    return $((faults > 0))
}

self_test() {
    local tree
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' RETURN
    mkdir -p "$tree"/{content,lesson_state,lesson_window,tasks_window}
    echo '#pragma once' >"$tree/content/store.h"
    echo '#pragma once' >"$tree/tasks_window/tasks.h"
    echo '#include "store.h"' >"$tree/lesson_window/good.cpp"
    check_tree "$tree" >/dev/null || { echo "self-test: a sound tree was refused"; return 1; }
    echo '#include "tasks.h"' >"$tree/lesson_window/bad.cpp"
    if check_tree "$tree" >/dev/null; then
        echo "self-test: a window including another window passed"
        return 1
    fi
    rm "$tree/lesson_window/bad.cpp"
    echo '#include "good.h"' >"$tree/content/bad.cpp"
    echo '#pragma once' >"$tree/lesson_window/good.h"
    if check_tree "$tree" >/dev/null; then
        echo "self-test: a lower folder including a higher one passed"
        return 1
    fi
    echo "self-test: the check refuses both kinds of include"
}

if [[ ${1:-} == --self-test ]]; then
    self_test
else
    check_tree "${1:-$(dirname "$0")/..}" && echo "layers: every include keeps to its layer"
fi
