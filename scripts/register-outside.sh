#!/usr/bin/env bash
# Registers our stand-ins for missing system COM objects (outside/*) in the current
# Wine prefix. Each one is a DLL listed in <bin>/register.list; with a second argument
# "test", also the test equipment of <bin>/register-test.list.
set -uo pipefail
bin=${1:?bin folder}
lists=("$bin/register.list")
[ "${2:-}" = test ] && lists+=("$bin/register-test.list")
status=0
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
