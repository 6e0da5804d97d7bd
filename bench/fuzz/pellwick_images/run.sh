#!/usr/bin/env bash
# Long mutation runs over Pellwick's loaders under the test run's Wine:
#   bench/fuzz/pellwick_images/run.sh [cases per format, default 100000] [seed] [format ...]
set -euo pipefail
here=$(cd "$(dirname "$0")/../../.." && pwd)
build=${KV_BUILD_DIR:-$here/build}
"$here/scripts/build.sh" "$build" >/dev/null
trap '"$here/scripts/testenv.sh" stop "$build"' EXIT
"$here/scripts/testenv.sh" start "$build" >/dev/null
. "$build/testenv/env.sh"
"$build/wine-exec" "$build/bin/fuzz_images.exe" "${1:-100000}" "${2:-1}" "${@:3}"
