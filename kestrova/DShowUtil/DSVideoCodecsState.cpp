// The video catalogue's half of the codec state block: the name, then the driver state of a
// Video for Windows driver or the persisted form of a filter with IPersistStream.
#include "DSVideoCodecs.h"

#include "dbg_util.h"
#include "strstream.h"

#include <vfw.h>

#include <vector>

namespace
{

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

// The size of the driver's current state; 0 when it has none or answers nonsense.
ULONG DriverStateSize(IAMVfwCompressDialogs* pDialogs)
{
    LONG nSize = static_cast<LONG>(pDialogs->SendDriverMessage(ICM_GETSTATE, 0, 0));
    return nSize > 0 ? static_cast<ULONG>(nSize) : 0;
}

// The class a persisted object in the stream names; the stream stays where it was.
HRESULT PeekClass(IStream* pStream, CLSID& clsid)
{
    LARGE_INTEGER zero = {};
    ULARGE_INTEGER start = {};
    HRESULT hr = pStream->Seek(zero, STREAM_SEEK_CUR, &start);
    if (FAILED(hr))
        return hr;
    hr = ReadClassStm(pStream, &clsid);
    LARGE_INTEGER back;
    back.QuadPart = static_cast<LONGLONG>(start.QuadPart);
    HRESULT hrSeek = pStream->Seek(back, STREAM_SEEK_SET, nullptr);
    return FAILED(hr) ? hr : hrSeek;
}

// The filter's own class; GUID_NULL when it does not tell.
CLSID FilterClass(IBaseFilter* pFilter)
{
    CLSID clsid = GUID_NULL;
    if (!pFilter || FAILED(pFilter->GetClassID(&clsid)))
        return GUID_NULL;
    return clsid;
}

} // namespace

HRESULT CDSVideoCodecs::SaveState(int nIndex, IStream* pStream)
{
    VideoCodec& codec = m_codecs[nIndex];
    HRESULT hr = SaveStoredName(pStream, codec.strName);
    if (FAILED(hr))
        return hr;
    hr = codec.Bind();
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not bind moniker to object: hr=0x%x", Hr(hr));
        return hr;
    }
    ComPtr<IAMVfwCompressDialogs> dialogs;
    ComPtr<IPersistStream> persist;
    if (SUCCEEDED(codec.pFilter.QueryInterface(IID_IAMVfwCompressDialogs, dialogs)))
        return SaveDriverState(codec, dialogs, pStream);
    if (SUCCEEDED(codec.pFilter.QueryInterface(IID_IPersistStream, persist))) {
        hr = OleSaveToStream(persist, pStream);
        if (FAILED(hr))
            DbgTrace(1, "  Error: OleSaveToStream(), hr=0x%x", Hr(hr));
        return hr;
    }
    DbgTrace(3, "  Could not save codec state to stream!");
    return S_OK;
}

HRESULT CDSVideoCodecs::SaveDriverState(const VideoCodec& codec, IAMVfwCompressDialogs* pDialogs, IStream* pStream)
{
    // Only a configured driver has a state worth keeping; an unconfigured one is saved by
    // name and starts with its defaults. The state goes whole, whatever its size.
    const ULONG nSize = codec.bConfigured ? DriverStateSize(pDialogs) : 0;
    if (nSize == 0)
        return S_OK;
    std::vector<BYTE> state(nSize, 0);
    int cbState = static_cast<int>(nSize);
    HRESULT hr = pDialogs->GetState(state.data(), &cbState);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: GetState(), hr=0x%x", Hr(hr));
        return hr;
    }
    ULONG nWrite = cbState >= 0 && static_cast<ULONG>(cbState) < nSize ? static_cast<ULONG>(cbState) : nSize;
    return pStream->Write(state.data(), nWrite, nullptr);
}

int CDSVideoCodecs::ReadState(IStream* pStream)
{
    int nIndex = FindStoredCodec(pStream, "name");
    if (nIndex < 0)
        return -1;
    VideoCodec& codec = m_codecs[nIndex];
    HRESULT hr = codec.Bind();
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not bind moniker to object: hr=0x%x", Hr(hr));
        return nIndex;
    }
    ComPtr<IAMVfwCompressDialogs> dialogs;
    if (SUCCEEDED(codec.pFilter.QueryInterface(IID_IAMVfwCompressDialogs, dialogs))) {
        DbgTrace(3, "  IAMVfwCompressDialogs interface found");
        ReadDriverState(codec, dialogs, pStream);
    } else {
        ReadPersistedFilter(codec, pStream);
    }
    return nIndex;
}

void CDSVideoCodecs::ReadDriverState(VideoCodec& codec, IAMVfwCompressDialogs* pDialogs, IStream* pStream)
{
    // The state is the rest of the block, as long as it was saved; one shorter than the
    // driver's present state is not the driver's and leaves the codec as it is.
    const ULONG nSize = DriverStateSize(pDialogs);
    std::vector<BYTE> state;
    HRESULT hr = ReadStreamBytes(pStream, 0xFFFFFFFF, state);
    if (FAILED(hr) || state.size() < nSize || state.empty()) {
        DbgTrace(1, "  Warning: cbState(%d) != cbRead(%d)", static_cast<int>(nSize), static_cast<int>(state.size()));
        return;
    }
    hr = pDialogs->SetState(state.data(), static_cast<int>(state.size()));
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: SetState(), hr=0x%x", Hr(hr));
        return;
    }
    codec.bConfigured = TRUE;
}

void CDSVideoCodecs::ReadPersistedFilter(VideoCodec& codec, IStream* pStream)
{
    // The block names the class of the object to make. Only the catalogued filter's own
    // class is made from it: any other class id would have the program create and load an
    // object the block chose.
    CLSID saved = GUID_NULL;
    HRESULT hr = PeekClass(pStream, saved);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: OleLoadFromStream(), hr=0x%x", Hr(hr));
        codec.pFilter.Reset();
        return;
    }
    const CLSID own = FilterClass(codec.pFilter);
    if (IsEqualCLSID(own, GUID_NULL) || !IsEqualCLSID(saved, own)) {
        DbgTrace(1, "  Error: the saved state is not of the codec's class, the codec keeps its defaults");
        return;
    }
    codec.pFilter.Reset();
    hr = OleLoadFromStream(pStream, IID_IBaseFilter, codec.pFilter.OutVoid());
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: OleLoadFromStream(), hr=0x%x", Hr(hr));
        codec.pFilter.Reset();
        return;
    }
    codec.bConfigured = TRUE;
}
