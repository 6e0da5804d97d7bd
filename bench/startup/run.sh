#!/usr/bin/env bash
# Kestrova's start-up against the least window program: both started alternately, the time
# from process creation to the visible main window, medians and their ratio; then where
# Kestrova's start-up time goes, step by step, from the lines it traces.
#   bench/startup/run.sh [timing runs of each, default 9] [traced runs, default 5]
# KV_STARTUP_PROGRAM names another build of Kestrova.exe to time (kept in the same bin folder).
set -euo pipefail
. "$(dirname "$0")/../benchenv.sh"
KV_BUILD="$build" KV_SOURCE="$here" PYTHONPATH="$here/tests/lib" \
  /usr/bin/python3 "$here/bench/startup/bench_startup.py" "${1:-9}" "${2:-5}"
