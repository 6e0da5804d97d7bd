#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian 12 machine.
# Safe to run again: packages already present are skipped by apt, third-party
# libraries already built are kept.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

packages=(
  g++-mingw-w64-i686 mingw-w64-i686-dev mingw-w64-tools libz-mingw-w64-dev
  wine wine32:i386 xvfb xauth x11-utils cmake ninja-build make googletest ffmpeg dpkg-dev
  libgl1-mesa-dri:i386 libglx-mesa0:i386 libgl1:i386
  gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386
  pulseaudio python3-pyftpdlib python3-aiosmtpd imagemagick
  g++ zlib1g-dev
  nasm libjpeg-turbo-progs
  clang-format-14
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

src_list=/etc/apt/sources.list.d/debian-src.sources
need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
  need_update=1
fi
if [ ! -f "$src_list" ]; then
  $sudo tee "$src_list" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  $sudo apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Third-party libraries without mingw packages, built from Debian's sources.
"$here/scripts/build-thirdparty.sh"
