#include "VideoReaderVfw.h"

#include <algorithm>
#include <cstring>

#include "AviStructure.h"
#include "BitmapEx.h"

namespace
{

// Larger format blocks or samples than these come only from a damaged file.
const LONG kMaxFormatBytes = 1 << 20;
const LONG kMaxSampleBytes = 256 << 20;

// Pictures the picture class loads without a decompressor.
bool IsLoadable(const BITMAPINFOHEADER& h)
{
    if (h.biCompression == BI_RGB)
        return h.biBitCount == 8 || h.biBitCount == 16 || h.biBitCount == 24 || h.biBitCount == 32;
    return h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32);
}

// The bytes of the colour table or the channel masks that follow a 40-byte header.
size_t TableBytes(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount == 8)
        return (h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : h.biClrUsed) * 4;
    return h.biCompression == BI_BITFIELDS ? 12 : 0;
}

// Whether an RLE8 or RLE4 picture stays inside a picture of width x height and inside
// its own bytes up to its end mark: the system's decoder takes both on trust (Wine's
// writes past its picture for rows the picture does not have).
bool RleStaysInside(const uint8_t* p, size_t size, bool rle4, long width, long height)
{
    long x = 0, y = 0;
    size_t at = 0;
    for (;;) {
        if (size - at < 2)
            return false; // no end mark
        unsigned count = p[at], code = p[at + 1];
        at += 2;
        if (count) { // a run of one colour (two, alternating, in 4 bits)
            if (y >= height || x + static_cast<long>(count) > width)
                return false;
            x += count;
            continue;
        }
        switch (code) {
        case 0: // end of line
            x = 0;
            ++y;
            break;
        case 1: // end of picture
            return true;
        case 2: // a jump right and up
            if (size - at < 2)
                return false;
            x += p[at];
            y += p[at + 1];
            at += 2;
            if (x >= width) {
                x = 0;
                ++y;
            }
            break;
        default: { // as many pixels stored one by one
            size_t bytes = rle4 ? (code + 1) / 2 + ((((code + 1) & ~1u) / 2) & 1) : code + (code & 1);
            if (y >= height || x + static_cast<long>(code) > width || size - at < bytes)
                return false;
            x += code;
            at += bytes;
            break;
        }
        }
    }
}

// Reads a stream's format block, when it has a sane size.
bool ReadFormat(PAVISTREAM stream, std::vector<uint8_t>& format)
{
    LONG size = 0;
    if (AVIStreamReadFormat(stream, AVIStreamStart(stream), nullptr, &size) != 0 || size <= 0 || size > kMaxFormatBytes)
        return false;
    format.assign(static_cast<size_t>(size), 0);
    return AVIStreamReadFormat(stream, AVIStreamStart(stream), format.data(), &size) == 0 && size > 0 &&
           static_cast<size_t>(size) <= format.size();
}

} // namespace

CVideoReaderVfw::CVideoReaderVfw() = default;

CVideoReaderVfw::~CVideoReaderVfw()
{
    Close();
}

bool CVideoReaderVfw::Open(const wchar_t* path)
{
    Close();
    if (!AviStructureIsSafe(path, &m_refusal))
        return false;
    if (AVIFileOpenW(&m_file, path, OF_READ | OF_SHARE_DENY_WRITE, nullptr) != 0) {
        m_file = nullptr;
        return false;
    }
    AVIFILEINFOW info = {};
    AVIFileInfoW(m_file, &info, sizeof info);
    if (info.dwScale)
        m_frameRate = static_cast<double>(info.dwRate) / info.dwScale;
    std::vector<uint8_t> videoFormat;
    DWORD handler = 0;
    for (DWORD i = 0; i < info.dwStreams && i < 256; ++i) {
        PAVISTREAM stream = nullptr;
        if (AVIFileGetStream(m_file, &stream, 0, static_cast<LONG>(i)) != 0 || !stream)
            continue;
        AVISTREAMINFOW si = {};
        AVIStreamInfoW(stream, &si, sizeof si);
        std::vector<uint8_t> format;
        bool keep = false;
        if (!ReadFormat(stream, format)) {
        } else if (si.fccType == streamtypeVIDEO && format.size() >= sizeof(BITMAPINFOHEADER) && si.dwSampleSize == 0 &&
                   si.dwStart <= 0x7FFFFFFF) {
            // (A video stream's samples are whole pictures.)
            // A later video stream replaces an earlier one.
            if (m_video)
                AVIStreamRelease(m_video);
            m_video = stream;
            keep = true;
            videoFormat.swap(format);
            handler = si.fccHandler;
            // The stream's own rate is exact where the file's is rounded to microseconds.
            if (si.dwScale && si.dwRate)
                m_frameRate = static_cast<double>(si.dwRate) / si.dwScale;
        } else if (si.fccType == streamtypeAUDIO && format.size() >= 16) {
            WAVEFORMATEX wave = {};
            std::memcpy(&wave, format.data(), format.size() >= 18 ? 18 : 16);
            // The stored samples must be the size the format gives them, from the start.
            bool whole = wave.nBlockAlign == wave.nChannels * (wave.wBitsPerSample / 8) &&
                         (si.dwSampleSize == 0 || si.dwSampleSize == wave.nBlockAlign) && si.dwStart == 0;
            if (whole && SoundFormatUsable(wave)) {
                if (m_sound)
                    AVIStreamRelease(m_sound);
                m_sound = stream;
                m_wave = wave;
                keep = true;
            } else {
                m_leftOut = wave;
                m_soundLeftOut = true;
            }
        }
        if (!keep)
            AVIStreamRelease(stream);
    }
    if (m_sound)
        m_soundLeftOut = false;
    if (!m_video || !OpenVideo(videoFormat, handler)) {
        Close();
        return false;
    }
    // Pictures from the stream's start to its length: the library reads no picture
    // past its length, also when the stream starts later than 0.
    m_frame = AVIStreamStart(m_video);
    LONG length = AVIStreamLength(m_video);
    m_frameLimit = length > m_frame ? length : m_frame;
    m_samplesRead = 0;
    m_sampleLimit = m_sound ? IndexedSamples(m_sound, m_wave.nBlockAlign) : 0;
    m_videoEnded = false;
    m_soundEnded = m_sound == nullptr || m_sampleLimit == 0;
    return true;
}

// The samples the index holds (a damaged file's header may claim more), found as the
// first position the library finds no stored sample at or before.
long CVideoReaderVfw::IndexedSamples(PAVISTREAM stream, long sampleBytes)
{
    long length = AVIStreamLength(stream);
    // Positions whose byte offset the library's 32-bit arithmetic holds.
    long high = sampleBytes > 0 ? std::min<long>(length, 0x7FFFFFFF / sampleBytes) : 0;
    if (high <= 0)
        return 0;
    if (AVIStreamFindSample(stream, high - 1, FIND_PREV | FIND_ANY) >= 0)
        return high;
    long low = 0; // the first position that has no sample: in (low, high]
    if (AVIStreamFindSample(stream, 0, FIND_PREV | FIND_ANY) < 0)
        return 0;
    while (high - low > 1) {
        long middle = low + (high - low) / 2;
        if (AVIStreamFindSample(stream, middle, FIND_PREV | FIND_ANY) >= 0)
            low = middle;
        else
            high = middle;
    }
    return high;
}

bool CVideoReaderVfw::OpenVideo(const std::vector<uint8_t>& format, DWORD handler)
{
    std::memcpy(&m_header, format.data(), sizeof m_header);
    m_width = m_header.biWidth < 0 ? -static_cast<long long>(m_header.biWidth) : m_header.biWidth;
    m_height = m_header.biHeight < 0 ? -static_cast<long long>(m_header.biHeight) : m_header.biHeight;
    if (m_header.biWidth <= 0 || m_header.biHeight == 0 || m_height <= 0 ||
        static_cast<uint64_t>(m_width) * static_cast<uint64_t>(m_height) > kMaxSourcePixels)
        return false;
    bool packed = m_header.biCompression == BI_RGB && (m_header.biBitCount == 1 || m_header.biBitCount == 4);
    if (!IsLoadable(m_header) && !packed) {
        // Other pixels stored as they are cannot be read; the rest is for a decompressor.
        if (m_header.biCompression == BI_RGB || m_header.biCompression == BI_BITFIELDS)
            return false;
        return OpenDecoder(format, handler);
    }
    // Stored as pixels: the table is what the format holds of it (a short palette
    // leaves the rest black); masks sit behind the header or inside a larger one.
    size_t headerBytes = m_header.biSize >= sizeof(BITMAPINFOHEADER) && m_header.biSize <= format.size()
                             ? m_header.biSize
                             : sizeof(BITMAPINFOHEADER);
    size_t tableAt = m_header.biCompression == BI_BITFIELDS && headerBytes >= sizeof(BITMAPINFOHEADER) + 12
                         ? sizeof(BITMAPINFOHEADER)
                         : headerBytes;
    size_t available = format.size() > tableAt ? format.size() - tableAt : 0;
    BITMAPINFOHEADER header = m_header;
    if (packed) {
        // 1 and 4-bit pixels are spread to one byte each as they are read.
        uint32_t colours = 1u << header.biBitCount;
        header.biClrUsed = header.biClrUsed == 0 || header.biClrUsed > colours ? colours : header.biClrUsed;
        header.biBitCount = 8;
        m_packedBits = m_header.biBitCount;
        m_packedPitch = (static_cast<size_t>(m_width) * m_packedBits + 31) / 32 * 4;
        m_packed.assign(m_packedPitch * static_cast<size_t>(m_height), 0);
    }
    size_t table = TableBytes(header);
    return LayOutPicture(header, format.data() + tableAt, table < available ? table : available);
}

// Spreads the stored 1 or 4-bit pixels to one byte a pixel in the picture.
void CVideoReaderVfw::SpreadPackedPixels()
{
    size_t pitch = (static_cast<size_t>(m_width) + 3) & ~size_t(3);
    uint8_t* out = m_picture.data() + m_pixelOffset;
    for (long y = 0; y < m_height; ++y) {
        const uint8_t* row = m_packed.data() + static_cast<size_t>(y) * m_packedPitch;
        uint8_t* dst = out + static_cast<size_t>(y) * pitch;
        for (long x = 0; x < m_width; ++x)
            dst[x] = m_packedBits == 4 ? (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F : (row[x / 8] >> (7 - x % 8)) & 1;
    }
}

bool CVideoReaderVfw::OpenDecoder(const std::vector<uint8_t>& format, DWORD handler)
{
    m_inFormat = format;
    auto* in = reinterpret_cast<BITMAPINFOHEADER*>(m_inFormat.data());
    if (in->biSize < sizeof(BITMAPINFOHEADER) || in->biSize > m_inFormat.size())
        in->biSize = sizeof(BITMAPINFOHEADER);
    // Run-length pictures are stored bottom row first, with as many colours as their bits
    // hold; the decompressor reads the whole colour table the header names.
    bool rle = in->biCompression == BI_RLE8 || in->biCompression == BI_RLE4;
    if (rle && (in->biHeight < 0 || in->biBitCount != (in->biCompression == BI_RLE8 ? 8 : 4)))
        return false;
    if (in->biBitCount >= 1 && in->biBitCount <= 8) {
        uint32_t colours = 1u << in->biBitCount;
        if (in->biClrUsed == 0 || in->biClrUsed > colours)
            in->biClrUsed = colours;
        size_t needed = in->biSize + 4 * static_cast<size_t>(colours);
        if (m_inFormat.size() < needed) {
            m_inFormat.resize(needed, 0);
            in = reinterpret_cast<BITMAPINFOHEADER*>(m_inFormat.data());
        }
    }
    m_decoder = ICDecompressOpen(ICTYPE_VIDEO, handler, in, nullptr);
    if (!m_decoder)
        return false;
    // The decompressor's own choice of output, as the system's frame reader takes it;
    // 24-bit pixels when that is nothing the picture class reads.
    LONG size = ICDecompressGetFormatSize(m_decoder, in);
    std::vector<uint8_t> out(size >= static_cast<LONG>(sizeof(BITMAPINFOHEADER)) && size <= kMaxFormatBytes
                                 ? static_cast<size_t>(size)
                                 : sizeof(BITMAPINFOHEADER) + 1024,
                             0);
    auto* outHeader = reinterpret_cast<BITMAPINFOHEADER*>(out.data());
    bool chosen = ICDecompressGetFormat(m_decoder, in, outHeader) == ICERR_OK && IsLoadable(*outHeader) &&
                  outHeader->biWidth == m_width &&
                  (outHeader->biHeight == m_height || outHeader->biHeight == -m_height);
    if (!chosen) {
        std::memset(out.data(), 0, out.size());
        outHeader->biSize = sizeof(BITMAPINFOHEADER);
        outHeader->biWidth = m_width;
        outHeader->biHeight = m_height;
        outHeader->biPlanes = 1;
        outHeader->biBitCount = 24;
        outHeader->biCompression = BI_RGB;
        if (ICDecompressQuery(m_decoder, in, outHeader) != ICERR_OK)
            return false;
    }
    BITMAPINFOHEADER header = *outHeader;
    size_t tableAt = header.biSize >= sizeof(BITMAPINFOHEADER) && header.biSize <= out.size()
                         ? header.biSize
                         : sizeof(BITMAPINFOHEADER);
    if (header.biCompression == BI_BITFIELDS && header.biSize >= sizeof(BITMAPINFOHEADER) + 12)
        tableAt = sizeof(BITMAPINFOHEADER);
    size_t table = TableBytes(header), available = out.size() - tableAt;
    if (!LayOutPicture(header, out.data() + tableAt, table < available ? table : available))
        return false;
    return ICDecompressBegin(m_decoder, in, reinterpret_cast<BITMAPINFOHEADER*>(m_picture.data())) == ICERR_OK;
}

bool CVideoReaderVfw::LayOutPicture(const BITMAPINFOHEADER& header, const uint8_t* table, size_t tableBytes)
{
    uint64_t pitch = (static_cast<uint64_t>(m_width) * header.biBitCount + 31) / 32 * 4;
    uint64_t image = pitch * static_cast<uint64_t>(m_height);
    if (image == 0 || image > kMaxSourcePixels * 4)
        return false;
    BITMAPINFOHEADER h = header;
    h.biSize = sizeof h;
    h.biSizeImage = static_cast<DWORD>(image);
    size_t tableSize = TableBytes(h);
    m_pixelOffset = sizeof h + tableSize;
    m_imageBytes = static_cast<size_t>(image);
    m_picture.assign(m_pixelOffset + m_imageBytes, 0);
    std::memcpy(m_picture.data(), &h, sizeof h);
    if (tableBytes)
        std::memcpy(m_picture.data() + sizeof h, table, tableBytes < tableSize ? tableBytes : tableSize);
    return true;
}

// Reads a frame's sample into the picture. An empty sample repeats the picture before
// it; a short one of stored pixels keeps the rest of that picture.
bool CVideoReaderVfw::ReadPicture(long frame)
{
    std::lock_guard<std::mutex> file(m_fileLock);
    // A picture the index does not hold (a damaged file's header may claim more) is
    // never asked of the library.
    if (AVIStreamFindSample(m_video, frame, FIND_PREV | FIND_ANY) < 0)
        return false;
    LONG bytes = 0;
    if (AVIStreamSampleSize(m_video, frame, &bytes) != 0 || bytes < 0 || bytes > kMaxSampleBytes)
        return false;
    if (bytes == 0)
        return true;
    uint8_t* pixels = m_picture.data() + m_pixelOffset;
    bool direct = !m_decoder && !m_packedBits && static_cast<size_t>(bytes) <= m_imageBytes;
    if (!direct)
        m_sample.resize(static_cast<size_t>(bytes));
    LONG got = 0, samples = 0;
    if (AVIStreamRead(m_video, frame, 1, direct ? pixels : m_sample.data(), bytes, &got, &samples) != 0 || got < 0 ||
        got > bytes)
        return false;
    if (direct)
        return true;
    if (m_packedBits) {
        std::memcpy(m_packed.data(), m_sample.data(), std::min(m_packed.size(), static_cast<size_t>(got)));
        SpreadPackedPixels();
        return true;
    }
    if (!m_decoder) {
        std::memcpy(pixels, m_sample.data(), m_imageBytes); // a sample longer than the picture
        return true;
    }
    if (got == 0)
        return true;
    auto* in = reinterpret_cast<BITMAPINFOHEADER*>(m_inFormat.data());
    if ((in->biCompression == BI_RLE8 || in->biCompression == BI_RLE4) &&
        !RleStaysInside(m_sample.data(), static_cast<size_t>(got), in->biCompression == BI_RLE4, m_width, m_height))
        return false;
    in->biSizeImage = static_cast<DWORD>(got);
    DWORD flags = AVIStreamIsKeyFrame(m_video, frame) ? 0 : ICDECOMPRESS_NOTKEYFRAME;
    return ICDecompress(m_decoder, flags, in, m_sample.data(), reinterpret_cast<BITMAPINFOHEADER*>(m_picture.data()),
                        pixels) == ICERR_OK;
}

// The thread ahead: reads and converts the frames in order into the slots as they come
// free, and stops at the end, at the first picture it cannot read, or when told.
void CVideoReaderVfw::ReadAhead(long first)
{
    int put = 0;
    for (long frame = first; frame < m_frameLimit; ++frame) {
        Slot& slot = m_slots[put];
        {
            std::unique_lock<std::mutex> guard(m_slotLock);
            while (slot.ready && !m_stop) {
                m_readerWaits = true;
                m_changed.wait(guard);
                m_readerWaits = false;
            }
            if (m_stop)
                return;
        }
        bool read = ReadPicture(frame) && slot.picture.LoadFromMemory(m_picture.data(), m_picture.size());
        {
            std::lock_guard<std::mutex> guard(m_slotLock);
            slot.read = read;
            slot.ready = true;
            if (m_takerWaits)
                m_changed.notify_all();
        }
        if (!read)
            return;
        put = (put + 1) % kAhead;
    }
}

void CVideoReaderVfw::StopReadingAhead()
{
    if (!m_ahead.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(m_slotLock);
        m_stop = true;
    }
    m_changed.notify_all();
    m_ahead.join();
}

long CVideoReaderVfw::GetImage(CBitmapEx& picture)
{
    if (!m_video || m_failed)
        return 0;
    if (m_frame >= m_frameLimit) {
        m_videoEnded = true;
        return 0;
    }
    if (!m_ahead.joinable()) {
        m_stop = false;
        m_ahead = std::thread([this, first = m_frame] { ReadAhead(first); });
    }
    Slot& slot = m_slots[m_takeSlot];
    {
        std::unique_lock<std::mutex> guard(m_slotLock);
        while (!slot.ready) {
            m_takerWaits = true;
            m_changed.wait(guard);
            m_takerWaits = false;
        }
    }
    ++m_frame;
    if (!slot.read) {
        m_failed = true;
        return 0;
    }
    picture.Swap(slot.picture);
    {
        std::lock_guard<std::mutex> guard(m_slotLock);
        slot.ready = false;
        if (m_readerWaits)
            m_changed.notify_all();
    }
    m_takeSlot = (m_takeSlot + 1) % kAhead;
    return static_cast<long>(picture.DataSize());
}

long CVideoReaderVfw::GetSamples(void* buffer, long bytes)
{
    if (!m_sound || m_soundEnded || bytes <= 0)
        return 0;
    long frames = std::min(bytes / (m_wave.nChannels * 2), m_sampleLimit - m_samplesRead);
    long sourceBytes = frames * m_wave.nChannels * (m_wave.wBitsPerSample / 8);
    LONG gotBytes = 0, gotSamples = 0;
    {
        std::lock_guard<std::mutex> file(m_fileLock);
        if (frames <= 0 ||
            AVIStreamRead(m_sound, m_samplesRead, frames, buffer, sourceBytes, &gotBytes, &gotSamples) != 0 ||
            gotBytes > sourceBytes)
            gotBytes = 0;
    }
    m_samplesRead += gotSamples;
    if (gotBytes <= 0) {
        m_soundEnded = true;
        return 0;
    }
    if (m_wave.wBitsPerSample == 8) {
        WidenSamples8To16(buffer, gotBytes);
        return gotBytes * 2;
    }
    return gotBytes;
}

void CVideoReaderVfw::Close()
{
    StopReadingAhead();
    for (Slot& slot : m_slots) {
        slot.picture.Clear();
        slot.ready = slot.read = false;
    }
    m_takeSlot = 0;
    if (m_decoder) {
        ICDecompressEnd(m_decoder);
        ICClose(m_decoder);
    }
    if (m_video)
        AVIStreamRelease(m_video);
    if (m_sound)
        AVIStreamRelease(m_sound);
    if (m_file)
        AVIFileRelease(m_file);
    m_decoder = nullptr;
    m_video = m_sound = nullptr;
    m_file = nullptr;
    m_inFormat.clear();
    m_sample.clear();
    m_picture.clear();
    m_pixelOffset = m_imageBytes = 0;
    m_packed.clear();
    m_packedBits = 0;
    m_packedPitch = 0;
    m_header = {};
    m_wave = {};
    m_frameRate = 0;
    m_width = m_height = 0;
    m_frame = m_frameLimit = 0;
    m_samplesRead = 0;
    m_sampleLimit = 0x7FFFFFFF;
    m_videoEnded = m_soundEnded = true;
    m_failed = false;
    m_refusal.clear();
}
