"""Kestrova.exe arms the schedule stored in user.xml when its main window is made, and its
alarms reach the main window at their seconds: a timer ahead gives a start and a stop, a
timer already started only its stop, pieces that are no timers nothing; an alarm message
that another program posts is not taken for one. Alarms that fall due while the schedule
dialog is open are delivered when it closes.

The log (trace level 9) tells what the window did with each alarm; the recording itself is
the recording control's to check."""
import datetime
import os
import re
import shutil
import tempfile
import time
import unittest

import winharness as wh
from kvsession import IDCANCEL, IDYES, LINE, KestrovaTestCase

ID_TOOLS_TIMER = 32886
WM_ALARMCLOCK = 1254
POST_MESSAGE = os.path.join(wh.BIN, "kv_post_message.exe")
ALARM = re.compile(r"^\[CMainFrame::OnAlarmClock\]: wParam=-?\d+, lParam=(\d+)$")
STAMP = re.compile(r"^(\d\d):(\d\d):(\d\d):(\d{3})\.\d{3} ")


def stored(moment):
    """A time as the schedule stores it."""
    return moment.strftime("%Y-%m-%d %H:%M:%S")


class KestrovaScheduleTest(KestrovaTestCase):
    def prepare(self, schedule):
        self.as_returning_user()
        clips = tempfile.mkdtemp(prefix="kv_clips_")
        self.addCleanup(shutil.rmtree, clips, ignore_errors=True)
        self.set_options(TraceLevel="9", Shedule=schedule, FileTemplate=wh.winpath(clips) + "\\clip.avi")

    def alarms(self):
        """(time of day in seconds, user data, what the window did) of every alarm, in order."""
        with open(self.path("Kestrova.log"), "rb") as f:
            lines = f.read().decode("cp1252").split("\r\n")
        found = []
        for i, line in enumerate(lines):
            stamp, text = STAMP.match(line), LINE.match(line)
            m = text and ALARM.match(text.group(1))
            if not m:
                continue
            h, mi, s, ms = map(int, stamp.groups())
            follow = LINE.match(lines[i + 1]) if i + 1 < len(lines) else None
            found.append((h * 3600 + mi * 60 + s + ms / 1000.0, int(m.group(1)), follow.group(1) if follow else ""))
        return found

    def finish(self, prog, hwnd):
        wh.close(hwnd)
        # A recording still running asks before the program ends.
        wh.answer_message_box(IDYES, pid=prog.pid, timeout_ms=2000)
        self.assertEqual(prog.exit_code(60), 0)

    @staticmethod
    def seconds(moment):
        return moment.hour * 3600 + moment.minute * 60 + moment.second + moment.microsecond / 1e6

    def test_stored_timers_arm_alarms_that_arrive_at_their_seconds(self):
        now = datetime.datetime.now().replace(microsecond=0) + datetime.timedelta(seconds=1)
        soon_start, soon_stop = now + datetime.timedelta(seconds=4), now + datetime.timedelta(seconds=7)
        started_stop = now + datetime.timedelta(seconds=5)
        self.prepare("Soon,%s,%s;;Started,%s,%s;Broken;name,x,y;Over,%s,%s;" % (
            stored(soon_start), stored(soon_stop), stored(now - datetime.timedelta(minutes=1)), stored(started_stop),
            stored(now - datetime.timedelta(minutes=2)), stored(now - datetime.timedelta(minutes=1))))
        prog = self.program()
        hwnd = self.main_window(prog)
        # Another program's start alarms: a made-up alarm, and the window itself as one.
        for alarm in ("0x1234", hwnd):
            self.assertEqual(wh.run(POST_MESSAGE, [hwnd, WM_ALARMCLOCK, alarm, 0]), 0)
        time.sleep(max(0.0, (soon_stop - datetime.datetime.now()).total_seconds()) + 1.5)
        self.finish(prog, hwnd)

        alarms = self.alarms()
        forged = [a for a in alarms if a[2] == "  Warning: Not an alarm of the schedule, ignored."]
        self.assertEqual(len(forged), 2, alarms)
        alarms = [a for a in alarms if a not in forged]
        self.assertEqual([data for _, data, _ in alarms], [0, 1, 1], alarms)
        self.assertEqual(alarms[0][2], "  Alarm: Start Record")
        self.assertEqual(alarms[1][2], "  Alarm: Stop Record")
        for (at, _, _), due in zip(alarms, (soon_start, started_stop, soon_stop)):
            print("alarm due %s arrived %.3f s after" % (due.time(), at - self.seconds(due)))
            self.assertGreaterEqual(at, self.seconds(due))
            self.assertLess(at, self.seconds(due) + 1.0)

    def test_alarms_due_while_the_schedule_is_open_arrive_when_it_closes(self):
        # The start falls due while the dialog is open: far enough ahead for a start-up under load.
        now = datetime.datetime.now().replace(microsecond=0) + datetime.timedelta(seconds=1)
        due_start, due_stop = now + datetime.timedelta(seconds=9), now + datetime.timedelta(seconds=13)
        self.prepare("Timed,%s,%s;" % (stored(due_start), stored(due_stop)))
        prog = self.program()
        hwnd = self.main_window(prog)
        self.assertTrue(wh.command(hwnd, ID_TOOLS_TIMER))
        schedule = self.dialog(prog, "Sheduler")
        self.assertLess(datetime.datetime.now(), due_start, "the schedule opened after its start was due")
        time.sleep(max(0.0, (due_start - datetime.datetime.now()).total_seconds()) + 1.5)
        closed = self.seconds(datetime.datetime.now())
        wh.click(schedule, IDCANCEL)
        time.sleep(max(0.0, (due_stop - datetime.datetime.now()).total_seconds()) + 1.5)
        self.finish(prog, hwnd)

        alarms = self.alarms()
        self.assertEqual([data for _, data, _ in alarms], [0, 0, 1], alarms)
        # The start waits for the dialog, then comes again at once when it closes.
        self.assertEqual(alarms[0][2], "  Warning: The schedule is open, the alarm waits for it to close.")
        self.assertGreaterEqual(alarms[1][0], closed)
        self.assertLess(alarms[1][0], closed + 1.0)
        self.assertEqual(alarms[1][2], "  Alarm: Start Record")
        self.assertEqual(alarms[2][2], "  Alarm: Stop Record")
        self.assertGreaterEqual(alarms[2][0], self.seconds(due_stop))


if __name__ == "__main__":
    unittest.main(verbosity=2)
