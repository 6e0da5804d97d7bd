#!/usr/bin/env bash
# Mutation runs of every driver under bench/fuzz/ (a folder with a CMakeLists.txt each),
# one after the other under Wine, and a table of what they found.
#   bench/fuzz/run.sh [count per driver, default 1000000] [driver...]
# A crash or hang ends a driver's process; the run goes on with a new random seed until
# the count is reached, at most 20 findings a driver, and stops at once when the same
# input is found again (a seed that crashes). Findings, the slowest input and the drivers'
# logs are kept in <build>/fuzz/<driver>/.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${KV_BUILD_DIR:-$here/build}
count=${1:-1000000}
shift || true

# The drivers are the folders made with kv_add_fuzz_driver (a folder with a loop of its
# own and its own run.sh is left to that).
drivers=("$@")
if [ ${#drivers[@]} -eq 0 ]; then
  for folder in "$here"/bench/fuzz/*/; do
    name=$(basename "$folder")
    grep -qs "^[[:space:]]*kv_add_fuzz_driver($name\b" "$folder/CMakeLists.txt" && drivers+=("$name")
  done
fi

. "$here/bench/benchenv.sh"

field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }

rows=()
for name in "${drivers[@]}"; do
  out="$build/fuzz/$name"
  mkdir -p "$out"
  rm -f "$out"/run-*.log "$out"/slowest-*.bin
  done_runs=0 seconds=0 crashes=0 hangs=0 slowest_ms=0 slowest=- findings=()
  declare -A seen=()
  while [ "$done_runs" -lt "$count" ] && [ $((crashes + hangs)) -lt 20 ]; do
    log="$out/run-$((crashes + hangs)).log"
    set +e
    wine "$build/bin/fuzz_$name.exe" --runs $((count - done_runs)) --corpus "Z:$here/bench/fuzz/$name/seeds" \
      --out "Z:$out" >"$log" 2>"$out/stderr.log"
    code=$?
    set -e
    result=$(grep '^result:' "$log" | tail -n 1 || true)
    if [ -z "$result" ]; then
      echo "fuzz_$name ended with $code and no result (see $log)" >&2
      break
    fi
    runs=$(field executions "$result")
    done_runs=$((done_runs + runs))
    seconds=$(awk -v a="$seconds" -v b="$(field seconds "$result")" 'BEGIN { print a + b }')
    ms=$(field slowest_ms "$result")
    if awk -v a="$ms" -v b="$slowest_ms" 'BEGIN { exit !(a > b) }'; then
      slowest_ms=$ms slowest=$(field slowest "$result")
    fi
    finding=$(grep '^finding:' "$log" || true)
    case $code in
      0) ;;
      70 | 71)
        file=$(awk '{ print $3 }' <<<"$finding")
        [ -z "${seen[$file]:-}" ] || break
        seen[$file]=1
        findings+=("$finding")
        if [ "$code" -eq 70 ]; then crashes=$((crashes + 1)); else hangs=$((hangs + 1)); fi ;;
      *) echo "fuzz_$name ended with $code (see $log)" >&2; break ;;
    esac
    [ "$runs" -gt 0 ] || break
  done
  rate=$(awk -v n="$done_runs" -v s="$seconds" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }')
  # The slowest input once more, three times on its own: a moment of a busy machine (a file
  # operation of the drivers that read files) shows as a far shorter time here.
  again=-
  if [ "$slowest" != - ]; then
    again=$(wine "$build/bin/fuzz_$name.exe" --replay "$slowest" --replay "$slowest" --replay "$slowest" \
      --out "Z:$out/replay" 2>/dev/null | tr -d '\r' | sed -n 's/^replay: .* \([0-9.]*\) ms$/\1/p' | sort -g | head -n 1)
  fi
  rows+=("$(printf '%-12s %12s %10s %8s %6s %12s %12s  %s' "$name" "$done_runs" "$rate" "$crashes" "$hangs" \
    "$slowest_ms" "${again:--}" "$slowest")")
  for finding in "${findings[@]}"; do echo "$name: $finding"; done
  unset seen
done

printf '%-12s %12s %10s %8s %6s %12s %12s  %s\n' driver executions "per second" crashes hangs "slowest ms" \
  "again, ms" "slowest input"
printf '%s\n' "${rows[@]}"
