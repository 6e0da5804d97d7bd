// The clip reader: pictures by time and sound by position, over a clip source.
#include "clipreader.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

// Serves a clip by time over sources that only run forwards. Open picks the source by the file's
// extension, in any case of letters. FrameAt keeps one frame showing and one read ahead, while
// MixInto works on a window of decoded sound that FillSoundTo extends and each mix trims. What has
// been passed is dropped, so times have to be asked for in rising order.
HRESULT CClipReader::Open(const std::wstring& strPath, bool bVideo, REFERENCE_TIME rtFrom, bool bStart,
                          std::unique_ptr<CClipReader>* pReader)
{
    std::wstring extension =
        strPath.substr(strPath.find_last_of(L'.') == std::wstring::npos ? strPath.size() : strPath.find_last_of(L'.'));
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(c));
    std::unique_ptr<CClipSource> source;
    HRESULT hr = extension == L".avi" ? OpenAviSource(strPath, bVideo, rtFrom, &source)
                                      : OpenGraphSource(strPath, bVideo, rtFrom, bStart, &source);
    if (FAILED(hr))
        return hr;
    pReader->reset(new (std::nothrow) CClipReader(std::move(source)));
    return *pReader ? S_OK : E_OUTOFMEMORY;
}

const Picture* CClipReader::FrameAt(REFERENCE_TIME rtMedia, REFERENCE_TIME rtTolerance)
{
    for (;;) {
        if (!m_bHaveNext && !m_bEnded) {
            m_bHaveNext = m_source->Next(&m_next);
            m_bEnded = !m_bHaveNext;
        }
        // A frame shows until the next one is due.
        if (!m_bHaveNext || m_next.rtStart > rtMedia + rtTolerance)
            break;
        // Swapping avoids copying a picture. A pointer returned earlier now sees another frame, so
        // it is good only until the next call.
        std::swap(m_current, m_next);
        m_bHaveFrame = true;
        m_bHaveNext = false;
    }
    // With frames at 0, 400000 and 800000, time 500000 and no tolerance give the one at 400000;
    // the one at 800000 waits in m_next.
    return m_bHaveFrame ? &m_current.picture : nullptr;
}

void CClipReader::FillSoundTo(long long nFrame)
{
    for (;;) {
        const long long have =
            m_nFirstFrame + (m_format.nChannels ? static_cast<long long>(m_sound.size() / m_format.nChannels) : 0);
        if ((m_bSoundStarted && have > nFrame) || m_bEnded)
            return;
        ClipBlock block;
        if (!m_source->Next(&block)) {
            m_bEnded = true;
            return;
        }
        // The first block fixes the format and the time of frame 0. Later block times are not
        // looked at: the sound is taken as continuous from there.
        if (!m_bSoundStarted) {
            m_format = m_source->Format();
            m_rtSoundZero = block.rtStart;
            m_bSoundStarted = true;
        }
        m_sound.insert(m_sound.end(), block.sound.begin(), block.sound.end());
    }
}

void CClipReader::MixInto(REFERENCE_TIME rtMedia, double dStep, long nCount, float* pMix, int nChannels)
{
    if (nCount <= 0)
        return;
    // Makes sure the first block has been read, because the positions below need its rate and
    // start time.
    FillSoundTo(0);
    if (!m_bSoundStarted || m_format.nChannels <= 0)
        return;
    const int channels = m_format.nChannels;
    const double framesPerUnit = m_format.nRate / 10000000.0;
    // Frame positions of the stream at the first and the last sample of the mix.
    const double first = (rtMedia - m_rtSoundZero) * framesPerUnit;
    const double last = first + dStep * (nCount - 1) * framesPerUnit;
    // Goes one frame past the last position, as interpolation needs the neighbour on its right.
    FillSoundTo(static_cast<long long>(std::floor(last)) + 1);

    const long long end = m_nFirstFrame + static_cast<long long>(m_sound.size() / channels);
    std::vector<float> frame(channels);
    for (long i = 0; i < nCount; ++i) {
        const double pos = first + dStep * i * framesPerUnit;
        const long long a = static_cast<long long>(std::floor(pos));
        if (a < m_nFirstFrame || a >= end)
            continue; // before the stream's sound or after its end: silence
        const float frac = static_cast<float>(pos - a);
        const float* pa = &m_sound[static_cast<size_t>(a - m_nFirstFrame) * channels];
        const float* pb = a + 1 < end ? pa + channels : pa;
        for (int c = 0; c < channels; ++c)
            frame[c] = pa[c] + (pb[c] - pa[c]) * frac;
        MixFrame(frame.data(), channels, pMix + static_cast<size_t>(i) * nChannels, nChannels);
    }
    // What lies before the last position is not needed again.
    const long long keep = std::min(static_cast<long long>(std::floor(last)) - 1, end);
    // Trims whole frames and moves m_nFirstFrame by the same number, so absolute positions stay
    // true. With last at 479.5, frames from 478 on are kept for the call that follows.
    if (keep > m_nFirstFrame) {
        m_sound.erase(m_sound.begin(),
                      m_sound.begin() + static_cast<std::ptrdiff_t>((keep - m_nFirstFrame) * channels));
        m_nFirstFrame = keep;
    }
}
