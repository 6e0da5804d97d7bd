#!/usr/bin/env bash
# The conversion stand-ins (WMV, MPEG, FLV) against Linux's ffmpeg at the same codec
# settings on one AVI: frames per second of each and their ratio, one run.
#   bench/convert/run.sh [seconds of video, default 20]
set -euo pipefail
. "$(dirname "$0")/../benchenv.sh"
KV_BUILD="$build" KV_BIN="$build/bin" PYTHONPATH="$here/tests/lib" \
  /usr/bin/python3 "$here/bench/convert/bench_convert.py" "${1:-20}"
