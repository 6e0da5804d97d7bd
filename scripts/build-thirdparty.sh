#!/usr/bin/env bash
# Cross-builds the libraries that Debian ships only as sources (LAME; ffmpeg's libraries
# for the conversion stand-ins) for the i686 mingw target, into .deps/i686 of the
# checkout. Kept when already built.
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
# ffmpeg's libraries (LGPL 2.1+) for the conversion stand-ins of outside/: static, with only
# the encoders and muxers that the Windows Media writer, the MPEG library and the FLV/SWF
# engine use. The ASF muxer needs the ASF demuxer, which carries the GUIDs they share.
# A change of this line builds them again.
ffmpeg_config=(
  --enable-cross-compile --target-os=mingw32 --arch=x86 --cpu=i686
  --cross-prefix=i686-w64-mingw32- --cc=i686-w64-mingw32-gcc-posix --cxx=i686-w64-mingw32-g++-posix
  --pkg-config-flags=--static --enable-static --disable-shared --disable-debug
  --disable-autodetect --disable-everything --disable-programs --disable-doc --disable-network
  --disable-avdevice --disable-avfilter --disable-postproc --enable-w32threads --enable-zlib
  --enable-libmp3lame --extra-cflags=-I$prefix/include --extra-ldflags=-L$prefix/lib
  --enable-encoder=wmv1,wmv2,wmav1,wmav2,mpeg1video,mpeg2video,mpeg4,mp2,ac3,aac,flv,flashsv,libmp3lame
  --enable-muxer=asf,mpeg1system,mpeg1vcd,mpeg2vob,mpeg2svcd,mpeg2dvd,mp4,flv
  --enable-demuxer=asf --enable-protocol=file
)
if [ ! -f "$prefix/lib/libavformat.a" ] || [ "$(cat "$prefix/lib/ffmpeg.config" 2>/dev/null)" != "${ffmpeg_config[*]}" ]; then
  command -v nasm >/dev/null || { echo "nasm is missing: run scripts/setup.sh"; exit 1; }
  fetch_source ffmpeg
  src=$(cd "$deps/src" && ls -d ffmpeg-*/ | head -n 1)
  rm -rf "$deps/build-ffmpeg"
  mkdir -p "$deps/build-ffmpeg"
  ( cd "$deps/build-ffmpeg" &&
    "$deps/src/$src/configure" --prefix="$prefix" "${ffmpeg_config[@]}" >"$deps/ffmpeg-configure.log" 2>&1 &&
    make -j"$(nproc)" >"$deps/ffmpeg-build.log" 2>&1 && make install >>"$deps/ffmpeg-build.log" 2>&1 ) ||
    { echo "ffmpeg's libraries did not build: see $deps/ffmpeg-*.log"; exit 1; }
  echo "${ffmpeg_config[*]}" >"$prefix/lib/ffmpeg.config"
fi
echo "third-party libraries in $prefix"
