#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test under Wine + Xvfb.
#   scripts/test.sh [ctest arguments...]     (build folder: $KV_BUILD_DIR or ./build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KV_BUILD_DIR:-$here/build}

"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$build"

trap '"$here/scripts/testenv.sh" stop "$build"' EXIT
"$here/scripts/testenv.sh" start "$build"
. "$build/testenv/env.sh"

jobs=${KV_TEST_JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}
set +e
ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 600 "$@" 2>&1 | tee "$build/ctest.log" |
  grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +'
status=${PIPESTATUS[0]}
set -e

exit "$status"
