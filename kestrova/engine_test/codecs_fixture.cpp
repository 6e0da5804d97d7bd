#include "codecs_fixture.h"

int IndexOf(const CDSVideoCodecs& codecs, const char* pszName, int nType)
{
    for (INT_PTR i = 0; i < codecs.m_codecs.GetSize(); ++i)
        if (codecs.m_codecs[i].strName == pszName && (nType < 0 || nType == codecs.m_codecs[i].nType))
            return static_cast<int>(i);
    return -1;
}

int IndexOf(const CDSAudioCodecs& codecs, const char* pszName)
{
    for (INT_PTR i = 0; i < codecs.m_codecs.GetSize(); ++i)
        if (codecs.m_codecs[i].strName == pszName)
            return static_cast<int>(i);
    return -1;
}

Bytes SaveBlock(DSCodecs& codecs, int nIndex)
{
    BYTE* pData = nullptr;
    DWORD cbData = 0;
    if (codecs.SaveState(nIndex, &pData, &cbData) != S_OK)
        return Bytes();
    Bytes block(pData, pData + cbData);
    delete[] pData;
    return block;
}

Bytes Dword(DWORD value)
{
    return Bytes{static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                 static_cast<BYTE>(value >> 24)};
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Header(BYTE flag, DWORD count, BYTE padding)
{
    return Bytes{flag, padding, padding, padding} + Dword(count);
}

Bytes NameBlock(const std::string& name)
{
    return Header(0, static_cast<DWORD>(name.size())) + Bytes(name.begin(), name.end());
}

Bytes GuidBytes(const GUID& guid)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&guid);
    return Bytes(p, p + sizeof guid);
}

Bytes DriverState(DWORD size, LONG quality)
{
    Bytes state = Dword('K' | ('V' << 8) | ('T' << 16) | ('S' << 24)) + Dword(size) + Dword(quality);
    for (DWORD i = KVTEST_STATE_HEADER_SIZE; i < size; ++i)
        state.push_back(static_cast<BYTE>(quality * 7 + i));
    return state;
}

LONG PersistQuality(IBaseFilter* pFilter)
{
    ComPtr<IKvTestCodecSettings> settings;
    LONG quality = -1;
    if (pFilter && SUCCEEDED(pFilter->QueryInterface(IID_IKvTestCodecSettings, settings.OutVoid())))
        settings->GetQuality(&quality);
    return quality;
}

HRESULT SetPersistQuality(CDSVideoCodecs& codecs, int nIndex, LONG quality)
{
    ComPtr<IBaseFilter> filter;
    HRESULT hr = codecs.GetCodec(nIndex, filter.Out());
    if (FAILED(hr))
        return hr;
    ComPtr<IKvTestCodecSettings> settings;
    hr = filter.QueryInterface(IID_IKvTestCodecSettings, settings);
    return FAILED(hr) ? hr : settings->SetQuality(quality);
}

CLSID FilterClassOf(IBaseFilter* pFilter)
{
    CLSID clsid = GUID_NULL;
    if (pFilter)
        pFilter->GetClassID(&clsid);
    return clsid;
}

ScopedEnv::ScopedEnv(const char* pszName, const char* pszValue) : m_name(pszName)
{
    SetEnvironmentVariableA(pszName, pszValue);
}

ScopedEnv::~ScopedEnv()
{
    SetEnvironmentVariableA(m_name.c_str(), nullptr);
}
