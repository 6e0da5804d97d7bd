// Samples.cpp: sample buffers and input media properties.
#include "Samples.h"

#include <dshow.h>
#include <dvdmedia.h>
#include <mmreg.h>
#include <nserror.h>

#include "Profile.h"

namespace
{

// Holds sample data in buffers of fixed capacity, and carries and checks the uncompressed media
// types that the writer's inputs take. DefaultInputFormat derives a proposal from a profile
// stream, a CWmInputProps object wraps a copy of it for the caller, and SetMediaType replaces that
// copy with another type if IsInputFormat accepts it. Read later gets the type back out of the
// object, using the private interface id below to tell the class's own objects from other
// implementations.
const IID IID_OwnInputProps = {0x5b0f1a11, 0x3c1e, 0x4b6a, {0x9f, 0x3e, 0x2c, 0x51, 0x7d, 0x0e, 0x44, 0x03}};

} // namespace

// ---- buffer

CWmBuffer::CWmBuffer(DWORD size) : CUnknown(TEXT("WM buffer"), nullptr), m_max(size)
{
    // An allocation failure must not leave the constructor as an exception. The vector ends up
    // empty instead, so after a failed request for 1000 bytes Ok() compares 0 with 1000 and
    // returns false, which AllocateSample checks before handing the buffer out.
    try {
        m_data.resize(size);
    } catch (...) {
        m_data.clear();
    }
}

STDMETHODIMP CWmBuffer::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_INSSBuffer) || IsEqualIID(riid, IID_INSSBuffer2) || IsEqualIID(riid, IID_INSSBuffer3))
        return GetInterface(static_cast<INSSBuffer3*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CWmBuffer::GetLength(DWORD* length)
{
    if (!length)
        return E_POINTER;
    *length = m_length;
    return S_OK;
}

// The length counts the bytes in use. It starts at 0 and changes only here, so whoever fills the
// buffer has to set it afterwards. A value above the capacity is refused and the old length stays.
STDMETHODIMP CWmBuffer::SetLength(DWORD length)
{
    if (length > m_max)
        return E_INVALIDARG;
    m_length = length;
    return S_OK;
}

STDMETHODIMP CWmBuffer::GetMaxLength(DWORD* length)
{
    if (!length)
        return E_POINTER;
    *length = m_max;
    return S_OK;
}

// The pointer leads straight into m_data, which is sized only in the constructor, so it stays
// valid as long as the object lives.
STDMETHODIMP CWmBuffer::GetBuffer(BYTE** buffer)
{
    if (!buffer)
        return E_POINTER;
    *buffer = m_data.data();
    return S_OK;
}

STDMETHODIMP CWmBuffer::GetBufferAndLength(BYTE** buffer, DWORD* length)
{
    if (!buffer || !length)
        return E_POINTER;
    *buffer = m_data.data();
    *length = m_length;
    return S_OK;
}

STDMETHODIMP CWmBuffer::GetSampleProperties(DWORD size, BYTE* properties)
{
    if (!properties)
        return E_POINTER;
    // Zeroing first gives the caller a defined tail: with 20 bytes stored and 48 asked for, 20 are
    // copied and 28 stay zero. With 48 stored and 20 asked for, only the first 20 are copied.
    memset(properties, 0, size);
    memcpy(properties, m_sampleProperties.data(), std::min<size_t>(size, m_sampleProperties.size()));
    return S_OK;
}

STDMETHODIMP CWmBuffer::SetSampleProperties(DWORD size, BYTE* properties)
{
    // Null is allowed with size 0, which clears the stored properties.
    if (!properties && size)
        return E_POINTER;
    m_sampleProperties.assign(properties, properties + size);
    return S_OK;
}

STDMETHODIMP CWmBuffer::SetProperty(GUID id, void* value, DWORD size)
{
    if (!value && size)
        return E_POINTER;
    const BYTE* bytes = static_cast<const BYTE*>(value);
    m_properties[id].assign(bytes, bytes + size);
    return S_OK;
}

// With 16 bytes stored, a null value only reports 16 in size. A size of 8 fails but also reports
// 16, so the caller can retry, and a size of 32 copies 16 bytes and is lowered to 16.
STDMETHODIMP CWmBuffer::GetProperty(GUID id, void* value, DWORD* size)
{
    if (!size)
        return E_POINTER;
    auto it = m_properties.find(id);
    if (it == m_properties.end())
        return NS_E_UNSUPPORTED_PROPERTY;
    DWORD needed = static_cast<DWORD>(it->second.size());
    if (!value) {
        *size = needed;
        return S_OK;
    }
    if (*size < needed) {
        *size = needed;
        return ASF_E_BUFFERTOOSMALL;
    }
    memcpy(value, it->second.data(), needed);
    *size = needed;
    return S_OK;
}

// ---- input media properties

CWmInputProps::CWmInputProps(const WmStreamData& type) : CUnknown(TEXT("WM input props"), nullptr), m_type(type) {}

STDMETHODIMP CWmInputProps::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IWMInputMediaProps) || IsEqualIID(riid, IID_IWMMediaProps))
        return GetInterface(static_cast<IWMInputMediaProps*>(this), ppv);
    // The pointer is the object itself, not one of its interfaces, and no reference is added. Read
    // is written to match: it casts back to exactly this class and never releases.
    if (IsEqualIID(riid, IID_OwnInputProps)) {
        *ppv = this;
        return S_OK;
    }
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

bool CWmInputProps::Read(IWMInputMediaProps* props, WmStreamData& type)
{
    void* self = nullptr;
    if (!props || FAILED(props->QueryInterface(IID_OwnInputProps, &self)))
        return false;
    type = static_cast<CWmInputProps*>(self)->m_type;
    return true;
}

STDMETHODIMP CWmInputProps::GetType(GUID* type)
{
    if (!type)
        return E_POINTER;
    *type = m_type.majorType;
    return S_OK;
}

STDMETHODIMP CWmInputProps::GetMediaType(WM_MEDIA_TYPE* type, DWORD* size)
{
    return CopyMediaType(m_type, type, size);
}

STDMETHODIMP CWmInputProps::SetMediaType(WM_MEDIA_TYPE* type)
{
    // The new type is built and checked on a copy, so a refused type leaves m_type as it was.
    WmStreamData changed = m_type;
    HRESULT hr = TakeMediaType(changed, type);
    if (FAILED(hr))
        return hr;
    if (!IsInputFormat(changed))
        return NS_E_INVALID_INPUT_FORMAT;
    m_type = changed;
    return S_OK;
}

STDMETHODIMP CWmInputProps::GetConnectionName(WCHAR* name, WORD* size)
{
    return CopyName(m_type.connection, name, size);
}

STDMETHODIMP CWmInputProps::GetGroupName(WCHAR* name, WORD* size)
{
    return CopyName(std::wstring(), name, size);
}

// ---- formats

bool IsInputFormat(const WmStreamData& type)
{
    if (type.IsAudio() && IsEqualGUID(type.formatType, WMFORMAT_WaveFormatEx)) {
        const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(type.format.data());
        // The block size has to agree with the other fields: 16-bit stereo needs 2 * 16 / 8 = 4
        // bytes.
        return w->wFormatTag == WAVE_FORMAT_PCM && (w->wBitsPerSample == 8 || w->wBitsPerSample == 16) &&
               w->nChannels >= 1 && w->nChannels <= 8 && w->nSamplesPerSec >= 1000 &&
               w->nBlockAlign == w->nChannels * w->wBitsPerSample / 8;
    }
    if (type.IsVideo() && IsEqualGUID(type.formatType, WMFORMAT_VideoInfo)) {
        const BITMAPINFOHEADER& h = reinterpret_cast<const VIDEOINFOHEADER*>(type.format.data())->bmiHeader;
        // A negative height is valid and means a top-down picture, so only its magnitude is
        // limited.
        if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 4096 || std::abs(h.biHeight) > 4096)
            return false;
        // PixelFormatOf in Writer.cpp maps these same subtypes. One added only here would be read
        // there as 24-bit RGB, its fallback.
        const GUID& s = type.subtype;
        return IsEqualGUID(s, MEDIASUBTYPE_RGB24) || IsEqualGUID(s, MEDIASUBTYPE_RGB32) ||
               IsEqualGUID(s, MEDIASUBTYPE_RGB555) || IsEqualGUID(s, MEDIASUBTYPE_RGB565) ||
               IsEqualGUID(s, MEDIASUBTYPE_YUY2) || IsEqualGUID(s, MEDIASUBTYPE_UYVY) ||
               IsEqualGUID(s, MEDIASUBTYPE_IYUV) || IsEqualGUID(s, WmSubtype(WmFourCC('I', '4', '2', '0'))) ||
               IsEqualGUID(s, MEDIASUBTYPE_YV12);
    }
    return false;
}

WmStreamData DefaultInputFormat(const WmStreamData& stream)
{
    WmStreamData type;
    type.majorType = stream.majorType;
    type.number = stream.number;
    type.connection = stream.connection;
    type.fixedSizeSamples = TRUE;
    if (stream.IsVideo()) {
        const VIDEOINFOHEADER* out = reinterpret_cast<const VIDEOINFOHEADER*>(stream.format.data());
        VIDEOINFOHEADER vih = {};
        vih.AvgTimePerFrame = out->AvgTimePerFrame;
        BITMAPINFOHEADER& h = vih.bmiHeader;
        h.biSize = sizeof h;
        h.biWidth = out->bmiHeader.biWidth > 0 ? out->bmiHeader.biWidth : 640;
        // The height is made positive, so the proposed RGB picture is bottom-up even if the
        // stream's height is negative.
        h.biHeight = out->bmiHeader.biHeight ? std::abs(out->bmiHeader.biHeight) : 480;
        h.biPlanes = 1;
        h.biBitCount = 24;
        h.biCompression = BI_RGB;
        // RGB rows are padded to a multiple of 4 bytes: a width of 322 gives 966 bytes, rounded up
        // to 968, and 240 rows make 232320 bytes.
        h.biSizeImage = static_cast<DWORD>((h.biWidth * 3 + 3) & ~3) * static_cast<DWORD>(h.biHeight);
        type.subtype = MEDIASUBTYPE_RGB24;
        type.formatType = WMFORMAT_VideoInfo;
        type.sampleSize = h.biSizeImage;
        type.format.assign(reinterpret_cast<BYTE*>(&vih), reinterpret_cast<BYTE*>(&vih) + sizeof vih);
    } else if (stream.IsAudio()) {
        const WAVEFORMATEX* out = reinterpret_cast<const WAVEFORMATEX*>(stream.format.data());
        WAVEFORMATEX w = {};
        w.wFormatTag = WAVE_FORMAT_PCM;
        w.nChannels = out->nChannels;
        w.nSamplesPerSec = out->nSamplesPerSec;
        w.wBitsPerSample = 16;
        w.nBlockAlign = static_cast<WORD>(w.nChannels * 2);
        w.nAvgBytesPerSec = w.nSamplesPerSec * w.nBlockAlign;
        type.subtype = MEDIASUBTYPE_PCM;
        type.formatType = WMFORMAT_WaveFormatEx;
        type.sampleSize = w.nBlockAlign;
        type.format.assign(reinterpret_cast<BYTE*>(&w), reinterpret_cast<BYTE*>(&w) + sizeof w);
    }
    return type;
}
