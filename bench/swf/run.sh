#!/usr/bin/env bash
# Brazzle against ffmpeg's Flash Screen Video encoder on the same screen-like AVIs
# (640x480 and 1280x1024): frames per second, output bytes and their ratios.
#   bench/swf/run.sh [seconds of video, default 60] [runs of each encoder, default 3]
set -euo pipefail
. "$(dirname "$0")/../benchenv.sh"
KV_BUILD="$build" KV_BIN="$build/bin" PYTHONPATH="$here/tests/lib" \
  /usr/bin/python3 "$here/bench/swf/bench_swf.py" "${1:-60}" "${2:-3}"
