#!/usr/bin/env bash
# Pellwick's benchmark: saving a 1920x1080 screen picture as PNG and JPEG against
# ImageMagick's convert and libjpeg-turbo's cjpeg on the same picture, and the whole-screen
# capture against one bare BitBlt + GetDIBits of the screen. Prints a table of times and
# ratios (Pellwick / peer; below 1 is faster).
#   bench/pellwick/run.sh [runs, default 10]
set -euo pipefail
. "$(dirname "$0")/../benchenv.sh"
exec /usr/bin/python3 "$here/bench/pellwick/bench_pellwick.py" "$build" "${1:-10}"
