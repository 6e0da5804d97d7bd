// AviMaster.h: the AVI joiner. Lays one or more video files (AVI, MPG, WMV) end to end on
// an Editing Services timeline (a video group and, with sound, an audio group, one track
// each), lets the render engine build the front of a filter graph from it, puts the
// chosen compressors, the AVI multiplexer and the file writer behind, and runs the graph
// with a progress window. Every clip takes the same span on both tracks, the longer of its
// two streams; the render engine scales every clip to the output size and re-times it to
// the output rate.
//
//     CAviMaster joiner(strOutput, params);
//     joiner.AddInputFile(strClip);                  // for every clip, in order
//     joiner.m_pVideoCodec = pVideo;                 // NULL: uncompressed
//     joiner.m_pAudioCodec = pAudio;
//     HRESULT hr = joiner.Run();                     // S_FALSE: the user stopped it
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <streams.h>

#include <dsbase/editing.h>

struct AviMasterParams {
    int nWidth; // output size in pixels
    int nHeight;
    double dFrameRate;     // output frames per second
    int nKeyFrame;         // a key frame every this many frames (when the compressor can)
    int nBitsPerSample;    // 8 or 16
    int nChannels;         // 1 or 2
    int nSamplesPerSecond; // Hz
    int nInterleave;       // 0 none, 2 full, else as captured
    BOOL bAudioMaster;     // the sound stream is the file's master stream
    BOOL bEncodeAudio;     // the clips' sound goes into the output at all
};

struct MediaClip {
    CString strPath;
    BOOL bHasVideo = FALSE;
    BOOL bHasAudio = FALSE;
    LONGLONG rtVideoLength = 0; // 100 ns units, 0 without the stream
    LONGLONG rtAudioLength = 0;
};

class CAviMaster
{
public:
    CAviMaster(LPCTSTR pszOutput, const AviMasterParams& params);
    ~CAviMaster();
    CAviMaster(const CAviMaster&) = delete;
    CAviMaster& operator=(const CAviMaster&) = delete;

    // Probes the clip's streams with the media detector and appends it; the probe's error
    // leaves it out.
    HRESULT AddInputFile(LPCTSTR pszPath);
    // Builds the timeline and writes the file: S_OK when the graph completed, S_FALSE when
    // the user stopped it, an error (the set-up's, or the graph's error event) otherwise.
    // The output file is removed unless the graph completed.
    HRESULT Run();

    // The compressors (NULL: the group goes uncompressed into the file).
    ComPtr<IBaseFilter> m_pVideoCodec;
    ComPtr<IBaseFilter> m_pAudioCodec;

    // What Run made of the clips (for the tests of the layout).
    const CArray<MediaClip, const MediaClip&>& Clips() const { return m_Clips; }
    IAMTimeline* Timeline() const { return m_pTimeline; }

protected:
    HRESULT AddTimelineAndGroups();
    HRESULT AddTracks();
    // A source of the clip's kind (0 video, 1 audio) at the current end of the timeline.
    HRESULT AddClip(LPCTSTR pszPath, int nKind, LONGLONG rtLength);
    HRESULT WriteTL(IAMTimeline* pTimeline, IRenderEngine* pEngine, LPCWSTR pszOutput);

private:
    HRESULT AddGroup(const CMediaType& type, ComPtr<IAMTimelineGroup>* pGroup);
    HRESULT AddTrack(IAMTimelineGroup* pGroup, ComPtr<IAMTimelineComp>* pComp, ComPtr<IAMTimelineTrack>* pTrack);
    void SetVideoType();
    void SetAudioType();
    // The builder with the graph, the multiplexer and file writer for the output.
    HRESULT BuildOutput(IRenderEngine* pEngine, LPCWSTR pszOutput, ComPtr<IGraphBuilder>* pGraph,
                        ComPtr<IBaseFilter>* pMux);
    void ConfigureMux(IBaseFilter* pMux);
    HRESULT AddCodecs(IGraphBuilder* pGraph);
    // Every group's pin through the compressor of its kind into the multiplexer.
    void RenderGroups(IRenderEngine* pEngine, ICaptureGraphBuilder2* pBuilder, IBaseFilter* pMux);
    // Runs the graph with the progress window until its end, an error or the user's stop.
    HRESULT RunWithProgress(IGraphBuilder* pGraph);

    CArray<MediaClip, const MediaClip&> m_Clips;
    CString m_strOutput;
    ComPtr<IMediaDet> m_pMediaDet;
    ComPtr<IAMTimeline> m_pTimeline;
    ComPtr<IAMTimelineGroup> m_pVideoGroup;
    ComPtr<IAMTimelineGroup> m_pAudioGroup;
    ComPtr<IAMTimelineTrack> m_pVideoTrack;
    ComPtr<IAMTimelineTrack> m_pAudioTrack;
    ComPtr<IAMTimelineComp> m_pVideoComp;
    ComPtr<IAMTimelineComp> m_pAudioComp;
    ComPtr<ICaptureGraphBuilder2> m_pBuilder;
    BOOL m_bHasVideo;
    BOOL m_bHasAudio;
    CMediaType m_mtVideo;
    CMediaType m_mtAudio;
    LONGLONG m_rtTotal;
    AviMasterParams m_Params;
};
