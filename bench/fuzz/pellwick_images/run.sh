#!/usr/bin/env bash
# Long mutation runs over Pellwick's loaders under the test run's Wine:
#   bench/fuzz/pellwick_images/run.sh [cases per format, default 100000] [seed] [format ...]
set -euo pipefail
. "$(dirname "$0")/../../benchenv.sh"
"$build/wine-exec" "$build/bin/fuzz_images.exe" "${1:-100000}" "${2:-1}" "${@:3}"
