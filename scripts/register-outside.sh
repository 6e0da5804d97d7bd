#!/usr/bin/env bash
# Registers our stand-ins for missing system COM objects (outside/*) in the current
# Wine prefix. Each one is a DLL listed in <bin>/register.list; with a second argument
# "test", also the test equipment of <bin>/register-test.list. The stand-ins of system
# DLLs (<bin>/system.list: build path and system name) are first copied into the
# prefix's system folder, made native overrides and registered from there.
set -uo pipefail
bin=${1:?bin folder}
lists=("$bin/register.list")
[ "${2:-}" = test ] && lists+=("$bin/register-test.list")
status=0
if [ -f "$bin/system.list" ]; then
  system32="$(winepath -u 'C:\windows\system32' 2>/dev/null)"
  while IFS=$'\t' read -r dll name; do
    [ -n "$dll" ] && [ -n "$name" ] || continue
    if [ -z "$system32" ] || ! cp -f "$dll" "$system32/$name"; then
      echo "could not place $name"; status=1; continue
    fi
    wine reg add 'HKCU\Software\Wine\DllOverrides' /v "${name%.dll}" /d native /f </dev/null >/dev/null 2>&1 ||
      { echo "could not override $name"; status=1; }
    wine regsvr32 /s "C:\\windows\\system32\\$name" </dev/null || { echo "could not register $name"; status=1; }
  done <"$bin/system.list"
fi
for list in "${lists[@]}"; do
  [ -f "$list" ] || continue
  while IFS= read -r dll; do
    [ -n "$dll" ] || continue
    wine regsvr32 /s "$(winepath -w "$dll")" </dev/null || { echo "could not register $dll"; status=1; }
  done <"$list"
done
# Stand-ins for outside programs stand where the programs are installed.
if [ -f "$bin/Zemblin.exe" ]; then
  programs=$(winepath -u "$(wine cmd /c echo %ProgramFiles% </dev/null | tr -d '\r')" 2>/dev/null)
  if [ -n "$programs" ]; then
    mkdir -p "$programs/Quorvel/Zemblin" && cp -f "$bin/Zemblin.exe" "$programs/Quorvel/Zemblin/" ||
      { echo "could not install Zemblin.exe"; status=1; }
  fi
fi
exit $status
