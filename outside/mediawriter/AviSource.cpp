// AviSource.cpp: the AVI file library for the streams, the frame decompressor for the
// pictures and the audio compression manager for compressed sound.
#include "AviSource.h"

#include <algorithm>

namespace mw
{

namespace
{

// The buffer ReadConverted gives each compressed read. AVISTREAMREAD_CONVENIENT leaves the amount
// to the stream, so one read may fill only part of it.
const long READ_BYTES = 32768;

} // namespace

// AVIFileInit is counted, so each object pairs its own call with the AVIFileExit in the
// destructor.
AviSource::AviSource()
{
    AVIFileInit();
}

// Close has to come first: the streams and the file must be released while the AVI library is
// still initialised.
AviSource::~AviSource()
{
    Close();
    AVIFileExit();
}

// Releases in reverse order of dependence: the decompressor before the stream it reads, the
// streams before their file. Each handle is nulled, so a repeated call finds nothing left to
// release. Open relies on this to start from a blank state and to clean up when it fails.
void AviSource::Close()
{
    if (m_acm)
        acmStreamClose(m_acm, 0);
    m_acm = nullptr;
    if (m_frames)
        AVIStreamGetFrameClose(m_frames);
    m_frames = nullptr;
    if (m_video)
        AVIStreamRelease(m_video);
    m_video = nullptr;
    if (m_sound)
        AVIStreamRelease(m_sound);
    m_sound = nullptr;
    if (m_file)
        AVIFileRelease(m_file);
    m_file = nullptr;
    m_info = SourceInfo();
    m_pictureFormat = VideoInput();
    m_format.clear();
    m_pending.clear();
    m_carry.clear();
    m_soundPos = m_soundEnd = 0;
    m_soundEnded = false;
}

bool AviSource::Open(const std::wstring& path)
{
    Close();
    if (AVIFileOpenW(&m_file, path.c_str(), OF_READ | OF_SHARE_DENY_WRITE, nullptr) != 0) {
        m_file = nullptr;
        return false;
    }
    // The two streams fail independently. A video stream that cannot be decoded is dropped and the
    // sound still opens, and the reverse; only losing both makes Open fail.
    if (AVIFileGetStream(m_file, &m_video, streamtypeVIDEO, 0) != 0 || !OpenVideo()) {
        if (m_video)
            AVIStreamRelease(m_video);
        m_video = nullptr;
    }
    if (AVIFileGetStream(m_file, &m_sound, streamtypeAUDIO, 0) != 0 || !OpenSound()) {
        if (m_sound)
            AVIStreamRelease(m_sound);
        m_sound = nullptr;
        m_info.hasSound = false;
    }
    if (!m_video && !m_sound) {
        Close();
        return false;
    }
    return true;
}

bool AviSource::OpenVideo()
{
    AVISTREAMINFOW info = {};
    if (AVIStreamInfoW(m_video, &info, sizeof info) != 0 || info.dwRate == 0 || info.dwScale == 0)
        return false;
    LONG size = 0;
    AVIStreamReadFormat(m_video, AVIStreamStart(m_video), nullptr, &size);
    // At least a whole header is allocated and zeroed, so reading the fields of a shorter format
    // stays inside the buffer and finds zeros, which the size test below rejects.
    std::vector<uint8_t> format(static_cast<size_t>(std::max<LONG>(size, sizeof(BITMAPINFOHEADER))));
    if (size <= 0 || AVIStreamReadFormat(m_video, AVIStreamStart(m_video), format.data(), &size) != 0)
        return false;
    const BITMAPINFOHEADER* source = reinterpret_cast<const BITMAPINFOHEADER*>(format.data());
    int width = source->biWidth, height = std::abs(source->biHeight);
    if (width <= 0 || height <= 0)
        return false;
    // 24-bit pictures, else 32-bit, else what the decompressor likes.
    for (int bits : {24, 32, 0}) {
        BITMAPINFOHEADER wanted = {};
        wanted.biSize = sizeof wanted;
        wanted.biWidth = width;
        wanted.biHeight = height;
        wanted.biPlanes = 1;
        wanted.biBitCount = static_cast<WORD>(bits);
        wanted.biCompression = BI_RGB;
        // For the last try, bits is 0 and a null format lets the decompressor choose.
        m_frames = AVIStreamGetFrameOpen(m_video, bits ? &wanted : nullptr);
        if (!m_frames)
            continue;
        // An opened decompressor may still deliver another format, so the first picture is decoded
        // as a test. Only uncompressed 24-bit or 32-bit output is accepted; otherwise the
        // decompressor is closed and the next format is tried.
        auto* first = static_cast<const BITMAPINFOHEADER*>(AVIStreamGetFrame(m_frames, AVIStreamStart(m_video)));
        if (first && first->biCompression == BI_RGB && (first->biBitCount == 24 || first->biBitCount == 32))
            break;
        AVIStreamGetFrameClose(m_frames);
        m_frames = nullptr;
    }
    if (!m_frames)
        return false;
    auto* first = static_cast<const BITMAPINFOHEADER*>(AVIStreamGetFrame(m_frames, AVIStreamStart(m_video)));
    // The loop let through only 24 and 32 bits, so anything but 24 is 32 here.
    m_pictureFormat.format = first->biBitCount == 24 ? PixelFormat::Bgr24 : PixelFormat::Bgr32;
    m_pictureFormat.width = first->biWidth;
    m_pictureFormat.height = std::abs(first->biHeight);
    // In a DIB a positive height means the bottom row comes first, a negative one the top row.
    m_pictureFormat.bottomUp = first->biHeight > 0;
    m_info.hasVideo = true;
    m_info.width = width;
    m_info.height = height;
    m_info.rate = info.dwRate;
    m_info.scale = info.dwScale;
    m_info.frames = static_cast<long>(info.dwLength);
    m_info.duration = std::max(m_info.duration, PictureTime(m_info.frames));
    return true;
}

bool AviSource::OpenSound()
{
    AVISTREAMINFOW info = {};
    LONG size = 0;
    if (AVIStreamInfoW(m_sound, &info, sizeof info) != 0 || info.dwRate == 0 || info.dwScale == 0)
        return false;
    AVIStreamReadFormat(m_sound, AVIStreamStart(m_sound), nullptr, &size);
    if (size < static_cast<LONG>(sizeof(PCMWAVEFORMAT)))
        return false;
    // Zero-filled and at least a WAVEFORMATEX long, because a plain PCM format may be stored
    // without the trailing cbSize, which then reads as 0.
    m_format.assign(static_cast<size_t>(std::max<LONG>(size, sizeof(WAVEFORMATEX))), 0);
    if (AVIStreamReadFormat(m_sound, AVIStreamStart(m_sound), m_format.data(), &size) != 0)
        return false;
    const WAVEFORMATEX* wave = reinterpret_cast<const WAVEFORMATEX*>(m_format.data());
    // The block size is a divisor below and sizes the buffer in ReadPcm, so zero is refused here.
    if (wave->nChannels < 1 || wave->nSamplesPerSec == 0 || wave->nBlockAlign == 0)
        return false;
    m_soundPos = AVIStreamStart(m_sound);
    m_soundEnd = AVIStreamEnd(m_sound);
    double seconds = static_cast<double>(info.dwLength) * info.dwScale / info.dwRate;
    bool pcm = wave->wFormatTag == WAVE_FORMAT_PCM && (wave->wBitsPerSample == 8 || wave->wBitsPerSample == 16);
    if (pcm) {
        // The reported depth is 16 even for 8-bit files, since ReadPcm widens them.
        m_info.sound = {static_cast<int>(wave->nSamplesPerSec), wave->nChannels, 16};
        // Stream length in bytes over the block size: 44100 samples of 4 bytes with 4-byte blocks
        // give 44100 sample frames.
        m_info.soundFrames =
            static_cast<long>(info.dwLength * (info.dwSampleSize ? info.dwSampleSize : 1) / wave->nBlockAlign);
    } else {
        // Whatever the system decodes, as 16-bit PCM of the same rate and channels.
        WAVEFORMATEX out = {};
        out.wFormatTag = WAVE_FORMAT_PCM;
        out.nChannels = wave->nChannels;
        out.nSamplesPerSec = wave->nSamplesPerSec;
        out.wBitsPerSample = 16;
        // The flags fix only the format tag and the bit depth. The driver fills in the rest, so
        // the rate and channels reported below are taken from the suggested format, not from the
        // source.
        if (acmFormatSuggest(nullptr, const_cast<WAVEFORMATEX*>(wave), &out, sizeof out,
                             ACM_FORMATSUGGESTF_WFORMATTAG | ACM_FORMATSUGGESTF_WBITSPERSAMPLE) != 0 ||
            acmStreamOpen(&m_acm, nullptr, const_cast<WAVEFORMATEX*>(wave), &out, nullptr, 0, 0,
                          ACM_STREAMOPENF_NONREALTIME) != 0) {
            m_acm = nullptr;
            return false;
        }
        m_info.sound = {static_cast<int>(out.nSamplesPerSec), out.nChannels, 16};
        // Derived from the stream's duration, so it is an estimate; the converter may yield
        // slightly more or less.
        m_info.soundFrames = static_cast<long>(seconds * out.nSamplesPerSec);
    }
    m_info.hasSound = true;
    m_info.duration = std::max(m_info.duration, static_cast<int64_t>(seconds * 1e7));
    return true;
}

// The index counts from 0, and the stream's own start is added to it. A picture whose size differs
// from the one found at opening is refused, because callers work out their strides from
// PictureFormat.
const uint8_t* AviSource::Picture(long index)
{
    if (!m_frames || index < 0 || index >= m_info.frames)
        return nullptr;
    auto* header = static_cast<const BITMAPINFOHEADER*>(AVIStreamGetFrame(m_frames, AVIStreamStart(m_video) + index));
    if (!header || header->biWidth != m_pictureFormat.width || std::abs(header->biHeight) != m_pictureFormat.height)
        return nullptr;
    // The pixels follow the header and its colour table, if it has one.
    return reinterpret_cast<const uint8_t*>(header) + header->biSize + header->biClrUsed * sizeof(RGBQUAD);
}

int64_t AviSource::PictureTime(long index) const
{
    if (!m_info.rate)
        return 0;
    // Multiplying before dividing keeps rounding errors from adding up over the pictures. At rate
    // 30000 and scale 1001, picture 30 is at 30 * 10000000 * 1001 / 30000 = 10010000, or 1.001
    // seconds.
    return static_cast<int64_t>(index) * 10000000LL * m_info.scale / m_info.rate;
}

size_t AviSource::ReadSound(std::vector<uint8_t>& out, long frames)
{
    out.clear();
    if (!m_sound || frames <= 0)
        return 0;
    return m_acm ? ReadConverted(out, frames) : ReadPcm(out, frames);
}

// For PCM a stream sample is one block, that is one sample frame, so positions and frame counts
// use the same unit.
size_t AviSource::ReadPcm(std::vector<uint8_t>& out, long frames)
{
    const WAVEFORMATEX* wave = reinterpret_cast<const WAVEFORMATEX*>(m_format.data());
    long blocks = std::min<long>(frames, m_soundEnd - m_soundPos);
    if (blocks <= 0)
        return 0;
    std::vector<uint8_t> raw(static_cast<size_t>(blocks) * wave->nBlockAlign);
    LONG bytes = 0, samples = 0;
    if (AVIStreamRead(m_sound, m_soundPos, blocks, raw.data(), static_cast<LONG>(raw.size()), &bytes, &samples) != 0 ||
        samples <= 0)
        return 0;
    // The stream may return fewer blocks than asked for; advancing by the number read keeps the
    // next call contiguous.
    m_soundPos += samples;
    if (wave->wBitsPerSample == 16) {
        out.assign(raw.begin(), raw.begin() + bytes);
    } else {
        // 8-bit PCM is unsigned around 128, so 128 becomes 0, 0 becomes -32768 and 255 becomes
        // 32512. Each byte turns into two.
        out.resize(static_cast<size_t>(bytes) * 2);
        int16_t* wide = reinterpret_cast<int16_t*>(out.data());
        for (LONG i = 0; i < bytes; ++i)
            wide[i] = static_cast<int16_t>((raw[i] - 128) << 8);
    }
    return out.size();
}

// Converts until enough PCM is waiting in m_pending or the stream ends, then hands out the front
// of it. What is left over serves the next call, also after m_soundEnded is set.
size_t AviSource::ReadConverted(std::vector<uint8_t>& out, long frames)
{
    size_t wanted = static_cast<size_t>(frames) * m_info.sound.channels * 2;
    std::vector<uint8_t> raw;
    while (m_pending.size() < wanted && !m_soundEnded) {
        LONG bytes = 0, samples = 0;
        raw.assign(READ_BYTES, 0);
        long at = m_soundPos;
        LONG result = at < m_soundEnd ? AVIStreamRead(m_sound, at, AVISTREAMREAD_CONVENIENT, raw.data(),
                                                      static_cast<LONG>(raw.size()), &bytes, &samples)
                                      : AVIERR_ERROR;
        // A failed read counts as the end of the stream, so the sound decoded so far is still
        // delivered.
        bool last = result != 0 || samples <= 0;
        if (!last)
            m_soundPos += samples;
        if (!last)
            m_carry.insert(m_carry.end(), raw.begin(), raw.begin() + bytes);
        DWORD room = 0;
        // At the end m_carry can be empty, so the size is asked for at least one byte; the extra
        // 4096 bytes leave space for what the converter still holds back.
        acmStreamSize(m_acm, static_cast<DWORD>(std::max<size_t>(m_carry.size(), 1)), &room, ACM_STREAMSIZEF_SOURCE);
        std::vector<uint8_t> pcm(room + 4096);
        ACMSTREAMHEADER header = {};
        header.cbStruct = sizeof header;
        header.pbSrc = m_carry.empty() ? pcm.data() : m_carry.data();
        header.cbSrcLength = static_cast<DWORD>(m_carry.size());
        header.pbDst = pcm.data();
        header.cbDstLength = static_cast<DWORD>(pcm.size());
        if (acmStreamPrepareHeader(m_acm, &header, 0) != 0) {
            m_soundEnded = true;
            break;
        }
        // BLOCKALIGN converts whole blocks only and leaves a partial one in m_carry for the next
        // read. The last call uses END instead, to get the remaining output.
        DWORD flags = last ? ACM_STREAMCONVERTF_END : ACM_STREAMCONVERTF_BLOCKALIGN;
        if (acmStreamConvert(m_acm, &header, flags) == 0) {
            m_pending.insert(m_pending.end(), pcm.begin(), pcm.begin() + header.cbDstLengthUsed);
            m_carry.erase(m_carry.begin(), m_carry.begin() + std::min<size_t>(header.cbSrcLengthUsed, m_carry.size()));
        }
        // The header must be unprepared before pcm goes out of scope. Erasing from m_carry does
        // not reallocate it, so the source pointer is still the one that was prepared.
        acmStreamUnprepareHeader(m_acm, &header, 0);
        if (last)
            m_soundEnded = true;
    }
    size_t n = std::min(wanted, m_pending.size());
    // Hands out whole sample frames only: in stereo a frame has 4 bytes, so 10 waiting bytes give
    // 8.
    n -= n % (static_cast<size_t>(m_info.sound.channels) * 2);
    out.assign(m_pending.begin(), m_pending.begin() + n);
    m_pending.erase(m_pending.begin(), m_pending.begin() + n);
    return n;
}

} // namespace mw
