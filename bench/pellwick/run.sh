#!/usr/bin/env bash
# Pellwick's benchmark: saving a 1920x1080 screen picture as PNG and JPEG against
# ImageMagick's convert and libjpeg-turbo's cjpeg on the same picture, and the whole-screen
# capture against one bare BitBlt + GetDIBits of the screen. Prints a table of times and
# ratios (Pellwick / peer; below 1 is faster).
#   bench/pellwick/run.sh [runs, default 10]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${KV_BUILD_DIR:-$here/build}
"$here/scripts/build.sh" "$build" >/dev/null
trap '"$here/scripts/testenv.sh" stop "$build"' EXIT
"$here/scripts/testenv.sh" start "$build" >/dev/null
. "$build/testenv/env.sh"
exec /usr/bin/python3 "$here/bench/pellwick/bench_pellwick.py" "$build" "${1:-10}"
