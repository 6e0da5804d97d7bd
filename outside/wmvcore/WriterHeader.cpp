// WriterHeader.cpp: the writer's header attributes. Title and Author (file-level strings)
// go into the file's content description; the others are kept for the asking. Markers,
// scripts and codec descriptions are not written by this writer.

#include "Profile.h"

#include <dshow.h>
#include <dvdmedia.h>
#include <mmreg.h>
#include <nserror.h>
#include "Writer.h"

namespace
{

// Keeps each stored value small enough for its size to fit the WORD lengths of GetAttributeByIndex
// and GetAttributeByName.
const DWORD MAX_VALUE = 0xFFFF;

// A null out asks for the size alone and succeeds. With a buffer, *length is its capacity on entry
// and the value's size on return: a 6-byte value with *length 4 gives ASF_E_BUFFERTOOSMALL,
// *length 6 and nothing copied, so the caller can retry.
HRESULT CopyValue(const std::vector<BYTE>& value, BYTE* out, DWORD* length)
{
    if (!length)
        return E_POINTER;
    DWORD needed = static_cast<DWORD>(value.size());
    if (!out) {
        *length = needed;
        return S_OK;
    }
    if (*length < needed) {
        *length = needed;
        return ASF_E_BUFFERTOOSMALL;
    }
    memcpy(out, value.data(), needed);
    *length = needed;
    return S_OK;
}

HRESULT CopyValue16(const std::vector<BYTE>& value, BYTE* out, WORD* length)
{
    if (!length)
        return E_POINTER;
    // CopyValue works on a DWORD copy. Casting it back loses nothing, as SetAttribute takes a WORD
    // length and AddAttribute and ModifyAttribute refuse more than MAX_VALUE.
    DWORD size = *length;
    HRESULT hr = CopyValue(value, out, &size);
    *length = static_cast<WORD>(size);
    return hr;
}

} // namespace

// Indices count within one stream, not over the whole list: with attributes of streams 0, 1, 0,
// index 1 of stream 0 is the third element. The caller must hold m_lock, and the pointer is good
// only until m_attributes grows or shrinks.
HRESULT CWmWriter::AttributeAt(WORD stream, WORD index, WmAttribute*& attribute)
{
    WORD n = 0;
    for (WmAttribute& a : m_attributes)
        if (a.stream == stream && n++ == index) {
            attribute = &a;
            return S_OK;
        }
    return NS_E_INVALID_INDEX;
}

STDMETHODIMP CWmWriter::GetAttributeCount(WORD stream, WORD* count)
{
    return GetAttributeCountEx(stream, count);
}

STDMETHODIMP CWmWriter::GetAttributeCountEx(WORD stream, WORD* count)
{
    if (!count)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    WORD n = 0;
    for (const WmAttribute& a : m_attributes)
        if (a.stream == stream)
            ++n;
    *count = n;
    return S_OK;
}

STDMETHODIMP CWmWriter::GetAttributeByIndex(WORD index, WORD* stream, WCHAR* name, WORD* nameLength,
                                            WMT_ATTR_DATATYPE* type, BYTE* value, WORD* length)
{
    if (!stream || !type)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    WmAttribute* a = nullptr;
    HRESULT hr = AttributeAt(*stream, index, a);
    if (FAILED(hr))
        return hr;
    // A failure here leaves type and value unwritten. A value buffer that is too small fails
    // later, after name and type have been handed over.
    hr = CopyName(a->name, name, nameLength);
    if (FAILED(hr))
        return hr;
    *type = a->type;
    return CopyValue16(a->value, value, length);
}

STDMETHODIMP CWmWriter::GetAttributeByName(WORD* stream, LPCWSTR name, WMT_ATTR_DATATYPE* type, BYTE* value,
                                           WORD* length)
{
    if (!stream || !name || !type)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    // The first match wins, so a later duplicate made by AddAttribute is reached by index only.
    for (const WmAttribute& a : m_attributes)
        if (a.stream == *stream && a.name == name) {
            *type = a.type;
            return CopyValue16(a.value, value, length);
        }
    return ASF_E_NOTFOUND;
}

// Replaces the first attribute of the same stream and name, which keeps its index and language;
// otherwise appends one with language 0. A null value with length 0 stores an empty value.
STDMETHODIMP CWmWriter::SetAttribute(WORD stream, LPCWSTR name, WMT_ATTR_DATATYPE type, const BYTE* value, WORD length)
{
    if (!name || (!value && length))
        return E_POINTER;
    CAutoLock lock(&m_lock);
    for (WmAttribute& a : m_attributes)
        if (a.stream == stream && a.name == name) {
            a.type = type;
            a.value.assign(value, value + length);
            return S_OK;
        }
    WmAttribute a;
    a.stream = stream;
    a.name = name;
    a.type = type;
    a.value.assign(value, value + length);
    m_attributes.push_back(std::move(a));
    return S_OK;
}

// A null name or language matches any. If a stream holds Title, Author, Title, a search for Title
// gives indices 0 and 2 and a count of 2. With room for one, only 0 is written, the count is still
// 2 and the result is ASF_E_BUFFERTOOSMALL.
STDMETHODIMP CWmWriter::GetAttributeIndices(WORD stream, LPCWSTR name, WORD* language, WORD* indices, WORD* count)
{
    if (!count)
        return E_POINTER;
    CAutoLock lock(&m_lock);
    WORD found = 0, n = 0;
    for (const WmAttribute& a : m_attributes) {
        if (a.stream != stream)
            continue;
        if ((!name || a.name == name) && (!language || a.language == *language)) {
            if (indices && found < *count)
                indices[found] = n;
            ++found;
        }
        // Attributes that do not match count too, since the index is a position in the stream as
        // AttributeAt sees it.
        ++n;
    }
    // Decided while *count still holds the caller's capacity. Without an indices array the call
    // only counts and always fits.
    bool fits = !indices || found <= *count;
    *count = found;
    return fits ? S_OK : ASF_E_BUFFERTOOSMALL;
}

STDMETHODIMP CWmWriter::GetAttributeByIndexEx(WORD stream, WORD index, LPWSTR name, WORD* nameLength,
                                              WMT_ATTR_DATATYPE* type, WORD* language, BYTE* value, DWORD* length)
{
    CAutoLock lock(&m_lock);
    WmAttribute* a = nullptr;
    HRESULT hr = AttributeAt(stream, index, a);
    if (FAILED(hr))
        return hr;
    hr = CopyName(a->name, name, nameLength);
    if (FAILED(hr))
        return hr;
    if (type)
        *type = a->type;
    if (language)
        *language = a->language;
    return CopyValue(a->value, value, length);
}

STDMETHODIMP CWmWriter::ModifyAttribute(WORD stream, WORD index, WMT_ATTR_DATATYPE type, WORD language,
                                        const BYTE* value, DWORD length)
{
    if ((!value && length) || length > MAX_VALUE)
        return E_INVALIDARG;
    CAutoLock lock(&m_lock);
    WmAttribute* a = nullptr;
    HRESULT hr = AttributeAt(stream, index, a);
    if (FAILED(hr))
        return hr;
    a->type = type;
    a->language = language;
    a->value.assign(value, value + length);
    return S_OK;
}

// Appends without looking for the same name, so a stream can hold several attributes of one name.
STDMETHODIMP CWmWriter::AddAttribute(WORD stream, LPCWSTR name, WORD* index, WMT_ATTR_DATATYPE type, WORD language,
                                     const BYTE* value, DWORD length)
{
    if (!name || (!value && length))
        return E_POINTER;
    if (length > MAX_VALUE || !*name)
        return E_INVALIDARG;
    CAutoLock lock(&m_lock);
    WmAttribute a;
    a.stream = stream;
    a.name = name;
    a.type = type;
    a.language = language;
    a.value.assign(value, value + length);
    // The number of attributes already in the stream is the new one's index: after two others it
    // gets 2.
    WORD n = 0;
    for (const WmAttribute& other : m_attributes)
        if (other.stream == stream)
            ++n;
    m_attributes.push_back(std::move(a));
    if (index)
        *index = n;
    return S_OK;
}

STDMETHODIMP CWmWriter::DeleteAttribute(WORD stream, WORD index)
{
    CAutoLock lock(&m_lock);
    WORD n = 0;
    for (auto it = m_attributes.begin(); it != m_attributes.end(); ++it)
        if (it->stream == stream && n++ == index) {
            // Later attributes of the stream move down by one index. The loop must end here,
            // because erase invalidates the iterator.
            m_attributes.erase(it);
            return S_OK;
        }
    return NS_E_INVALID_INDEX;
}

// Markers are reported as an empty list: GetMarker and RemoveMarker find no valid index and
// AddMarker is not implemented. Scripts and codec descriptions below answer in the same way.
STDMETHODIMP CWmWriter::GetMarkerCount(WORD* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CWmWriter::GetMarker(WORD, WCHAR*, WORD*, QWORD*)
{
    return NS_E_INVALID_INDEX;
}

STDMETHODIMP CWmWriter::AddMarker(LPCWSTR, QWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWmWriter::RemoveMarker(WORD)
{
    return NS_E_INVALID_INDEX;
}

STDMETHODIMP CWmWriter::GetScriptCount(WORD* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CWmWriter::GetScript(WORD, WCHAR*, WORD*, WCHAR*, WORD*, QWORD*)
{
    return NS_E_INVALID_INDEX;
}

STDMETHODIMP CWmWriter::AddScript(LPCWSTR, LPCWSTR, QWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWmWriter::RemoveScript(WORD)
{
    return NS_E_INVALID_INDEX;
}

STDMETHODIMP CWmWriter::GetCodecInfoCount(DWORD* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CWmWriter::GetCodecInfo(DWORD, WORD*, WCHAR*, WORD*, WCHAR*, WMT_CODEC_INFO_TYPE*, WORD*, BYTE*)
{
    return NS_E_INVALID_INDEX;
}

STDMETHODIMP CWmWriter::AddCodecInfo(LPCWSTR, LPCWSTR, WMT_CODEC_INFO_TYPE, WORD, BYTE*)
{
    return E_NOTIMPL;
}
