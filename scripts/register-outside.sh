#!/usr/bin/env bash
# Registers our stand-ins for missing system COM objects (outside/*) in the current
# Wine prefix. Each one is a DLL listed in <bin>/register.list.
set -uo pipefail
bin=${1:?bin folder}
[ -f "$bin/register.list" ] || exit 0
status=0
while IFS= read -r dll; do
  [ -n "$dll" ] || continue
  wine regsvr32 /s "$(winepath -w "$dll")" </dev/null || { echo "could not register $dll"; status=1; }
done <"$bin/register.list"
exit $status
