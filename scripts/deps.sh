#!/bin/bash
# Installs what building and testing setoran needs on Debian 12, skipping what is already there; with arguments,
# those packages instead.
set -euo pipefail
packages=(build-essential cmake pkg-config git
          qt6-base-dev qt6-base-dev-tools qt6-l10n-tools desktop-file-utils file libgl-dev
          nlohmann-json3-dev libxlsxwriter-dev libminizip-dev libexpat1-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
          fonts-liberation fonts-dejavu-core unzip)
[ $# -eq 0 ] || packages=("$@")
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
