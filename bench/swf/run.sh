#!/usr/bin/env bash
# Brazzle against ffmpeg's Flash Screen Video encoder on the same screen-like AVI:
# frames per second and output bytes of each, one run.
#   bench/swf/run.sh [seconds of video, default 20]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${KV_BUILD_DIR:-$here/build}
"$here/scripts/build.sh" "$build" >/dev/null
trap '"$here/scripts/testenv.sh" stop "$build"' EXIT
"$here/scripts/testenv.sh" start "$build" >/dev/null
KV_BUILD="$build" KV_BIN="$build/bin" PYTHONPATH="$here/tests/lib" \
  /usr/bin/python3 "$here/bench/swf/bench_swf.py" "${1:-20}"
