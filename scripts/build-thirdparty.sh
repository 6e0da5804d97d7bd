#!/usr/bin/env bash
# Cross-builds the libraries that Debian ships only as sources (LAME; the image codecs
# libjpeg-turbo, libpng, libtiff, OpenJPEG and giflib; ffmpeg's libraries for the
# conversion stand-ins) for the i686 mingw target, into .deps/i686 of the checkout.
# Kept when already built (LAME: with the same flags).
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

# LAME's configure adds no optimisation of its own for GCC: without these flags it would
# build at -O0. SSE2 arithmetic makes the encoder 2.3 times faster than -O0 (Pentium 4 and
# later), with the same output bytes. A change of the flags builds it again.
lame_flags="-O2 -msse2 -mfpmath=sse"
if [ ! -f "$prefix/lib/libmp3lame.a" ] || [ "$(cat "$prefix/lib/libmp3lame.flags" 2>/dev/null)" != "$lame_flags" ]; then
  fetch_source lame
  src=$(cd "$deps/src" && ls -d lame-*/ | head -n 1)
  ( cd "$deps/src/$src" && { [ ! -f Makefile ] || make -s distclean >/dev/null 2>&1 || true; } &&
    ./configure -q --host=i686-w64-mingw32 --prefix="$prefix" --disable-shared --enable-static \
      --disable-frontend --disable-decoder CC=i686-w64-mingw32-gcc-posix CFLAGS="$lame_flags" >"$deps/lame-configure.log" 2>&1 &&
    make -s -j"$(nproc)" >"$deps/lame-build.log" 2>&1 && make -s install >>"$deps/lame-build.log" 2>&1 ) &&
  echo "$lame_flags" >"$prefix/lib/libmp3lame.flags"
fi
# The image codecs of the image layer (platform/image): static libraries only, no tools.
toolchain="$here/cmake/mingw32.cmake"
cmake_static() {   # source folder, log name, extra cmake arguments...
  local src=$1 log=$2
  shift 2
  rm -rf "$deps/build-$log"
  cmake -S "$src" -B "$deps/build-$log" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix;/usr/i686-w64-mingw32" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$deps/$log-configure.log" 2>&1 &&
  cmake --build "$deps/build-$log" -j"$(nproc)" >"$deps/$log-build.log" 2>&1 &&
  cmake --install "$deps/build-$log" >>"$deps/$log-build.log" 2>&1
}

if [ ! -f "$prefix/lib/libjpeg.a" ]; then
  fetch_source libjpeg-turbo
  src=$(cd "$deps/src" && ls -d libjpeg-turbo-*/ | head -n 1)
  cmake_static "$deps/src/$src" libjpeg -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DREQUIRE_SIMD=ON
fi

if [ ! -f "$prefix/lib/libpng16.a" ]; then
  fetch_source libpng1.6
  src=$(cd "$deps/src" && ls -d libpng1.6-*/ | head -n 1)
  cmake_static "$deps/src/$src" libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY=/usr/i686-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/i686-w64-mingw32/include
fi

if [ ! -f "$prefix/lib/libtiff.a" ]; then
  fetch_source tiff
  src=$(cd "$deps/src" && ls -d tiff-*/ | head -n 1)
  cmake_static "$deps/src/$src" libtiff -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF \
    -Djbig=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Dlerc=OFF -Dlibdeflate=OFF -Dcxx=OFF -Djpeg=ON -Dzlib=ON \
    -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY=/usr/i686-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/i686-w64-mingw32/include
fi

if [ ! -f "$prefix/lib/libopenjp2.a" ]; then
  fetch_source openjpeg2
  src=$(cd "$deps/src" && ls -d openjpeg2-*/ | head -n 1)
  cmake_static "$deps/src/$src" openjpeg -DBUILD_CODEC=OFF -DBUILD_TESTING=OFF -DBUILD_DOC=OFF \
    -DBUILD_STATIC_LIBS=ON -DBUILD_PKGCONFIG_FILES=OFF
fi

if [ ! -f "$prefix/lib/libgif.a" ]; then
  fetch_source giflib
  src=$(cd "$deps/src" && ls -d giflib-*/ | head -n 1)
  # The library is a handful of C files without a configure step.
  ( cd "$deps/src/$src" && rm -f ./*.o &&
    for c in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray; do
      i686-w64-mingw32-gcc-posix -O2 -c "$c.c" -o "$c.o" || exit 1
    done &&
    i686-w64-mingw32-ar rcs "$prefix/lib/libgif.a" ./*.o && cp gif_lib.h "$prefix/include/" ) \
    >"$deps/giflib-build.log" 2>&1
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
