// Writer.cpp: the writer's inputs, files and passes.
#include "Writer.h"

#include <dshow.h>
#include <dvdmedia.h>
#include <mmreg.h>
#include <nserror.h>

#include <algorithm>

#include "AsfFile.h"
#include "Profile.h"
#include "Samples.h"

namespace
{

// Turns uncompressed samples into a Windows Media file as a profile describes, in one pass or with
// an analysis pass over the video first. SetProfile builds one input for each audio or video
// stream, BeginWriting translates profile and input formats into m_settings, and OpenFile starts
// an mw::MediaWriter from them for the pass at hand. With preprocessing, the order is
// SetNumPreprocessingPasses, BeginWriting, BeginPreprocessingPass, PreprocessSample,
// EndPreprocessingPass, WriteSample, EndWriting. The flags m_writing, m_preprocessing,
// m_preprocessed and m_fileOpen enforce that order, and m_lock guards them.
const LONGLONG DEFAULT_KEY_SPACING = 80000000; // 8 s
const DWORD LONGEST_BUFFER_MS = 60000;
const DWORD LEAST_WMA_BITRATE = 24000;

std::string Utf8Of(const std::wstring& text)
{
    return mw::Utf8(text);
}

// Expects a video type that IsInputFormat has accepted. A positive height means the rows run from
// bottom to top, which is reported separately because the pixel format doesn't carry it.
mw::PixelFormat PixelFormatOf(const WmStreamData& type, bool& bottomUp)
{
    const BITMAPINFOHEADER& h = reinterpret_cast<const VIDEOINFOHEADER*>(type.format.data())->bmiHeader;
    const GUID& s = type.subtype;
    bottomUp = h.biHeight > 0;
    if (IsEqualGUID(s, MEDIASUBTYPE_RGB32))
        return mw::PixelFormat::Bgr32;
    if (IsEqualGUID(s, MEDIASUBTYPE_RGB555))
        return mw::PixelFormat::Rgb555;
    if (IsEqualGUID(s, MEDIASUBTYPE_RGB565))
        return mw::PixelFormat::Rgb565;
    if (IsEqualGUID(s, MEDIASUBTYPE_YUY2))
        return mw::PixelFormat::Yuy2;
    if (IsEqualGUID(s, MEDIASUBTYPE_UYVY))
        return mw::PixelFormat::Uyvy;
    if (IsEqualGUID(s, MEDIASUBTYPE_YV12))
        return mw::PixelFormat::Yv12;
    if (IsEqualGUID(s, MEDIASUBTYPE_IYUV) || IsEqualGUID(s, WmSubtype(WmFourCC('I', '4', '2', '0'))))
        return mw::PixelFormat::I420;
    // RGB24 has no test of its own and lands here, as would a subtype accepted by IsInputFormat
    // but not listed above.
    return mw::PixelFormat::Bgr24;
}

void ReducedRate(LONGLONG timePerFrame, int& num, int& den)
{
    // Frames per second as 10^7 / time per frame, kept small.
    long long n = 10000000, d = timePerFrame;
    // Euclid's algorithm: when the remainder reaches 0, a is the greatest common divisor and both
    // terms are divided by it. For 400000 that is 400000 itself, giving 25/1.
    for (long long a = n, b = d; b;) {
        long long t = a % b;
        a = b;
        b = t;
        if (!b) {
            n /= a;
            d /= a;
        }
    }
    // Terms that are still too large are halved together, rounding up, which keeps them above zero
    // at the cost of a small error. For 333333 there is no common divisor, and eight halvings turn
    // 10000000/333333 into 39063/1303, about 29.98 frames per second.
    while (n > 65535 || d > 65535) {
        n = (n + 1) / 2;
        d = (d + 1) / 2;
    }
    num = static_cast<int>(n);
    den = static_cast<int>(std::max(1LL, d));
}

// Takes the picture layout from the input and the target size and rates from the profile stream.
// EncodingForProfile has already checked that both are video and that the input's format is
// accepted.
void VideoEncoding(const WmStreamData& stream, const WmStreamData& input, mw::OutputSettings& out)
{
    const VIDEOINFOHEADER* vih = reinterpret_cast<const VIDEOINFOHEADER*>(stream.format.data());
    const VIDEOINFOHEADER* in = reinterpret_cast<const VIDEOINFOHEADER*>(input.format.data());
    mw::VideoSettings& v = out.video;
    DWORD fourcc = stream.subtype.Data1;
    // Every subtype other than WMV1 is encoded as Wmv2.
    v.codec = fourcc == WmFourCC('W', 'M', 'V', '1') ? mw::VideoCodec::Wmv1 : mw::VideoCodec::Wmv2;
    out.videoInput.width = in->bmiHeader.biWidth;
    out.videoInput.height = std::abs(in->bmiHeader.biHeight);
    out.videoInput.format = PixelFormatOf(input, out.videoInput.bottomUp);
    // A profile stream without a size takes over the input's, so the picture is not scaled.
    v.width = vih->bmiHeader.biWidth > 0 ? vih->bmiHeader.biWidth : out.videoInput.width;
    v.height = vih->bmiHeader.biHeight ? std::abs(vih->bmiHeader.biHeight) : out.videoInput.height;
    // The profile's frame rate bounds the source's.
    LONGLONG perFrame = std::max(vih->AvgTimePerFrame, in->AvgTimePerFrame);
    // The longer frame time was chosen above, so a 400000 profile with a 333333 source gives 25
    // frames per second. If neither states a time, about 30 per second is assumed, which also
    // keeps the division below from dividing by zero.
    if (perFrame <= 0)
        perFrame = 333333;
    ReducedRate(perFrame, v.rateNum, v.rateDen);
    LONGLONG spacing = stream.maxKeyFrameSpacing > 0 ? stream.maxKeyFrameSpacing : DEFAULT_KEY_SPACING;
    // The spacing is a time and the encoder takes frames: 80000000 / 333333 gives 240. The result
    // is held between 1 and 600.
    v.keyInterval = static_cast<int>(std::max<LONGLONG>(1, std::min<LONGLONG>(600, spacing / perFrame)));
    DWORD bitrate = stream.bitrate ? stream.bitrate : vih->dwBitRate;
    // Quality mode applies only when no peak rate is given. It sets no bit rate, peak or buffer,
    // while variable rate with a peak, or without a quality, takes the other branch.
    if (stream.vbrEnabled && stream.vbrPeakBitrate == 0 && stream.vbrQuality > 0) {
        v.quality = static_cast<int>(stream.vbrQuality); // variable bit rate by quality
    } else {
        v.bitRate = static_cast<int>(std::max<DWORD>(bitrate, 8000));
        // A window of more than a minute is not used and 3 seconds stand in for it. Zero passes
        // this test and is raised to 500 ms further down.
        DWORD window = stream.bufferWindow <= LONGEST_BUFFER_MS ? stream.bufferWindow : 3000;
        if (stream.vbrEnabled) {
            // The peak is never set below the average rate of the stream. With no usable peak
            // window, the ordinary window chosen above still counts.
            v.maxRate = static_cast<int>(std::max(stream.vbrPeakBitrate, bitrate));
            window = stream.vbrPeakBufferWindow && stream.vbrPeakBufferWindow <= LONGEST_BUFFER_MS
                         ? stream.vbrPeakBufferWindow
                         : window;
        } else {
            v.maxRate = v.bitRate;
        }
        // Converts the window from milliseconds to an amount of data at the peak rate: 1000000
        // bits per second over 3000 ms gives 3000000 bits. The product is formed in 64 bits
        // because it can pass the int range before the division.
        v.bufferSize = static_cast<int>(std::max<long long>(
            static_cast<long long>(v.maxRate) * std::max<DWORD>(window, 500) / 1000, v.maxRate / 2));
    }
}

// The profile stream decides codec, rate and channels, while soundInput describes the PCM as it
// arrives. The two may differ: a six-channel input keeps its 6 there while the encoder is set to
// 2.
void AudioEncoding(const WmStreamData& stream, const WmStreamData& input, mw::OutputSettings& out)
{
    const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(stream.format.data());
    const WAVEFORMATEX* in = reinterpret_cast<const WAVEFORMATEX*>(input.format.data());
    mw::AudioSettings& a = out.audio;
    a.codec = w->wFormatTag == 0x0160 ? mw::AudioCodec::Wma1 : mw::AudioCodec::Wma2;
    a.sampleRate = static_cast<int>(w->nSamplesPerSec);
    a.channels = std::min<int>(2, w->nChannels);
    // The stream's own bit rate wins. Otherwise it comes from the format's byte rate: 4000 bytes
    // per second give 32000, while 2000 give 16000, which is then raised to 24000.
    DWORD bitrate = stream.bitrate ? stream.bitrate : w->nAvgBytesPerSec * 8;
    // The Windows Media Audio encoder takes no less than 24 Kbps.
    a.bitRate = static_cast<int>(std::max<DWORD>(bitrate, LEAST_WMA_BITRATE));
    out.soundInput = {static_cast<int>(in->nSamplesPerSec), in->nChannels, in->wBitsPerSample};
}

} // namespace

// Inputs are matched to streams by position: the n-th entry belongs to the n-th audio or video
// stream, and other streams use up no entry. SetProfile builds m_inputs in the same order, so the
// two loops have to skip the same streams. On false, why holds the reason and settings may be
// partly filled.
bool EncodingForProfile(const WmProfileData& profile, const std::vector<WmStreamData>& inputs,
                        mw::OutputSettings& settings, std::string& why)
{
    // The reset matters for the checks below, which take a codec other than None as a sign that a
    // stream of that kind was already seen.
    settings = mw::OutputSettings();
    settings.container = mw::Container::Asf;
    size_t n = 0;
    for (const WmStreamData& stream : profile.streams) {
        if (!stream.IsVideo() && !stream.IsAudio())
            continue;
        if (n >= inputs.size()) {
            why = "an input is missing";
            return false;
        }
        const WmStreamData& input = inputs[n++];
        if (!IsInputFormat(input) || input.IsVideo() != stream.IsVideo()) {
            why = "an input's format is not uncompressed video or PCM sound";
            return false;
        }
        if (stream.IsVideo()) {
            if (settings.video.codec != mw::VideoCodec::None) {
                why = "more than one video stream";
                return false;
            }
            VideoEncoding(stream, input, settings);
        } else {
            if (settings.audio.codec != mw::AudioCodec::None) {
                why = "more than one audio stream";
                return false;
            }
            AudioEncoding(stream, input, settings);
        }
    }
    if (n == 0) {
        why = "the profile has no audio or video stream";
        return false;
    }
    return true;
}

CWmWriter::CWmWriter() : CUnknown(TEXT("WM writer"), nullptr) {}

// A writer still present here was never closed, so its output is discarded rather than finished.
CWmWriter::~CWmWriter()
{
    if (m_writer)
        m_writer->Discard();
}

STDMETHODIMP CWmWriter::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IWMWriter))
        return GetInterface(static_cast<IWMWriter*>(this), ppv);
    // The newer interface derives from the older one, so one pointer serves both ids. The cast
    // picks the right base among the several this class has. The header interfaces below work the
    // same way.
    if (IsEqualIID(riid, IID_IWMWriterAdvanced) || IsEqualIID(riid, __uuidof(IWMWriterAdvanced2)))
        return GetInterface(static_cast<IWMWriterAdvanced2*>(this), ppv);
    if (IsEqualIID(riid, IID_IWMHeaderInfo) || IsEqualIID(riid, __uuidof(IWMHeaderInfo2)) ||
        IsEqualIID(riid, __uuidof(IWMHeaderInfo3)))
        return GetInterface(static_cast<IWMHeaderInfo3*>(this), ppv);
    if (IsEqualIID(riid, IID_IWMWriterPreprocess))
        return GetInterface(static_cast<IWMWriterPreprocess*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// Keeps the reason in m_error and passes the code through, so that a caller can record and return
// a failure in one statement.
HRESULT CWmWriter::Fail(HRESULT hr, const std::string& why)
{
    m_error = why;
    return hr;
}

// An input's stream member is an index into the profile's stream list, not the stream number,
// hence the lookup through m_profile. Returns -1 when no input feeds that stream.
int CWmWriter::InputOfStream(WORD number) const
{
    for (size_t i = 0; i < m_inputs.size(); ++i)
        if (m_profile.streams[m_inputs[i].stream].number == number)
            return static_cast<int>(i);
    return -1;
}

// ---- IWMWriter

STDMETHODIMP CWmWriter::SetProfileByID(REFGUID)
{
    return NS_E_INVALIDPROFILE; // system profiles are not carried
}

STDMETHODIMP CWmWriter::SetProfile(IWMProfile* profile)
{
    CAutoLock lock(&m_lock);
    if (m_writing)
        return NS_E_INVALID_REQUEST;
    WmProfileData data;
    if (!CWmProfile::Read(profile, data))
        return E_INVALIDARG;
    m_profile = data;
    m_hasProfile = true;
    // Inputs are rebuilt from nothing, so formats set for an earlier profile are lost. With
    // streams video, script, audio, input 0 refers to stream 0 and input 1 to stream 2.
    m_inputs.clear();
    for (size_t i = 0; i < data.streams.size(); ++i)
        if (data.streams[i].IsVideo() || data.streams[i].IsAudio())
            m_inputs.push_back({i, DefaultInputFormat(data.streams[i])});
    m_preprocessed = false;
    return S_OK;
}

STDMETHODIMP CWmWriter::SetOutputFilename(const WCHAR* name)
{
    if (!name || !*name)
        return E_INVALIDARG;
    CAutoLock lock(&m_lock);
    if (m_writing)
        return NS_E_INVALID_REQUEST;
    m_fileName = name;
    return S_OK;
}

STDMETHODIMP CWmWriter::GetInputCount(DWORD* count)
{
    if (!count)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    if (!m_hasProfile)
        return NS_E_INVALID_REQUEST;
    *count = static_cast<DWORD>(m_inputs.size());
    return S_OK;
}

// The object holds a copy of the input's type. Changing it has no effect on the writer until it is
// passed to SetInputProps. Before a profile is set there are no inputs, so every index is refused.
STDMETHODIMP CWmWriter::GetInputProps(DWORD input, IWMInputMediaProps** props)
{
    if (!props)
        return E_POINTER;
    *props = nullptr;
    CAutoLock lock(&m_lock);
    if (input >= m_inputs.size())
        return NS_E_INVALID_INPUT_FORMAT;
    return HandOut(new CWmInputProps(m_inputs[input].type), IID_IWMInputMediaProps, reinterpret_cast<void**>(props));
}

STDMETHODIMP CWmWriter::SetInputProps(DWORD input, IWMInputMediaProps* props)
{
    CAutoLock lock(&m_lock);
    if (input >= m_inputs.size())
        return NS_E_INVALID_INPUT_FORMAT;
    if (m_writing)
        return NS_E_INVALID_REQUEST;
    WmStreamData type;
    // Read fails for an object of another implementation, so the caller has to start from one that
    // this writer handed out. The kind must also match the stream: sound can't be set on a video
    // input.
    if (!CWmInputProps::Read(props, type) || !IsInputFormat(type) ||
        type.IsVideo() != m_profile.streams[m_inputs[input].stream].IsVideo())
        return NS_E_INVALID_INPUT_FORMAT;
    m_inputs[input].type = type;
    return S_OK;
}

STDMETHODIMP CWmWriter::GetInputFormatCount(DWORD input, DWORD* count)
{
    if (!count)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    if (input >= m_inputs.size())
        return NS_E_INVALID_INPUT_FORMAT;
    *count = 1;
    return S_OK;
}

// Number 0 is the single format on offer, in line with GetInputFormatCount. It is derived from the
// profile stream again, so it shows the proposal even after SetInputProps has chosen something
// else.
STDMETHODIMP CWmWriter::GetInputFormat(DWORD input, DWORD number, IWMInputMediaProps** props)
{
    if (number != 0) {
        if (props)
            *props = nullptr;
        return NS_E_INVALID_INPUT_FORMAT;
    }
    CAutoLock lock(&m_lock);
    if (!props)
        return E_POINTER;
    *props = nullptr;
    if (input >= m_inputs.size())
        return NS_E_INVALID_INPUT_FORMAT;
    WmStreamData type = DefaultInputFormat(m_profile.streams[m_inputs[input].stream]);
    return HandOut(new CWmInputProps(type), IID_IWMInputMediaProps, reinterpret_cast<void**>(props));
}

void CWmWriter::SetOutputMetadata(mw::OutputSettings& settings) const
{
    for (const WmAttribute& a : m_attributes) {
        // Stream 0 stands for the file as a whole; attributes of single streams and those that
        // aren't text are passed over. If a name occurs twice, the later entry wins.
        if (a.stream != 0 || a.type != WMT_TYPE_STRING)
            continue;
        std::wstring text(reinterpret_cast<const wchar_t*>(a.value.data()), a.value.size() / sizeof(wchar_t));
        // The stored size may include the terminator: 10 bytes for "Clip" give five characters,
        // and this cuts the string back to four.
        text = text.c_str(); // up to a terminating zero
        if (a.name == L"Title")
            settings.title = Utf8Of(text);
        else if (a.name == L"Author")
            settings.author = Utf8Of(text);
    }
}

// Pass 0 is a single pass, 1 the analysis and 2 the final encoding that follows it. The caller
// holds m_lock and sets the state flags itself after success.
HRESULT CWmWriter::OpenFile(int pass)
{
    // Works on a copy, so the pass number and metadata don't stay in m_settings. The pass log is a
    // member instead, because what pass 1 leaves there has to outlive its MediaWriter for pass 2
    // to use.
    mw::OutputSettings settings = m_settings;
    settings.video.pass = pass;
    settings.video.passLog = &m_passLog;
    SetOutputMetadata(settings);
    m_writer.reset(new mw::MediaWriter);
    if (!m_writer->Open(m_fileName, settings)) {
        // The error text has to be fetched before the reset destroys the object that owns it.
        std::string why = m_writer->Error();
        m_writer.reset();
        return Fail(NS_E_FILE_INIT_FAILED, why);
    }
    return S_OK;
}

STDMETHODIMP CWmWriter::BeginWriting()
{
    CAutoLock lock(&m_lock);
    if (m_writing)
        return NS_E_INVALID_REQUEST;
    if (!m_hasProfile)
        return Fail(NS_E_INVALID_REQUEST, "no profile");
    if (m_fileName.empty())
        return Fail(NS_E_INVALID_REQUEST, "no output file name");
    std::vector<WmStreamData> inputs;
    for (const Input& i : m_inputs)
        inputs.push_back(i.type);
    std::string why;
    // Write also reads m_settings later to check picture sizes, so they must stay unchanged until
    // writing ends.
    if (!EncodingForProfile(m_profile, inputs, m_settings, why))
        return Fail(NS_E_INVALID_INPUT_FORMAT, why);
    bool preprocess = std::any_of(m_inputs.begin(), m_inputs.end(), [](const Input& i) { return i.passes > 0; });
    m_preprocessed = false;
    m_preprocessing = false;
    m_lastTime = 0;
    // With preprocessing requested, the file is left unopened: BeginPreprocessingPass needs it
    // that way, and WriteSample opens it later. Without it, a bad path or setting is already
    // reported here.
    if (!preprocess) {
        HRESULT hr = OpenFile(0);
        if (FAILED(hr))
            return hr;
        m_fileOpen = true;
    }
    // Set last, so that after a failed start the caller can correct the settings and call again.
    m_writing = true;
    return S_OK;
}

STDMETHODIMP CWmWriter::EndWriting()
{
    CAutoLock lock(&m_lock);
    if (!m_writing)
        return NS_E_INVALID_REQUEST;
    // The session ends before anything can fail, so the writer accepts new settings even after an
    // error. The pass counts are cleared too, and the next session runs in a single pass unless
    // they are set again.
    m_writing = false;
    m_preprocessing = false;
    for (Input& i : m_inputs)
        i.passes = 0;
    if (!m_fileOpen || !m_writer)
        return Fail(NS_E_INVALID_REQUEST, "nothing was written");
    m_fileOpen = false;
    bool closed = m_writer->Close();
    std::string why = m_writer->Error();
    m_writer.reset();
    if (!closed)
        return Fail(E_FAIL, why);
    if (!m_autoIndex) {
        // The indexes are taken out of the finished file by name, so this has to follow Close. If
        // it fails, the error is returned although the file has been written.
        HRESULT hr = RemoveAsfIndexes(m_fileName, why);
        if (FAILED(hr))
            return Fail(hr, why);
    }
    return S_OK;
}

STDMETHODIMP CWmWriter::AllocateSample(DWORD size, INSSBuffer** sample)
{
    if (!sample)
        return E_POINTER;
    *sample = nullptr;
    CWmBuffer* buffer = new CWmBuffer(size);
    // The buffer has not been handed out and nobody holds a reference, so it is deleted directly
    // instead of released.
    if (!buffer->Ok()) {
        delete buffer;
        return E_OUTOFMEMORY;
    }
    return HandOut(buffer, IID_INSSBuffer, reinterpret_cast<void**>(sample));
}

// Shared by WriteSample and PreprocessSample, which hold m_lock and make sure that a writer is
// open.
HRESULT CWmWriter::Write(DWORD input, QWORD time, INSSBuffer* sample, mw::MediaWriter& writer)
{
    if (input >= m_inputs.size() || !sample)
        return E_INVALIDARG;
    BYTE* data = nullptr;
    DWORD length = 0;
    HRESULT hr = sample->GetBufferAndLength(&data, &length);
    if (FAILED(hr))
        return hr;
    const Input& in = m_inputs[input];
    if (in.type.IsVideo()) {
        // A larger buffer is accepted, a smaller one is not, since the encoder would read past its
        // data. One videoInput is enough for the check because EncodingForProfile allows a single
        // video stream.
        if (length < mw::MediaWriter::PictureBytes(m_settings.videoInput))
            return Fail(NS_E_INVALID_DATA, "a picture smaller than its format");
        if (!writer.WriteVideo(data, 0, static_cast<int64_t>(time)))
            return Fail(E_FAIL, writer.Error());
    } else if (!writer.WriteSound(data, length)) {
        return Fail(E_FAIL, writer.Error());
    }
    // Samples of different inputs may arrive out of step, so taking the maximum keeps the time
    // reported by GetWriterTime from running backwards. Sound is passed on without its time, which
    // counts only here.
    m_lastTime = std::max(m_lastTime, time);
    return S_OK;
}

STDMETHODIMP CWmWriter::WriteSample(DWORD input, QWORD time, DWORD, INSSBuffer* sample)
{
    CAutoLock lock(&m_lock);
    if (!m_writing || m_preprocessing)
        return NS_E_INVALID_REQUEST;
    if (!m_fileOpen) {
        // The first sample after the preprocessing pass starts the file.
        HRESULT hr = OpenFile(m_preprocessed ? 2 : 0);
        if (FAILED(hr))
            return hr;
        m_fileOpen = true;
    }
    return Write(input, time, sample, *m_writer);
}

STDMETHODIMP CWmWriter::Flush()
{
    return S_OK;
}

// ---- IWMWriterAdvanced2: the file sink is the writer's own.

STDMETHODIMP CWmWriter::GetSinkCount(DWORD* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

STDMETHODIMP CWmWriter::GetSink(DWORD, IWMWriterSink** sink)
{
    if (sink)
        *sink = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CWmWriter::AddSink(IWMWriterSink*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWmWriter::RemoveSink(IWMWriterSink*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWmWriter::WriteStreamSample(WORD, QWORD, DWORD, QWORD, DWORD, INSSBuffer*)
{
    return E_NOTIMPL; // compressed samples are not taken
}

STDMETHODIMP CWmWriter::SetLiveSource(BOOL)
{
    return S_OK;
}

STDMETHODIMP CWmWriter::IsRealTime(BOOL* realTime)
{
    if (!realTime)
        return E_POINTER;
    *realTime = FALSE;
    return S_OK;
}

STDMETHODIMP CWmWriter::GetWriterTime(QWORD* time)
{
    if (!time)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    *time = m_lastTime;
    return S_OK;
}

// Only the sample count is filled in, and it counts video frames whatever stream is asked for.
// While no writer is open it is 0.
STDMETHODIMP CWmWriter::GetStatistics(WORD, WM_WRITER_STATISTICS* statistics)
{
    if (!statistics)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    memset(statistics, 0, sizeof *statistics);
    statistics->qwSampleCount = m_writer ? static_cast<QWORD>(m_writer->VideoFramesWritten()) : 0;
    return S_OK;
}

// The value is accepted but not kept; GetSyncTolerance reports 3000 regardless.
STDMETHODIMP CWmWriter::SetSyncTolerance(DWORD)
{
    return S_OK;
}

STDMETHODIMP CWmWriter::GetSyncTolerance(DWORD* window)
{
    if (!window)
        return E_POINTER;
    *window = 3000;
    return S_OK;
}

STDMETHODIMP CWmWriter::GetInputSetting(DWORD, LPCWSTR, WMT_ATTR_DATATYPE*, BYTE*, WORD*)
{
    return NS_E_UNSUPPORTED_PROPERTY;
}

STDMETHODIMP CWmWriter::SetInputSetting(DWORD, LPCWSTR, WMT_ATTR_DATATYPE, const BYTE*, WORD)
{
    return NS_E_UNSUPPORTED_PROPERTY;
}

// ---- IWMWriterPreprocess: one pass over the video before the file is written.

STDMETHODIMP CWmWriter::GetMaxPreprocessingPasses(DWORD input, DWORD, DWORD* passes)
{
    if (!passes)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    if (input >= m_inputs.size())
        return NS_E_INVALID_INPUT_FORMAT;
    *passes = m_inputs[input].type.IsVideo() ? 1 : 0;
    return S_OK;
}

// Has to come before BeginWriting, which looks at the counts to decide whether to open the file at
// once. Zero is valid for any input and withdraws an earlier request.
STDMETHODIMP CWmWriter::SetNumPreprocessingPasses(DWORD input, DWORD, DWORD passes)
{
    CAutoLock lock(&m_lock);
    if (input >= m_inputs.size())
        return NS_E_INVALID_INPUT_FORMAT;
    if (m_writing)
        return NS_E_INVALID_REQUEST;
    if (passes > 1 || (passes && !m_inputs[input].type.IsVideo()))
        return NS_E_INVALID_NUM_PASSES;
    m_inputs[input].passes = passes;
    return S_OK;
}

STDMETHODIMP CWmWriter::BeginPreprocessingPass(DWORD input, DWORD)
{
    CAutoLock lock(&m_lock);
    // A pass needs a started session whose final file is not open yet, an input that asked for it,
    // and no pass completed earlier in the session.
    if (!m_writing || m_fileOpen || m_preprocessed || input >= m_inputs.size() || m_inputs[input].passes == 0)
        return NS_E_INVALID_REQUEST;
    HRESULT hr = OpenFile(1);
    if (FAILED(hr))
        return hr;
    // m_fileOpen stays false during the pass because it stands for the final file only. That is
    // what makes WriteSample open a new writer afterwards.
    m_preprocessing = true;
    return S_OK;
}

STDMETHODIMP CWmWriter::PreprocessSample(DWORD input, QWORD time, DWORD, INSSBuffer* sample)
{
    CAutoLock lock(&m_lock);
    if (!m_preprocessing)
        return NS_E_INVALID_REQUEST;
    // Sound is accepted and dropped, so a caller can send all its samples through the pass without
    // sorting them.
    if (input >= m_inputs.size() || !m_inputs[input].type.IsVideo())
        return S_OK; // only the video is analysed
    return Write(input, time, sample, *m_writer);
}

STDMETHODIMP CWmWriter::EndPreprocessingPass(DWORD, DWORD)
{
    CAutoLock lock(&m_lock);
    if (!m_preprocessing)
        return NS_E_INVALID_REQUEST;
    m_preprocessing = false;
    bool closed = m_writer->Close();
    std::string why = m_writer->Error();
    m_writer.reset();
    if (!closed)
        return Fail(E_FAIL, why);
    // Reached only when the pass closed without error. After a failure the flag stays false, so a
    // following WriteSample uses a single pass rather than relying on an incomplete log.
    m_preprocessed = true;
    return S_OK;
}
