#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file (C++, CMake, shell, Python, and any script with a #! line)
# names the project's licence at its top, so a file copied out of the tree
# still says under what terms.
#   check_licence_lines.sh SOURCE_DIR
set -euo pipefail
cd "$1"
line='SPDX-License-Identifier: GPL-3.0-or-later'
missing=()
checked=0
while IFS= read -r -d '' file; do
    case "$file" in
        *.c | *.cc | *.cpp | *.h | *.hpp | *.cmake | */CMakeLists.txt | *.sh | *.py) ;;
        *) head -c 2 "$file" | grep -q '^#!' || continue ;;
    esac
    checked=$((checked + 1))
    # the first line, or the second after a #! line
    head -n 2 "$file" | grep -qF "$line" || missing+=("${file#./}")
done < <(find . \( -name .git -o -path './build*' \) -prune -o -type f -print0)
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: ${#missing[@]} source files do not start with \"$line\":" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
[ "$checked" -gt 0 ] || { echo "FAIL: no source files found in $PWD" >&2; exit 1; }
echo "licence lines: all $checked source files carry one"
