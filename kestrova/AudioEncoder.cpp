// AudioEncoder.cpp: the LAME session, the output buffer and the frame cutter.
#include "AudioEncoder.h"

#include "dbg_util.h"

#include <lame.h>

#include <cstring>
#include <vector>

namespace
{

// Bit rates in kbit/s by index, layer III: MPEG-1, then MPEG-2 and 2.5.
const int BITRATES_V1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
// Index 0 and 15 hold 0 because they name no bit rate. Mp3FrameLength turns both away before it
// reads the tables.
const int BITRATES_V2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
// Sampling rates by index and version bits (3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5).
const int SAMPLE_RATES[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

const int SILENT_START_FRAMES = 48;
// What the library may write at the end of a stream.
const int FLUSH_LIMIT = 8192;

} // namespace

// Reads four bytes from p, so the caller makes sure that many are there; GetFrame and
// WriteTagFrame both do.
int Mp3FrameLength(const BYTE* p)
{
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return 0;
    const int version = (p[1] >> 3) & 3;
    const int layer = (p[1] >> 1) & 3;
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    // These tests also protect the arithmetic below: version 1 would divide by the zeros in
    // SAMPLE_RATES, rate index 3 lies outside its row, and bit-rate index 0 or 15 with padding
    // would yield a length of 1.
    if (version == 1 || layer != 1 || bitrateIndex < 1 || bitrateIndex > 14 || rateIndex == 3 || (p[3] & 3) == 2)
        return 0;
    const int bitrate = (version == 3 ? BITRATES_V1 : BITRATES_V2)[bitrateIndex];
    const int rate = SAMPLE_RATES[version][rateIndex];
    const int samples = version == 3 ? 1152 : 576;
    // FF FB 90 00 gives version 3, bit-rate index 9 (128) and rate index 0 (44100): 1152 * 128 *
    // 1000 / 352800 = 417, or 418 with the padding bit. The division must round down.
    return samples * bitrate * 1000 / (rate * 8) + padding;
}

MPEG_ENCODER_CONFIG DefaultEncoderConfig()
{
    // Fields not assigned below stay 0, dwXingTag among them, so by default Close writes no tag
    // frame.
    MPEG_ENCODER_CONFIG config = {};
    config.dwSampleRate = 44100;
    config.dwBitrate = 128;
    config.vmVariable = 0;
    config.dwVariableMin = 80;
    config.dwVariableMax = 160;
    config.dwQuality = 5;
    config.dwVBRq = 4;
    config.lLayer = 3;
    config.ChMode = JOINT_STEREO;
    config.bSetDuration = 1;
    config.bSampleOverlap = 1;
    return config;
}

CAudioEncoder::CAudioEncoder()
    : m_format(), m_bInputSet(FALSE), m_config(), m_bConfigSet(FALSE), m_pLame(nullptr), m_nFill(0), m_nRead(0),
      m_bFinished(FALSE), m_nFramesTaken(0)
{
}

CAudioEncoder::~CAudioEncoder()
{
    Close(nullptr);
}

void CAudioEncoder::SetInputType(const WAVEFORMATEX& format)
{
    CAutoLock lock(&m_lock);
    m_format = format;
    // The copy ends with the structure itself; a size left here would promise format bytes that
    // were not kept.
    m_format.cbSize = 0;
    m_bInputSet = TRUE;
}

BOOL CAudioEncoder::GetInputType(WAVEFORMATEX* format) const
{
    if (!m_bInputSet)
        return FALSE;
    *format = m_format;
    return TRUE;
}

void CAudioEncoder::SetConfig(const MPEG_ENCODER_CONFIG& config)
{
    // A running session keeps the settings it was opened with. Only dwXingTag is read again, in
    // Close.
    CAutoLock lock(&m_lock);
    m_config = config;
    m_bConfigSet = TRUE;
}

BOOL CAudioEncoder::GetConfig(MPEG_ENCODER_CONFIG* config) const
{
    if (!m_bConfigSet)
        return FALSE;
    *config = m_config;
    return TRUE;
}

MPEG_ENCODER_CONFIG& CAudioEncoder::EditConfig()
{
    // The reference is used after this function returns, so a lock taken here would not cover the
    // write; the caller holds Lock() around it. Without an earlier SetConfig the other fields are
    // zero.
    m_bConfigSet = TRUE;
    return m_config;
}

HRESULT CAudioEncoder::Open()
{
    DbgTrace(3, "[CAudioEncoder::Open]");
    CAutoLock lock(&m_lock);
    if (!m_bInputSet || !m_bConfigSet)
        return E_UNEXPECTED;
    // An earlier session ends here without its tag frame. Close takes m_lock again, which a
    // CCritSec allows on the same thread.
    Close(nullptr);
    lame_global_flags* gf = lame_init();
    if (!gf)
        return E_FAIL;
    const MPEG_ENCODER_CONFIG& c = m_config;
    const int channels = m_format.nChannels == 1 ? 1 : 2;
    lame_set_num_channels(gf, channels);
    lame_set_in_samplerate(gf, static_cast<int>(m_format.nSamplesPerSec));
    lame_set_out_samplerate(gf, static_cast<int>(c.dwSampleRate));
    int bitrate = static_cast<int>(c.dwBitrate);
    // From 32000 Hz upwards the stream is MPEG-1, whose lowest table rate is 32. Above 320, the
    // highest, only free format remains.
    if (c.dwSampleRate >= 32000 && bitrate < 32)
        bitrate = 32;
    lame_set_brate(gf, bitrate);
    if (bitrate > 320)
        lame_set_free_format(gf, 1);
    if (c.vmVariable <= 4) {
        lame_set_VBR(gf, static_cast<vbr_mode>(c.vmVariable));
        lame_set_VBR_min_bitrate_kbps(gf, static_cast<int>(c.dwVariableMin));
        lame_set_VBR_max_bitrate_kbps(gf, static_cast<int>(c.dwVariableMax));
    }
    // In this group a value above 1 leaves the library's own setting in force.
    if (c.bCopyright <= 1)
        lame_set_copyright(gf, static_cast<int>(c.bCopyright));
    if (c.bOriginal <= 1)
        lame_set_original(gf, static_cast<int>(c.bOriginal));
    if (c.bCRCProtect <= 1)
        lame_set_error_protection(gf, static_cast<int>(c.bCRCProtect));
    if (c.dwXingTag <= 1)
        lame_set_bWriteVbrTag(gf, static_cast<int>(c.dwXingTag));
    if (c.dwStrictISO <= 1)
        lame_set_strict_ISO(gf, static_cast<int>(c.dwStrictISO));
    if (c.dwEnforceVBRmin <= 1)
        lame_set_VBR_hard_min(gf, static_cast<int>(c.dwEnforceVBRmin));
    // Forced mono changes only the output. The session still counts two input channels, so Encode
    // goes on reading interleaved stereo and the library mixes it down.
    const MPEG_mode mode = channels == 1 || c.bForceMono ? MONO : static_cast<MPEG_mode>(c.ChMode);
    lame_set_mode(gf, mode);
    if (mode == JOINT_STEREO)
        lame_set_force_ms(gf, c.dwForceMS ? 1 : 0);
    if (c.dwVoiceMode)
        lame_set_lowpassfreq(gf, 12000);
    lame_set_quality(gf, static_cast<int>(c.dwQuality));
    lame_set_VBR_q(gf, static_cast<int>(c.dwVBRq));
    // Checks and fixes everything set above, so the setters come before it and encoding after it.
    if (lame_init_params(gf) < 0) {
        DbgTrace(1, "  Error: the encoder refused its parameters, hr=0x%08x", static_cast<unsigned>(E_FAIL));
        lame_close(gf);
        return E_FAIL;
    }
    // Encode returns 0 without m_pLame or with m_bFinished set, so all of the session state is
    // reset before the silence goes in.
    m_pLame = gf;
    m_nFill = m_nRead = 0;
    m_nFramesTaken = 0;
    m_bFinished = FALSE;
    const short silence[SILENT_START_FRAMES * 2] = {};
    Encode(reinterpret_cast<const BYTE*>(silence), SILENT_START_FRAMES * channels * 2);
    return S_OK;
}

void CAudioEncoder::Compact()
{
    // Moves the waiting bytes to the front, which makes pointers from GetFrame stale. The ranges
    // can overlap, hence memmove.
    if (m_nRead > 0) {
        memmove(m_buffer, m_buffer + m_nRead, m_nFill - m_nRead);
        m_nFill -= m_nRead;
        m_nRead = 0;
    }
}

int CAudioEncoder::Encode(const BYTE* pData, int nBytes)
{
    CAutoLock lock(&m_lock);
    // A result of 0 can mean no session, a finished one, a full buffer, too little input or a
    // library error. With a full buffer the caller takes output and offers the same bytes again.
    if (!m_pLame || m_bFinished)
        return 0;
    Compact();
    if (m_nFill > MAX_FILL_TO_ENCODE)
        return 0;
    const int channels = lame_get_num_channels(m_pLame);
    const int frameBytes = channels * 2;
    // Samples count as 16-bit. A stereo call with 4611 bytes takes 1152 frames and returns 4608;
    // the last 3 bytes stay with the caller.
    int frames = nBytes / frameBytes;
    if (frames > MAX_FRAMES_PER_CALL)
        frames = MAX_FRAMES_PER_CALL;
    if (frames <= 0)
        return 0;
    // The caller's bytes need not be aligned for the library: a copy is.
    short pcm[MAX_FRAMES_PER_CALL * 2];
    memcpy(pcm, pData, frames * frameBytes);
    const int space = OUTPUT_BUFFER_SIZE - m_nFill;
    const int written = channels == 2 ? lame_encode_buffer_interleaved(m_pLame, pcm, frames, m_buffer + m_nFill, space)
                                      : lame_encode_buffer(m_pLame, pcm, pcm, frames, m_buffer + m_nFill, space);
    if (written < 0) {
        DbgTrace(1, "  Error: the encoder failed (%d)", written);
        return 0;
    }
    m_nFill += written;
    return frames * frameBytes;
}

void CAudioEncoder::Finish()
{
    CAutoLock lock(&m_lock);
    if (!m_pLame || m_bFinished)
        return;
    Compact();
    // The flush needs room, so frames are taken out first: with FLUSH_LIMIT bytes or more waiting
    // it is skipped, and the session is finished all the same.
    if (m_nFill < FLUSH_LIMIT) {
        const int written = lame_encode_flush(m_pLame, m_buffer + m_nFill, OUTPUT_BUFFER_SIZE - m_nFill);
        if (written > 0)
            m_nFill += written;
    }
    m_bFinished = TRUE;
}

BOOL CAudioEncoder::GetFrame(const BYTE** ppFrame, int* pnLength)
{
    CAutoLock lock(&m_lock);
    while (m_nRead + 4 <= m_nFill) {
        const int length = Mp3FrameLength(m_buffer + m_nRead);
        if (length == 0) {
            ++m_nRead; // not a frame boundary: look further
            continue;
        }
        const int after = m_nFill - (m_nRead + length);
        // A 418-byte frame at the front waits while the buffer holds 422 bytes and goes out at
        // 423. After Finish it needs only its own 418. Nothing is consumed on this return, so a
        // later call finds the same frame.
        if (after < 0 || (!m_bFinished && after <= 4))
            return FALSE;
        const BYTE* pFrame = m_buffer + m_nRead;
        m_nRead += length;
        if (++m_nFramesTaken == 1)
            continue;
        *ppFrame = pFrame;
        *pnLength = length;
        return TRUE;
    }
    return FALSE;
}

int CAudioEncoder::TakeBytes(BYTE* pOut, int nMax)
{
    CAutoLock lock(&m_lock);
    // Shares m_nRead with GetFrame but ignores frame boundaries and skips nothing, so the first
    // frame does go out this way.
    int n = WaitingBytes();
    if (n > nMax)
        n = nMax;
    if (n > 0) {
        memcpy(pOut, m_buffer + m_nRead, n);
        m_nRead += n;
    }
    return n > 0 ? n : 0;
}

HRESULT CAudioEncoder::WriteTagFrame(IStream* pStream)
{
    BYTE probe[1];
    // With a size of 0 the library writes nothing and returns the size it needs, or 0 if it has no
    // tag frame.
    const size_t size = lame_get_lametag_frame(m_pLame, probe, 0);
    if (size == 0)
        return S_FALSE;
    std::vector<BYTE> tag(size);
    if (lame_get_lametag_frame(m_pLame, tag.data(), tag.size()) != size)
        return E_FAIL;

    auto readAt = [pStream](ULONGLONG position, BYTE* pData, ULONG cb) {
        LARGE_INTEGER where;
        where.QuadPart = static_cast<LONGLONG>(position);
        ULONG done = 0;
        return SUCCEEDED(pStream->Seek(where, STREAM_SEEK_SET, nullptr)) &&
               SUCCEEDED(pStream->Read(pData, cb, &done)) && done == cb;
    };
    // The first frame lies behind an ID3v2 tag when the stream begins with one.
    ULONGLONG position = 0;
    BYTE head[10];
    // ID3v2 stores its size in four 7-bit bytes without the 10-byte header: 00 00 02 01 is 2 * 128
    // + 1 = 257, so the first frame starts at 267.
    if (readAt(0, head, sizeof head) && memcmp(head, "ID3", 3) == 0)
        position = ((head[6] & 0x7F) << 21 | (head[7] & 0x7F) << 14 | (head[8] & 0x7F) << 7 | (head[9] & 0x7F)) + 10;
    BYTE first[4], next[4];
    // A header must also stand exactly one tag length further on. Otherwise the write would run
    // into the second frame or leave a remnant of the first.
    if (!readAt(position, first, 4) || !readAt(position + size, next, 4) || !Mp3FrameLength(first) ||
        !Mp3FrameLength(next))
        return E_FAIL;
    LARGE_INTEGER where;
    where.QuadPart = static_cast<LONGLONG>(position);
    HRESULT hr = pStream->Seek(where, STREAM_SEEK_SET, nullptr);
    if (SUCCEEDED(hr))
        hr = pStream->Write(tag.data(), static_cast<ULONG>(tag.size()), nullptr);
    return hr;
}

void CAudioEncoder::Close(IStream* pStream)
{
    CAutoLock lock(&m_lock);
    if (!m_pLame)
        return;
    // The tag comes from the live session, so it is written before lame_close. Close does not
    // flush: without Finish, sound still held by the library is lost.
    if (m_config.dwXingTag && pStream) {
        HRESULT hr = WriteTagFrame(pStream);
        if (FAILED(hr))
            DbgTrace(2, "  Warning: the tag frame was not written, hr=0x%08x", static_cast<unsigned>(hr));
    }
    lame_close(m_pLame);
    m_pLame = nullptr;
}
