#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb from a release build and judges it as a distribution would:
# lintian with no error and no warning, the menu entries and the AppStream
# listings valid, the libraries it depends on found, and the changelog,
# listings and package agreeing on the version.
#   check_package.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -f "$build"/zorna_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$build"/zorna_*.deb)
[ -f "${debs[0]}" ] && [ ${#debs[@]} -eq 1 ] || fail "cpack wrote no single zorna_*.deb"
deb="${debs[0]}"

# Info tags are shown, not failed on; the README says which remain and why.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" ||
    fail "lintian reports an error or a warning for $(basename "$deb")"

depends="$(dpkg-deb --field "$deb" Depends)"
for library in libc6 libqt6widgets6; do
    [[ ", $depends," =~ ,\ $library[\ ,] ]] || fail "Depends does not name $library: $depends"
done

dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
for entry in zorna zorna-setup; do
    out="$(desktop-file-validate "$usr/share/applications/$entry.desktop" 2>&1)" &&
        [ -z "$out" ] || fail "$entry.desktop: $out"
done
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 2 ] || fail "expected two AppStream listings, found ${#metainfo[@]}"
# --no-net: the check must not depend on the network (the screenshots' web home)
appstreamcli validate --no-net "${metainfo[@]}" || fail "an AppStream listing is not valid"
appstreamcli validate-tree --no-net "$work/root" || fail "the installed tree's listings are not valid"
for listing in "${metainfo[@]}"; do
    launched="$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$listing")"
    [ -f "$usr/share/applications/$launched" ] || fail "$(basename "$listing") launches $launched, which is not installed"
done

version="$(dpkg-deb --field "$deb" Version)"
docs="$usr/share/doc/zorna"
[ -f "$docs/copyright" ] || fail "usr/share/doc/zorna/copyright is missing"
gzip -dc "$docs/changelog.gz" >"$work/changelog"
logged="$(dpkg-parsechangelog -l "$work/changelog" -S Version)"
[ "$logged" = "$version" ] ||
    fail "the package is $version but packaging/debian/changelog's newest entry is $logged"
for listing in "${metainfo[@]}"; do
    grep -q "<release version=\"$version\"" "$listing" ||
        fail "$(basename "$listing") has no release $version"
done
# The repository keeps no packaged binaries: they are built, like this one.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    committed="$(git -C "$source_dir" ls-files '*.deb' '*.udeb' '*.ddeb' '*.rpm')"
    [ -z "$committed" ] || fail "packaged binaries are committed: $committed"
fi
echo "package: $(basename "$deb") passes lintian; Depends: $depends"
