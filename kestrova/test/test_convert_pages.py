"""The conversion dialog's WMV, MPEG and FLV/SWF pages driven through their windows.

kv_convert_app.exe runs from a program folder of the test's own (the program with the
shipped profiles, the engine and its presets, the MPEG library), so that importing and
deleting profiles touches no other test. Each page converts an ffmpeg-made AVI (10 s of
15 fps with a 440 Hz tone, 320 x 240 and 1024 x 768) through its Convert button; ffprobe
and ffmpeg read the result back (codec, size, frame rate, duration, a PSNR against the
source, the tone). The page's own rules are checked on the same windows: the profile list,
import and delete, the refusal of a source that is no AVI, the MPEG output names and size
settings, the FLV/SWF tabs and presets.

    test_convert_pages.py
"""
import os
import shutil
import sys
import tempfile

import mediacheck as mc
import test_wmv_writer
import winharness as wh

PROGRAM_FILES = ["kv_convert_app.exe", "TVE3COM.DLL", "libmcl-5.2.2.dll", "swfplayer.swf", "swfhtml.tpl"]
BOX = "Kestrova PRO"
# The dialog's format buttons and controls the pages share ids for.
FORMAT_FLVSWF, FORMAT_MPEG, FORMAT_WMV = 1178, 1179, 1180
BROWSE, PLAY, CONVERT, OUTPUT = 1064, 1065, 1066, 1093
# The WMV page.
WMV_PROFILE, WMV_IMPORT, WMV_DELETE, WMV_AUTHOR, WMV_TITLE, WMV_INDEX = 1157, 1162, 1067, 1156, 1158, 1160
# The MPEG page and its size settings.
MPEG_RADIOS = [1094, 1095, 1096, 1097, 1098, 1099, 1100, 1194]
MPEG_SETTINGS, MPEG_WIDTH, MPEG_HEIGHT = 1189, 1051, 1052
# The FLV/SWF page, its tabs and the preset dialog.
FLV_TABS, FLV_SETTINGS, FLV_PLAY_FINISHED = 1188, 1189, 1191
FLV_OUTPUT, FLV_TYPE, FLV_FORMAT, FLV_SIZE, FLV_VIDEO_BITRATE, FLV_KEYFRAME = 1006, 1007, 1010, 1011, 1015, 1069
FLV_AUDIO, FLV_SAMPLE_RATE, FLV_AUDIO_BITRATE = 1023, 1026, 1015
TVE_PRESETS = 1034
TBM_SETPOS = 0x0405
# Progress windows and file dialogs.
PROGRESS_BUTTON, FILE_NAME = 2, 1148


def program_folder(tmp, name="program", leave_out=()):
    folder = os.path.join(tmp, name)
    os.makedirs(folder)
    for name in [n for n in PROGRAM_FILES if n not in leave_out] + [n for n in os.listdir(wh.BIN) if n.lower().endswith(".prx")]:
        shutil.copy(os.path.join(wh.BIN, name), folder)
    shutil.copytree(os.path.join(wh.BIN, "TVE"), os.path.join(folder, "TVE"))
    return folder


def fresh_options(folder):
    """The options' defaults for the next session."""
    if os.path.exists(os.path.join(folder, "user.xml")):
        os.remove(os.path.join(folder, "user.xml"))


class Session:
    """The program with its conversion dialog open on a source, one page shown."""

    def __init__(self, folder, source, button, marker):
        # A session a failed check leaves open ends on the launcher's time-out.
        self.program = wh.Program(os.path.join(folder, "kv_convert_app.exe"), [wh.winpath(folder), wh.winpath(source)],
                                  timeout_ms=300000)
        self.dialog = wh.find_window(pid=self.program.pid, title="Conversion", timeout_ms=30000)
        mc.check(self.dialog, "no conversion dialog")
        wh.click(self.dialog, button)
        self.page = wh.parent(wh.descendant(self.dialog, marker))
        mc.check(self.page, "no page with control %d" % marker)

    def text(self, ctrl):
        return wh.window_text(wh.descendant(self.page, ctrl))

    def message(self, button=1):
        """The text of the message box that comes next, answered with a button."""
        return wh.answer_message_box(button, pid=self.program.pid, timeout_ms=30000)

    def open_file(self, title, path):
        box = wh.find_window(pid=self.program.pid, title=title, timeout_ms=20000)
        mc.check(box, "no %s dialog" % title)
        wh.set_text(box, FILE_NAME, wh.winpath(path))
        wh.click(box, 1)
        mc.check(wh.wait_for(lambda: wh.find_window(pid=self.program.pid, title=title, timeout_ms=100) is None, 20),
                 "the %s dialog stayed" % title)

    def finish(self, title, timeout=240):
        """Waits for the progress window to offer OK, and presses it."""
        progress = wh.find_window(pid=self.program.pid, title=title, timeout_ms=30000)
        mc.check(progress, "no progress window %r" % title)
        mc.check(wh.wait_for(lambda: wh.window_text(progress, PROGRESS_BUTTON) == "OK", timeout), "the run did not end")
        wh.click(progress, PROGRESS_BUTTON)
        mc.check(wh.wait_for(lambda: wh.find_window(pid=self.program.pid, title=title, timeout_ms=100) is None, 30),
                 "the progress window stayed")

    def close(self):
        # The dialog is enabled again a moment after a run's window went.
        mc.check(wh.wait_for(lambda: (wh.state(self.dialog) or {}).get("enabled") == 1, 60),
                 "the dialog stayed disabled: %s" % self.windows())
        wh.click(self.dialog, 1)
        try:
            code = self.program.exit_code(timeout=60)
        except TimeoutError:
            raise mc.Failure("the program did not end; its windows: %s" % self.windows())
        mc.check(code == 0, "the program ended %r" % code)

    def windows(self):
        return [line for line in wh.launcher("windows")[1].splitlines() if "#32770" in line]


def profile_names(page):
    return wh.items(page, WMV_PROFILE) or []


# ---- WMV


def wmv_convert(folder, tmp, source, size):
    out = os.path.join(tmp, "page-%dx%d.wmv" % size)
    with open(out, "wb") as f:
        f.write(b"an earlier output")
    s = Session(folder, source, FORMAT_WMV, WMV_PROFILE)
    mc.check(s.text(OUTPUT).lower() == wh.winpath(source)[:-4].lower() + ".wmv", "output %r" % s.text(OUTPUT))
    mc.check(wh.select(s.page, WMV_PROFILE, "Screen Video/Audio High (CBR)"), "no shipped profile")
    wh.set_text(s.page, OUTPUT, wh.winpath(out))
    wh.set_text(s.page, WMV_AUTHOR, "Ada Lovelace")
    wh.set_text(s.page, WMV_TITLE, "The tone")
    mc.check(wh.state(s.page, WMV_INDEX)["checked"] == 1, "frame indexing is on by default")
    wh.click(s.page, CONVERT)
    s.finish("Creating WMV file")
    s.close()
    info = mc.describe(out)
    mc.check_video(info, "wmv2", size[0], size[1], 15, 10)
    mc.check(mc.stream(info, "audio")["codec_name"] in ("wmav2", "wmav1"), "WMA sound")
    tags = info["format"].get("tags", {})
    mc.check(tags.get("title") == "The tone", "title %r" % tags)
    mc.decodes(out)
    db = mc.psnr_files(out, source)
    mc.check(db > 30, "PSNR %.1f dB" % db)
    hz = mc.check_tone(out)
    frames = test_wmv_writer.check_frame_index(out)
    return "%dx%d: PSNR %.1f dB, tone %.1f Hz, %d frames indexed" % (size[0], size[1], db, hz, frames)


def wmv_profiles(folder, tmp, source):
    """Import, delete, the built-in profiles and a source that is no AVI."""
    imported = os.path.join(tmp, "Mine.prx")
    text = open(os.path.join(folder, "ScreenLowa.prx"), "rb").read().decode("utf-16")
    text = text.replace('name="Screen Video/Audio Low (CBR)"', 'name="My \'own\' profile"', 1)
    open(imported, "wb").write(text.encode("utf-16"))
    nameless = os.path.join(tmp, "Nameless.prx")
    open(nameless, "wb").write("<profile version=\"589824\"/>".encode("utf-16"))

    fresh_options(folder)
    s = Session(folder, source, FORMAT_WMV, WMV_PROFILE)
    names = profile_names(s.page)
    mc.check(len(names) == 8 and "Movie/Audio High (VBR)" in names, "shipped profiles %r" % names)
    mc.check(s.text(WMV_PROFILE) == "Movie/Audio High (VBR)", "the option's profile is selected")
    wh.click(s.page, WMV_IMPORT)
    s.open_file("Open", imported)
    mc.check(s.text(WMV_PROFILE) == "My 'own' profile", "the imported profile is chosen: %r" % s.text(WMV_PROFILE))
    mc.check(os.path.exists(os.path.join(folder, "Mine.prx")), "copied into the program folder")
    wh.click(s.page, WMV_IMPORT)
    s.open_file("Open", nameless)
    mc.check(not os.path.exists(os.path.join(folder, "Nameless.prx")), "a profile without a name is not imported")
    mc.check(len(profile_names(s.page)) == 9, "nine profiles %r" % profile_names(s.page))

    wh.select(s.page, WMV_PROFILE, "Movie High (VBR)")
    wh.click(s.page, WMV_DELETE)
    mc.check(s.message() == "Could not delete default profile!", "a shipped profile is kept")
    wh.select(s.page, WMV_PROFILE, "My 'own' profile")
    wh.click(s.page, WMV_DELETE)
    mc.check(s.message(7) == "Delete profile?", "asked before deleting")  # No
    mc.check(os.path.exists(os.path.join(folder, "Mine.prx")), "kept after No")
    wh.click(s.page, WMV_DELETE)
    s.message(6)  # Yes
    mc.check(wh.wait_for(lambda: not os.path.exists(os.path.join(folder, "Mine.prx")), 20), "deleted after Yes")
    mc.check(wh.wait_for(lambda: s.text(WMV_PROFILE) == "Screen Video/Audio High (CBR)", 20),
             "then the default: %r" % s.text(WMV_PROFILE))
    wh.set_text(s.page, OUTPUT, "")
    wh.click(s.page, CONVERT)
    mc.check(s.message() == "Enter output file name!", "an empty output is refused")
    wh.set_text(s.page, OUTPUT, wh.winpath(source))
    wh.click(s.page, CONVERT)
    mc.check(s.message().startswith("The output file is one of the input files"), "the source is not overwritten")
    s.close()
    mc.check(os.path.getsize(source) > 100000, "the source stays")

    other = os.path.join(tmp, "clip.mpg")
    shutil.copy(source, other)
    s = Session(folder, other, FORMAT_WMV, WMV_PROFILE)
    wh.click(s.page, CONVERT)
    mc.check(s.message() == "WMV converter supports only AVI input files !", "an MPEG source is refused")
    s.close()
    return "import, delete and refusals"


def wmv_cancelled(folder, tmp, source):
    out = os.path.join(tmp, "cancelled.wmv")
    with open(out, "wb") as f:
        f.write(b"an earlier output")
    s = Session(folder, source, FORMAT_WMV, WMV_PROFILE)
    wh.set_text(s.page, OUTPUT, wh.winpath(out))
    wh.click(s.page, CONVERT)
    progress = wh.find_window(pid=s.program.pid, title="Creating WMV file", timeout_ms=30000)
    mc.check(progress and wh.window_text(progress, PROGRESS_BUTTON) == "Cancel", "no running conversion")
    wh.click(progress, PROGRESS_BUTTON)
    mc.check(wh.wait_for(lambda: wh.find_window(pid=s.program.pid, title="Creating WMV file", timeout_ms=100) is None,
                      60), "the progress window stayed after Cancel")
    mc.check(wh.find_window(pid=s.program.pid, title=BOX, timeout_ms=500) is None, "a message after Cancel")
    s.close()
    mc.check(open(out, "rb").read() == b"an earlier output", "the earlier file was changed")
    return "cancelled"


# ---- MPEG


def mpeg_page(folder, tmp, source):
    """Output names of the types, the size settings and a conversion of MPEG-1 at a new size."""
    s = Session(folder, source, FORMAT_MPEG, MPEG_RADIOS[-1])
    stem = wh.winpath(source)[:-4]
    for kind, ext in ((6, ".mp4"), (2, ".mpg")):
        wh.click(s.page, MPEG_RADIOS[kind])
        mc.check(s.text(OUTPUT).lower() == (stem + ext).lower(), "type %d: %r" % (kind, s.text(OUTPUT)))
        mc.check(wh.state(s.page, MPEG_SETTINGS)["enabled"] == (kind == 6), "Settings... for type %d" % kind)
    wh.click(s.page, MPEG_RADIOS[7])
    wh.click(s.page, MPEG_SETTINGS)
    box = wh.find_window(pid=s.program.pid, title="Settings", timeout_ms=20000)
    mc.check(box, "no size settings")
    mc.check((wh.window_text(box, MPEG_WIDTH), wh.window_text(box, MPEG_HEIGHT)) == ("1024", "768"), "source size")
    for ctrl, value, other, expected in ((MPEG_WIDTH, "320", MPEG_HEIGHT, "240"), (MPEG_HEIGHT, "100", MPEG_WIDTH,
                                                                                     "133")):
        wh.set_text(box, ctrl, value)
        mc.check(wh.window_text(box, other) == expected, "%s gives %r" % (value, wh.window_text(box, other)))
    wh.set_text(box, MPEG_WIDTH, "640")
    wh.click(box, 1)
    out = os.path.join(tmp, "page.mpg")
    wh.set_text(s.page, OUTPUT, wh.winpath(out))
    wh.click(s.page, CONVERT)
    s.finish("MPEG conversion")
    s.close()
    info = mc.describe(out)
    mc.check_video(info, "mpeg1video", 640, 480, 30, 10)
    mc.decodes(out)
    db = mc.psnr_files(out, source, 640, 480)
    mc.check(db > 26, "PSNR %.1f dB" % db)
    hz = mc.check_tone(out)
    return "MPEG-1 640x480 from 1024x768: PSNR %.1f dB, tone %.1f Hz" % (db, hz)


# ---- FLV/SWF


class FlvSession(Session):
    def __init__(self, folder, source):
        Session.__init__(self, folder, source, FORMAT_FLVSWF, FLV_TABS)
        self.video = wh.parent(wh.descendant(self.page, FLV_TYPE))
        self.audio = wh.parent(wh.descendant(self.page, FLV_SAMPLE_RATE))
        mc.check(self.video and self.audio, "no video and audio tabs")
        if wh.state(self.page, FLV_PLAY_FINISHED)["checked"]:
            wh.click(self.page, FLV_PLAY_FINISHED)  # no player started by the test

    def convert(self, out):
        wh.set_text(self.video, FLV_OUTPUT, wh.winpath(out))
        wh.click(self.page, CONVERT)
        self.finish("Encoding")


def flv_lossless(folder, tmp, source):
    """The defaults: lossless screen video in FLV with mono MP3, and its HTML page."""
    out = os.path.join(tmp, "page.flv")
    fresh_options(folder)
    s = FlvSession(folder, source)
    mc.check(wh.window_text(wh.descendant(s.video, FLV_TYPE)) == "Lossless (For Demo)", "the default type")
    mc.check(wh.state(s.video, FLV_VIDEO_BITRATE)["enabled"] == 0, "no bit rate for lossless video")
    s.convert(out)
    s.close()
    info = mc.describe(out)
    mc.check_video(info, "flashsv", 320, 240, 15, 10)
    a = mc.stream(info, "audio")
    mc.check(a["codec_name"] == "mp3" and a["channels"] == 1 and a["sample_rate"] == "44100", "sound %r" % a)
    mc.decodes(out)
    db = mc.psnr_files(out, source)
    mc.check(db > 45, "lossless: PSNR %.1f dB" % db)
    hz = mc.check_tone(out)
    page = os.path.join(tmp, "page.html")
    mc.check(os.path.exists(page) and "page.flv" in open(page, encoding="latin-1").read(), "the HTML page")
    return "FLV screen video 320x240: PSNR %.1f dB, tone %.1f Hz" % (db, hz)


def swf_half(folder, tmp, source):
    """SWF turns the type lossy; the frame size at 50 %."""
    out = os.path.join(tmp, "page.swf")
    s = FlvSession(folder, source)
    mc.check(wh.select(s.video, FLV_FORMAT, "SWF"), "no SWF")
    mc.check(wh.window_text(wh.descendant(s.video, FLV_TYPE)) == "Lossy (For Movie)", "SWF takes lossy video")
    mc.check(wh.window_text(wh.descendant(s.video, FLV_OUTPUT)).lower().endswith("big.swf"), "the extension follows")
    wh.post(wh.descendant(s.video, FLV_SIZE), TBM_SETPOS, 1, 50)
    s.convert(out)
    s.close()
    info = mc.describe(out)
    mc.check_video(info, "flv1", 512, 384, 15, 10)
    mc.check(mc.stream(info, "audio")["codec_name"] == "mp3", "MP3 sound")
    mc.decodes(out)
    db = mc.psnr_files(out, source, 512, 384)
    mc.check(db > 24, "PSNR %.1f dB" % db)
    hz = mc.check_tone(out)
    return "SWF 512x384 from 1024x768: PSNR %.1f dB, tone %.1f Hz" % (db, hz)


def flv_preset(folder, tmp, source):
    """A preset through "Settings..." reaches the tabs and, through them, the file."""
    out = os.path.join(tmp, "preset.flv")
    s = FlvSession(folder, source)
    wh.click(s.page, FLV_SETTINGS)
    box = wh.find_window(pid=s.program.pid, title="Settings", timeout_ms=20000)
    mc.check(box, "no preset dialog")
    presets = wh.items(box, TVE_PRESETS)
    mc.check(len(presets) == 4 and any(p.startswith("Low quality") for p in presets), "presets %r" % presets)
    mc.check(wh.select(box, TVE_PRESETS, [p for p in presets if p.startswith("Low quality")][0]), "no low preset")
    wh.click(box, 1)
    shown = lambda ctrl, tab: wh.window_text(wh.descendant(tab, ctrl))
    mc.check(wh.wait_for(lambda: shown(FLV_TYPE, s.video) == "Lossy (For Movie)", 20), "the preset's type")
    for ctrl, tab, value in ((FLV_VIDEO_BITRATE, s.video, "200"), (FLV_KEYFRAME, s.video, "5"),
                             (FLV_SAMPLE_RATE, s.audio, "22050"), (FLV_AUDIO_BITRATE, s.audio, "32")):
        mc.check(shown(ctrl, tab) == value, "control %d shows %r, not %s" % (ctrl, shown(ctrl, tab), value))
    s.convert(out)
    s.close()
    info = mc.describe(out)
    mc.check_video(info, "flv1", 320, 240, 15, 10)
    a = mc.stream(info, "audio")
    mc.check(a["codec_name"] == "mp3" and a["sample_rate"] == "22050" and a["channels"] == 1, "sound %r" % a)
    rate = int(info["format"]["bit_rate"])
    mc.check(rate < 300000, "about 200 + 32 Kbps: %d" % rate)
    hz = mc.check_tone(out)
    return "low preset: %d bit/s, tone %.1f Hz" % (rate, hz)


def no_engine(tmp, source):
    """Without the engine the page tells so once and stays for looking only."""
    folder = program_folder(tmp, "no-engine", leave_out=("TVE3COM.DLL",))
    program = wh.Program(os.path.join(folder, "kv_convert_app.exe"), [wh.winpath(folder), wh.winpath(source)],
                         timeout_ms=120000)
    text = wh.answer_message_box(1, pid=program.pid, timeout_ms=30000)
    mc.check(text == "Could not create TVE3COM.TVE object!", "the message %r" % text)
    dialog = wh.find_window(pid=program.pid, title="Conversion", timeout_ms=30000)
    mc.check(dialog, "no conversion dialog")
    wh.click(dialog, FORMAT_FLVSWF)
    page = wh.parent(wh.descendant(dialog, FLV_TABS))
    for ctrl in (CONVERT, FLV_SETTINGS):
        mc.check(wh.state(page, ctrl)["enabled"] == 0, "control %d is disabled" % ctrl)
    video = wh.parent(wh.descendant(page, FLV_TYPE))
    mc.check(wh.state(video, FLV_TYPE)["enabled"] == 0, "the tabs are disabled")
    wh.click(dialog, 1)
    mc.check(program.exit_code(timeout=60) == 0, "the program ended badly")
    return "60165 and a page for looking"


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        folder = program_folder(tmp)
        small = mc.make_source(os.path.join(tmp, "small.avi"), 320, 240)
        big = mc.make_source(os.path.join(tmp, "big.avi"), 1024, 768)
        cases = [
            ("wmv 320x240", lambda: wmv_convert(folder, tmp, small, (320, 240))),
            ("wmv 1024x768", lambda: wmv_convert(folder, tmp, big, (1024, 768))),
            ("wmv profiles", lambda: wmv_profiles(folder, tmp, small)),
            ("wmv cancelled", lambda: wmv_cancelled(folder, tmp, big)),
            ("mpeg page", lambda: mpeg_page(folder, tmp, big)),
            ("flv lossless", lambda: flv_lossless(folder, tmp, small)),
            ("swf half", lambda: swf_half(folder, tmp, big)),
            ("flv preset", lambda: flv_preset(folder, tmp, small)),
            ("flv no engine", lambda: no_engine(tmp, small)),
        ]
        only = sys.argv[1:]
        for name, body in cases:
            if only and not any(o in name for o in only):
                continue
            try:
                print("ok %-14s %s" % (name, body()))
            except (mc.Failure, OSError, KeyError, ValueError) as failure:
                failures.append("%s: %r" % (name, failure))
                print("FAIL %s: %r" % (name, failure))
            sys.stdout.flush()
        leftovers = [n for n in os.listdir(tmp) if n.lower().endswith(".tmp")]
        if leftovers:
            failures.append("temporary files stay: %s" % leftovers)
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
