#!/bin/bash
# Builds the Debian package as the README says, checks it with lintian, then installs it into a fresh minimal
# Debian 12 made with debootstrap and starts the installed programs there: with no display, under Xvfb, and as
# from the desktop menu. Run as root on Debian 12 (for example in /work/shared/tools/fresh-machine); it needs the network.
#   bash scripts/periksa-deb.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash scripts/deps.sh
cmake -S . -B build -DSETORAN_TESTS=OFF >/dev/null
cmake --build build -j4 >/dev/null
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/setoran_*_amd64.deb)
echo "paket: $deb"
# Debian's own checks of a package: an error stops here, the warnings are shown.
bash scripts/deps.sh lintian
lintian --fail-on error --info "$deb"

# A system with nothing but the minimal base, from the mirror this one uses.
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap >/dev/null
segar=/var/tmp/segar
rm -rf "$segar"
mirror=$(grep -rhoE '^deb +(\[[^]]*\] +)?http[^ ]+' /etc/apt/sources.list /etc/apt/sources.list.d 2>/dev/null |
    awk '{print $NF}' | head -1)
if [ -z "$mirror" ]; then
    mirror=$(grep -rhoE '^URIs: +http[^ ]+' /etc/apt/sources.list.d 2>/dev/null | awk '{print $2}' | head -1)
fi
debootstrap --variant=minbase bookworm "$segar" "${mirror:-http://deb.debian.org/debian}" >/dev/null
cp /etc/resolv.conf "$segar/etc/resolv.conf"
cp "$deb" "$segar/root/"
mount -t proc proc "$segar/proc"
trap 'umount "$segar/proc" 2>/dev/null || true' EXIT

di() { chroot "$segar" /bin/bash -c "$1"; }
di "apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /root/$(basename "$deb") >/dev/null"
echo "terpasang: $(di 'dpkg-query -W -f "\${Package} \${Version}" setoran')"
di 'setoran --version && setoran-cli --version'
di '! ldd /usr/bin/setoran /usr/bin/setoran-cli $(find /usr/lib -path "*/setoran/setoran-cetak.so") | grep "not found"'
di 'ls /usr/share/applications/setoran.desktop /usr/share/icons/hicolor/48x48/apps/setoran.png \
      /usr/share/setoran/translations/qt_id.qm'

# A user starting it from the menu: the data folder is made in the home's Documents.
di 'useradd -m wp && su wp -c "cd && timeout 5 setoran --folder-pengguna -platform offscreen; test \$? = 124" &&
    ls /home/wp/Documents/Setoran'
# On an X server, from a terminal in a folder of the user's.
di 'DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb xauth >/dev/null'
di 'su wp -c "mkdir -p ~/kerja && cd ~/kerja && xvfb-run -a timeout 5 setoran; test \$? = 124" && ls /home/wp/kerja'
echo "paket terpasang dan program berjalan di Debian 12 yang baru"
