// Clip sources over Video for Windows for AVI files: pictures through the stream's
// decompressor (AVIStreamGetFrame), sound read as it is stored, through ACM when it is
// not PCM.
#include "clipreader.h"

#include <vfw.h>

#include <msacm.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

namespace
{

// Builds two block sources, one for pictures and one for sound, on the same pattern: Open finds
// the stream, settles the output format and the sample range, and Next then walks that range once,
// forwards. Pictures come one frame a call, with the last good one standing in for a frame that
// fails. Sound comes about a quarter of a second a read, and compressed bytes pass through a carry
// buffer, so that blocks cut by a read boundary survive. Open must succeed before Next is called.
const double SECONDS_PER_READ = 0.25;

// AVIFileInit and AVIFileExit in pairs.
struct AviLibrary {
    AviLibrary() { AVIFileInit(); }
    ~AviLibrary() { AVIFileExit(); }
    AviLibrary(const AviLibrary&) = delete;
    AviLibrary& operator=(const AviLibrary&) = delete;
};

struct StreamOwner {
    PAVISTREAM p = nullptr;
    ~StreamOwner()
    {
        if (p)
            AVIStreamRelease(p);
    }
};

HRESULT OpenStream(const std::wstring& strPath, DWORD type, StreamOwner* pStream, AVISTREAMINFOW* pInfo)
{
    HRESULT hr = AVIStreamOpenFromFileW(&pStream->p, strPath.c_str(), type, 0, OF_READ | OF_SHARE_DENY_NONE, nullptr);
    if (FAILED(hr)) {
        // A file that is there but has no such stream cannot connect, as in a graph.
        const DWORD attributes = GetFileAttributesW(strPath.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return HRESULT_FROM_WIN32(GetLastError());
        return hr == AVIERR_NODATA ? VFW_E_CANNOT_CONNECT : hr;
    }
    return AVIStreamInfoW(pStream->p, pInfo, sizeof *pInfo);
}

std::vector<BYTE> ReadFormat(PAVISTREAM pStream)
{
    LONG size = 0;
    std::vector<BYTE> format;
    // The size is asked first, then that many bytes are read. An empty vector is the sign of
    // failure, which both Open methods catch by their size checks.
    if (FAILED(AVIStreamFormatSize(pStream, AVIStreamStart(pStream), &size)) || size <= 0)
        return format;
    format.resize(size);
    if (FAILED(AVIStreamReadFormat(pStream, AVIStreamStart(pStream), format.data(), &size)))
        format.clear();
    return format;
}

// ---- pictures

class CAviVideoSource : public CClipSource
{
public:
    ~CAviVideoSource() override
    {
        // The destructor body runs before the members go, so the decompressor closes while its
        // stream and the library are still there.
        if (m_getFrame)
            AVIStreamGetFrameClose(m_getFrame);
    }

    HRESULT Open(const std::wstring& strPath, REFERENCE_TIME rtFrom)
    {
        AVISTREAMINFOW info = {};
        HRESULT hr = OpenStream(strPath, streamtypeVIDEO, &m_stream, &info);
        if (FAILED(hr))
            return hr;
        const std::vector<BYTE> format = ReadFormat(m_stream.p);
        if (format.size() < sizeof(BITMAPINFOHEADER))
            return VFW_E_CANNOT_CONNECT;
        const BITMAPINFOHEADER& stored = *reinterpret_cast<const BITMAPINFOHEADER*>(format.data());
        // The decompressor's own output when it is RGB; 24-bit pictures asked for otherwise
        // (the conversion behind that under Wine loses the parts of frames that did not
        // change and mixes up red and blue).
        m_getFrame = AVIStreamGetFrameOpen(m_stream.p, nullptr);
        // Decodes the first frame just to see what the decompressor puts out. A null frame counts
        // as not RGB, so a failure here also leads to the second try below.
        if (m_getFrame && !IsRgbFrame(AVIStreamGetFrame(m_getFrame, AVIStreamStart(m_stream.p)))) {
            AVIStreamGetFrameClose(m_getFrame);
            m_getFrame = nullptr;
        }
        BITMAPINFOHEADER wanted = {};
        wanted.biSize = sizeof wanted;
        wanted.biWidth = stored.biWidth;
        wanted.biHeight = std::abs(stored.biHeight);
        wanted.biPlanes = 1;
        wanted.biBitCount = 24;
        wanted.biCompression = BI_RGB;
        // DIB rows are padded to four bytes: a width of 5 gives 15 bytes, rounded up to 16, so 4
        // rows take 64.
        wanted.biSizeImage = ((wanted.biWidth * 3 + 3) & ~3) * wanted.biHeight;
        if (!m_getFrame)
            m_getFrame = AVIStreamGetFrameOpen(m_stream.p, &wanted);
        if (!m_getFrame)
            return VFW_E_CANNOT_CONNECT; // no decompressor for the stream
        // Rate over scale is frames a second, so 25 over 1 gives 400000 units a frame. A zero rate
        // falls back to about 15 frames a second instead of dividing by zero.
        m_dFrameTime = info.dwRate ? 10000000.0 * info.dwScale / info.dwRate : 666667.0;
        m_nStart = AVIStreamStart(m_stream.p);
        m_nEnd = m_nStart + AVIStreamLength(m_stream.p);
        m_nFrame = m_nStart;
        if (rtFrom > 0) {
            // Decoding starts at the key frame before the wanted one.
            const LONG target = m_nStart + static_cast<LONG>(rtFrom / m_dFrameTime);
            const LONG key = AVIStreamFindSample(m_stream.p, target, FIND_KEY | FIND_PREV);
            // With no usable key frame, reading stays at the start. Either way frames from before
            // rtFrom can be handed out, and CClipReader::FrameAt steps over them.
            if (key >= m_nStart && key < m_nEnd)
                m_nFrame = key;
        }
        m_last.nWidth = wanted.biWidth;
        m_last.nHeight = wanted.biHeight;
        // A black picture of full size, shown if the very first frame does not decode.
        m_last.bgr.assign(static_cast<size_t>(m_last.nWidth) * m_last.nHeight * 3, 0);
        return S_OK;
    }

    bool Next(ClipBlock* pBlock) override
    {
        if (m_bAborted || m_nFrame >= m_nEnd)
            return false;
        const BITMAPINFOHEADER* pHeader =
            reinterpret_cast<const BITMAPINFOHEADER*>(AVIStreamGetFrame(m_getFrame, m_nFrame));
        // A frame that does not decode (an empty chunk for a dropped frame) repeats the last.
        Picture picture;
        if (pHeader && PictureFromDib(*pHeader, PackedDibSize(*pHeader), &picture))
            m_last = std::move(picture);
        pBlock->picture = m_last;
        // Multiplying by the frame number instead of adding up frame times keeps rounding from
        // piling up: at 30000 over 1001, frame 30 starts at 10010000.
        pBlock->rtStart = std::llround((m_nFrame - m_nStart) * m_dFrameTime);
        ++m_nFrame;
        return true;
    }

    // Only sets the flag: a call already inside the decompressor finishes first.
    void Abort() override { m_bAborted = true; }
    SoundFormat Format() const override { return SoundFormat(); }

private:
    static bool IsRgbFrame(const void* pFrame)
    {
        const BITMAPINFOHEADER* h = static_cast<const BITMAPINFOHEADER*>(pFrame);
        return h && (h->biCompression == BI_RGB || h->biCompression == BI_BITFIELDS) &&
               (h->biBitCount == 8 || h->biBitCount == 16 || h->biBitCount == 24 || h->biBitCount == 32);
    }

    // Declared first so that it is destroyed last, after the stream has been released.
    AviLibrary m_library;
    StreamOwner m_stream;
    PGETFRAME m_getFrame = nullptr;
    double m_dFrameTime = 0;
    LONG m_nStart = 0, m_nEnd = 0, m_nFrame = 0;
    Picture m_last;
    std::atomic<bool> m_bAborted{false};
};

// ---- sound

class CAviSoundSource : public CClipSource
{
public:
    ~CAviSoundSource() override
    {
        if (m_acm)
            acmStreamClose(m_acm, 0);
    }

    HRESULT Open(const std::wstring& strPath, REFERENCE_TIME rtFrom)
    {
        AVISTREAMINFOW info = {};
        HRESULT hr = OpenStream(strPath, streamtypeAUDIO, &m_stream, &info);
        if (FAILED(hr))
            return hr;
        m_sourceFormat = ReadFormat(m_stream.p);
        // The shortest form has no fields for bits per sample or extra size; it is padded with
        // zeros below to the length the later casts rely on.
        if (m_sourceFormat.size() < sizeof(WAVEFORMAT))
            return VFW_E_CANNOT_CONNECT;
        if (m_sourceFormat.size() < sizeof(WAVEFORMATEX))
            m_sourceFormat.resize(sizeof(WAVEFORMATEX), 0);
        WAVEFORMATEX* src = reinterpret_cast<WAVEFORMATEX*>(m_sourceFormat.data());
        // PCM that can be read directly fills m_format here and leaves m_acm null, which is how
        // the other methods tell the two paths apart.
        if (!ReadableAsPcm(*src, &m_format)) {
            // Compressed sound becomes 16-bit PCM of its rate and channels through ACM.
            m_pcm = {WAVE_FORMAT_PCM, src->nChannels, src->nSamplesPerSec, 0, 0, 16, 0};
            // The flags pin only the tag and the bit depth. m_format is then read back from m_pcm,
            // so it describes what ACM settled on.
            if (acmFormatSuggest(nullptr, src, &m_pcm, sizeof m_pcm,
                                 ACM_FORMATSUGGESTF_WFORMATTAG | ACM_FORMATSUGGESTF_WBITSPERSAMPLE) != 0 ||
                acmStreamOpen(&m_acm, nullptr, src, &m_pcm, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != 0 ||
                !ReadableAsPcm(m_pcm, &m_format)) {
                m_acm = nullptr;
                return VFW_E_CANNOT_CONNECT;
            }
        }
        m_dSampleTime = info.dwRate ? 10000000.0 * info.dwScale / info.dwRate : 0;
        if (m_dSampleTime <= 0)
            return VFW_E_CANNOT_CONNECT;
        m_nStart = AVIStreamStart(m_stream.p);
        m_nEnd = m_nStart + AVIStreamLength(m_stream.p);
        m_nPos = m_nStart;
        // Plain PCM starts at the wanted sample; compressed sound is read from its start.
        if (rtFrom > 0 && !m_acm)
            m_nPos = std::min(m_nEnd, m_nStart + static_cast<LONG>(rtFrom / m_dSampleTime));
        // At 1250 units a sample this asks for 2000 samples; blocks of 261224 units give 9. Longer
        // blocks still give at least 1, so that reading moves on.
        m_nPerRead = std::max<LONG>(1, static_cast<LONG>(SECONDS_PER_READ * 10000000.0 / m_dSampleTime));
        return S_OK;
    }

    bool Next(ClipBlock* pBlock) override
    {
        while (!m_bAborted) {
            // Compressed sound gets one last block out of the converter before the end is told;
            // PCM just ends.
            if (m_nPos >= m_nEnd)
                return m_acm && !m_bFlushed ? Flush(pBlock) : false;
            LONG bytes = 0, samples = 0;
            m_read.resize(static_cast<size_t>(m_nPerRead) * std::max<WORD>(1, SourceBlockAlign()) + 65536);
            // Zero samples has to end the stream, since m_nPos would not move and the loop would
            // spin.
            if (FAILED(AVIStreamRead(m_stream.p, m_nPos, m_nPerRead, m_read.data(), static_cast<LONG>(m_read.size()),
                                     &bytes, &samples)) ||
                samples <= 0)
                return false;
            pBlock->rtStart = std::llround((m_nPos - m_nStart) * m_dSampleTime);
            m_nPos += samples;
            pBlock->sound.clear();
            if (m_acm)
                Convert(m_read.data(), bytes, 0, &pBlock->sound);
            else
                ReadSound(m_format, m_read.data(), bytes, &pBlock->sound);
            // The converter may take bytes and give nothing yet. An empty block is not handed out;
            // the loop reads on.
            if (!pBlock->sound.empty())
                return true;
        }
        return false;
    }

    void Abort() override { m_bAborted = true; }
    SoundFormat Format() const override { return m_format; }

private:
    static bool ReadableAsPcm(const WAVEFORMATEX& wf, SoundFormat* pFormat)
    {
        CMediaType type;
        type.SetType(&MEDIATYPE_Audio);
        type.SetSubtype(&MEDIASUBTYPE_PCM);
        type.SetFormatType(&FORMAT_WaveFormatEx);
        // The PCM subtype is set whatever the tag says, which leaves the answer to
        // ReadableSoundFormat. Extra bytes go along for one tag only: a cbSize of 22 makes 40
        // bytes.
        if (!type.SetFormat(reinterpret_cast<const BYTE*>(&wf), sizeof wf + (wf.wFormatTag == 0xFFFE ? wf.cbSize : 0)))
            return false;
        return ReadableSoundFormat(type, pFormat) != FALSE;
    }

    WORD SourceBlockAlign() const { return reinterpret_cast<const WAVEFORMATEX*>(m_sourceFormat.data())->nBlockAlign; }

    // Converts the carried-over and new bytes through ACM; what ACM leaves is carried on.
    void Convert(const BYTE* pData, LONG nBytes, DWORD flags, std::vector<float>* pOut)
    {
        m_carry.insert(m_carry.end(), pData, pData + nBytes);
        if (m_carry.empty() && !(flags & ACM_STREAMCONVERTF_END))
            return;
        DWORD outSize = 0;
        // At least one block is asked about, so a flush with nothing carried gets a real size. If
        // ACM gives no answer, the guess is 16 times the input plus a margin: 1000 bytes give
        // 81536.
        if (acmStreamSize(m_acm, static_cast<DWORD>(std::max<size_t>(m_carry.size(), SourceBlockAlign())), &outSize,
                          ACM_STREAMSIZEF_SOURCE) != 0)
            outSize = static_cast<DWORD>(m_carry.size()) * 16 + 65536;
        std::vector<BYTE> out(outSize + 4096);
        if (m_carry.empty())
            m_carry.resize(SourceBlockAlign(), 0); // ACM wants a buffer even to flush
        ACMSTREAMHEADER header = {};
        header.cbStruct = sizeof header;
        header.pbSrc = m_carry.data();
        header.cbSrcLength = static_cast<DWORD>(m_carry.size());
        header.pbDst = out.data();
        header.cbDstLength = static_cast<DWORD>(out.size());
        if (acmStreamPrepareHeader(m_acm, &header, 0) != 0)
            return;
        // START goes with the first conversion only. BLOCKALIGN limits a pass to whole blocks:
        // 2500 bytes in blocks of 1152 use 2304 and leave 196 in m_carry.
        flags |= ACM_STREAMCONVERTF_BLOCKALIGN | (m_bStarted ? 0 : ACM_STREAMCONVERTF_START);
        // The last pass drops it, so that a partial block at the end is offered for conversion
        // too.
        if (flags & ACM_STREAMCONVERTF_END)
            flags &= ~ACM_STREAMCONVERTF_BLOCKALIGN;
        m_bStarted = true;
        if (acmStreamConvert(m_acm, &header, flags) == 0) {
            ReadSound(m_format, out.data(), static_cast<long>(header.cbDstLengthUsed), pOut);
            // Erasing shifts the rest down without reallocating, so the header's source pointer
            // still matches the buffer when it is unprepared.
            m_carry.erase(m_carry.begin(), m_carry.begin() + header.cbSrcLengthUsed);
        }
        acmStreamUnprepareHeader(m_acm, &header, 0);
    }

    bool Flush(ClipBlock* pBlock)
    {
        m_bFlushed = true;
        pBlock->rtStart = std::llround((m_nPos - m_nStart) * m_dSampleTime);
        pBlock->sound.clear();
        Convert(nullptr, 0, ACM_STREAMCONVERTF_END, &pBlock->sound);
        return !pBlock->sound.empty();
    }

    AviLibrary m_library;
    StreamOwner m_stream;
    // Kept as bytes, not as a struct, because a compressed format can carry extra data after
    // WAVEFORMATEX.
    std::vector<BYTE> m_sourceFormat;
    SoundFormat m_format;
    WAVEFORMATEX m_pcm = {};
    HACMSTREAM m_acm = nullptr;
    double m_dSampleTime = 0; // 100 ns units a stream sample (a block of compressed sound)
    LONG m_nStart = 0, m_nEnd = 0, m_nPos = 0, m_nPerRead = 1;
    std::vector<BYTE> m_read, m_carry;
    bool m_bStarted = false, m_bFlushed = false;
    std::atomic<bool> m_bAborted{false};
};

} // namespace

HRESULT OpenAviSource(const std::wstring& strPath, bool bVideo, REFERENCE_TIME rtFrom,
                      std::unique_ptr<CClipSource>* pSource)
{
    if (bVideo) {
        std::unique_ptr<CAviVideoSource> source(new (std::nothrow) CAviVideoSource());
        if (!source)
            return E_OUTOFMEMORY;
        HRESULT hr = source->Open(strPath, rtFrom);
        // The caller's pointer changes only on success; otherwise the half-open source is
        // destroyed on return.
        if (SUCCEEDED(hr))
            *pSource = std::move(source);
        return hr;
    }
    std::unique_ptr<CAviSoundSource> source(new (std::nothrow) CAviSoundSource());
    if (!source)
        return E_OUTOFMEMORY;
    HRESULT hr = source->Open(strPath, rtFrom);
    if (SUCCEEDED(hr))
        *pSource = std::move(source);
    return hr;
}
