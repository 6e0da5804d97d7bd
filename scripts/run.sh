#!/usr/bin/env bash
# Sets up the machine, builds everything and starts Kestrova under Wine: on the
# current display, or on a private headless Xvfb when there is none.
#   scripts/run.sh [Kestrova arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KV_BUILD_DIR:-$here/build}

"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$build"

export WINEARCH=win32
export WINEPREFIX=${WINEPREFIX:-$HOME/.wine-kestrova}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
export WINEDEBUG=${WINEDEBUG:--all}

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  n=50
  while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  export DISPLAY=:$n
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
  echo "no display: Kestrova runs on a headless Xvfb at $DISPLAY"
fi

if [ ! -d "$WINEPREFIX" ]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
"$here/scripts/register-outside.sh" "$build/bin"

cd "$build/bin"
set +e
wine Kestrova.exe "$@"
status=$?
wineserver -w
echo "Kestrova ended with exit code $status"
exit 0
