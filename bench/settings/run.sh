#!/usr/bin/env bash
# The settings store on large user.xml files (100,000 keys, 100,000 levels deep, a 4 MB
# value): load, options and save times under Wine, and beside them Python's XML parser
# (expat, native) on the same 100,000-key file, which is well-formed XML.
#   bench/settings/run.sh
set -euo pipefail
. "$(dirname "$0")/../benchenv.sh"
work="$build/bench-settings"
mkdir -p "$work"
wine "$build/bin/settingsbench.exe" "Z:${work//\//\\}" | tee "$work/result.txt"
/usr/bin/python3 - "$work" <<'PY'
import os, re, sys, time
import xml.etree.ElementTree as ET
work = sys.argv[1]
head = "<CURRENT_USER>\r\n<Software>\r\n<Quorvel>\r\n<KestrovaPRO>\r\n"
tail = "</KestrovaPRO>\r\n</Quorvel>\r\n</Software>\r\n</CURRENT_USER>\r\n"
text = head + "".join('<Key%d>"%d"</Key%d>\r\n' % (i, i, i) for i in range(100000)) + tail
path = os.path.join(work, "peer.xml")
with open(path, "w", newline="") as f:
    f.write(text)
times = []
for _ in range(5):
    start = time.perf_counter()
    ET.parse(path)
    times.append(time.perf_counter() - start)
with open(os.path.join(work, "result.txt")) as f:
    ours = float(re.search(r"^100,000 keys .* load +([0-9.]+) s", f.read(), re.M).group(1))
print("%-28s %6.2f MB  Python's ElementTree (expat, native) %7.3f s: the store takes %.2f times as long"
      % ("100,000 keys", len(text) / 1048576.0, min(times), ours / min(times)))
PY
