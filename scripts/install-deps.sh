#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running, testing and packaging
# the lesson need, and only those that are missing. Safe to run again.
#   install-deps.sh [PACKAGE...]   also the packages named (for the scripts
#                                   that need a few more, such as the screenshots)
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev fonts-liberation desktop-file-utils)
# a lesson as one file: a zip, read and written with libzip
packages+=(libzip-dev)
# the install check: the lesson file's MIME type (update-mime-database, xmllint)
packages+=(shared-mime-info libxml2-utils)
# the .deb and its checks: cpack needs `file` and dpkg-shlibdeps (dpkg-dev) to
# find the libraries; lintian and appstreamcli judge the package and its listings
packages+=(file dpkg-dev lintian appstream)
# the README's suggestion for a machine without a screen: xvfb-run
packages+=(xvfb xauth)
# the proof in scripts/test.sh: sanitizers (gcc's run-time libraries come with g++) and libFuzzer
packages+=(clang libclang-rt-14-dev)
# the test that starts leave no session bus behind: a real X server, and the
# bus library's launcher that a desktop without a bus would run
packages+=(xvfb dbus-x11)
packages+=("$@")
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
