/*
 * Keeps recorded PCM sound in step with the stream clock. Connecting the input stores the wave
 * format, which Transform then uses to turn byte counts into time. For each packet Transform
 * compares the sound delivered so far with the stream time, shortens the packet if the sound is
 * too far ahead, and writes new time stamps. The running totals last from one Clear to the next,
 * and Stop calls Clear after the base class has stopped.
 */
#include "QVAudioPatch.h"

#include "WaveFormat.h"
#include "dbg_util.h"

#include <new>

const CLSID CLSID_QVAudioPatch = {0x08ec35e0, 0xd923, 0x4271, {0xa1, 0xfd, 0xe8, 0xff, 0xfd, 0xf7, 0x73, 0xff}};

CQVAudioPatch* CQVAudioPatch::CreateInstance(HRESULT* phr)
{
    DbgTrace(3, "[CQVAudioPatch::CreateInstance]");
    HRESULT hr = S_OK;
    CQVAudioPatch* filter = new (std::nothrow) CQVAudioPatch(&hr);
    if (phr)
        *phr = filter ? S_OK : E_OUTOFMEMORY;
    return filter;
}

// The final true tells the base class that samples are modified in place, which matters when it
// chooses an allocator. Clear sets the counters and thresholds that the initialiser list leaves
// out.
CQVAudioPatch::CQVAudioPatch(HRESULT* phr)
    : CTransInPlaceFilter(TEXT(""), nullptr, CLSID_QVAudioPatch, phr, true), m_format()
{
    DbgTrace(3, "[CQVAudioPatch: Constructor]");
    Clear();
}

CQVAudioPatch::~CQVAudioPatch()
{
    DbgTrace(3, "[CQVAudioPatch: Destructor]");
}

HRESULT STDMETHODCALLTYPE CQVAudioPatch::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    DbgTrace(6, "[CQVAudioPatch::NonDelegatingQueryInterface]");
    if (!ppv)
        return E_POINTER;
    return CTransInPlaceFilter::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CQVAudioPatch::CheckInputType(const CMediaType* type)
{
    DbgTrace(3, "[CQVAudioPatch::CheckInputType]");
    if (CanPerformTransform(type)) {
        DbgTrace(3, "  Media Type: OK");
        return S_OK;
    }
    DbgTrace(1, "  Media Type: Not Accepted!");
    return VFW_E_TYPE_NOT_ACCEPTED;
}

BOOL CQVAudioPatch::CanPerformTransform(const CMediaType* type)
{
    DbgTrace(3, "[CQVAudioPatch::CanPerformTransform]");
    BOOL result = IsPcmWaveFormat(type);
    DbgTrace(7, "  Result: %s", result ? "TRUE" : "FALSE");
    return result;
}

HRESULT CQVAudioPatch::CompleteConnect(PIN_DIRECTION direction, IPin* receivePin)
{
    DbgTrace(3, "[CQVAudioPatch::CompleteConnect]");
    HRESULT hr = CTransInPlaceFilter::CompleteConnect(direction, receivePin);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: could not complete connect hr=0x%x", static_cast<unsigned>(hr));
        return hr;
    }
    // Only the input connection carries the format that the byte arithmetic needs; when the output
    // pin connects, m_format is left alone. A format that cannot be copied refuses the connection.
    if (direction == PINDIR_INPUT) {
        DbgTrace(3, "  Direction: PINDIR_INPUT");
        if (!GetAudioFormat(&m_format)) {
            DbgTrace(1, "  Error: could not get audio format!");
            return E_FAIL;
        }
        TraceWaveFormat(m_format);
    }
    return S_OK;
}

BOOL CQVAudioPatch::GetAudioFormat(WAVEFORMATEX* format)
{
    DbgTrace(3, "[CQVAudioPatch::GetAudioFormat]");
    if (CopyWaveFormat(m_pInput->CurrentMediaType(), format))
        return TRUE;
    DbgTrace(1, "  Error: Unknown audio format!");
    return FALSE;
}

// Divides by the frame size and the sample rate, so both must be nonzero; Transform checks them
// before it calls. For 16-bit stereo at 44,100 Hz a frame is 4 bytes, and 176,400 bytes give 1000
// ms.
int CQVAudioPatch::AudioMs(DWORD bytes) const
{
    const unsigned frameBytes = m_format.nChannels * (m_format.wBitsPerSample / 8);
    return static_cast<int>(static_cast<double>(bytes) / frameBytes / m_format.nSamplesPerSec * 1000.0);
}

HRESULT CQVAudioPatch::Transform(IMediaSample* sample)
{
    long length = sample->GetActualDataLength();
    if (m_nPackets == 0)
        DbgTrace(3, "[CQVAudioPatch::Transform]: Packet Length: %d", static_cast<int>(length));
    const unsigned frameBytes = m_format.nChannels * (m_format.wBitsPerSample / 8);
    if (frameBytes == 0 || m_format.nSamplesPerSec == 0)
        return S_OK; // no usable format: the sample passes as it came

    // Includes the current packet, so the comparison is made with the position at the packet's
    // end.
    int audioMs = AudioMs(m_dwTotalBytes + static_cast<DWORD>(length));
    m_dAudioTime = (static_cast<double>(m_dwTotalBytes) + length) / frameBytes / m_format.nSamplesPerSec;
    CRefTime now(static_cast<REFERENCE_TIME>(0));
    StreamTime(now);
    // Reference time counts in 100 ns units, so 10,000 of them make a millisecond.
    const int streamMs = static_cast<int>(now.GetUnits() / 10000);
    m_dStreamTime = streamMs / 1000.0;
    // Negative means the sound is ahead: 1000 ms of stream against 1300 ms of sound gives -300 and
    // a cut, while exactly -200 leaves the packet whole.
    int diff = streamMs - audioMs;

    if (diff < -200) {
        // The sound runs ahead of the clock: drop the packet's tail.
        // len x 90 / 100 in whole numbers: the x87 unit's extended precision would put
        // len / 100.0 x 90 a hair below the whole result (3968.99.. for 4,410).
        long cut = static_cast<long>(static_cast<LONGLONG>(length) * 90 / 100);
        // Rounds up to a multiple of 4, so 4,410 bytes become 3,969 and then 3,972, which keeps
        // 16-bit stereo frames whole.
        if (cut % 4)
            cut += 4 - cut % 4;
        sample->SetActualDataLength(cut);
        DbgTrace(7, "[CQVAudioPatch::Transform] Cut Packet: nPacketLength=%d, nNewPacketLength=%d",
                 static_cast<int>(length), static_cast<int>(cut));
        length = cut;
        // The shorter length changes the sound's position, so the times and the difference are
        // worked out again before the total and the warnings use them.
        audioMs = AudioMs(m_dwTotalBytes + static_cast<DWORD>(length));
        m_dAudioTime = (static_cast<double>(m_dwTotalBytes) + length) / frameBytes / m_format.nSamplesPerSec;
        diff = streamMs - audioMs;
    }
    m_dwTotalBytes += static_cast<DWORD>(length);

    REFERENCE_TIME duration =
        static_cast<REFERENCE_TIME>(static_cast<double>(length) / frameBytes / m_format.nSamplesPerSec * 10000000.0);
    // The incoming stamps are not read. Each packet starts where the previous one stopped: 3,972
    // bytes of 16-bit stereo at 44,100 Hz last 225,170 units, and the next start moves on by that
    // much.
    REFERENCE_TIME start = m_rtNextSampleTime;
    REFERENCE_TIME stop = start + duration;
    sample->SetTime(&start, &stop);
    m_rtNextSampleTime = stop;

    // These limits only control tracing. A difference of 620 passes 500, is logged once and raises
    // the limit to 1000, so a steady drift does not fill the log. Sound that lags behind the clock
    // is not corrected here.
    if (diff > m_nUpperThreshold) {
        DbgTrace(2, "Warning: Diff > Threshold(+) (%d > %d)", diff, m_nUpperThreshold);
        m_nUpperThreshold += 500;
    } else if (diff < m_nLowerThreshold) {
        DbgTrace(2, "Warning: Diff < Threshold(-) (%d < %d)", diff, m_nLowerThreshold);
        m_nLowerThreshold -= 500;
    }
    ++m_nPackets;
    return S_OK;
}

STDMETHODIMP CQVAudioPatch::Stop()
{
    DbgTrace(3, "[CQVAudioPatch::Stop]");
    DbgTrace(3, "  Packets: %d", m_nPackets);
    DbgTrace(3, "  Audio  Time: %g", m_dAudioTime);
    DbgTrace(3, "  Stream Time: %g", m_dStreamTime);
    // Cleared once the base has stopped the stream, so no late sample counts into the next run.
    HRESULT hr = CTransInPlaceFilter::Stop();
    Clear();
    return hr;
}

void CQVAudioPatch::Clear()
{
    DbgTrace(3, "[CQVAudioPatch::Clear]");
    m_rtNextSampleTime = 0;
    m_nPackets = 0;
    m_dwTotalBytes = 0;
    m_dAudioTime = 0.0;
    m_dStreamTime = 0.0;
    m_nUpperThreshold = 500;
    m_nLowerThreshold = -500;
}
