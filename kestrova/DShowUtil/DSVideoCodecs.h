// DSVideoCodecs: the catalogue of installed video compressors (DirectShow filters, DMO
// wrappers and Video for Windows drivers alike), by the friendly names the system device
// enumerator reports.
#pragma once

#include "DSCodecs.h"

// Kinds of video compressor, from the moniker's display name.
enum CodecKind {
    CODEC_KIND_UNKNOWN = 0, // none of the prefixes below
    CODEC_KIND_DMO = 1,     // "@device:dmo:"
    CODEC_KIND_DSHOW = 2,   // "@device:sw:", a DirectShow filter
    CODEC_KIND_VFW = 3,     // "@device:cm:", a Video for Windows driver
};

// The kind a display name announces (compared without regard to case).
int CodecKindFromDisplayName(LPCWSTR pszDisplayName);

struct VideoCodec : CodecEntry {
    int nType = CODEC_KIND_UNKNOWN; // a CodecKind
    // TRUE once the user has configured the codec or a saved state was loaded into it;
    // only a configured driver's state is saved.
    BOOL bConfigured = FALSE;

    static void TraceBindFailure(HRESULT hr);
};

class CDSVideoCodecs : public DSCodecTable<VideoCodec>
{
public:
    CDSVideoCodecs() = default;
    ~CDSVideoCodecs();

    // The default is "QV Screen Capture Codec", else "Microsoft Video 1", else entry 0.
    BOOL Load() override;
    // Property pages (ISpecifyPropertyPages) when the filter has them, else the dialog of a
    // Video for Windows driver (IAMVfwCompressDialogs): the driver's own the first time, and
    // once a state was set, ConfigureVFW over that state, which is then set again.
    BOOL Configure(int nIndex, HWND hParent) override;
    HRESULT SaveState(int nIndex, IStream* pStream) override;
    // A state that does not fit the codec leaves it with its defaults: a driver state
    // shorter than the driver's, or a persisted object of another class than the
    // catalogued filter's.
    int ReadState(IStream* pStream) override;
    using DSCodecTable<VideoCodec>::SaveState;
    using DSCodecTable<VideoCodec>::ReadState;

    // Configures the installed Video for Windows driver whose description is strName
    // (without regard to case) directly: sets pState, shows its dialog owned by hParent and
    // reads the state it leaves back into pState (cbState bytes). TRUE.
    BOOL ConfigureVFW(CString strName, BYTE* pState, DWORD cbState, HWND hParent);

private:
    void ConfigureDriver(VideoCodec& codec, IAMVfwCompressDialogs* pDialogs, HWND hParent);
    HRESULT SaveDriverState(const VideoCodec& codec, IAMVfwCompressDialogs* pDialogs, IStream* pStream);
    void ReadDriverState(VideoCodec& codec, IAMVfwCompressDialogs* pDialogs, IStream* pStream);
    void ReadPersistedFilter(VideoCodec& codec, IStream* pStream);
};
