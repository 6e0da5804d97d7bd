// Converter.cpp: handles, the log and the conversion run.
#include "Converter.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <set>

namespace
{

// Runs a conversion from start to end: callbacks name the source files, the videos are encoded one
// after the other into one output file, and sound is fed alongside. The run object holds the
// sources, the writer and the formats, while the converter holds the settings, callbacks, counters
// and abort flag. Handles are object addresses, and a lookup succeeds only for an address found in
// one of two sets. One lock guards those sets and the log file; it is not held across a run.
const int MOST_SOURCES = 64;
const DWORD PREVIEW_EVERY_MS = 100;

// Creates the critical section on first use. The caller that turns ready from 0 to 1 initialises
// it and then sets 2; the others yield until they see 2, since the section cannot be entered
// before that.
CRITICAL_SECTION* Lock()
{
    static CRITICAL_SECTION lock;
    static LONG ready = 0;
    if (InterlockedCompareExchange(&ready, 1, 0) == 0) {
        InitializeCriticalSection(&lock);
        InterlockedExchange(&ready, 2);
    }
    while (ready != 2)
        Sleep(0);
    return &lock;
}

struct Guard {
    Guard() { EnterCriticalSection(Lock()); }
    ~Guard() { LeaveCriticalSection(Lock()); }
};

std::set<McConverter*> g_converters;
std::set<McList*> g_lists;
volatile LONG g_lastError = 0;

FILE* g_log = nullptr;
int g_logDetail = 0;

// Converts from the ANSI code page. The length of -1 makes n count the terminating null, so "abc"
// gives n = 4 and a string of 3 characters; an empty text or a failed conversion gives an empty
// string.
std::wstring Wide(const std::string& text)
{
    int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &out[0], n);
    return out;
}

// A preview picture: the image handle the frame callback gets.
struct Image {
    BITMAPINFOHEADER header;
    const uint8_t* bits;
};

class Run
{
public:
    Run(McConverter& c, DWORD context) : m_c(c), m_context(context) {}
    int Go();

private:
    bool Ask(MclSourceCallback callback, std::vector<std::string>& files);
    int Fail(int error, const std::string& why);
    bool Report(int stage, int value);
    int Answer(int error);
    bool OpenVideo(std::vector<std::unique_ptr<mw::AviSource>>& sources);
    bool FeedSound(int64_t until);
    int Encode(mw::AviSource& source, int64_t offset, int64_t& total);

    McConverter& m_c;
    DWORD m_context;
    std::vector<std::string> m_videoFiles, m_audioFiles;
    std::vector<std::unique_ptr<mw::AviSource>> m_sound;
    size_t m_soundIndex = 0;
    mw::SoundInput m_soundFormat;
    mw::MediaWriter m_writer;
    mw::VideoInput m_pictureFormat;
    DWORD m_lastPreview = 0;
};

// False means stop. A progress callback returning zero sets the abort flag, and the flag is read
// again afterwards so that an abort raised during the callback counts too. Without a callback only
// the flag decides.
bool Run::Report(int stage, int value)
{
    if (m_c.abort)
        return false;
    if (m_c.progress && !m_c.progress(m_context, stage, value, 0, 0))
        InterlockedExchange(&m_c.abort, 1);
    return !m_c.abort;
}

// The answer starts as abort, so a missing error callback, or one that leaves it alone, ends the
// run.
int Run::Answer(int error)
{
    int answer = MCL_ANSWER_ABORT;
    if (m_c.error)
        m_c.error(m_context, static_cast<DWORD>(error), &answer);
    return answer;
}

// Discards the output if the writer is open and hands the error back, so a caller can log, clean
// up and return in one statement.
int Run::Fail(int error, const std::string& why)
{
    McLog(false, "conversion failed (%d): %s", error, why.c_str());
    if (m_writer.IsOpen())
        m_writer.Discard();
    return error;
}

// The files a source callback names, index 0, 1, ... until it says there are no more.
bool Run::Ask(MclSourceCallback callback, std::vector<std::string>& files)
{
    files.clear();
    if (!callback)
        return false;
    // The limit is on calls, not files: one call may add several names, and a callback that never
    // reports an end is cut off after 64.
    for (int index = 0; index < MOST_SOURCES; ++index) {
        m_c.answered.clear();
        m_c.finished = false;
        callback(m_context, index);
        if (m_c.finished || m_c.answered.empty())
            break;
        files.insert(files.end(), m_c.answered.begin(), m_c.answered.end());
    }
    m_c.answered.clear();
    return !files.empty();
}

// When a file cannot be read the error callback decides: abort ends the run, skip leaves the file
// out, and another answer tries the same file again. The result is true even if every file was
// skipped.
bool Run::OpenVideo(std::vector<std::unique_ptr<mw::AviSource>>& sources)
{
    for (const std::string& file : m_videoFiles) {
        for (;;) {
            std::unique_ptr<mw::AviSource> source(new mw::AviSource);
            if (source->Open(Wide(file)) && source->Info().hasVideo) {
                McLog(true, "video source %s: %dx%d, %.3f frames a second, %ld frames", file.c_str(),
                      source->Info().width, source->Info().height, source->Info().FrameRate(), source->Info().frames);
                sources.push_back(std::move(source));
                break;
            }
            McLog(false, "the video source %s cannot be read", file.c_str());
            int answer = Answer(MCL_ERROR_SOURCE);
            if (answer == MCL_ANSWER_ABORT)
                return false;
            if (answer == MCL_ANSWER_SKIP)
                break;
        }
    }
    return true;
}

// Sound up to the given time (100-ns units), from the sound sources one after the other.
bool Run::FeedSound(int64_t until)
{
    if (m_sound.empty())
        return true;
    // An absolute count from the start of the run, so rounding does not add up from picture to
    // picture: at 44100 Hz, 400000 units (40 ms) ask for 1764 samples per channel.
    int64_t wanted = until * m_soundFormat.sampleRate / 10000000;
    std::vector<uint8_t> chunk;
    while (m_c.samplesDone < wanted && m_soundIndex < m_sound.size()) {
        long frames = static_cast<long>(std::min<int64_t>(wanted - m_c.samplesDone, 8192));
        size_t bytes = m_sound[m_soundIndex]->ReadSound(chunk, frames);
        // This source is used up and the next one carries on; when none is left, the video
        // continues without sound.
        if (!bytes) {
            ++m_soundIndex;
            continue;
        }
        if (!m_writer.WriteSound(chunk.data(), bytes))
            return false;
        m_c.samplesDone += static_cast<int64_t>(bytes / (m_soundFormat.channels * 2));
        if (m_c.audioSample)
            m_c.audioSample(m_context, static_cast<DWORD>(m_c.samplesDone), static_cast<DWORD>(bytes));
    }
    return true;
}

// Writes the source's pictures at their own times plus offset. total is set only on success, to
// the time where the next source begins; offset is passed by value, so both may be given the same
// variable.
int Run::Encode(mw::AviSource& source, int64_t offset, int64_t& total)
{
    const mw::SourceInfo& info = source.Info();
    for (long i = 0; i < info.frames; ++i) {
        const uint8_t* bits = source.Picture(i);
        if (!bits) {
            McLog(false, "picture %ld cannot be decoded", i);
            // Any answer but abort drops this picture. Times come from the index, so later
            // pictures keep their place, and the next one written also fetches the sound passed
            // over here.
            int answer = Answer(MCL_ERROR_SOURCE);
            if (answer == MCL_ANSWER_ABORT)
                return MCL_ERROR_SOURCE;
            continue; // the picture before it stands
        }
        int64_t time = offset + source.PictureTime(i);
        // Sound is fed up to the start of the next picture, so it covers the time this one is
        // shown.
        if (!m_writer.WriteVideo(bits, 0, time) || !FeedSound(offset + source.PictureTime(i + 1))) {
            McLog(false, "encoding failed: %s", m_writer.Error().c_str());
            Answer(MCL_ERROR_ENCODER);
            return MCL_ERROR_ENCODER;
        }
        ++m_c.framesDone;
        DWORD now = GetTickCount();
        // Unsigned subtraction stays right when the tick count wraps round to 0.
        if (m_c.videoFrame && now - m_lastPreview >= PREVIEW_EVERY_MS) {
            m_lastPreview = now;
            // The image sits on the stack, so its handle is good only during the callback.
            Image image = {{}, bits};
            image.header.biSize = sizeof image.header;
            image.header.biWidth = m_pictureFormat.width;
            image.header.biHeight = m_pictureFormat.bottomUp ? m_pictureFormat.height : -m_pictureFormat.height;
            image.header.biPlanes = 1;
            image.header.biBitCount = m_pictureFormat.format == mw::PixelFormat::Bgr24 ? 24 : 32;
            m_c.videoFrame(m_context, static_cast<DWORD>(reinterpret_cast<UINT_PTR>(&image)),
                           static_cast<int>(m_c.framesDone - 1));
        }
        if (!Report(MCL_STAGE_ENCODE, static_cast<int>(m_c.framesDone)))
            return MCL_ERROR_ABORTED;
    }
    total = offset + info.duration;
    return MCL_OK;
}

int Run::Go()
{
    m_c.abort = 0;
    m_c.framesDone = 0;
    m_c.samplesDone = 0;
    m_c.startTick = GetTickCount();
    McLog(false, "conversion to %s, format %d (%s)", m_c.videoFile.c_str(), m_c.format, m_c.ntsc ? "NTSC" : "PAL");
    if (!Report(MCL_STAGE_START, 0))
        return Fail(MCL_ERROR_ABORTED, "stopped at the start");
    if (m_c.videoFile.empty())
        return Fail(MCL_ERROR_SETTINGS, "no output file");
    if (!m_c.audioFile.empty() && _stricmp(m_c.audioFile.c_str(), m_c.videoFile.c_str()) != 0)
        return Fail(MCL_ERROR_SETTINGS, "the sound goes into the video's file only");
    if (!Ask(m_c.videoSource, m_videoFiles))
        return Fail(MCL_ERROR_NO_SOURCE, "no video source");
    Ask(m_c.audioSource, m_audioFiles);
    if (!Report(MCL_STAGE_OPEN, 0))
        return Fail(MCL_ERROR_ABORTED, "stopped while opening");

    std::vector<std::unique_ptr<mw::AviSource>> video;
    if (!OpenVideo(video))
        return Fail(MCL_ERROR_SOURCE, "a video source cannot be read");
    if (video.empty())
        return Fail(MCL_ERROR_SOURCE, "no video source can be read");
    for (const std::string& file : m_audioFiles) {
        std::unique_ptr<mw::AviSource> source(new mw::AviSource);
        if (!source->Open(Wide(file)) || !source->Info().hasSound) {
            McLog(true, "the sound source %s has no sound", file.c_str());
            continue;
        }
        const mw::SoundInput& format = source->Info().sound;
        // The first source with sound sets the format, and later ones must match it because they
        // all go into one stream.
        if (m_sound.empty())
            m_soundFormat = format;
        if (format.sampleRate != m_soundFormat.sampleRate || format.channels != m_soundFormat.channels) {
            McLog(false, "the sound of %s is left out: another rate or channels than the first", file.c_str());
            continue;
        }
        m_sound.push_back(std::move(source));
    }

    mw::OutputSettings out;
    std::string why;
    if (!McFormatSettings(m_c, video.front()->Info(), out, why))
        return Fail(MCL_ERROR_SETTINGS, why);
    m_pictureFormat = video.front()->PictureFormat();
    out.videoInput = m_pictureFormat;
    out.soundInput = m_soundFormat;
    if (m_sound.empty())
        out.audio.codec = mw::AudioCodec::None;
    McLog(true, "encoding %dx%d at %d/%d frames a second, %d bit/s", out.video.width, out.video.height,
          out.video.rateNum, out.video.rateDen, out.video.bitRate);
    if (!m_writer.Open(Wide(m_c.videoFile), out))
        return Fail(MCL_ERROR_OUTPUT, m_writer.Error());

    int64_t offset = 0;
    for (std::unique_ptr<mw::AviSource>& source : video) {
        const mw::VideoInput& format = source->PictureFormat();
        if (format.width != m_pictureFormat.width || format.height != m_pictureFormat.height ||
            format.format != m_pictureFormat.format) {
            McLog(false, "a source of another picture size is left out");
            if (Answer(MCL_ERROR_SOURCE) == MCL_ANSWER_ABORT)
                return Fail(MCL_ERROR_SOURCE, "a source of another picture size");
            continue;
        }
        // The end of one source is the start of the next: after a first source of 10 s, offset is
        // 100000000.
        int result = Encode(*source, offset, offset);
        if (result != MCL_OK)
            return Fail(result, result == MCL_ERROR_ABORTED ? "stopped" : "encoding failed");
    }
    // The last chance to stop: once the writer is closed, the answer to the final report is
    // ignored.
    if (!Report(MCL_STAGE_FINISH, static_cast<int>(m_c.framesDone)))
        return Fail(MCL_ERROR_ABORTED, "stopped while finishing");
    if (!m_writer.Close())
        return Fail(MCL_ERROR_OUTPUT, m_writer.Error());
    McLog(false, "conversion finished: %ld frames, %lld sound samples in %.1f s", m_c.framesDone,
          static_cast<long long>(m_c.samplesDone), (GetTickCount() - m_c.startTick) / 1000.0);
    Report(MCL_STAGE_DONE, static_cast<int>(m_c.framesDone));
    return MCL_OK;
}

} // namespace

MCLHANDLE McRegister(McConverter* converter)
{
    Guard guard;
    g_converters.insert(converter);
    return static_cast<MCLHANDLE>(reinterpret_cast<UINT_PTR>(converter));
}

MCLHANDLE McRegister(McList* list)
{
    Guard guard;
    g_lists.insert(list);
    return static_cast<MCLHANDLE>(reinterpret_cast<UINT_PTR>(list));
}

McConverter* McConverterOf(MCLHANDLE handle)
{
    Guard guard;
    auto it = g_converters.find(reinterpret_cast<McConverter*>(static_cast<UINT_PTR>(handle)));
    return it == g_converters.end() ? nullptr : *it;
}

McList* McListOf(MCLHANDLE handle)
{
    Guard guard;
    auto it = g_lists.find(reinterpret_cast<McList*>(static_cast<UINT_PTR>(handle)));
    return it == g_lists.end() ? nullptr : *it;
}

// Takes the object out of its set before deleting it, so the handle stops resolving first. A
// handle found in neither set does nothing.
void McForget(MCLHANDLE handle)
{
    Guard guard;
    McConverter* converter = reinterpret_cast<McConverter*>(static_cast<UINT_PTR>(handle));
    McList* list = reinterpret_cast<McList*>(static_cast<UINT_PTR>(handle));
    if (g_converters.erase(converter))
        delete converter;
    else if (g_lists.erase(list))
        delete list;
}

int McConvert(McConverter& c, DWORD context)
{
    if (c.converting)
        return MCL_ERROR_SETTINGS; // a callback asked for a conversion inside the conversion
    c.converting = true;
    int result;
    {
        Run run(c, context);
        result = run.Go();
    }
    c.converting = false;
    return result;
}

// Closes the log before it and starts the new file empty. A null path, or a file that cannot be
// opened, leaves logging off.
void McLogStart(const char* path)
{
    Guard guard;
    if (g_log)
        fclose(g_log);
    g_log = path ? fopen(path, "w") : nullptr;
}

void McLogDetail(int detail)
{
    g_logDetail = detail;
}

void McLogStop()
{
    Guard guard;
    if (g_log)
        fclose(g_log);
    g_log = nullptr;
}

// Detail lines are dropped when the detail is 0. The lock keeps lines from different threads
// whole, and the flush writes each line out at once.
void McLog(bool detail, const char* format, ...)
{
    Guard guard;
    if (!g_log || (detail && g_logDetail == 0))
        return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    fprintf(g_log, "%02d:%02d:%02d.%03d ", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    va_list args;
    va_start(args, format);
    vfprintf(g_log, format, args);
    va_end(args);
    fputc('\n', g_log);
    fflush(g_log);
}

void McSetLastError(int error)
{
    InterlockedExchange(&g_lastError, error);
}

int McLastError()
{
    return g_lastError;
}
