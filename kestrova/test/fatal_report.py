"""The fatal report shows its whole text, however long the report path, and ends with 1."""
import os
import sys

import winharness as wh

program = wh.Program(os.path.join(wh.BIN, "kv_fatal_report.exe"))
text = wh.answer_message_box(1, pid=program.pid)
code = program.exit_code()
text = text.replace("\r\n", "\n") if text else text

path = "C:\\Reports"
while len(path) < 400:
    path += "\\a rather long folder name"
path += "\\Crash.rpt"
expected = ('Unexpected problem detected in the program "Kestrova.exe".\n\n'
            'See the report file "%s" for more info.' % path)
failures = []
if text is None or expected not in text:
    failures.append("message box text: %r" % text)
if code != 1:
    failures.append("exit code %r" % code)
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
