#!/usr/bin/env bash
# The capture pin against its own single grab, a naive grab loop and ffmpeg's x11grab on
# the same Xvfb screen (640x480, 1280x1024, 1920x1080), then whole recordings to local
# disk at 30 and 60 frames a second, one run.
#   bench/capture/run.sh [seconds per size, default 5] [seconds per recording, default 20]
# KV_BENCH_TMP: the folder for the recordings (default: the system's temporary folder).
set -euo pipefail
. "$(dirname "$0")/../benchenv.sh"
KV_BUILD="$build" KV_BIN="$build/bin" PYTHONPATH="$here/tests/lib" \
  /usr/bin/python3 "$here/bench/capture/bench_capture.py" "${1:-5}" "${2:-20}"
