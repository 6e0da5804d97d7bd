#!/usr/bin/env bash
# Mutated note library files loaded, painted, saved and loaded again in one process under
# Wine: executions, their rate, failures and the slowest input.
#   bench/fuzz/shp/run.sh [count, default 100000] [seed, default 1]
# Every library makes its notes' real (hidden) windows, so a run goes at some 70 libraries a
# second: the default takes about 25 minutes.
set -euo pipefail
. "$(dirname "$0")/../../benchenv.sh"
# The driver's files (the input it failed on, the slowest one) stay in a folder of their own.
work=$(mktemp -d /tmp/kvshp_mutate.XXXXXX)
cd "$work"
status=0
"$build/wine-exec" "$build/bin/kvshp_mutate.exe" "${1:-100000}" "${2:-1}" | tr -d '\r' || status=$?
echo "inputs kept in $work"
exit "$status"
