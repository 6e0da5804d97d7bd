// The Windows Media stand-in's entry points: the factory functions of the profile manager,
// the writer and the indexer, and the in-process server of the WM ASF Writer filter. The
// readers, the editor and the network sinks are not part of it.
#include <nserror.h>

#include "AsfWriterFilter.h"
#include "Indexer.h"
#include "Profile.h"
#include "Writer.h"

const CFactoryTemplate g_Templates[] = {
    {L"WM ASF Writer", &CLSID_WMAsfWriter, CAsfWriterFilter::CreateInstance},
};
const int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];

HRESULT RegisterServerExtras(BOOL)
{
    return S_OK;
}

extern "C" HRESULT WINAPI WMCreateProfileManager(IWMProfileManager** manager)
{
    if (!manager)
        return E_POINTER;
    return HandOut(new CWmProfileManager, IID_IWMProfileManager, reinterpret_cast<void**>(manager));
}

extern "C" HRESULT WINAPI WMCreateWriter(IUnknown*, IWMWriter** writer)
{
    if (!writer)
        return E_POINTER;
    return HandOut(new CWmWriter, IID_IWMWriter, reinterpret_cast<void**>(writer));
}

extern "C" HRESULT WINAPI WMCreateIndexer(IWMIndexer** indexer)
{
    if (!indexer)
        return E_POINTER;
    return HandOut(new CWmIndexer, __uuidof(IWMIndexer), reinterpret_cast<void**>(indexer));
}

// What this stand-in does not make: it says so instead of failing in another way.
extern "C" HRESULT WINAPI WMCreateEditor(IWMMetadataEditor** editor)
{
    if (editor)
        *editor = nullptr;
    return E_NOTIMPL;
}

extern "C" HRESULT WINAPI WMCreateReader(IUnknown*, DWORD, IWMReader** reader)
{
    if (reader)
        *reader = nullptr;
    return E_NOTIMPL;
}

extern "C" HRESULT WINAPI WMCreateSyncReader(IUnknown*, DWORD, IWMSyncReader** reader)
{
    if (reader)
        *reader = nullptr;
    return E_NOTIMPL;
}

extern "C" HRESULT WINAPI WMCreateWriterFileSink(void** sink)
{
    if (sink)
        *sink = nullptr;
    return E_NOTIMPL;
}

extern "C" HRESULT WINAPI WMCreateWriterNetworkSink(void** sink)
{
    if (sink)
        *sink = nullptr;
    return E_NOTIMPL;
}

extern "C" HRESULT WINAPI WMCreateWriterPushSink(void** sink)
{
    if (sink)
        *sink = nullptr;
    return E_NOTIMPL;
}

extern "C" HRESULT WINAPI WMIsContentProtected(const WCHAR*, BOOL* protectedContent)
{
    if (!protectedContent)
        return E_POINTER;
    *protectedContent = FALSE;
    return S_FALSE;
}
