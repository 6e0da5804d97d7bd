#!/usr/bin/env bash
# The test run's surroundings: one Xvfb, a fresh 32-bit Wine prefix under the build
# folder, a persistent wineserver, a PulseAudio daemon with a null sink and source,
# and our stand-ins for system objects Wine lacks registered in the prefix.
#   testenv.sh start <build-dir>    writes <build-dir>/testenv/env.sh
#   testenv.sh stop  <build-dir>
set -uo pipefail

cmd=${1:?start or stop}
build=$(cd "${2:?build folder}" && pwd)
state="$build/testenv"

stop_env() {
  [ -f "$state/env.sh" ] || return 0
  . "$state/env.sh"
  wineserver -k >/dev/null 2>&1
  for f in "$state"/*.pid; do
    [ -f "$f" ] && kill "$(cat "$f")" >/dev/null 2>&1
    rm -f "$f"
  done
  rm -f "$state/env.sh"
}

if [ "$cmd" = stop ]; then
  stop_env
  exit 0
fi

stop_env
mkdir -p "$state"

# Display: a private Xvfb large enough for full-HD capture areas.
n=90
for attempt in $(seq 20); do
  while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
  # Another run may have taken the same number at the same moment.
  kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null && break
  n=$((n + 1))
done

# Sound: real-time null devices for waveIn/waveOut, DirectSound and capture filters.
pulse_dir="$state/pulse"
mkdir -p "$pulse_dir"
if command -v pulseaudio >/dev/null 2>&1; then
  XDG_RUNTIME_DIR="$pulse_dir" HOME="$pulse_dir" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --disallow-exit -L module-native-protocol-unix \
    -L "module-null-sink sink_name=nullsink" -L "module-null-source source_name=nullsrc" \
    >"$state/pulse.log" 2>&1 &
  echo $! >"$state/pulse.pid"
  for _ in $(seq 50); do [ -S "$pulse_dir/pulse/native" ] && break; sleep 0.1; done
fi

cat >"$state/env.sh" <<ENV
export DISPLAY=:$n
export WINEPREFIX="$state/prefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export PULSE_SERVER="unix:$pulse_dir/pulse/native"
export KV_TESTENV="$state"
ENV
. "$state/env.sh"

# A fresh prefix for every run.
rm -rf "$WINEPREFIX"
wineboot -i >"$state/wineboot.log" 2>&1
wineserver -w
cat >"$state/prefix.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="Y"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\DllOverrides]
"mscoree"=""
"mshtml"=""
REG
wine regedit /S "$(winepath -w "$state/prefix.reg" 2>/dev/null)" >/dev/null 2>&1
wineserver -w

# Stand-ins for system objects that Wine lacks.
"$(dirname "$0")/register-outside.sh" "$build/bin" test >"$state/register.log" 2>&1

# Persistent wineserver outside ctest's pipes, and a hidden-window process that keeps
# Wine's desktop process alive between tests.
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
if [ -f "$build/bin/keepalive.exe" ]; then
  wine "$build/bin/keepalive.exe" </dev/null >/dev/null 2>&1 &
  echo $! >"$state/keepalive.pid"
fi

echo "test environment ready on display :$n"
