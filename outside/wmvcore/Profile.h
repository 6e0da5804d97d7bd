// The profile objects of the Windows Media stand-in: the profile manager that reads and
// writes .prx text, the profile, and the stream configurations it hands out. A stream
// configuration is a copy: changes reach the profile through ReconfigStream or AddStream.
#pragma once

#include <streams.h>

#include "ProfileData.h"
#include "dsbase/wmformat.h"

// Hands a new object out through an interface (or deletes it when it has none).
template <class T> HRESULT HandOut(T* object, REFIID iid, void** ppv)
{
    if (!object)
        return E_OUTOFMEMORY;
    object->NonDelegatingAddRef();
    HRESULT hr = object->NonDelegatingQueryInterface(iid, ppv);
    object->NonDelegatingRelease();
    return hr;
}

// Copies a wide text into a caller's buffer of `*size` characters (the terminating zero
// counted); with no buffer only the size is given. The size type follows the interface.
template <class Size> HRESULT CopyName(const std::wstring& text, WCHAR* buffer, Size* size)
{
    if (!size)
        return E_POINTER;
    Size needed = static_cast<Size>(text.size() + 1);
    if (!buffer) {
        *size = needed;
        return S_OK;
    }
    if (*size < needed) {
        *size = needed;
        return ASF_E_BUFFERTOOSMALL;
    }
    memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
    *size = needed;
    return S_OK;
}

// Writes a media type of a stream into a WM_MEDIA_TYPE buffer with its format block after it.
HRESULT CopyMediaType(const WmStreamData& stream, WM_MEDIA_TYPE* type, DWORD* size);
// Takes a WM_MEDIA_TYPE into a stream's media type.
HRESULT TakeMediaType(WmStreamData& stream, const WM_MEDIA_TYPE* type);

class CWmStreamConfig : public CUnknown, public IWMStreamConfig, public IWMVideoMediaProps
{
public:
    explicit CWmStreamConfig(const WmStreamData& data);
    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    const WmStreamData& Data() const { return m_data; }
    // The stream behind an interface of ours, or null for another implementation.
    static CWmStreamConfig* From(IWMStreamConfig* config);

    // IWMStreamConfig
    STDMETHODIMP GetStreamType(GUID* type) override;
    STDMETHODIMP GetStreamNumber(WORD* number) override;
    STDMETHODIMP SetStreamNumber(WORD number) override;
    STDMETHODIMP GetStreamName(WCHAR* name, WORD* size) override;
    STDMETHODIMP SetStreamName(LPCWSTR name) override;
    STDMETHODIMP GetConnectionName(WCHAR* name, WORD* size) override;
    STDMETHODIMP SetConnectionName(LPCWSTR name) override;
    STDMETHODIMP GetBitrate(DWORD* bitrate) override;
    STDMETHODIMP SetBitrate(DWORD bitrate) override;
    STDMETHODIMP GetBufferWindow(DWORD* window) override;
    STDMETHODIMP SetBufferWindow(DWORD window) override;
    // IWMMediaProps
    STDMETHODIMP GetType(GUID* type) override;
    STDMETHODIMP GetMediaType(WM_MEDIA_TYPE* type, DWORD* size) override;
    STDMETHODIMP SetMediaType(WM_MEDIA_TYPE* type) override;
    // IWMVideoMediaProps
    STDMETHODIMP GetMaxKeyFrameSpacing(LONGLONG* spacing) override;
    STDMETHODIMP SetMaxKeyFrameSpacing(LONGLONG spacing) override;
    STDMETHODIMP GetQuality(DWORD* quality) override;
    STDMETHODIMP SetQuality(DWORD quality) override;

private:
    WmStreamData m_data;
};

class CWmProfile : public CUnknown, public IWMProfile2
{
public:
    explicit CWmProfile(const WmProfileData& data);
    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // A copy of the profile behind an interface of ours; false for another implementation.
    static bool Read(IWMProfile* profile, WmProfileData& data);
    const WmProfileData& Data() const { return m_data; }

    STDMETHODIMP GetVersion(WMT_VERSION* version) override;
    STDMETHODIMP GetName(WCHAR* name, DWORD* size) override;
    STDMETHODIMP SetName(const WCHAR* name) override;
    STDMETHODIMP GetDescription(WCHAR* description, DWORD* size) override;
    STDMETHODIMP SetDescription(const WCHAR* description) override;
    STDMETHODIMP GetStreamCount(DWORD* count) override;
    STDMETHODIMP GetStream(DWORD index, IWMStreamConfig** config) override;
    STDMETHODIMP GetStreamByNumber(WORD number, IWMStreamConfig** config) override;
    STDMETHODIMP RemoveStream(IWMStreamConfig* config) override;
    STDMETHODIMP RemoveStreamByNumber(WORD number) override;
    STDMETHODIMP AddStream(IWMStreamConfig* config) override;
    STDMETHODIMP ReconfigStream(IWMStreamConfig* config) override;
    STDMETHODIMP CreateNewStream(REFGUID type, IWMStreamConfig** config) override;
    STDMETHODIMP GetMutualExclusionCount(DWORD* count) override;
    STDMETHODIMP GetMutualExclusion(DWORD index, IWMMutualExclusion** exclusion) override;
    STDMETHODIMP RemoveMutualExclusion(IWMMutualExclusion* exclusion) override;
    STDMETHODIMP AddMutualExclusion(IWMMutualExclusion* exclusion) override;
    STDMETHODIMP CreateNewMutualExclusion(IWMMutualExclusion** exclusion) override;
    // IWMProfile2
    STDMETHODIMP GetProfileID(GUID* id) override;

private:
    CCritSec m_lock;
    WmProfileData m_data;
};

class CWmProfileManager : public CUnknown, public IWMProfileManager
{
public:
    CWmProfileManager();
    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    STDMETHODIMP CreateEmptyProfile(WMT_VERSION version, IWMProfile** profile) override;
    STDMETHODIMP LoadProfileByID(REFGUID id, IWMProfile** profile) override;
    STDMETHODIMP LoadProfileByData(const WCHAR* text, IWMProfile** profile) override;
    STDMETHODIMP SaveProfile(IWMProfile* profile, WCHAR* text, DWORD* length) override;
    STDMETHODIMP GetSystemProfileCount(DWORD* count) override;
    STDMETHODIMP LoadSystemProfile(DWORD index, IWMProfile** profile) override;
};
