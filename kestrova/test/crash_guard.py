"""An access violation inside a structured guard is caught, named and reported through the
crash-report library; one outside any guard is reported by the library as the crash that
ends the program. Without the library a batch run of Kestrova still asks nobody anything."""
import os
import re
import shutil
import sys
import tempfile

import winharness as wh

reports = tempfile.mkdtemp(prefix="kv_crash_guard_")
failures = []
try:
    program = wh.Program(os.path.join(wh.BIN, "kv_crash_guard.exe"),
                         env={"CRASHRPT_REPORT_DIR": wh.winpath(reports)})
    code = program.exit_code(timeout=60)
    out = "\n".join(program.lines)
    if code != 0xC0000005 - (1 << 32):
        failures.append("exit code %r" % code)
    m = re.search(r"guarded: completed=0 code=0xC0000005\n  Exception: ACCESS_VIOLATION at 0x([0-9a-f]+)\n"
                  r"unguarded$", out)
    if not m or "survived" in out:
        failures.append("output: %r" % out)
    address = int(m.group(1), 16) if m else None

    with open(os.path.join(reports, "calls.log"), "rb") as f:
        calls = [line.split("] ", 1)[1] for line in f.read().decode("cp1252").splitlines()]
    wanted = ["Install to=support@quorvel.com subject=Kestrova Bug Report callback",
              "GenerateErrorReport exception", "Crash"]
    if [c for c in calls if not c.startswith("AddFile ")] != wanted:
        failures.append("calls: %r" % calls)

    texts = []
    for name in sorted(os.listdir(reports)):
        if name.startswith("report-"):
            with open(os.path.join(reports, name), "rb") as f:
                texts.append(f.read().decode("cp1252"))
    faults = [re.search(r"^Exception: 0x([0-9A-F]{8}) at 0x([0-9A-Fa-f]+)\r$", t, re.M) for t in texts]
    if len(texts) != 2 or not all(faults):
        failures.append("reports: %r" % texts)
    else:
        if any(f.group(1) != "C0000005" for f in faults):
            failures.append("report codes: %r" % texts)
        # The guarded report names the place of the fault that the guard named.
        if address is not None and address not in (int(f.group(2), 16) for f in faults):
            failures.append("no report at 0x%x: %r" % (address, texts))

    # Kestrova alone in a folder, without the library: the batch run ends with the job's
    # result instead of waiting on a warning that nobody would answer (the launcher would
    # end it after 30 seconds).
    alone = os.path.join(reports, "alone")
    os.makedirs(alone)
    shutil.copy(os.path.join(wh.BIN, "Kestrova.exe"), alone)
    batch = wh.Program(os.path.join(alone, "Kestrova.exe"), ("flash", "Z:\\no\\such\\job.txt"), timeout_ms=30000)
    code = batch.exit_code(timeout=60)
    if code != -1:
        failures.append("batch run without the library: exit %r" % code)
finally:
    shutil.rmtree(reports, ignore_errors=True)
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
