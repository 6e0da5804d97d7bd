// DSAudioCodecs: the catalogue of installed audio compressors by their friendly names, and
// the process-wide list of audio codecs the program leaves out of every catalogue.
#pragma once

#include "DSCodecs.h"

struct AudioCodec : CodecEntry {
    static void TraceBindFailure(HRESULT hr);
};

class CDSAudioCodecs : public DSCodecTable<AudioCodec>
{
public:
    CDSAudioCodecs() = default;
    ~CDSAudioCodecs();

    // Compressors on the disabled list are left out; the default is "PCM", else entry 0.
    BOOL Load() override;
    // The codec's property pages, when it has any.
    BOOL Configure(int nIndex, HWND hParent) override;
    // An audio block holds the name only.
    HRESULT SaveState(int nIndex, IStream* pStream) override;
    int ReadState(IStream* pStream) override;
    using DSCodecTable<AudioCodec>::SaveState;
    using DSCodecTable<AudioCodec>::ReadState;
};

// Takes a codec off the disabled list (the first entry equal to strName without regard to
// case) or puts it on (unless an equal entry is there already). The list lives for the
// process and starts empty.
void EnableAudioCodec(CString strName, BOOL bEnable);
// TRUE when the disabled list holds strName (without regard to case).
BOOL IsAudioCodecDisabled(CString strName);
