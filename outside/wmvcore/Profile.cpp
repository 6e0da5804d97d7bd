// Profile.cpp: the profile manager, the profile and its stream configurations.
#include "Profile.h"

#include <dshow.h>
#include <dvdmedia.h>
#include <mmreg.h>
#include <nserror.h>

namespace
{

// Private ids through which an object of ours finds itself behind an interface pointer.
const IID IID_OwnStreamConfig = {0x5b0f1a11, 0x3c1e, 0x4b6a, {0x9f, 0x3e, 0x2c, 0x51, 0x7d, 0x0e, 0x44, 0x01}};
// Differs from the id above in the last byte, so a query meant for a profile cannot be answered by
// a stream configuration. Each id is answered by one class, and that is what makes the plain cast
// from void* in From and Read correct.
const IID IID_OwnProfile = {0x5b0f1a11, 0x3c1e, 0x4b6a, {0x9f, 0x3e, 0x2c, 0x51, 0x7d, 0x0e, 0x44, 0x02}};

// Builds the starting data for CreateNewStream. The stream number stays 0, which AddStream
// refuses, so the caller has to pick one from 1 to 63 first. A script stream matches neither
// branch and keeps an empty format block with a null subtype and format type.
WmStreamData NewStream(REFGUID type)
{
    WmStreamData s;
    s.majorType = type;
    // Milliseconds, so a new stream starts with a window of 3 seconds.
    s.bufferWindow = 3000;
    if (IsEqualGUID(type, WMMEDIATYPE_Video)) {
        // Zeroed first, so width, height, rectangles and frame time stay 0 until the caller
        // supplies them through SetMediaType. The block is already full size, which lets IsVideo
        // succeed and the new configuration answer for IWMVideoMediaProps.
        VIDEOINFOHEADER vih = {};
        vih.bmiHeader.biSize = sizeof vih.bmiHeader;
        vih.bmiHeader.biPlanes = 1;
        vih.bmiHeader.biBitCount = 24;
        vih.bmiHeader.biCompression = WmFourCC('W', 'M', 'V', '2');
        s.subtype = WmSubtype(WmFourCC('W', 'M', 'V', '2'));
        s.formatType = WMFORMAT_VideoInfo;
        s.format.assign(reinterpret_cast<BYTE*>(&vih), reinterpret_cast<BYTE*>(&vih) + sizeof vih);
        s.temporalCompression = TRUE;
        // In 100-ns units: 80000000 / 10000000 gives 8 seconds between key frames.
        s.maxKeyFrameSpacing = 80000000;
        s.quality = 75;
        s.name = L"Video Stream";
    } else if (IsEqualGUID(type, WMMEDIATYPE_Audio)) {
        WAVEFORMATEX wave = {};
        wave.wFormatTag = 0x0161;
        wave.nChannels = 2;
        wave.nSamplesPerSec = 44100;
        wave.wBitsPerSample = 16;
        // The subtype is made from the same number as wFormatTag above; change the two together,
        // or the media type will contradict its own format block.
        s.subtype = WmSubtype(0x0161);
        s.formatType = WMFORMAT_WaveFormatEx;
        s.format.assign(reinterpret_cast<BYTE*>(&wave), reinterpret_cast<BYTE*>(&wave) + sizeof wave);
        s.fixedSizeSamples = TRUE;
        s.name = L"Audio Stream";
    }
    return s;
}

} // namespace

// Follows the two-call pattern: a call with a null type reports the bytes needed, and a second
// call with a buffer of that size fills it. The size covers the structure and the format block
// together, so a video stream with a bare VIDEOINFOHEADER needs sizeof(WM_MEDIA_TYPE) + 88 bytes.
HRESULT CopyMediaType(const WmStreamData& stream, WM_MEDIA_TYPE* type, DWORD* size)
{
    if (!size)
        return E_POINTER;
    DWORD needed = static_cast<DWORD>(sizeof(WM_MEDIA_TYPE) + stream.format.size());
    if (!type) {
        *size = needed;
        return S_OK;
    }
    // The needed size is reported on this failure too, so the caller can enlarge the buffer and
    // try again. Nothing has been written to the buffer at this point.
    if (*size < needed) {
        *size = needed;
        return ASF_E_BUFFERTOOSMALL;
    }
    type->majortype = stream.majorType;
    type->subtype = stream.subtype;
    type->bFixedSizeSamples = stream.fixedSizeSamples;
    type->bTemporalCompression = stream.temporalCompression;
    type->lSampleSize = stream.sampleSize;
    type->formattype = stream.formatType;
    type->pUnk = nullptr;
    type->cbFormat = static_cast<ULONG>(stream.format.size());
    // The format block sits directly behind the structure in the caller's own buffer. The pointer
    // therefore dies with that buffer, must not be freed separately, and still refers to the old
    // place if the bytes are copied elsewhere.
    type->pbFormat = reinterpret_cast<BYTE*>(type + 1);
    if (!stream.format.empty())
        memcpy(type->pbFormat, stream.format.data(), stream.format.size());
    *size = needed;
    return S_OK;
}

// The checks come before the first assignment, so a refused type leaves the stream as it was. The
// format block is copied, and the caller may release its own afterwards.
HRESULT TakeMediaType(WmStreamData& stream, const WM_MEDIA_TYPE* type)
{
    if (!type || (type->cbFormat && !type->pbFormat))
        return E_POINTER;
    // The major type is fixed when the stream is created: a video stream cannot be turned into an
    // audio stream by giving it another media type.
    if (!IsEqualGUID(type->majortype, stream.majorType))
        return NS_E_INVALID_INPUT_FORMAT;
    // Code that reads the block back casts it to VIDEOINFOHEADER, so a shorter one is refused; the
    // next check does the same for WAVEFORMATEX. Longer blocks pass, since codec data may follow
    // the header. Other format types are not measured here.
    if (IsEqualGUID(type->formattype, WMFORMAT_VideoInfo) && type->cbFormat < sizeof(VIDEOINFOHEADER))
        return NS_E_INVALID_INPUT_FORMAT;
    if (IsEqualGUID(type->formattype, WMFORMAT_WaveFormatEx) && type->cbFormat < sizeof(WAVEFORMATEX))
        return NS_E_INVALID_INPUT_FORMAT;
    stream.subtype = type->subtype;
    stream.fixedSizeSamples = type->bFixedSizeSamples;
    stream.temporalCompression = type->bTemporalCompression;
    stream.sampleSize = type->lSampleSize;
    stream.formatType = type->formattype;
    stream.format.assign(type->pbFormat, type->pbFormat + type->cbFormat);
    return S_OK;
}

// ---- stream configuration

CWmStreamConfig::CWmStreamConfig(const WmStreamData& data) : CUnknown(TEXT("WM stream config"), nullptr), m_data(data)
{
}

// The video interface depends on the data held, not on the class: an audio or script configuration
// answers the first two ids but refuses IWMVideoMediaProps, which is how a caller can tell them
// apart.
STDMETHODIMP CWmStreamConfig::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IWMStreamConfig))
        return GetInterface(static_cast<IWMStreamConfig*>(this), ppv);
    if (IsEqualIID(riid, IID_IWMMediaProps))
        return GetInterface(static_cast<IWMMediaProps*>(this), ppv);
    if (IsEqualIID(riid, __uuidof(IWMVideoMediaProps)) && m_data.IsVideo())
        return GetInterface(static_cast<IWMVideoMediaProps*>(this), ppv);
    if (IsEqualIID(riid, IID_OwnStreamConfig)) {
        *ppv = this; // no reference: only for From
        return S_OK;
    }
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// Asks for the private id, which a foreign implementation does not know, and so gets null for it.
// The pointer returned is borrowed: it carries no reference, must not be released, and is good for
// as long as the caller holds its own reference to config.
CWmStreamConfig* CWmStreamConfig::From(IWMStreamConfig* config)
{
    void* self = nullptr;
    if (!config || FAILED(config->QueryInterface(IID_OwnStreamConfig, &self)))
        return nullptr;
    return static_cast<CWmStreamConfig*>(self);
}

STDMETHODIMP CWmStreamConfig::GetStreamType(GUID* type)
{
    if (!type)
        return E_POINTER;
    *type = m_data.majorType;
    return S_OK;
}

STDMETHODIMP CWmStreamConfig::GetStreamNumber(WORD* number)
{
    if (!number)
        return E_POINTER;
    *number = m_data.number;
    return S_OK;
}

STDMETHODIMP CWmStreamConfig::SetStreamNumber(WORD number)
{
    // The same range that AddStream and the .prx reader enforce. Number 0 is refused here,
    // although a newly created stream holds it until this method is called.
    if (number < 1 || number > 63)
        return E_INVALIDARG;
    m_data.number = number;
    return S_OK;
}

// The size counts characters including the terminating zero, so the default name "Audio Stream" of
// 12 characters needs a buffer of 13.
STDMETHODIMP CWmStreamConfig::GetStreamName(WCHAR* name, WORD* size)
{
    return CopyName(m_data.name, name, size);
}

STDMETHODIMP CWmStreamConfig::SetStreamName(LPCWSTR name)
{
    if (!name)
        return E_POINTER;
    m_data.name = name;
    return S_OK;
}

STDMETHODIMP CWmStreamConfig::GetConnectionName(WCHAR* name, WORD* size)
{
    return CopyName(m_data.connection, name, size);
}

STDMETHODIMP CWmStreamConfig::SetConnectionName(LPCWSTR name)
{
    if (!name)
        return E_POINTER;
    m_data.connection = name;
    return S_OK;
}

STDMETHODIMP CWmStreamConfig::GetBitrate(DWORD* bitrate)
{
    if (!bitrate)
        return E_POINTER;
    *bitrate = m_data.bitrate;
    return S_OK;
}

STDMETHODIMP CWmStreamConfig::SetBitrate(DWORD bitrate)
{
    m_data.bitrate = bitrate;
    return S_OK;
}

STDMETHODIMP CWmStreamConfig::GetBufferWindow(DWORD* window)
{
    if (!window)
        return E_POINTER;
    *window = m_data.bufferWindow;
    return S_OK;
}

STDMETHODIMP CWmStreamConfig::SetBufferWindow(DWORD window)
{
    m_data.bufferWindow = window;
    return S_OK;
}

STDMETHODIMP CWmStreamConfig::GetType(GUID* type)
{
    return GetStreamType(type);
}

STDMETHODIMP CWmStreamConfig::GetMediaType(WM_MEDIA_TYPE* type, DWORD* size)
{
    return CopyMediaType(m_data, type, size);
}

// Changes this configuration's copy. The profile sees the new type after ReconfigStream, or
// AddStream for a stream it does not hold yet.
STDMETHODIMP CWmStreamConfig::SetMediaType(WM_MEDIA_TYPE* type)
{
    return TakeMediaType(m_data, type);
}

STDMETHODIMP CWmStreamConfig::GetMaxKeyFrameSpacing(LONGLONG* spacing)
{
    if (!spacing)
        return E_POINTER;
    *spacing = m_data.maxKeyFrameSpacing;
    return S_OK;
}

// The spacing is in 100-ns units, and 0 is accepted.
STDMETHODIMP CWmStreamConfig::SetMaxKeyFrameSpacing(LONGLONG spacing)
{
    if (spacing < 0)
        return E_INVALIDARG;
    m_data.maxKeyFrameSpacing = spacing;
    return S_OK;
}

STDMETHODIMP CWmStreamConfig::GetQuality(DWORD* quality)
{
    if (!quality)
        return E_POINTER;
    *quality = m_data.quality;
    return S_OK;
}

STDMETHODIMP CWmStreamConfig::SetQuality(DWORD quality)
{
    if (quality > 100)
        return E_INVALIDARG;
    m_data.quality = quality;
    return S_OK;
}

// ---- profile

CWmProfile::CWmProfile(const WmProfileData& data) : CUnknown(TEXT("WM profile"), nullptr), m_data(data) {}

// IWMProfile2 extends IWMProfile, so one pointer serves both ids.
STDMETHODIMP CWmProfile::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IWMProfile) || IsEqualIID(riid, IID_IWMProfile2))
        return GetInterface(static_cast<IWMProfile2*>(this), ppv);
    if (IsEqualIID(riid, IID_OwnProfile)) {
        *ppv = this;
        return S_OK;
    }
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// Copies the whole profile while holding its lock, so the caller gets a consistent state and can
// work on it without blocking other threads. The private query adds no reference, so there is
// nothing to release. On false, data is left untouched.
bool CWmProfile::Read(IWMProfile* profile, WmProfileData& data)
{
    void* self = nullptr;
    if (!profile || FAILED(profile->QueryInterface(IID_OwnProfile, &self)))
        return false;
    CWmProfile* own = static_cast<CWmProfile*>(self);
    CAutoLock lock(&own->m_lock);
    data = own->m_data;
    return true;
}

// Takes no lock, unlike the name and stream methods: the version is set by the constructor and no
// method here changes it. A setter would make the lock necessary.
STDMETHODIMP CWmProfile::GetVersion(WMT_VERSION* version)
{
    if (!version)
        return E_POINTER;
    *version = static_cast<WMT_VERSION>(m_data.version);
    return S_OK;
}

STDMETHODIMP CWmProfile::GetName(WCHAR* name, DWORD* size)
{
    CAutoLock lock(&m_lock);
    return CopyName(m_data.name, name, size);
}

STDMETHODIMP CWmProfile::SetName(const WCHAR* name)
{
    if (!name)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    m_data.name = name;
    return S_OK;
}

STDMETHODIMP CWmProfile::GetDescription(WCHAR* description, DWORD* size)
{
    CAutoLock lock(&m_lock);
    return CopyName(m_data.description, description, size);
}

STDMETHODIMP CWmProfile::SetDescription(const WCHAR* description)
{
    if (!description)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    m_data.description = description;
    return S_OK;
}

STDMETHODIMP CWmProfile::GetStreamCount(DWORD* count)
{
    if (!count)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    *count = static_cast<DWORD>(m_data.streams.size());
    return S_OK;
}

// The index is a position in the list, not a stream number, and positions shift on removal: with
// streams 1, 2 and 5, index 2 is stream 5, and after stream 1 is removed it is index 1. The
// configuration is a copy built under the lock, so it stays usable when the stream is later
// removed.
STDMETHODIMP CWmProfile::GetStream(DWORD index, IWMStreamConfig** config)
{
    if (!config)
        return E_POINTER;
    *config = nullptr;
    CAutoLock lock(&m_lock);
    if (index >= m_data.streams.size())
        return E_INVALIDARG;
    return HandOut(new CWmStreamConfig(m_data.streams[index]), IID_IWMStreamConfig, reinterpret_cast<void**>(config));
}

STDMETHODIMP CWmProfile::GetStreamByNumber(WORD number, IWMStreamConfig** config)
{
    if (!config)
        return E_POINTER;
    *config = nullptr;
    CAutoLock lock(&m_lock);
    const WmStreamData* stream = m_data.Stream(number);
    if (!stream)
        return NS_E_INVALID_STREAM;
    return HandOut(new CWmStreamConfig(*stream), IID_IWMStreamConfig, reinterpret_cast<void**>(config));
}

// Uses nothing but the number of the configuration, so a copy obtained earlier still removes the
// right stream even if its other settings have changed. A foreign implementation works here too,
// while AddStream and ReconfigStream need one of our own.
STDMETHODIMP CWmProfile::RemoveStream(IWMStreamConfig* config)
{
    WORD number = 0;
    if (!config || FAILED(config->GetStreamNumber(&number)))
        return E_POINTER;
    return RemoveStreamByNumber(number);
}

STDMETHODIMP CWmProfile::RemoveStreamByNumber(WORD number)
{
    CAutoLock lock(&m_lock);
    for (auto it = m_data.streams.begin(); it != m_data.streams.end(); ++it)
        if (it->number == number) {
            // Erasing invalidates the iterator, so the loop has to end here. One match is enough,
            // because AddStream and the .prx reader keep the numbers unique.
            m_data.streams.erase(it);
            return S_OK;
        }
    return NS_E_INVALID_STREAM;
}

STDMETHODIMP CWmProfile::AddStream(IWMStreamConfig* config)
{
    CWmStreamConfig* own = CWmStreamConfig::From(config);
    if (!own)
        return E_INVALIDARG;
    CAutoLock lock(&m_lock);
    const WmStreamData& data = own->Data();
    // The range is checked again because a configuration fresh from CreateNewStream still has
    // number 0. Refusing duplicates keeps lookup by number unambiguous and also limits the profile
    // to 63 streams.
    if (data.number < 1 || data.number > 63 || m_data.Stream(data.number))
        return NS_E_INVALID_STREAM;
    m_data.streams.push_back(data);
    return S_OK;
}

// Finds the stream by the number in the configuration and replaces its data as a whole. The number
// therefore cannot be changed this way: a configuration taken from stream 1 and renumbered to 2
// overwrites stream 2, or fails when there is none.
STDMETHODIMP CWmProfile::ReconfigStream(IWMStreamConfig* config)
{
    CWmStreamConfig* own = CWmStreamConfig::From(config);
    if (!own)
        return E_INVALIDARG;
    CAutoLock lock(&m_lock);
    WmStreamData* stream = m_data.Stream(own->Data().number);
    if (!stream)
        return NS_E_INVALID_STREAM;
    *stream = own->Data();
    return S_OK;
}

// The new stream does not belong to the profile until it is given to AddStream. No lock is needed
// because the profile's data is not touched.
STDMETHODIMP CWmProfile::CreateNewStream(REFGUID type, IWMStreamConfig** config)
{
    if (!config)
        return E_POINTER;
    *config = nullptr;
    if (!IsEqualGUID(type, WMMEDIATYPE_Video) && !IsEqualGUID(type, WMMEDIATYPE_Audio) &&
        !IsEqualGUID(type, WMMEDIATYPE_Script))
        return E_INVALIDARG;
    return HandOut(new CWmStreamConfig(NewStream(type)), IID_IWMStreamConfig, reinterpret_cast<void**>(config));
}

// The count is fixed at 0, which is why GetMutualExclusion and RemoveMutualExclusion treat
// whatever they are given as an invalid argument.
STDMETHODIMP CWmProfile::GetMutualExclusionCount(DWORD* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CWmProfile::GetMutualExclusion(DWORD, IWMMutualExclusion** exclusion)
{
    if (exclusion)
        *exclusion = nullptr;
    return E_INVALIDARG;
}

STDMETHODIMP CWmProfile::RemoveMutualExclusion(IWMMutualExclusion*)
{
    return E_INVALIDARG;
}

// Profiles of several bit rates for one stream are not written by this writer.
STDMETHODIMP CWmProfile::AddMutualExclusion(IWMMutualExclusion*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWmProfile::CreateNewMutualExclusion(IWMMutualExclusion** exclusion)
{
    if (exclusion)
        *exclusion = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CWmProfile::GetProfileID(GUID* id)
{
    if (!id)
        return E_POINTER;
    *id = GUID_NULL; // a custom profile
    return S_OK;
}

// ---- profile manager

CWmProfileManager::CWmProfileManager() : CUnknown(TEXT("WM profile manager"), nullptr) {}

STDMETHODIMP CWmProfileManager::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IWMProfileManager))
        return GetInterface(static_cast<IWMProfileManager*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// The profile starts without streams, name or description; the caller fills it with
// CreateNewStream and AddStream.
STDMETHODIMP CWmProfileManager::CreateEmptyProfile(WMT_VERSION version, IWMProfile** profile)
{
    if (!profile)
        return E_POINTER;
    WmProfileData data;
    data.version = static_cast<DWORD>(version);
    return HandOut(new CWmProfile(data), IID_IWMProfile, reinterpret_cast<void**>(profile));
}

// The system's own profiles are not carried: profiles come from .prx files.
STDMETHODIMP CWmProfileManager::LoadProfileByID(REFGUID, IWMProfile** profile)
{
    if (profile)
        *profile = nullptr;
    return NS_E_INVALIDPROFILE;
}

// The text must end in a zero, as its length is measured here. The parser's reason in why is
// dropped: the caller learns of a bad text through the result code alone, with *profile already
// null.
STDMETHODIMP CWmProfileManager::LoadProfileByData(const WCHAR* text, IWMProfile** profile)
{
    if (!text || !profile)
        return E_POINTER;
    *profile = nullptr;
    WmProfileData data;
    std::string why;
    HRESULT hr = ParseProfileXml(text, wcslen(text), data, why);
    if (FAILED(hr))
        return hr;
    return HandOut(new CWmProfile(data), IID_IWMProfile, reinterpret_cast<void**>(profile));
}

// Normally called twice, first with a null text to learn the length and then with a buffer. The
// XML is built anew each time, so a profile that grew in between yields ASF_E_BUFFERTOOSMALL and
// the new length.
STDMETHODIMP CWmProfileManager::SaveProfile(IWMProfile* profile, WCHAR* text, DWORD* length)
{
    if (!profile || !length)
        return E_POINTER;
    WmProfileData data;
    // Works on a copy, so the profile is not locked while the text is built. A profile of another
    // implementation is refused, as its data cannot be reached this way.
    if (!CWmProfile::Read(profile, data))
        return E_INVALIDARG;
    return CopyName(ProfileToXml(data), text, length);
}

STDMETHODIMP CWmProfileManager::GetSystemProfileCount(DWORD* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CWmProfileManager::LoadSystemProfile(DWORD, IWMProfile** profile)
{
    if (profile)
        *profile = nullptr;
    return E_INVALIDARG;
}
