# Sourced by a benchmark's run.sh: builds the tree into $KV_BUILD_DIR (default build/), starts
# the test environment (Wine prefix, Xvfb, sound server) for the rest of the script and stops
# it when the script ends. Sets $here (the source tree) and $build.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KV_BUILD_DIR:-$here/build}
"$here/scripts/build.sh" "$build" >/dev/null
trap '"$here/scripts/testenv.sh" stop "$build"' EXIT
"$here/scripts/testenv.sh" start "$build" >/dev/null
. "$build/testenv/env.sh"
