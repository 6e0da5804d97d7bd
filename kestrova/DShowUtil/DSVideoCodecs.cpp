#include "DSVideoCodecs.h"

#include "dbg_util.h"

#include <cwchar>
#include <cwctype>

namespace
{

const char PREFERRED_CODEC[] = "QV Screen Capture Codec";
const char FALLBACK_CODEC[] = "Microsoft Video 1";

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

bool StartsWithNoCase(LPCWSTR pszText, LPCWSTR pszPrefix)
{
    for (; *pszPrefix; ++pszText, ++pszPrefix)
        if (towlower(*pszText) != *pszPrefix)
            return false;
    return true;
}

const char* KindLabel(int nType)
{
    switch (nType) {
    case CODEC_KIND_DMO:
        return "DMO";
    case CODEC_KIND_DSHOW:
        return "DS";
    default:
        return "VFW";
    }
}

} // namespace

int CodecKindFromDisplayName(LPCWSTR pszDisplayName)
{
    if (!pszDisplayName)
        return CODEC_KIND_UNKNOWN;
    if (StartsWithNoCase(pszDisplayName, L"@device:dmo:"))
        return CODEC_KIND_DMO;
    if (StartsWithNoCase(pszDisplayName, L"@device:sw:"))
        return CODEC_KIND_DSHOW;
    if (StartsWithNoCase(pszDisplayName, L"@device:cm:"))
        return CODEC_KIND_VFW;
    return CODEC_KIND_UNKNOWN;
}

void VideoCodec::TraceBindFailure(HRESULT hr)
{
    DbgTrace(1, "  Could not bind moniker to object: hr=0x%x", Hr(hr));
}

CDSVideoCodecs::~CDSVideoCodecs()
{
    Clear();
}

BOOL CDSVideoCodecs::Load()
{
    DbgTrace(3, "[CDSVideoCodecs::Load]");
    m_codecs.RemoveAll();
    EnumCompressors(CLSID_VideoCompressorCategory, [this](IMoniker* pMoniker) {
        LPOLESTR pszDisplayName = nullptr;
        HRESULT hr = pMoniker->GetDisplayName(nullptr, nullptr, &pszDisplayName);
        if (FAILED(hr)) {
            DbgTrace(1, "  Could not read display name: hr=0x%x", Hr(hr));
            return;
        }
        VideoCodec codec;
        codec.nType = CodecKindFromDisplayName(pszDisplayName);
        CoTaskMemFree(pszDisplayName);
        if (!ReadFriendlyName(pMoniker, codec.strName))
            return;
        DbgTrace(3, "  Compressor: %s (%s)", static_cast<LPCTSTR>(codec.strName), KindLabel(codec.nType));
        codec.pMoniker = pMoniker;
        int nIndex = static_cast<int>(m_codecs.Add(codec));
        NoteDefault(nIndex, codec.strName, PREFERRED_CODEC);
    });
    if (m_nDefault < 0) {
        DbgTrace(3, "  \"%s\" codec not found, trying \"%s\"...", PREFERRED_CODEC, FALLBACK_CODEC);
        for (INT_PTR i = 0; i < m_codecs.GetSize() && m_nDefault < 0; ++i)
            NoteDefault(static_cast<int>(i), m_codecs[i].strName, FALLBACK_CODEC);
        if (m_nDefault >= 0)
            DbgTrace(3, "    Found.");
    }
    if (m_nDefault < 0)
        m_nDefault = 0;
    return TRUE;
}
