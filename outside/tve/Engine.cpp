// Engine.cpp: the engine's settings, file information and background encoding.
#include "Engine.h"

#include <algorithm>
#include <cmath>

// An automation object holds encoding settings, answers questions about a source file and runs
// each encode on a worker thread. EncodeAsync copies the settings into a Job, and the thread
// pushes pictures and sound from an mw::AviSource into m_writer, which stays open between calls so
// that several sequences can form one output file. m_lock guards the settings, the file
// information and the result text; m_writer has no lock of its own and is touched by a caller only
// after Join. A caller polls the progress and reads the result once encoding has stopped.
extern HMODULE g_hInst;

namespace
{

const int MP3_RATES[] = {11025, 22050, 44100};
const int ADPCM_RATES[] = {5512, 11025, 22050, 44100};

// Starts from the first rate and moves on only for a strictly smaller distance, so a tie keeps the
// lower rate: 33075 lies midway between 22050 and 44100 and gives 22050.
template <size_t N> int Nearest(const int (&rates)[N], long wanted)
{
    int best = rates[0];
    for (int r : rates)
        if (std::labs(r - wanted) < std::labs(best - wanted))
            best = r;
    return best;
}

// Ignores case, so setting values and property names match however the caller capitalises them.
bool Same(const std::wstring& a, const wchar_t* b)
{
    return _wcsicmp(a.c_str(), b) == 0;
}

// A null BSTR is a valid empty string in COM and becomes an empty one here. The length comes from
// the BSTR itself, so embedded zero characters survive.
std::wstring TextOf(BSTR text)
{
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

// The caller owns the returned BSTR and must free it with SysFreeString.
HRESULT OutText(const std::wstring& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Turns each char into one wide character with no code page conversion, which suits plain ASCII
// messages.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Frames per second as a small fraction.
void RateOf(double fps, int& num, int& den)
{
    // Three decimals are kept, then Euclid's algorithm divides out the common factor: 12.5 gives
    // 12500/1000, the greatest common divisor is 500, and the result is 25/2; 29.97 ends as
    // 2997/100.
    num = static_cast<int>(std::lround(fps * 1000));
    den = 1000;
    for (int a = num, b = den; b;) {
        int t = a % b;
        a = b;
        b = t;
        // b reaches zero on the last step, and a is then the greatest common divisor.
        if (!b) {
            num /= a;
            den /= a;
        }
    }
}

} // namespace

// What one encode needs, copied up front so that later property changes don't reach a running
// thread. EncodeAsync allocates it and EncodeThread deletes it.
struct CTve::Job {
    CTve* engine;
    std::wstring source;
    // Milliseconds in the source; a negative endMs means up to the end of the source.
    long beginMs, endMs;
    bool last, video, audio;
    TveSettings settings;
};

CUnknown* CALLBACK CTve::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    return new CTve(outer, phr);
}

// Loads the type library from the module's own file, with REGKIND_NONE so that nothing is
// registered. If that fails the object still works through ITVE, but GetIDsOfNames and Invoke
// answer E_NOTIMPL.
CTve::CTve(LPUNKNOWN outer, HRESULT* phr) : CUnknown(TEXT("Turbine Video Engine"), outer, phr)
{
    wchar_t path[MAX_PATH];
    ITypeLib* library = nullptr;
    if (GetModuleFileNameW(g_hInst, path, MAX_PATH) && SUCCEEDED(LoadTypeLibEx(path, REGKIND_NONE, &library))) {
        library->GetTypeInfoOfGuid(IID_ITVE, &m_typeInfo);
        library->Release();
    }
}

// The order matters: the worker uses m_writer, so it has to be finished before the writer is
// closed here.
CTve::~CTve()
{
    InterlockedExchange(&m_abort, 1);
    Join();
    if (m_writer)
        m_writer->Close(); // the sequences so far make a whole file
    if (m_typeInfo)
        m_typeInfo->Release();
}

STDMETHODIMP CTve::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // ITVE serves as the IDispatch too, so both requests get the same pointer.
    if (IsEqualIID(riid, IID_ITVE) || IsEqualIID(riid, IID_IDispatch))
        return GetInterface(static_cast<ITVE*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// Waits for the worker and drops its handle; does nothing when there is none. When the worker's
// own release destroys the engine, the destructor calls this on the worker itself, and waiting
// there would never end.
void CTve::Join()
{
    if (!m_thread)
        return;
    // The thread lets the engine go last when the program has released it already.
    if (m_threadId != GetCurrentThreadId())
        WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
}

// ---- IDispatch, from the type library

STDMETHODIMP CTve::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = m_typeInfo ? 1 : 0;
    return S_OK;
}

STDMETHODIMP CTve::GetTypeInfo(UINT index, LCID, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0 || !m_typeInfo)
        return DISP_E_BADINDEX;
    // The caller receives a reference of its own and releases it, while m_typeInfo keeps the
    // engine's.
    m_typeInfo->AddRef();
    *info = m_typeInfo;
    return S_OK;
}

STDMETHODIMP CTve::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    return m_typeInfo ? DispGetIDsOfNames(m_typeInfo, names, count, ids) : E_NOTIMPL;
}

STDMETHODIMP CTve::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                          EXCEPINFO* exception, UINT* argument)
{
    if (!m_typeInfo)
        return E_NOTIMPL;
    // DispInvoke calls through the vtable that the type information describes, hence the cast to
    // ITVE rather than a bare this.
    return DispInvoke(static_cast<ITVE*>(this), m_typeInfo, id, flags, parameters, result, exception, argument);
}

// ---- settings

template <class T> HRESULT CTve::Set(T& field, T value)
{
    CAutoLock lock(&m_lock);
    field = value;
    return S_OK;
}

HRESULT CTve::SetText(std::wstring& field, BSTR value)
{
    CAutoLock lock(&m_lock);
    field = TextOf(value);
    return S_OK;
}

// Restores the encoding settings only; the output path, an opened information source and a file in
// progress stay as they are.
STDMETHODIMP CTve::Reset()
{
    CAutoLock lock(&m_lock);
    m_settings = TveSettings();
    return S_OK;
}

STDMETHODIMP CTve::LoadSettings(BSTR filename, BSTR referenceFilename, LONG mask)
{
    std::string why;
    CAutoLock lock(&m_lock);
    // Both files are applied to a copy, so a failure in either leaves the current settings
    // untouched. The reference file goes first and the named file is laid over it; the caller's
    // mask applies to the second only.
    TveSettings settings = m_settings;
    if (referenceFilename && SysStringLen(referenceFilename) &&
        !ApplyPresetFile(TextOf(referenceFilename), 0x7FFFFFFF, settings, why))
        return E_INVALIDARG;
    if (!ApplyPresetFile(TextOf(filename), mask, settings, why))
        return E_INVALIDARG;
    m_settings = settings;
    return S_OK;
}

// Encode reads this path when it creates a writer; further sequences for the same writer don't
// look at it again.
STDMETHODIMP CTve::SetOutputFile(BSTR filename)
{
    return SetText(m_output, filename);
}

#define KV_TEXT_PROPERTY(name, field)                                                                                  \
    STDMETHODIMP CTve::get_##name(BSTR* value)                                                                         \
    {                                                                                                                  \
        CAutoLock lock(&m_lock);                                                                                       \
        return OutText(m_settings.field, value);                                                                       \
    }                                                                                                                  \
    STDMETHODIMP CTve::put_##name(BSTR value)                                                                          \
    {                                                                                                                  \
        return SetText(m_settings.field, value);                                                                       \
    }

// The range is inclusive at both ends. The test is written as a negated "inside" check so that a
// NaN, which fails every comparison, is refused as well.
#define KV_NUMBER_PROPERTY(name, field, type, low, high)                                                               \
    STDMETHODIMP CTve::get_##name(type* value)                                                                         \
    {                                                                                                                  \
        if (!value)                                                                                                    \
            return E_POINTER;                                                                                          \
        CAutoLock lock(&m_lock);                                                                                       \
        *value = static_cast<type>(m_settings.field);                                                                  \
        return S_OK;                                                                                                   \
    }                                                                                                                  \
    STDMETHODIMP CTve::put_##name(type value)                                                                          \
    {                                                                                                                  \
        if (!(value >= (low) && value <= (high)))                                                                      \
            return E_INVALIDARG;                                                                                       \
        return Set(m_settings.field, static_cast<decltype(m_settings.field)>(value));                                  \
    }

// A zero frame rate, relative rate, size or intra period is accepted and means "not given": Encode
// then falls back to the next setting or to the source's own value.
KV_TEXT_PROPERTY(VideoMethod, videoMethod)
KV_TEXT_PROPERTY(OutputFormat, outputFormat)
KV_TEXT_PROPERTY(AudioEncoder, audioEncoder)
KV_NUMBER_PROPERTY(VideoFrameRate, frameRate, float, 0, 120)
KV_NUMBER_PROPERTY(VideoRelativeFrameRate, relativeFrameRate, float, 0, 1)
KV_NUMBER_PROPERTY(VideoRelativeSize, relativeSize, float, 0, 1)
KV_NUMBER_PROPERTY(VideoWidth, width, LONG, 0, 4095)
KV_NUMBER_PROPERTY(VideoHeight, height, LONG, 0, 4095)
KV_NUMBER_PROPERTY(VideoBitRate, bitRate, LONG, 8000, 20000000)
KV_NUMBER_PROPERTY(VideoRelativeIntraFramePeriod, intraPeriod, float, 0, 100)
KV_NUMBER_PROPERTY(AudioChannels, channels, LONG, 1, 2)
KV_NUMBER_PROPERTY(AudioSamplingRate, samplingRate, LONG, 5000, 48000)
KV_NUMBER_PROPERTY(AudioADPCMBits, adpcmBits, LONG, 2, 5)
KV_NUMBER_PROPERTY(AudioMP3BitRate, mp3BitRate, LONG, 8000, 320000)

// ---- file information

STDMETHODIMP CTve::InfoOpen(BSTR filename)
{
    CAutoLock lock(&m_lock);
    m_info.reset(new mw::AviSource);
    if (!m_info->Open(TextOf(filename))) {
        m_info.reset();
        return E_FAIL;
    }
    return S_OK;
}

// A known property of a stream the source lacks gives -1 with S_OK, except hasAudio, which gives
// 0. An unknown name gives E_INVALIDARG, and no open source gives E_FAIL.
STDMETHODIMP CTve::get_InfoGet(BSTR propertyName, double* value)
{
    if (!value)
        return E_POINTER;
    *value = -1;
    CAutoLock lock(&m_lock);
    if (!m_info)
        return E_FAIL;
    const mw::SourceInfo& s = m_info->Info();
    std::wstring name = TextOf(propertyName);
    if (Same(name, L"videoFrameRate"))
        *value = s.hasVideo ? s.FrameRate() : -1;
    else if (Same(name, L"videoWidth"))
        *value = s.hasVideo ? s.width : -1;
    else if (Same(name, L"videoHeight"))
        *value = s.hasVideo ? s.height : -1;
    else if (Same(name, L"videoFrameCount"))
        *value = s.hasVideo ? s.frames : -1;
    else if (Same(name, L"hasAudio"))
        *value = s.hasSound ? 1 : 0;
    else if (Same(name, L"audioSamplingRate"))
        *value = s.hasSound ? s.sound.sampleRate : -1;
    else if (Same(name, L"audioChannels"))
        *value = s.hasSound ? s.sound.channels : -1;
    else if (Same(name, L"duration"))
        *value = static_cast<double>(s.duration / 10000);
    else
        return E_INVALIDARG;
    return S_OK;
}

STDMETHODIMP CTve::InfoClose()
{
    CAutoLock lock(&m_lock);
    m_info.reset();
    return S_OK;
}

// ---- encoding

STDMETHODIMP CTve::EncodeAsync(BSTR filename, LONG sourceBeginMs, LONG sourceEndMs, LONG isLastSequence,
                               LONG encodeVideo, LONG encodeAudio)
{
    // One encode at a time; a second request is refused, not queued.
    if (Busy())
        return HRESULT_FROM_WIN32(ERROR_BUSY);
    // The previous thread has done its work by now, but its handle is still held and is closed
    // here.
    Join();
    Job* job = new Job;
    job->engine = this;
    job->source = TextOf(filename);
    job->beginMs = std::max<LONG>(0, sourceBeginMs);
    job->endMs = sourceEndMs;
    job->last = isLastSequence != 0;
    job->video = encodeVideo != 0;
    job->audio = encodeAudio != 0;
    {
        CAutoLock lock(&m_lock);
        job->settings = m_settings;
        m_result = TVE_OK;
        m_resultText.clear();
    }
    // The flags are set before the thread starts. Set afterwards, m_encoding could overwrite the
    // zero a quick thread had already stored, and the engine would look busy for good.
    m_abort = 0;
    m_percentHundredths = 0;
    m_encoding = 1;
    NonDelegatingAddRef(); // the thread's own, for its last word
    m_thread = CreateThread(nullptr, 0, EncodeThread, job, 0, &m_threadId);
    if (!m_thread) {
        // No thread took over the job or the extra reference, so both are given back here.
        delete job;
        m_encoding = 0;
        NonDelegatingRelease();
        return HRESULT_FROM_WIN32(GetLastError());
    }
    return S_OK;
}

DWORD WINAPI CTve::EncodeThread(void* parameter)
{
    Job* job = static_cast<Job*>(parameter);
    CTve* engine = job->engine;
    engine->Encode(*job);
    delete job;
    // Cleared only after Encode has stored its result, so a caller that sees encoding stopped
    // finds the final result. The release comes last because it may destroy the engine.
    InterlockedExchange(&engine->m_encoding, 0);
    engine->NonDelegatingRelease();
    return 0;
}

void CTve::Finish(long result, const std::string& text)
{
    CAutoLock lock(&m_lock);
    m_result = result;
    m_resultText = Widen(text);
    // Only success jumps to 100 percent; a failed or aborted encode leaves the figure where it
    // stopped.
    if (result == TVE_OK)
        m_percentHundredths = 10000;
}

// Runs on the worker thread and reports through Finish on every path. Failures found before the
// writer is touched leave earlier sequences open in m_writer; an encoder failure or an abort
// discards the writer, so the next encode starts a new file.
void CTve::Encode(Job& job)
{
    const TveSettings& s = job.settings;
    std::string why;
    if (!CheckSettings(s, why))
        return Finish(TVE_ERROR_SETTINGS, "Invalid settings: " + why);
    mw::AviSource source;
    if (!source.Open(job.source))
        return Finish(TVE_ERROR_SOURCE, "Cannot open the source file");
    const mw::SourceInfo& info = source.Info();
    if (job.video && !info.hasVideo)
        return Finish(TVE_ERROR_NO_VIDEO, "The source has no video");

    // The stream set: the file's own when earlier sequences are in it.
    mw::OutputSettings out;
    if (m_writer) {
        // Later sequences keep the codecs, rates and sizes of the first one, whatever the settings
        // say now, and their pictures must have the size the first was set up for.
        out = m_writing;
        if (info.hasVideo && (source.PictureFormat().width != out.videoInput.width ||
                              source.PictureFormat().height != out.videoInput.height))
            return Finish(TVE_ERROR_SETTINGS, "Invalid settings: a sequence of another picture size");
    } else {
        out.container = Same(s.outputFormat, L"swf") ? mw::Container::Swf : mw::Container::Flv;
        if (job.video) {
            mw::VideoSettings& v = out.video;
            bool screen = Same(s.videoMethod, L"Screen1");
            v.codec = screen ? mw::VideoCodec::ScreenVideo : mw::VideoCodec::Flv1;
            // An absolute rate wins over a relative one, and the source's rate is the last resort:
            // a 30 fps source with a relative rate of 0.5 gives 15. The result is then held
            // between 1 and 120.
            double fps = s.frameRate > 0           ? s.frameRate
                         : s.relativeFrameRate > 0 ? info.FrameRate() * s.relativeFrameRate
                                                   : info.FrameRate();
            fps = std::min(120.0, std::max(1.0, fps));
            RateOf(fps, v.rateNum, v.rateDen);
            double scale = s.relativeSize > 0 ? s.relativeSize : 1.0;
            v.width = s.width > 0 ? s.width : static_cast<int>(std::lround(info.width * scale));
            v.height = s.height > 0 ? s.height : static_cast<int>(std::lround(info.height * scale));
            // Flv1 sizes are rounded down to even numbers, so 321 becomes 320; screen video keeps
            // odd ones.
            if (!screen) {
                v.width &= ~1;
                v.height &= ~1;
            }
            v.bitRate = screen ? 0 : static_cast<int>(s.bitRate);
            // The period is in seconds and becomes a count of frames, with 2 seconds when none is
            // set: at 15 fps that is a key frame every 30 frames.
            v.keyInterval = std::max(1, static_cast<int>(std::lround((s.intraPeriod > 0 ? s.intraPeriod : 2) * fps)));
            out.videoInput = source.PictureFormat();
        }
        // A source without sound is not an error as long as there is video to encode; the file
        // simply gets no sound stream.
        bool sound = job.audio && info.hasSound && !Same(s.audioEncoder, L"none");
        if (sound) {
            mw::AudioSettings& a = out.audio;
            bool mp3 = Same(s.audioEncoder, L"MP3");
            a.codec = mp3 ? mw::AudioCodec::Mp3 : mw::AudioCodec::Adpcm;
            // The setting may be any rate in its range, so it is moved to one the codec's list
            // has: 16000 becomes 11025, and 48000 becomes 44100.
            a.sampleRate = mp3 ? Nearest(MP3_RATES, s.samplingRate) : Nearest(ADPCM_RATES, s.samplingRate);
            a.channels = static_cast<int>(s.channels);
            a.bitRate = static_cast<int>(s.mp3BitRate);
            a.adpcmBits = static_cast<int>(s.adpcmBits);
            out.soundInput = info.sound;
        }
        if (!job.video && !sound)
            return Finish(TVE_ERROR_SETTINGS, "Invalid settings: neither video nor sound to encode");
        m_writer.reset(new mw::MediaWriter);
        m_writing = out;
        m_writingPath = m_output;
        m_sequenceOffset = 0;
        if (m_writingPath.empty() || !m_writer->Open(m_writingPath, out)) {
            std::string error = m_writingPath.empty() ? "no output file" : m_writer->Error();
            // Without this reset the next sequence would take the unopened writer for a file in
            // progress.
            m_writer.reset();
            return Finish(TVE_ERROR_OUTPUT, "Cannot create the output file: " + error);
        }
    }

    // The part of the source to encode.
    int64_t begin = static_cast<int64_t>(job.beginMs) * 10000;
    // Times are in units of 100 ns, 10000 to a millisecond. The LL suffix makes the product
    // 64-bit; 300000 ms would already overflow a 32-bit long.
    int64_t end = job.endMs < 0 ? info.duration : std::min<int64_t>(info.duration, job.endMs * 10000LL);
    // Narrows to the pictures whose time is at or after begin and before end. With pictures 40 ms
    // apart from zero, 1000 to 2000 ms gives first = 25 and stop = 50.
    long first = 0, stop = info.hasVideo && job.video ? info.frames : 0;
    while (first < stop && source.PictureTime(first) < begin)
        ++first;
    while (stop > first && source.PictureTime(stop - 1) >= end)
        --stop;
    std::vector<uint8_t> sound;
    bool withSound = out.audio.codec != mw::AudioCodec::None && info.hasSound;
    int rate = withSound ? info.sound.sampleRate : 0;
    // Both count sample frames from the start of the source, since the sound is read in order from
    // there: a beginning at 1000 ms and 44100 Hz makes skip 44100.
    int64_t soundAt = 0, skip = begin * rate / 10000000;
    // Brings the sound up to a time in the source, in blocks of at most 8192 frames of 16-bit
    // samples. Sound that ends early counts as success; false means that the writer refused data.
    auto feed = [&](int64_t until) {
        if (!withSound)
            return true;
        int64_t wanted = until * rate / 10000000;
        while (soundAt < wanted) {
            long frames = static_cast<long>(std::min<int64_t>(wanted - soundAt, 8192));
            size_t bytes = source.ReadSound(sound, frames);
            if (!bytes)
                return true;
            int64_t got = static_cast<int64_t>(bytes / (info.sound.channels * 2));
            // With skip at 10000, a first full block of 8192 frames is dropped whole, and the
            // second is written from frame 1808 on.
            int64_t from = std::max<int64_t>(0, skip - soundAt); // before the beginning
            soundAt += got;
            if (from < got && !m_writer->WriteSound(sound.data() + from * info.sound.channels * 2,
                                                    static_cast<size_t>((got - from) * info.sound.channels * 2)))
                return false;
        }
        return true;
    };
    long total = std::max<long>(1, stop - first);
    for (long i = first; i < stop; ++i) {
        // An abort is noticed between pictures, so the picture in hand is still finished.
        if (m_abort)
            break;
        const uint8_t* bits = source.Picture(i);
        // The skipped picture's sound is not lost: feed takes an absolute time, so the next
        // picture's call catches up.
        if (!bits)
            continue; // the picture before it stands
        // Shifts source time to output time: after a first sequence of 2000 ms, a picture at 1040
        // ms in a part beginning at 1000 ms is written at 2040 ms.
        int64_t time = m_sequenceOffset + source.PictureTime(i) - begin;
        if (!m_writer->WriteVideo(bits, 0, time) || !feed(source.PictureTime(i + 1))) {
            std::string error = m_writer->Error();
            m_writer->Discard();
            m_writer.reset();
            return Finish(TVE_ERROR_ENCODER, "Encoding failed: " + error);
        }
        // Hundredths of a percent: 50 of 200 pictures gives 2500. The product is 64-bit because
        // long sources would overflow 32 bits.
        m_percentHundredths = static_cast<LONG>(static_cast<int64_t>(i - first + 1) * 10000 / total);
    }
    // With no pictures to drive it, the sound goes through in one call, so the percentage stays at
    // 0 until Finish.
    if (!m_abort && (!info.hasVideo || !job.video))
        feed(end);
    if (m_abort) {
        m_writer->Discard();
        m_writer.reset();
        return Finish(TVE_ERROR_ABORTED, "Encoding aborted");
    }
    // Advances by the length of the part, not by the last picture's time, so the next sequence
    // starts where this part ends.
    m_sequenceOffset += end - begin;
    // Otherwise the writer stays open for the next sequence, EncodeFlush or the destructor.
    if (job.last) {
        bool closed = m_writer->Close();
        std::string error = m_writer->Error();
        m_writer.reset();
        if (!closed)
            return Finish(TVE_ERROR_OUTPUT, "Cannot finish the output file: " + error);
    }
    Finish(TVE_OK, "");
}

STDMETHODIMP CTve::get_EncodeAsyncIsEncoding(LONG* value)
{
    if (!value)
        return E_POINTER;
    *value = m_encoding;
    return S_OK;
}

STDMETHODIMP CTve::get_EncodeAsyncPercentage(float* value)
{
    if (!value)
        return E_POINTER;
    *value = m_percentHundredths / 100.0f;
    return S_OK;
}

// EncodeAsync presets this to TVE_OK, so the value tells nothing until encoding has stopped.
STDMETHODIMP CTve::get_EncodeAsyncResult(LONG* value)
{
    if (!value)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    *value = m_result;
    return S_OK;
}

STDMETHODIMP CTve::get_EncodeAsyncResultString(BSTR* value)
{
    CAutoLock lock(&m_lock);
    return OutText(m_resultText, value);
}

// Only raises the flag and returns at once; the caller polls to learn when the worker has stopped.
// EncodeAsync clears the flag, so an abort while idle doesn't affect the next encode.
STDMETHODIMP CTve::EncodeAsyncAbort()
{
    InterlockedExchange(&m_abort, 1);
    return S_OK;
}

// Finishes a file whose last sequence was not marked as the last. With no file open, also after an
// abort or a failed encode, there is nothing to do and it succeeds.
STDMETHODIMP CTve::EncodeFlush()
{
    if (Busy())
        return HRESULT_FROM_WIN32(ERROR_BUSY);
    Join();
    if (!m_writer)
        return S_OK; // the last sequence finished its file
    bool closed = m_writer->Close();
    std::string error = m_writer->Error();
    m_writer.reset();
    if (!closed) {
        // Stores the reason so that the caller can read it through the result string, as after an
        // encode.
        Finish(TVE_ERROR_OUTPUT, "Cannot finish the output file: " + error);
        return E_FAIL;
    }
    return S_OK;
}
