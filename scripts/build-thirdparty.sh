#!/usr/bin/env bash
# Cross-builds the libraries that Debian ships only as sources (LAME, libjpeg-turbo) for
# the i686 mingw target, into .deps/i686 of the checkout. Kept when already built.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
deps="$here/.deps"
prefix="$deps/i686"
mkdir -p "$deps/src" "$prefix"

fetch_source() {   # package name; leaves the unpacked tree in $deps/src
  local pkg=$1
  ( cd "$deps/src" && ls -d "$pkg"-*/ >/dev/null 2>&1 ) && return 0
  ( cd "$deps/src" && apt-get source -q --download-only "$pkg" >/dev/null &&
    for dsc in "$pkg"_*.dsc; do dpkg-source -q -x "$dsc"; done )
}

if [ ! -f "$prefix/lib/libmp3lame.a" ]; then
  fetch_source lame
  src=$(cd "$deps/src" && ls -d lame-*/ | head -n 1)
  ( cd "$deps/src/$src" &&
    ./configure -q --host=i686-w64-mingw32 --prefix="$prefix" --disable-shared --enable-static \
      --disable-frontend --disable-decoder CC=i686-w64-mingw32-gcc-posix CFLAGS="-O2" >"$deps/lame-configure.log" 2>&1 &&
    make -s -j"$(nproc)" >"$deps/lame-build.log" 2>&1 && make -s install >>"$deps/lame-build.log" 2>&1 )
fi
# libjpeg-turbo: static, without its SIMD parts (they need an assembler) and tools.
if [ ! -f "$prefix/lib/libjpeg.a" ]; then
  fetch_source libjpeg-turbo
  src=$(cd "$deps/src" && ls -d libjpeg-turbo-*/ | head -n 1)
  rm -rf "$deps/build-libjpeg"
  ( cmake -S "$deps/src/$src" -B "$deps/build-libjpeg" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw32.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
      -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
      >"$deps/libjpeg-configure.log" 2>&1 &&
    cmake --build "$deps/build-libjpeg" -j"$(nproc)" >"$deps/libjpeg-build.log" 2>&1 &&
    cmake --install "$deps/build-libjpeg" >>"$deps/libjpeg-build.log" 2>&1 )
fi
echo "third-party libraries in $prefix"
