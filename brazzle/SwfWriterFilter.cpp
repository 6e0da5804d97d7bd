/*
 * Runs the SWF writer as a DirectShow filter whose encoding happens on its own worker thread.
 * Pause, when it leaves the stopped state, sends the start request; ThreadProc answers it at once
 * and then runs WriteMovie, which pulls the movie out of CVideo2Swf piece by piece while
 * CVideoReader feeds it from the two pins. Stop and the destructor send the end request, which
 * WriteMovie notices between pieces. The file name and options cross to the worker under
 * m_settingsLock, and the outcome comes back through m_result and m_finished.
 */
#include "SwfWriterFilter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "BitmapEx.h"
#include "EncodeReport.h"
#include "Video2Swf.h"
#include "dsbase/comptr.h"

const CLSID CLSID_SwfWriter = {0x52DECE85, 0x95CA, 0x4F1B, {0xA6, 0x16, 0x3B, 0xBE, 0xE4, 0x02, 0x1D, 0x26}};
// The header's __CRT_UUID_DECL repeats this value for __uuidof, so the two must be changed
// together.
const IID IID_ISwfWriter = {0x6E2C2694, 0xFF4C, 0x4DBB, {0x93, 0xC8, 0x54, 0x18, 0x1A, 0x53, 0x97, 0x6C}};

namespace
{
const size_t kMaxFileNameChars = 260;
// Longest wait, in milliseconds, for a usable picture rate before the movie is started without
// one.
const DWORD kRateWaitMs = 10000;
} // namespace

// CVideoReader

CVideoReader::CVideoReader(CAudioInputPin* audio, CVideoInputPin* video)
    : m_audio(audio && audio->IsConnected() ? audio : nullptr), m_video(video && video->IsConnected() ? video : nullptr)
{
    // Upper bound on the pictures of one movie; GetImage reports the end of the video when it is
    // reached.
    m_frameLimit = 1000000;
    if (m_video) {
        m_header = m_video->Header();
        m_frameRate = m_video->FrameRate();
        m_width = m_header.biWidth;
        // A negative biHeight marks a top-down picture, so -480 gives 480. It is widened before
        // the sign changes because the lowest LONG has no positive counterpart.
        m_height = m_header.biHeight < 0 ? -static_cast<long long>(m_header.biHeight) : m_header.biHeight;
        // A picture the connection describes but no buffer could hold: no video.
        if (m_width <= 0 || m_height <= 0 ||
            static_cast<uint64_t>(m_width) * static_cast<uint64_t>(m_height) > kMaxSourcePixels) {
            // Without a video pin IsOpen is false, so the encoder's Setup refuses this reader.
            m_video = nullptr;
            m_width = m_height = 0;
        }
    }
    m_videoEnded = m_video == nullptr;
    // Sound whose format TakeSoundFormat turns down counts as ended, and the movie is made silent.
    m_soundEnded = m_audio == nullptr || !TakeSoundFormat(m_audio->Format());
}

long CVideoReader::GetImage(CBitmapEx& picture)
{
    // A return of 0 means no picture, whether the pin gave none, the data could not be loaded or
    // the limit is reached. The encoder closes the movie on it.
    if (!m_video)
        return 0;
    if (m_frame >= m_frameLimit) {
        m_videoEnded = true;
        return 0;
    }
    size_t size = 0;
    const BYTE* dib = m_video->NextPicture(size);
    if (!dib || !picture.LoadFromMemory(dib, size))
        return 0;
    ++m_frame;
    return static_cast<long>(picture.DataSize());
}

// Delivers 16-bit samples whatever the source has, and returns the bytes delivered. For 8-bit
// sound that is twice what was read: 1000 bytes in become 2000 out, so the buffer must have room
// for double the count asked for.
long CVideoReader::GetSamples(void* buffer, long bytes)
{
    if (!m_audio || m_soundEnded)
        return 0;
    long got = 0;
    if (m_wave.wBitsPerSample == 16) {
        got = m_audio->Read(buffer, bytes);
    } else if (m_wave.wBitsPerSample == 8) {
        got = m_audio->Read(buffer, bytes);
        WidenSamples8To16(buffer, got);
        got *= 2;
    }
    // An empty read ends the sound for good; a sample size other than 8 or 16 bits leaves got at 0
    // and ends here as well.
    if (got == 0)
        m_soundEnded = true;
    m_samplesRead += got / 2;
    return got;
}

// Only lets go of the pins, which belong to the filter. Afterwards both streams report their end
// and IsOpen is false.
void CVideoReader::Close()
{
    m_video = nullptr;
    m_audio = nullptr;
    m_wave = {};
    m_videoEnded = m_soundEnded = true;
}

// CSwfWriterFilter

CSwfWriterFilter::CSwfWriterFilter(HRESULT* phr)
    : CBaseFilter(TEXT("SWF writer"), nullptr, this, CLSID_SwfWriter, phr), m_videoPin(this, this, phr),
      m_audioPin(this, this, phr)
{
}

CSwfWriterFilter::~CSwfWriterFilter()
{
    // The worker uses the pins and settings held in this object, so it must be gone before they
    // are destroyed.
    if (ThreadExists()) {
        CallWorker(RequestEnd);
        Close();
    }
}

HRESULT CSwfWriterFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IFileSinkFilter)
        return GetInterface(static_cast<IFileSinkFilter*>(this), ppv);
    if (riid == IID_IMediaSeeking)
        return GetInterface(static_cast<IMediaSeeking*>(this), ppv);
    if (riid == IID_IAMFilterMiscFlags)
        return GetInterface(static_cast<IAMFilterMiscFlags*>(this), ppv);
    if (riid == IID_ISwfWriter)
        return GetInterface(static_cast<ISwfWriter*>(this), ppv);
    return CBaseFilter::NonDelegatingQueryInterface(riid, ppv);
}

CBasePin* CSwfWriterFilter::GetPin(int n)
{
    // The indexes must agree with GetPinCount. The pins are members of the filter, returned
    // without an added reference.
    if (n == 0)
        return &m_videoPin;
    if (n == 1)
        return &m_audioPin;
    return nullptr;
}

STDMETHODIMP CSwfWriterFilter::Stop()
{
    CAutoLock lock(this);
    // The base class stops the pins first, then the worker is told to end. The filter's lock stays
    // held during that wait, so the worker must not take it; that is why the settings have a lock
    // of their own.
    HRESULT hr = CBaseFilter::Stop();
    if (ThreadExists()) {
        CallWorker(RequestEnd);
        Close();
    }
    return hr;
}

STDMETHODIMP CSwfWriterFilter::Pause()
{
    CAutoLock lock(this);
    // Read before the base class changes the state: a pause from running must not start a second
    // movie.
    bool wasStopped = m_State == State_Stopped;
    HRESULT hr = CBaseFilter::Pause();
    if (SUCCEEDED(hr) && wasStopped) {
        if (!ThreadExists() && !Create())
            return E_FAIL;
        // Sent after CBaseFilter::Pause has made the pins active. The call returns as soon as the
        // worker replies, not when the movie is done.
        CallWorker(RequestStart);
    }
    return hr;
}

STDMETHODIMP CSwfWriterFilter::Run(REFERENCE_TIME start)
{
    CAutoLock lock(this);
    return CBaseFilter::Run(start);
}

STDMETHODIMP CSwfWriterFilter::SetFileName(LPCOLESTR fileName, const AM_MEDIA_TYPE*)
{
    if (!fileName)
        return E_POINTER;
    // Too long a name is refused as a failure, so that callers that check see it.
    if (wcslen(fileName) > kMaxFileNameChars)
        return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    CAutoLock lock(&m_settingsLock);
    m_fileName = fileName;
    m_haveFileName = true;
    return S_OK;
}

STDMETHODIMP CSwfWriterFilter::GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type)
{
    if (!fileName)
        return E_POINTER;
    CAutoLock lock(&m_settingsLock);
    *fileName = nullptr;
    // With no name set yet the call still succeeds and leaves a null pointer. Otherwise the string
    // is a copy that the caller frees with CoTaskMemFree.
    if (m_haveFileName) {
        HRESULT hr = AMGetWideString(m_fileName.c_str(), fileName);
        if (FAILED(hr))
            return hr;
    }
    if (type) {
        std::memset(type, 0, sizeof *type);
    }
    return S_OK;
}

STDMETHODIMP CSwfWriterFilter::GetCapabilities(DWORD* capabilities)
{
    if (!capabilities)
        return E_POINTER;
    *capabilities = AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetDuration;
    return S_OK;
}

STDMETHODIMP CSwfWriterFilter::CheckCapabilities(DWORD* capabilities)
{
    if (!capabilities)
        return E_POINTER;
    const DWORD mine = AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetDuration;
    return (*capabilities & ~mine) == 0 ? S_OK : S_FALSE;
}

STDMETHODIMP CSwfWriterFilter::IsFormatSupported(const GUID* format)
{
    if (!format)
        return E_POINTER;
    return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE;
}

STDMETHODIMP CSwfWriterFilter::QueryPreferredFormat(GUID* format)
{
    if (!format)
        return E_POINTER;
    *format = TIME_FORMAT_MEDIA_TIME;
    return S_OK;
}

STDMETHODIMP CSwfWriterFilter::GetTimeFormat(GUID* format)
{
    return QueryPreferredFormat(format);
}

STDMETHODIMP CSwfWriterFilter::IsUsingTimeFormat(const GUID* format)
{
    return IsFormatSupported(format);
}

STDMETHODIMP CSwfWriterFilter::SetTimeFormat(const GUID* format)
{
    if (!format)
        return E_POINTER;
    return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CSwfWriterFilter::GetDuration(LONGLONG* duration)
{
    if (!duration)
        return E_POINTER;
    // Stays E_NOTIMPL, with *duration untouched, unless at least one upstream pin answers in media
    // time.
    HRESULT hr = E_NOTIMPL;
    LONGLONG longest = 0;
    for (CBasePin* pin : {static_cast<CBasePin*>(&m_videoPin), static_cast<CBasePin*>(&m_audioPin)}) {
        ComPtr<IMediaSeeking> seeking;
        LONGLONG d = 0;
        if (FAILED(ComPtr<IPin>(pin->GetConnected()).QueryInterface(seeking)) ||
            seeking->IsUsingTimeFormat(&TIME_FORMAT_MEDIA_TIME) != S_OK || FAILED(seeking->GetDuration(&d)))
            continue;
        // The first answer is taken whatever its value; later ones only replace it when longer.
        if (hr != S_OK || d > longest)
            longest = d;
        hr = S_OK;
    }
    if (hr == S_OK)
        *duration = longest;
    return hr;
}

STDMETHODIMP CSwfWriterFilter::GetCurrentPosition(LONGLONG* current)
{
    if (!current)
        return E_POINTER;
    LONGLONG position = 0;
    if (m_videoPin.HasReceived()) {
        position = m_videoPin.Position();
        if (m_audioPin.HasReceived())
            position = std::max(position, m_audioPin.Position());
    }
    *current = position < 0 ? 0 : position;
    return S_OK;
}

STDMETHODIMP CSwfWriterFilter::IsFinished(BOOL* finished)
{
    if (!finished)
        return E_POINTER;
    *finished = InterlockedCompareExchange(&m_finished, 0, 0) != 0;
    return S_OK;
}

STDMETHODIMP CSwfWriterFilter::SetOptions(const SwfOptions* options)
{
    if (!options)
        return E_POINTER;
    CAutoLock lock(&m_settingsLock);
    m_options = *options;
    return S_OK;
}

STDMETHODIMP CSwfWriterFilter::GetResult(HRESULT* result)
{
    if (!result)
        return E_POINTER;
    *result = InterlockedCompareExchange(&m_result, 0, 0);
    return S_OK;
}

// One movie: waits for the rate of the pictures, then encodes what the pins bring
// until the video ends or a request comes.
HRESULT CSwfWriterFilter::WriteMovie()
{
    if (m_videoPin.IsConnected()) {
        // As long as the wait for any picture: a source that sends none makes no movie.
        DWORD start = GetTickCount();
        // CVideoReader copies the rate once in its constructor, so it has to be known by then. The
        // unsigned tick difference stays right when GetTickCount wraps round to 0.
        while (m_videoPin.FrameRate() < 0.0001 && !CheckRequest(nullptr) && !m_videoPin.EndedEmpty() &&
               GetTickCount() - start < kRateWaitMs) {
            m_videoPin.MeasureFrameRate();
            Sleep(5);
        }
    }
    // Declared before the encoder, which keeps a pointer to it, so that the encoder is destroyed
    // first.
    CVideoReader reader(&m_audioPin, &m_videoPin);
    m_width = reader.GetWidth();
    m_height = reader.GetHeight();
    std::wstring fileName;
    SwfOptions options;
    {
        // Copies are taken so that SetFileName and SetOptions can be called during encoding
        // without touching this movie.
        CAutoLock lock(&m_settingsLock);
        fileName = m_fileName;
        options = m_options;
    }
    FILE* file = m_haveFileName ? _wfopen(fileName.c_str(), L"wb") : nullptr;
    if (!file)
        return m_haveFileName ? HRESULT_FROM_WIN32(ERROR_CANNOT_MAKE) : E_INVALIDARG;
    std::unique_ptr<CVideo2Swf> encoder(new CVideo2Swf);
    if (!encoder->Setup(&reader, options)) {
        std::fclose(file);
        return reader.IsOpen() ? ReportSetupFailure(*encoder, reader) : VFW_E_NOT_CONNECTED;
    }
    if (options.sound)
        ReportLeftOutSound(reader);
    encoder->SetRewrite(options.noPlayer != 0);
    // Has to follow Setup, which sets the sound flag from the reader; SetSoundOn can only turn it
    // off.
    if (!options.sound)
        encoder->SetSoundOn(false);

    bool written = true, complete = false;
    char buffer[CVideo2Swf::kPieceBytes];
    // CheckRequest only looks: the request stays pending for GetRequest in ThreadProc, which
    // replies to it.
    while (!CheckRequest(nullptr)) {
        long n = encoder->Read(buffer, sizeof buffer);
        if (n == 0) {
            complete = true;
            break;
        }
        // One short write keeps the flag false to the end, though encoding goes on.
        written = std::fwrite(buffer, 1, static_cast<size_t>(n), file) == static_cast<size_t>(n) && written;
    }
    // fclose stands first so that it runs even after a failed write; data it cannot flush counts
    // as a failure too.
    written = std::fclose(file) == 0 && written;
    reader.Close();
    // Opens the file again by its name, hence after the fclose.
    encoder->BackpatchW(fileName.c_str());
    encoder->_Finish();
    // Leaving the loop on a request is an abort; a failed write is reported below instead, even if
    // a request came too.
    if (written && !complete)
        return E_ABORT;
    return ReportMovieResult(*encoder, written, false);
}

DWORD CSwfWriterFilter::ThreadProc()
{
    for (;;) {
        DWORD request = GetRequest();
        // Replying before the movie starts frees Pause, which waits in CallWorker.
        Reply(0);
        if (request != RequestStart)
            return 0;
        InterlockedExchange(&m_finished, 0);
        InterlockedExchange(&m_result, S_OK);
        HRESULT hr = WriteMovie();
        // The result is stored before the finished flag, so a caller that sees the flag set reads
        // the result of that same movie.
        InterlockedExchange(&m_result, hr);
        InterlockedExchange(&m_finished, 1);
    }
}
