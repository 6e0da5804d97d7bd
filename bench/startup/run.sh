#!/usr/bin/env bash
# Kestrova's start-up against the least window program: both started alternately, the time
# from process creation to the visible main window, medians and their ratio; then where
# Kestrova's start-up time goes, step by step, from the lines it traces.
#   bench/startup/run.sh [timing runs of each, default 9] [traced runs, default 5]
# KV_STARTUP_PROGRAM names another build of Kestrova.exe to time (kept in the same bin folder).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${KV_BUILD_DIR:-$here/build}
"$here/scripts/build.sh" "$build" >/dev/null
trap '"$here/scripts/testenv.sh" stop "$build"' EXIT
"$here/scripts/testenv.sh" start "$build" >/dev/null
. "$build/testenv/env.sh"
KV_BUILD="$build" KV_SOURCE="$here" PYTHONPATH="$here/tests/lib" \
  /usr/bin/python3 "$here/bench/startup/bench_startup.py" "${1:-9}" "${2:-5}"
