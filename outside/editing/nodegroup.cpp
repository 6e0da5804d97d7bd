// A group node: the media type and frame rate of the group's output, its name and its
// place among the timeline's groups. Smart recompression is not built.
#include "timeline.h"

namespace
{

// An uncompressed type the front end can make: RGB video of 16, 24 or 32 bits in a
// VIDEOINFOHEADER, or PCM of 8 or 16 bits.
bool IsRenderableType(const AM_MEDIA_TYPE* type)
{
    if (IsEqualGUID(type->majortype, MEDIATYPE_Video)) {
        // The block's size is checked before the cast, so the header fields read below lie inside
        // it.
        if (!IsEqualGUID(type->formattype, FORMAT_VideoInfo) || !type->pbFormat ||
            type->cbFormat < sizeof(VIDEOINFOHEADER))
            return false;
        const BITMAPINFOHEADER& bih = reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat)->bmiHeader;
        const bool rgb =
            IsEqualGUID(type->subtype, MEDIASUBTYPE_RGB555) || IsEqualGUID(type->subtype, MEDIASUBTYPE_RGB565) ||
            IsEqualGUID(type->subtype, MEDIASUBTYPE_RGB24) || IsEqualGUID(type->subtype, MEDIASUBTYPE_RGB32) ||
            IsEqualGUID(type->subtype, MEDIASUBTYPE_ARGB32);
        // A negative height marks a top-down picture and is accepted down to -8192. Both bounds
        // are compared directly, since negating the lowest LONG would overflow.
        return rgb && bih.biWidth > 0 && bih.biHeight != 0 && bih.biWidth <= 8192 && bih.biHeight <= 8192 &&
               bih.biHeight >= -8192;
    }
    if (IsEqualGUID(type->majortype, MEDIATYPE_Audio)) {
        // The least size is 14 + 2 = 16 bytes, a PCM format without the trailing cbSize field. The
        // code below reads only fields within those 16 bytes.
        if (!IsEqualGUID(type->formattype, FORMAT_WaveFormatEx) || !type->pbFormat ||
            type->cbFormat < sizeof(WAVEFORMAT) + sizeof(WORD))
            return false;
        const WAVEFORMATEX* wf = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
        return wf->wFormatTag == WAVE_FORMAT_PCM && (wf->wBitsPerSample == 8 || wf->wBitsPerSample == 16) &&
               wf->nChannels >= 1 && wf->nChannels <= 8 && wf->nSamplesPerSec >= 1000 && wf->nSamplesPerSec <= 192000;
    }
    return false;
}

} // namespace

// A group without a rate of its own follows the timeline's default, read afresh at each call, so a
// later change of the default reaches it. Without a timeline the rate is 15. FixTimes rounds with
// this value.
double CTimelineNode::OutputFps() const
{
    if (m_dOutputFps > 0)
        return m_dOutputFps;
    return m_pTimeline ? m_pTimeline->DefaultFps() : 15.0;
}

// Changes nothing and only confirms the timeline the group already has. The second test is needed
// because a null argument result would otherwise equal the null pointer of a group that has lost
// its timeline.
STDMETHODIMP CTimelineNode::SetTimeline(IAMTimeline* pTimeline)
{
    // A group belongs to the timeline that made it.
    return CTimeline::From(pTimeline) == m_pTimeline && m_pTimeline ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CTimelineNode::GetTimeline(IAMTimeline** ppTimeline)
{
    if (!ppTimeline)
        return E_POINTER;
    *ppTimeline = m_pTimeline;
    if (!m_pTimeline)
        return E_NOINTERFACE;
    // The caller owns this reference and must release it.
    m_pTimeline->AddRef();
    return S_OK;
}

// The priority is the group's position in the timeline's list. A negative index, as for a group
// without a timeline, is still written out but returned with E_UNEXPECTED.
STDMETHODIMP CTimelineNode::GetPriority(LONG* pPriority)
{
    if (!pPriority)
        return E_POINTER;
    *pPriority = m_pTimeline ? m_pTimeline->GroupIndex(this) : -1;
    return *pPriority >= 0 ? S_OK : E_UNEXPECTED;
}

STDMETHODIMP CTimelineNode::GetMediaType(AM_MEDIA_TYPE* pType)
{
    if (!pType)
        return E_POINTER;
    // There is no default type: this fails until a SetMediaType has succeeded.
    if (!m_bTypeSet)
        return E_UNEXPECTED;
    // The copy has a format block of its own, which the caller must free.
    return CopyMediaType(pType, &m_mediaType);
}

STDMETHODIMP CTimelineNode::SetMediaType(AM_MEDIA_TYPE* pType)
{
    if (!pType)
        return E_POINTER;
    // Checked before anything is stored, so a refused type leaves the earlier one in force.
    if (!IsRenderableType(pType))
        return VFW_E_TYPE_NOT_ACCEPTED;
    HRESULT hr = m_mediaType.Set(*pType);
    // Raised only after the copy succeeded, because GetMediaType relies on it.
    if (SUCCEEDED(hr))
        m_bTypeSet = TRUE;
    return hr;
}

STDMETHODIMP CTimelineNode::SetOutputFPS(double fps)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too. Zero is
    // also refused, so a group given a rate cannot return to the timeline's default through this
    // method.
    if (!(fps > 0) || fps > 1000)
        return E_INVALIDARG;
    m_dOutputFps = fps;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetOutputFPS(double* pFps)
{
    if (!pFps)
        return E_POINTER;
    *pFps = OutputFps();
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetGroupName(BSTR name)
{
    m_strGroupName = name ? std::wstring(name, SysStringLen(name)) : std::wstring();
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetGroupName(BSTR* pName)
{
    if (!pName)
        return E_POINTER;
    *pName = SysAllocStringLen(m_strGroupName.c_str(), static_cast<UINT>(m_strGroupName.size()));
    return *pName ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CTimelineNode::SetPreviewMode(WINBOOL preview)
{
    m_bPreview = preview ? TRUE : FALSE;
    return S_OK;
}

STDMETHODIMP CTimelineNode::GetPreviewMode(WINBOOL* pPreview)
{
    if (!pPreview)
        return E_POINTER;
    *pPreview = m_bPreview;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetMediaTypeForVB(LONG type)
{
    // 0: 320 x 240 RGB24 video, 1: 44,100 Hz 16-bit stereo sound.
    CMediaType mt;
    if (type == 0) {
        mt.SetType(&MEDIATYPE_Video);
        mt.SetSubtype(&MEDIASUBTYPE_RGB24);
        mt.SetFormatType(&FORMAT_VideoInfo);
        VIDEOINFOHEADER* vih = reinterpret_cast<VIDEOINFOHEADER*>(mt.AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
        if (!vih)
            return E_OUTOFMEMORY;
        // The new block is not cleared by its allocation; the rectangles, bit rate and frame time
        // must read as zero, which means unspecified.
        ZeroMemory(vih, sizeof *vih);
        vih->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        vih->bmiHeader.biWidth = 320;
        vih->bmiHeader.biHeight = 240;
        vih->bmiHeader.biPlanes = 1;
        vih->bmiHeader.biBitCount = 24;
        // A row is 320 x 3 = 960 bytes, already a multiple of 4, so it needs no padding. The
        // picture is 960 x 240 = 230,400 bytes.
        vih->bmiHeader.biSizeImage = 320 * 3 * 240;
        mt.SetSampleSize(vih->bmiHeader.biSizeImage);
    } else if (type == 1) {
        mt.SetType(&MEDIATYPE_Audio);
        mt.SetSubtype(&MEDIASUBTYPE_PCM);
        mt.SetFormatType(&FORMAT_WaveFormatEx);
        WAVEFORMATEX* wf = reinterpret_cast<WAVEFORMATEX*>(mt.AllocFormatBuffer(sizeof(WAVEFORMATEX)));
        if (!wf)
            return E_OUTOFMEMORY;
        *wf = {WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
        // One sample is 2 channels x 2 bytes = 4 bytes, which gives 44,100 x 4 = 176,400 bytes a
        // second in the format above.
        mt.SetSampleSize(4);
    } else {
        return E_INVALIDARG;
    }
    // Goes through the same check and copy as a caller's type; the local one frees its own block
    // on return.
    return SetMediaType(&mt);
}

STDMETHODIMP CTimelineNode::GetOutputBuffering(int* pBuffer)
{
    if (!pBuffer)
        return E_POINTER;
    *pBuffer = m_nBuffering;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetOutputBuffering(int buffer)
{
    // Fewer than two buffers are refused and the earlier count is kept.
    if (buffer < 2)
        return E_INVALIDARG;
    m_nBuffering = buffer;
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetSmartRecompressFormat(LONG*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CTimelineNode::GetSmartRecompressFormat(LONG**)
{
    return E_NOTIMPL;
}

STDMETHODIMP CTimelineNode::IsSmartRecompressFormatSet(WINBOOL* pSet)
{
    // FALSE agrees with the setter above, which accepts no format.
    if (!pSet)
        return E_POINTER;
    *pSet = FALSE;
    return S_OK;
}

STDMETHODIMP CTimelineNode::IsRecompressFormatDirty(WINBOOL* pDirty)
{
    if (!pDirty)
        return E_POINTER;
    *pDirty = FALSE;
    return S_OK;
}

STDMETHODIMP CTimelineNode::ClearRecompressFormatDirty()
{
    // Succeeds because the format is never reported as dirty, so there is nothing to clear.
    return S_OK;
}

STDMETHODIMP CTimelineNode::SetRecompFormatFromSource(IAMTimelineSrc*)
{
    return E_NOTIMPL;
}
