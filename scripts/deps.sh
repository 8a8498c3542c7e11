#!/bin/bash
# Installs what building and testing setoran needs on Debian 12, skipping what is already there; with --windows,
# what the Windows build needs; with other arguments, those packages instead.
set -euo pipefail
packages=(build-essential cmake pkg-config git
          qt6-base-dev qt6-base-dev-tools qt6-l10n-tools desktop-file-utils file libgl-dev
          nlohmann-json3-dev libxlsxwriter-dev libminizip-dev libexpat1-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
          libfontconfig-dev fonts-liberation fonts-dejavu-core unzip)
# The Windows build, its tests under Wine, its installer and its screenshots (scripts/*-windows.sh).
windows=(make cmake ninja-build pkg-config dpkg-dev xz-utils g++-mingw-w64-x86-64-posix qt6-base-dev
         qt6-base-dev-tools qt6-l10n-tools wine64 xvfb openbox xdotool imagemagick fonts-liberation nsis)
if [ "${1:-}" = --windows ]; then
    packages=("${windows[@]}")
elif [ $# -gt 0 ]; then
    packages=("$@")
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
