#!/usr/bin/env bash
# Brazzle's Video for Windows reader against mutated AVI files at length: several
# processes side by side, each with its own seed and folder, until the count is done or
# one of them finds a file it answers wrongly (kept as avifuzz-failed.avi in its folder)
# or crashes on (the last case stays as avifuzz-case.avi).
#   bench/fuzz/brazzle_avi/run.sh [files per process, default 1000000] [processes, default 4]
set -euo pipefail
here=$(cd "$(dirname "$0")/../../.." && pwd)
build=${KV_BUILD_DIR:-$here/build}
count=${1:-1000000}
jobs=${2:-4}
"$here/scripts/build.sh" "$build" >/dev/null
trap '"$here/scripts/testenv.sh" stop "$build"' EXIT
"$here/scripts/testenv.sh" start "$build" >/dev/null
. "$build/testenv/env.sh"
work="$build/fuzz-brazzle-avi"
mkdir -p "$work"
status=0
pids=()
for seed in $(seq 1 "$jobs"); do
  mkdir -p "$work/$seed"
  ( cd "$build/bin" && wine brazzle_avifuzz.exe "$count" "$((seed * 7919))" "Z:${work//\//\\}\\$seed" \
      >"$work/$seed.log" 2>&1 ) &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    status=1
    echo "process $((i + 1)) failed: see $work/$((i + 1)).log and the files in $work/$((i + 1))"
  fi
  grep -a "files:" "$work/$((i + 1)).log" || true
done
exit $status
