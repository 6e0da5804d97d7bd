#!/usr/bin/env bash
# The capture pin against ffmpeg's x11grab on the same Xvfb screen: frames per second
# and CPU time per frame for 640x480, 1280x1024 and 1920x1080, one run.
#   bench/capture/run.sh [seconds per size, default 5]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${KV_BUILD_DIR:-$here/build}
"$here/scripts/build.sh" "$build" >/dev/null
trap '"$here/scripts/testenv.sh" stop "$build"' EXIT
"$here/scripts/testenv.sh" start "$build" >/dev/null
. "$build/testenv/env.sh"
KV_BUILD="$build" KV_BIN="$build/bin" PYTHONPATH="$here/tests/lib" \
  /usr/bin/python3 "$here/bench/capture/bench_capture.py" "${1:-5}"
