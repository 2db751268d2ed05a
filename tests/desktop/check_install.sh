#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh folder (as a package would lay it out under
# /usr) and checks what a desktop needs of it: the programs, both menu
# entries, the icon in every size, the man pages.
#   check_install.sh BUILD_DIR
set -euo pipefail
build="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
usr="$root/usr"
fail() { echo "FAIL: $*" >&2; exit 1; }

for program in zorna zorna-setup; do
    [ -x "$usr/bin/$program" ] || fail "$program is not installed"
done

for entry in zorna zorna-setup; do
    file="$usr/share/applications/$entry.desktop"
    [ -f "$file" ] || fail "$entry.desktop is missing"
    if command -v desktop-file-validate >/dev/null; then
        out="$(desktop-file-validate "$file" 2>&1)" || fail "$entry.desktop: $out"
        [ -z "$out" ] || fail "$entry.desktop: $out"
    else
        echo "note: desktop-file-validate not installed (package desktop-file-utils); the keys are still checked"
    fi
    for key in 'Name=' 'Name\[bg\]=' 'Comment=' 'Comment\[bg\]=' 'Icon=zorna$' 'Terminal=false$' \
               'Categories=Education;'; do
        grep -q "^$key" "$file" || fail "$entry.desktop has no $key"
    done
    exec_program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$file")"
    [ -x "$usr/bin/$exec_program" ] || fail "$entry.desktop starts $exec_program, which is not installed"
    grep -q '^Exec=.* --from-menu\( %f\)\?$' "$file" || fail "$entry.desktop does not pass --from-menu"
    grep -q '^Comment\[bg\]=.*Зорна' "$file" || fail "$entry.desktop does not name the class folder"
done

# A double-click on a lesson file opens it in the player.
grep -q '^Exec=zorna --from-menu %f$' "$usr/share/applications/zorna.desktop" ||
    fail "zorna.desktop does not take the file it is opened on"
grep -q '^MimeType=application/x-zorna-lesson;$' "$usr/share/applications/zorna.desktop" ||
    fail "zorna.desktop does not open lesson files"
mime_xml="$usr/share/mime/packages/zorna-lesson.xml"
[ -f "$mime_xml" ] || fail "the lesson file's MIME type is not installed"
if command -v xmllint >/dev/null; then
    xmllint --noout "$mime_xml" || fail "zorna-lesson.xml is not well-formed"
fi
if command -v update-mime-database >/dev/null; then
    # The database a desktop builds from it knows the type by its name and by its content.
    update-mime-database "$usr/share/mime" || fail "update-mime-database refuses zorna-lesson.xml"
    [ -f "$usr/share/mime/application/x-zorna-lesson.xml" ] ||
        fail "the MIME database has no application/x-zorna-lesson"
    grep -q 'zorna' "$usr/share/mime/globs2" || fail "the MIME database has no *.zorna glob"
    grep -q 'zorna.manifest' "$usr/share/mime/magic" || fail "the MIME database has no magic for lesson files"
else
    echo "note: update-mime-database not installed (package shared-mime-info)"
fi

icons="$usr/share/icons/hicolor"
[ -f "$icons/scalable/mimetypes/application-x-zorna-lesson.svg" ] || fail "the lesson file's icon is missing"
[ -f "$icons/scalable/apps/zorna.svg" ] || fail "the SVG icon is missing"
for size in 16 24 32 48 64 128 256; do
    png="$icons/${size}x${size}/apps/zorna.png"
    [ -f "$png" ] || fail "the ${size}px icon is missing"
    # width and height, big-endian, at bytes 16..23 of the PNG header
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
        fail "the ${size}px icon is ${width}x${height}"
done

for page in man1/zorna.1 man1/zorna-setup.1 bg/man1/zorna.1 bg/man1/zorna-setup.1; do
    gzip -dc "$usr/share/man/$page.gz" | head -1 | grep -q '^\.TH ' ||
        fail "man page $page is missing or has no title"
done

bash "$(dirname "$0")/check_run_paths.sh" "$usr" bin/zorna bin/zorna-setup >/dev/null ||
    fail "an installed program loads libraries from outside the system's folders"

# The installed tool runs from where it was installed.
# (read whole first: grep -q would close the pipe on a long help text)
help=$("$usr/bin/zorna-setup" --help) || fail "the installed zorna-setup does not run"
grep -q 'zorna-setup' <<<"$help" || fail "the installed zorna-setup does not say its name"
echo "install tree: all checks passed"
