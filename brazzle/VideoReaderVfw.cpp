#include "VideoReaderVfw.h"

#include <cstring>
#include <vector>

#include "BitmapEx.h"

CVideoReaderVfw::CVideoReaderVfw() = default;

CVideoReaderVfw::~CVideoReaderVfw()
{
    Close();
}

bool CVideoReaderVfw::Open(const wchar_t* path)
{
    Close();
    if (AVIFileOpenW(&m_file, path, OF_READ | OF_SHARE_DENY_WRITE, nullptr) != 0) {
        m_file = nullptr;
        return false;
    }
    AVIFILEINFOW info = {};
    AVIFileInfoW(m_file, &info, sizeof info);
    if (info.dwScale)
        m_frameRate = static_cast<double>(info.dwRate) / info.dwScale;
    for (DWORD i = 0; i < info.dwStreams; ++i) {
        PAVISTREAM stream = nullptr;
        if (AVIFileGetStream(m_file, &stream, 0, static_cast<LONG>(i)) != 0 || !stream)
            continue;
        AVISTREAMINFOW si = {};
        AVIStreamInfoW(stream, &si, sizeof si);
        LONG size = 0;
        AVIStreamReadFormat(stream, AVIStreamStart(stream), nullptr, &size);
        std::vector<uint8_t> format(static_cast<size_t>(size > 0 ? size : 0) + sizeof(BITMAPINFOHEADER), 0);
        if (size > 0)
            AVIStreamReadFormat(stream, AVIStreamStart(stream), format.data(), &size);
        bool keep = false;
        if (si.fccType == streamtypeVIDEO && size >= static_cast<LONG>(sizeof(BITMAPINFOHEADER))) {
            if (m_video)
                AVIStreamRelease(m_video);
            m_video = stream;
            keep = true;
            std::memcpy(&m_header, format.data(), sizeof m_header);
            m_width = m_header.biWidth < 0 ? -m_header.biWidth : m_header.biWidth;
            m_height = m_header.biHeight < 0 ? -m_header.biHeight : m_header.biHeight;
            // The stream's own rate is exact where the file's is rounded to microseconds.
            if (si.dwScale && si.dwRate)
                m_frameRate = static_cast<double>(si.dwRate) / si.dwScale;
        } else if (si.fccType == streamtypeAUDIO && size >= 16) {
            WAVEFORMATEX wave = {};
            std::memcpy(&wave, format.data(), size >= 18 ? 18 : 16);
            // PCM samples of 8 or 16 bits are read; other formats leave the movie silent.
            if (wave.wFormatTag == WAVE_FORMAT_PCM && (wave.wBitsPerSample == 8 || wave.wBitsPerSample == 16) &&
                wave.nChannels > 0 && wave.nSamplesPerSec > 0) {
                if (m_sound)
                    AVIStreamRelease(m_sound);
                m_sound = stream;
                m_wave = wave;
                keep = true;
            }
        }
        if (!keep)
            AVIStreamRelease(stream);
    }
    if (!m_video || m_width <= 0 || m_height <= 0) {
        Close();
        return false;
    }
    m_frames = AVIStreamGetFrameOpen(m_video, nullptr);
    if (!m_frames) {
        Close();
        return false;
    }
    m_frame = AVIStreamStart(m_video);
    m_frameLimit = m_frame + AVIStreamLength(m_video);
    m_samplesRead = 0;
    m_videoEnded = false;
    m_soundEnded = m_sound == nullptr;
    return true;
}

long CVideoReaderVfw::GetImage(CBitmapEx& picture)
{
    if (!m_frames)
        return 0;
    if (m_frame >= m_frameLimit) {
        m_videoEnded = true;
        return 0;
    }
    auto* dib = static_cast<BITMAPINFOHEADER*>(AVIStreamGetFrame(m_frames, m_frame++));
    if (!dib) {
        m_failed = true;
        return 0;
    }
    // The decompressor's packed bitmap: header, colour table or masks, pixels.
    size_t tableBytes = dib->biBitCount <= 8 ? (dib->biClrUsed ? dib->biClrUsed : (1u << dib->biBitCount)) * 4
                                             : (dib->biCompression == BI_BITFIELDS ? 12 : 0);
    long height = dib->biHeight < 0 ? -dib->biHeight : dib->biHeight;
    size_t pitch = ((static_cast<size_t>(dib->biWidth) * dib->biBitCount + 31) / 32) * 4;
    size_t size = dib->biSize + tableBytes + pitch * static_cast<size_t>(height);
    if (!picture.LoadFromMemory(dib, size)) {
        m_failed = true;
        return 0;
    }
    return static_cast<long>(picture.DataSize());
}

long CVideoReaderVfw::GetSamples(void* buffer, long bytes)
{
    if (!m_sound || m_soundEnded || bytes <= 0)
        return 0;
    long frames = bytes / (m_wave.nChannels * 2);
    long sourceBytes = frames * m_wave.nChannels * (m_wave.wBitsPerSample / 8);
    LONG gotBytes = 0, gotSamples = 0;
    if (frames <= 0 ||
        AVIStreamRead(m_sound, m_samplesRead, frames, buffer, sourceBytes, &gotBytes, &gotSamples) != 0)
        gotBytes = 0;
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
    if (m_frames)
        AVIStreamGetFrameClose(m_frames);
    if (m_video)
        AVIStreamRelease(m_video);
    if (m_sound)
        AVIStreamRelease(m_sound);
    if (m_file)
        AVIFileRelease(m_file);
    m_frames = nullptr;
    m_video = m_sound = nullptr;
    m_file = nullptr;
    m_header = {};
    m_wave = {};
    m_frameRate = 0;
    m_width = m_height = 0;
    m_frame = m_frameLimit = 0;
    m_samplesRead = 0;
    m_videoEnded = m_soundEnded = true;
    m_failed = false;
}
