// AviMaster.cpp: the joiner's clips and its timeline.
#include "AviMaster.h"

#include "AppUtil.h"
#include "dbg_util.h"

#include <qedit.h>

CAviMaster::CAviMaster(LPCTSTR pszOutput, const AviMasterParams& params)
    : m_strOutput(pszOutput), m_bHasVideo(FALSE), m_bHasAudio(FALSE), m_rtTotal(0), m_Params(params)
{
    DbgTrace(3, "[CAviMaster::Constructor]");
    DbgTrace(3, "  nWidth:  %d", m_Params.nWidth);
    DbgTrace(3, "  nHeight: %d", m_Params.nHeight);
    DbgTrace(3, "  dFrameRate: %f", m_Params.dFrameRate);
    DbgTrace(3, "  nKeyFrame: %d", m_Params.nKeyFrame);
    DbgTrace(3, "  nBitsPerSample: %d", m_Params.nBitsPerSample);
    DbgTrace(3, "  nChannels: %d", m_Params.nChannels);
    DbgTrace(3, "  nSamplesPerSecond: %d", m_Params.nSamplesPerSecond);
    DbgTrace(3, "  nInterleave: %d", m_Params.nInterleave);
    DbgTrace(3, "  bAudioMaster: %s", m_Params.bAudioMaster ? "Y" : "N");
    DbgTrace(3, "  bEncodeAudio: %s", m_Params.bEncodeAudio ? "Y" : "N");
}

CAviMaster::~CAviMaster()
{
    DbgTrace(3, "[CAviMaster::Destructor]");
}

void CAviMaster::SetVideoType()
{
    m_mtVideo.InitMediaType();
    m_mtVideo.SetType(&MEDIATYPE_Video);
    m_mtVideo.SetSubtype(&MEDIASUBTYPE_RGB24);
    m_mtVideo.SetFormatType(&FORMAT_VideoInfo);
    const long nStride = (m_Params.nWidth * 3 + 3) & ~3;
    const long nSize = nStride * (m_Params.nHeight < 0 ? -m_Params.nHeight : m_Params.nHeight);
    VIDEOINFOHEADER* pVih = reinterpret_cast<VIDEOINFOHEADER*>(m_mtVideo.AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
    if (!pVih)
        return; // the type keeps its major type without a format
    ZeroMemory(pVih, sizeof *pVih);
    pVih->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    pVih->bmiHeader.biWidth = m_Params.nWidth;
    pVih->bmiHeader.biHeight = m_Params.nHeight;
    pVih->bmiHeader.biPlanes = 1;
    pVih->bmiHeader.biBitCount = 24;
    pVih->bmiHeader.biSizeImage = static_cast<DWORD>(nSize);
    m_mtVideo.SetSampleSize(static_cast<ULONG>(nSize));
}

void CAviMaster::SetAudioType()
{
    m_mtAudio.InitMediaType();
    m_mtAudio.SetType(&MEDIATYPE_Audio);
    m_mtAudio.SetSubtype(&MEDIASUBTYPE_PCM);
    m_mtAudio.SetFormatType(&FORMAT_WaveFormatEx);
    WAVEFORMATEX* pWf = reinterpret_cast<WAVEFORMATEX*>(m_mtAudio.AllocFormatBuffer(sizeof(WAVEFORMATEX)));
    if (!pWf)
        return;
    pWf->wFormatTag = WAVE_FORMAT_PCM;
    pWf->nChannels = static_cast<WORD>(m_Params.nChannels);
    pWf->nSamplesPerSec = static_cast<DWORD>(m_Params.nSamplesPerSecond);
    pWf->wBitsPerSample = static_cast<WORD>(m_Params.nBitsPerSample);
    pWf->nBlockAlign = static_cast<WORD>(m_Params.nChannels * m_Params.nBitsPerSample / 8);
    pWf->nAvgBytesPerSec = pWf->nBlockAlign * pWf->nSamplesPerSec;
    pWf->cbSize = 0;
    m_mtAudio.SetSampleSize(pWf->nBlockAlign);
}

HRESULT CAviMaster::AddInputFile(LPCTSTR pszPath)
{
    DbgTrace(3, "[AddInputFile] %s", pszPath);
    HRESULT hr = S_OK;
    if (!m_pMediaDet) {
        hr = m_pMediaDet.CoCreate(CLSID_MediaDet);
        if (FAILED(hr))
            return hr;
    }
    BSTR bstrPath = CString(pszPath).AllocSysString();
    hr = m_pMediaDet->put_Filename(bstrPath);
    SysFreeString(bstrPath);
    long nStreams = 0;
    if (SUCCEEDED(hr))
        hr = m_pMediaDet->get_OutputStreams(&nStreams);
    MediaClip clip;
    clip.strPath = pszPath;
    for (long i = 0; SUCCEEDED(hr) && i < nStreams; ++i) {
        hr = m_pMediaDet->put_CurrentStream(i);
        CMediaType type;
        if (SUCCEEDED(hr))
            hr = m_pMediaDet->get_StreamMediaType(&type);
        double dSeconds = 0;
        if (SUCCEEDED(hr))
            hr = m_pMediaDet->get_StreamLength(&dSeconds);
        if (FAILED(hr))
            break;
        TraceMediaType(6, _T("Tmp Video Type: "), &type);
        const LONGLONG rtLength = static_cast<LONGLONG>(dSeconds * 10000000.0);
        if (IsEqualGUID(*type.Type(), MEDIATYPE_Video)) {
            DbgTrace(3, "  Clip [%s] has a video stream.", pszPath);
            clip.bHasVideo = TRUE;
            clip.rtVideoLength = rtLength;
            if (!m_bHasVideo)
                SetVideoType();
            m_bHasVideo = TRUE;
        } else if (IsEqualGUID(*type.Type(), MEDIATYPE_Audio)) {
            DbgTrace(3, "  Clip [%s] has an audio stream.", pszPath);
            clip.bHasAudio = TRUE;
            clip.rtAudioLength = rtLength;
            if (m_Params.bEncodeAudio) {
                if (!m_bHasAudio)
                    SetAudioType();
                m_bHasAudio = TRUE;
            }
        }
    }
    if (FAILED(hr))
        return hr;
    m_Clips.Add(clip);
    return S_OK;
}

HRESULT CAviMaster::AddGroup(const CMediaType& type, ComPtr<IAMTimelineGroup>* pGroup)
{
    ComPtr<IAMTimelineObj> obj;
    HRESULT hr = m_pTimeline->CreateEmptyNode(obj.Out(), TIMELINE_MAJOR_TYPE_GROUP);
    if (SUCCEEDED(hr))
        hr = obj.QueryInterface(IID_IAMTimelineGroup, *pGroup);
    if (SUCCEEDED(hr))
        hr = (*pGroup)->SetMediaType(const_cast<CMediaType*>(&type));
    if (SUCCEEDED(hr))
        hr = m_pTimeline->AddGroup(obj);
    return hr;
}

HRESULT CAviMaster::AddTimelineAndGroups()
{
    DbgTrace(3, "[CAviMaster::AddTimelineAndGroups]");
    if (!m_bHasVideo)
        return E_INVALIDARG; // a joining needs a clip with video
    HRESULT hr = m_pTimeline.CoCreate(CLSID_AMTimeline);
    if (FAILED(hr))
        return hr;
    DbgTrace(3, "  Empty timeline is created.");
    hr = AddGroup(m_mtVideo, &m_pVideoGroup);
    if (FAILED(hr))
        return hr;
    DbgTrace(3, "  Video group is created and added to the timeline.");
    if (m_bHasAudio) {
        hr = AddGroup(m_mtAudio, &m_pAudioGroup);
        if (FAILED(hr))
            return hr;
        DbgTrace(3, "  Audio group is created and added to the timeline.");
    }
    return S_OK;
}

HRESULT CAviMaster::AddTrack(IAMTimelineGroup* pGroup, ComPtr<IAMTimelineComp>* pComp, ComPtr<IAMTimelineTrack>* pTrack)
{
    ComPtr<IAMTimelineObj> obj;
    HRESULT hr = m_pTimeline->CreateEmptyNode(obj.Out(), TIMELINE_MAJOR_TYPE_TRACK);
    if (SUCCEEDED(hr))
        hr = ComPtr<IAMTimelineGroup>(pGroup).QueryInterface(IID_IAMTimelineComp, *pComp);
    if (SUCCEEDED(hr))
        hr = (*pComp)->VTrackInsBefore(obj, 0);
    if (SUCCEEDED(hr))
        hr = obj.QueryInterface(IID_IAMTimelineTrack, *pTrack);
    return hr;
}

HRESULT CAviMaster::AddTracks()
{
    DbgTrace(3, "[CAviMaster::AddTracks]");
    HRESULT hr = AddTrack(m_pVideoGroup, &m_pVideoComp, &m_pVideoTrack);
    if (FAILED(hr))
        return hr;
    DbgTrace(3, "  Video track is added.");
    if (m_bHasAudio) {
        hr = AddTrack(m_pAudioGroup, &m_pAudioComp, &m_pAudioTrack);
        if (FAILED(hr))
            return hr;
        DbgTrace(3, "  Audio track is added.");
    }
    return S_OK;
}

HRESULT CAviMaster::AddClip(LPCTSTR pszPath, int nKind, LONGLONG rtLength)
{
    DbgTrace(3, "[CAviMaster::AddClip: %s]", pszPath);
    DbgTrace(3, "  StreamLength: %I64d", rtLength);
    ComPtr<IAMTimelineObj> obj;
    HRESULT hr = m_pTimeline->CreateEmptyNode(obj.Out(), TIMELINE_MAJOR_TYPE_SOURCE);
    ComPtr<IAMTimelineSrc> src;
    if (SUCCEEDED(hr))
        hr = obj.QueryInterface(IID_IAMTimelineSrc, src);
    if (SUCCEEDED(hr)) {
        BSTR bstrPath = CString(pszPath).AllocSysString();
        hr = src->SetMediaName(bstrPath);
        SysFreeString(bstrPath);
    }
    if (SUCCEEDED(hr))
        hr = obj->SetStartStop(m_rtTotal, m_rtTotal + rtLength);
    if (SUCCEEDED(hr))
        hr = src->SetMediaTimes(0, rtLength);
    if (SUCCEEDED(hr))
        hr = (nKind == 0 ? m_pVideoTrack : m_pAudioTrack)->SrcAdd(obj);
    return hr;
}

HRESULT CAviMaster::Run()
{
    DbgTrace(3, "[CAviMaster::Run]");
    if (m_Clips.IsEmpty()) {
        DbgTrace(1, "  No input files!");
        return E_FAIL;
    }
    HRESULT hr = AddTimelineAndGroups();
    if (SUCCEEDED(hr))
        hr = AddTracks();
    if (FAILED(hr))
        return hr;
    m_rtTotal = 0;
    for (INT_PTR i = 0; i < m_Clips.GetSize(); ++i) {
        const MediaClip& clip = m_Clips[i];
        // Both tracks take the longer of the clip's streams: silence or a gap for the other.
        const LONGLONG rtLength = clip.rtVideoLength > clip.rtAudioLength ? clip.rtVideoLength : clip.rtAudioLength;
        if (clip.bHasVideo)
            hr = AddClip(clip.strPath, 0, rtLength);
        if (SUCCEEDED(hr) && clip.bHasAudio && m_bHasAudio)
            hr = AddClip(clip.strPath, 1, rtLength);
        if (FAILED(hr))
            return hr;
        m_rtTotal += rtLength;
    }
    TraceMediaType(6, _T("TL Media Type: "), &m_mtVideo);
    ComPtr<IRenderEngine> engine;
    hr = engine.CoCreate(CLSID_RenderEngine);
    if (FAILED(hr))
        return hr;
    // Every clip is scaled to the group's size and re-timed to this rate.
    m_pVideoGroup->SetOutputFPS(m_Params.dFrameRate);
    WCHAR szOutput[MAX_PATH * 2] = L"";
    ::MultiByteToWideChar(CP_ACP, 0, m_strOutput, -1, szOutput, MAX_PATH * 2);
    hr = WriteTL(m_pTimeline, engine, szOutput);
    // The graph goes with the file writer, which lets go of the file: what was written of
    // a run that did not complete is removed.
    engine->ScrapIt();
    engine = nullptr;
    if (hr != S_OK)
        ::DeleteFile(m_strOutput);
    return hr;
}
