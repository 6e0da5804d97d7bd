// The writer's small objects: sample buffers (INSSBuffer3, with the sample properties such
// as a time code) and the media properties of an input (IWMInputMediaProps).
#pragma once

#include <streams.h>

#include <map>
#include <vector>

#include "ProfileData.h"
#include "dsbase/wmformat.h"

class CWmBuffer : public CUnknown, public INSSBuffer3
{
public:
    explicit CWmBuffer(DWORD size);
    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    bool Ok() const { return m_data.size() == m_max; }

    STDMETHODIMP GetLength(DWORD* length) override;
    STDMETHODIMP SetLength(DWORD length) override;
    STDMETHODIMP GetMaxLength(DWORD* length) override;
    STDMETHODIMP GetBuffer(BYTE** buffer) override;
    STDMETHODIMP GetBufferAndLength(BYTE** buffer, DWORD* length) override;
    STDMETHODIMP GetSampleProperties(DWORD size, BYTE* properties) override;
    STDMETHODIMP SetSampleProperties(DWORD size, BYTE* properties) override;
    STDMETHODIMP SetProperty(GUID id, void* value, DWORD size) override;
    STDMETHODIMP GetProperty(GUID id, void* value, DWORD* size) override;

private:
    struct Less {
        bool operator()(const GUID& a, const GUID& b) const { return memcmp(&a, &b, sizeof a) < 0; }
    };
    std::vector<BYTE> m_data;
    DWORD m_max;
    DWORD m_length = 0;
    std::vector<BYTE> m_sampleProperties;
    std::map<GUID, std::vector<BYTE>, Less> m_properties;
};

class CWmInputProps : public CUnknown, public IWMInputMediaProps
{
public:
    explicit CWmInputProps(const WmStreamData& type);
    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    // The media type behind an interface of ours; false for another implementation.
    static bool Read(IWMInputMediaProps* props, WmStreamData& type);

    STDMETHODIMP GetType(GUID* type) override;
    STDMETHODIMP GetMediaType(WM_MEDIA_TYPE* type, DWORD* size) override;
    STDMETHODIMP SetMediaType(WM_MEDIA_TYPE* type) override;
    STDMETHODIMP GetConnectionName(WCHAR* name, WORD* size) override;
    STDMETHODIMP GetGroupName(WCHAR* name, WORD* size) override;

private:
    WmStreamData m_type;
};

// The uncompressed formats an input takes: RGB, packed and planar YUV pictures; 8 and
// 16-bit PCM sound. True when the media type is one of them.
bool IsInputFormat(const WmStreamData& type);
// The writer's proposal for an input of a profile stream: 24-bit RGB at the stream's size,
// 16-bit PCM at its rate and channels.
WmStreamData DefaultInputFormat(const WmStreamData& stream);
