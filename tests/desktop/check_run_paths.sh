#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the dynamic section of every program and library under a folder and
# fails on any run path entry that could load a library from elsewhere than
# the system's folders or the program's own ($ORIGIN): an empty entry is the
# current folder, which for these programs is the class's folder.
#   check_run_paths.sh FOLDER [PROGRAM_THAT_MUST_BE_THERE...]
set -euo pipefail
folder="$1"
shift
fail=0
checked=0
for program in "$@"; do
    [ -f "$folder/$program" ] || { echo "FAIL: $program is not under $folder" >&2; fail=1; }
done
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' ')" = "7f454c46" ] || continue
    checked=$((checked + 1))
    dynamic="$(readelf -d "$file" 2>/dev/null)" || continue
    while IFS= read -r paths; do
        # Every entry, empty ones included: "a::b" and a leading or trailing ":"
        IFS=: read -r -a entries <<< "$paths:"
        [ -n "$paths" ] || entries=("")
        for entry in "${entries[@]}"; do
            case "$entry" in
                '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
                /lib | /lib64 | /usr/lib | /usr/lib64 | /lib/*-linux-gnu | /usr/lib/*-linux-gnu) ;;
                *)
                    echo "FAIL: ${file#"$folder"/} has the run path '$paths'; '$entry' is not a system folder" >&2
                    fail=1
                    break
                    ;;
            esac
        done
    done < <(sed -n 's/.*(R\(UN\)\{0,1\}PATH).*Library r[a-z]*path: \[\(.*\)\]$/\2/p' <<< "$dynamic")
done < <(find "$folder" -path '*/CMakeFiles' -prune -o -type f -perm -u+x -print0)
[ "$checked" -gt 0 ] || { echo "FAIL: no programs under $folder" >&2; exit 1; }
[ "$fail" -eq 0 ] || exit 1
echo "run paths: $checked programs, none loads a library from outside the system's folders"
