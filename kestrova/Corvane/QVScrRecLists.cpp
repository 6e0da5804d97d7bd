// QVScrRecLists.cpp: the recorder's answers about installed compressors and audio capture
// devices, the user's choice among them, and the chosen codec's configured state as a
// checksummed hexadecimal text (the options keep it from one run to the next).
//
// Codec-state text: eight hexadecimal digits giving the four bytes, least significant
// first, of the CRC-32 of the rest, then the codec's state block in hexadecimal pairs.
#include "QVScrRec.h"

#include "HexCoding.h"
#include "dbg_util.h"

#include <mbstring.h>

#include <memory>

namespace
{

const char PCM_CODEC[] = "PCM";
const char SCREEN_CODEC[] = "QV Screen Capture Codec";

BOOL SameName(const CString& a, LPCSTR b)
{
    return _mbsicmp(reinterpret_cast<const unsigned char*>(static_cast<LPCTSTR>(a)),
                    reinterpret_cast<const unsigned char*>(b)) == 0;
}

// The first entry of a catalogue (or list) with that name, without regard to case; -1.
template <class List> int IndexByName(const List& list, LPCSTR name)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (SameName(list[i].strName, name))
            return static_cast<int>(i);
    }
    return -1;
}

// A name for the caller, traced with the label given ("  Name: " or " Name: ").
HRESULT AnswerName(const CString& name, BSTR* out, const char* label)
{
    if (!out)
        return E_POINTER;
    DbgTrace(0, "%s%s", label, (LPCTSTR)name);
    *out = name.AllocSysString();
    return S_OK;
}

template <class Codecs> HRESULT CodecCount(const Codecs& codecs, LONG* count)
{
    if (!count)
        return E_POINTER;
    *count = static_cast<LONG>(codecs.m_codecs.GetSize());
    DbgTrace(0, "  Count=%ld", *count);
    return S_OK;
}

template <class Codecs> HRESULT CodecNameByIndex(const Codecs& codecs, LONG index, BSTR* name, const char* label)
{
    if (index < 0 || index >= codecs.m_codecs.GetSize())
        return E_INVALIDARG;
    return AnswerName(codecs.m_codecs[index].strName, name, label);
}

template <class List> HRESULT IndexOfName(const List& list, BSTR name, LONG* index)
{
    if (!index)
        return E_POINTER;
    *index = IndexByName(list, name ? CString(name) : CString());
    DbgTrace(0, "  Index: %ld", *index);
    return *index >= 0 ? S_OK : E_INVALIDARG;
}

// The chosen codec: its name freed and its filter released, then, when the catalogue
// has the name, both bound anew. A failure leaves no codec chosen.
template <class Codecs> HRESULT ChooseCodec(Codecs& codecs, CBstr& chosen, ComPtr<IBaseFilter>& filter, BSTR name)
{
    chosen.Clear();
    filter.Reset();
    const CString ansi = name ? CString(name) : CString();
    ComPtr<IBaseFilter> bound;
    HRESULT hr = codecs.GetCodecByName(ansi, bound.Out());
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: GetCodecByName(), hr=0x%0x", static_cast<unsigned>(hr));
        return hr;
    }
    chosen.Set(name);
    filter = bound;
    return S_OK;
}

// The state block of the chosen codec as its text.
template <class Codecs> HRESULT CodecStateText(Codecs& codecs, const CBstr& chosen, IBaseFilter* filter, BSTR* out)
{
    if (!out)
        return E_POINTER;
    if (!filter)
        return E_NOINTERFACE;
    if (chosen.IsEmpty())
        return E_POINTER;
    const int index = IndexByName(codecs.m_codecs, chosen.Ansi());
    if (index < 0)
        return E_UNEXPECTED;
    BYTE* data = NULL;
    DWORD size = 0;
    HRESULT hr = codecs.SaveState(index, &data, &size);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: SaveState(), hr=0x%0x", static_cast<unsigned>(hr));
        return hr;
    }
    std::unique_ptr<BYTE[]> owned(data);
    CString strState, strCheck;
    BinToHex(strState, data, size);
    const DWORD crc = ComputeCrc32(reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(strState)),
                                   static_cast<size_t>(strState.GetLength()));
    const BYTE crcBytes[4] = {static_cast<BYTE>(crc), static_cast<BYTE>(crc >> 8), static_cast<BYTE>(crc >> 16),
                              static_cast<BYTE>(crc >> 24)};
    BinToHex(strCheck, crcBytes, 4);
    *out = (strCheck + strState).AllocSysString();
    return S_OK;
}

// Reads a codec-state text back into the catalogue. *index is the entry it was read into,
// or negative; S_OK with *index -1 means the text held no whole state and nothing changed.
template <class Codecs> HRESULT ReadCodecStateText(Codecs& codecs, BSTR text, int* index)
{
    *index = -1;
    const CString ansi = text ? CString(text) : CString();
    if (ansi.GetLength() <= 8)
        return E_INVALIDARG;
    const CString strCheck = ansi.Left(8);
    const CString strState = ansi.Mid(8);
    BYTE* pCheck = NULL;
    UINT nCheck = 0;
    if (!HexToBin(strCheck, pCheck, nCheck) || nCheck < 4) {
        delete[] pCheck;
        DbgTrace(1, "  pHex == NULL!");
        return E_UNEXPECTED;
    }
    const DWORD stored = pCheck[0] | (pCheck[1] << 8) | (pCheck[2] << 16) | (static_cast<DWORD>(pCheck[3]) << 24);
    delete[] pCheck;
    const DWORD crc = ComputeCrc32(reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(strState)),
                                   static_cast<size_t>(strState.GetLength()));
    if (stored != crc) {
        DbgTrace(1, "  Invalid CRC!");
        return E_INVALIDARG;
    }
    BYTE* pState = NULL;
    UINT nState = 0;
    if (!HexToBin(strState, pState, nState))
        return S_OK;
    std::unique_ptr<BYTE[]> owned(pState);
    *index = codecs.ReadState(pState, nState);
    if (*index < 0) {
        DbgTrace(1, "  Error: ReadState(), index < 0");
        return E_FAIL;
    }
    return S_OK;
}

// A codec-state text read into the catalogue chooses the codec it names.
template <class Codecs> HRESULT PutCodecStateText(Codecs& codecs, CBstr& chosen, ComPtr<IBaseFilter>& filter, BSTR text)
{
    int index = -1;
    HRESULT hr = ReadCodecStateText(codecs, text, &index);
    if (FAILED(hr) || index < 0)
        return hr;
    BSTR name = codecs.m_codecs[index].strName.AllocSysString();
    ChooseCodec(codecs, chosen, filter, name);
    SysFreeString(name);
    return S_OK;
}

} // namespace

// The user's choice of a codec, device or input: its name, or "<empty>" with a warning.
HRESULT AnswerChoice(const CBstr& chosen, BSTR* out, int warningLevel, const char* warning)
{
    if (!out)
        return E_POINTER;
    if (chosen.IsEmpty()) {
        DbgTrace(warningLevel, "%s", warning);
        *out = NewBstr("<empty>");
        return S_OK;
    }
    *out = chosen.Copy();
    return S_OK;
}

// ---- codec catalogues

BOOL CQVScrRec::CodecListsReady()
{
    if (m_VideoCodecs.m_codecs.GetSize() > 0 && m_AudioCodecs.m_codecs.GetSize() > 0)
        return TRUE;
    // A machine without any compressor of one kind keeps that catalogue empty: loading
    // is tried again at the next question, but never from inside a load.
    if (m_bLoadingCodecs)
        return TRUE;
    return SUCCEEDED(LoadCodecs());
}

BOOL CQVScrRec::IsPcmAudioCodec() const
{
    return SameName(m_bstrAudioCodecName.Ansi(), PCM_CODEC);
}

STDMETHODIMP CQVScrRec::LoadCodecs()
{
    DbgTrace(0, "[CQVScrRec::LoadCodecs]");
    m_VideoCodecs.Clear();
    m_AudioCodecs.Clear();
    if (!m_VideoCodecs.Load() || !m_AudioCodecs.Load())
        return E_FAIL;
    m_bLoadingCodecs = TRUE;
    BSTR pcm = NewBstr(PCM_CODEC);
    BSTR screen = NewBstr(SCREEN_CODEC);
    put_AudioCodecName(pcm);
    put_VideoCodecName(screen);
    SysFreeString(pcm);
    SysFreeString(screen);
    m_bLoadingCodecs = FALSE;
    return S_OK;
}

STDMETHODIMP CQVScrRec::FreeCodecs()
{
    DbgTrace(0, "[CQVScrRec::FreeCodecs]");
    m_VideoCodecs.Clear();
    m_AudioCodecs.Clear();
    return S_OK;
}

STDMETHODIMP CQVScrRec::get_VideoCodecCount(LONG* count)
{
    DbgTrace(0, "[CQVScrRec::get_VideoCodecCount]");
    return CodecListsReady() ? CodecCount(m_VideoCodecs, count) : E_FAIL;
}

STDMETHODIMP CQVScrRec::get_AudioCodecCount(LONG* count)
{
    DbgTrace(0, "[CQVScrRec::get_AudioCodecCount]");
    return CodecListsReady() ? CodecCount(m_AudioCodecs, count) : E_FAIL;
}

STDMETHODIMP CQVScrRec::GetVideoCodecNameByIndex(LONG index, BSTR* name)
{
    DbgTrace(0, "[CQVScrRec::GetVideoCodecNameByIndex]: %ld", index);
    return CodecListsReady() ? CodecNameByIndex(m_VideoCodecs, index, name, "  Name: ") : E_FAIL;
}

STDMETHODIMP CQVScrRec::GetAudioCodecNameByIndex(LONG index, BSTR* name)
{
    DbgTrace(0, "[CQVScrRec::GetAudioCodecNameByIndex]: %ld", index);
    return CodecListsReady() ? CodecNameByIndex(m_AudioCodecs, index, name, " Name: ") : E_FAIL;
}

STDMETHODIMP CQVScrRec::GetVideoCodecIndexByName(BSTR name, LONG* index)
{
    DbgTrace(0, "[CQVScrRec::GetVideoCodecIndexByName]");
    return CodecListsReady() ? IndexOfName(m_VideoCodecs.m_codecs, name, index) : E_UNEXPECTED;
}

STDMETHODIMP CQVScrRec::GetAudioCodecIndexByName(BSTR name, LONG* index)
{
    DbgTrace(0, "[CQVScrRec::GetAudioCodecIndexByName]");
    return CodecListsReady() ? IndexOfName(m_AudioCodecs.m_codecs, name, index) : E_UNEXPECTED;
}

STDMETHODIMP CQVScrRec::get_VideoCodecName(BSTR* name)
{
    DbgTrace(0, "[CQVScrRec::get_VideoCodecName]");
    return CodecListsReady() ? AnswerChoice(m_bstrVideoCodecName, name, 2, "  Warning: Empty string!") : E_UNEXPECTED;
}

STDMETHODIMP CQVScrRec::put_VideoCodecName(BSTR name)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(0, "[CQVScrRec::put_VideoCodecName]: %s", name ? (LPCTSTR)CString(name) : "NULL");
    if (!CodecListsReady())
        return E_UNEXPECTED;
    return ChooseCodec(m_VideoCodecs, m_bstrVideoCodecName, m_pVideoCodec, name);
}

STDMETHODIMP CQVScrRec::get_AudioCodecName(BSTR* name)
{
    DbgTrace(0, "[CQVScrRec::get_AudioCodecName]");
    return CodecListsReady() ? AnswerChoice(m_bstrAudioCodecName, name, 2, "  Warning: Empty string!") : E_UNEXPECTED;
}

STDMETHODIMP CQVScrRec::put_AudioCodecName(BSTR name)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(0, "[CQVScrRec::put_AudioCodecName]: %s", name ? (LPCTSTR)CString(name) : "NULL");
    if (!CodecListsReady())
        return E_UNEXPECTED;
    return ChooseCodec(m_AudioCodecs, m_bstrAudioCodecName, m_pAudioCodec, name);
}

STDMETHODIMP CQVScrRec::get_VideoCodecData(BSTR* data)
{
    DbgTrace(0, "[get_VideoCodecData]");
    if (!CodecListsReady())
        return E_UNEXPECTED;
    return CodecStateText(m_VideoCodecs, m_bstrVideoCodecName, m_pVideoCodec, data);
}

STDMETHODIMP CQVScrRec::get_AudioCodecData(BSTR* data)
{
    DbgTrace(0, "[CQVScrRec::get_AudioCodecData]");
    if (!CodecListsReady())
        return E_UNEXPECTED;
    return CodecStateText(m_AudioCodecs, m_bstrAudioCodecName, m_pAudioCodec, data);
}

STDMETHODIMP CQVScrRec::put_VideoCodecData(BSTR data)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(0, "[put_VideoCodecData]");
    if (!CodecListsReady())
        return E_UNEXPECTED;
    return PutCodecStateText(m_VideoCodecs, m_bstrVideoCodecName, m_pVideoCodec, data);
}

STDMETHODIMP CQVScrRec::put_AudioCodecData(BSTR data)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(0, "[CQVScrRec::put_AudioCodecData]");
    if (!CodecListsReady())
        return E_UNEXPECTED;
    return PutCodecStateText(m_AudioCodecs, m_bstrAudioCodecName, m_pAudioCodec, data);
}

STDMETHODIMP CQVScrRec::ConfigureVideoCodec(LONG index, HWND parent)
{
    DbgTrace(0, "[CQVScrRec::ConfigureVideoCodec]: %ld", index);
    if (!CodecListsReady())
        return E_UNEXPECTED;
    if (index < 0 || index >= m_VideoCodecs.m_codecs.GetSize())
        return E_INVALIDARG;
    m_VideoCodecs.Configure(static_cast<int>(index), parent);
    return S_OK;
}

STDMETHODIMP CQVScrRec::ConfigureAudioCodec(LONG index, HWND parent)
{
    DbgTrace(0, "[CQVScrRec::ConfigureAudioCodec]: %ld", index);
    if (!CodecListsReady())
        return E_UNEXPECTED;
    const LONG count = static_cast<LONG>(m_AudioCodecs.m_codecs.GetSize());
    if (index < 0 || index > count)
        return E_INVALIDARG;
    if (index < count)
        m_AudioCodecs.Configure(static_cast<int>(index), parent);
    return S_OK;
}

// ---- audio capture devices

BOOL CQVScrRec::DeviceListReady()
{
    return m_AudioDevices.GetSize() > 0 || SUCCEEDED(EnumAudioDevices());
}

STDMETHODIMP CQVScrRec::EnumAudioDevices()
{
    DbgTrace(0, "[CQVScrRec::EnumAudioDevices]");
    HRESULT hr = m_AudioDevices.Enum();
    if (FAILED(hr))
        return hr;
    if (m_AudioDevices.GetSize() > 0) {
        BSTR device = m_AudioDevices[0].strName.AllocSysString();
        put_AudioDeviceName(device);
        SysFreeString(device);
        if (m_AudioDevices[0].inputs.GetSize() > 0) {
            BSTR input = m_AudioDevices[0].inputs[0].AllocSysString();
            put_AudioInputName(input);
            SysFreeString(input);
        }
    }
    return S_OK;
}

STDMETHODIMP CQVScrRec::FreeAudioDevices()
{
    DbgTrace(0, "[CQVScrRec::FreeAudioDevices]");
    m_AudioDevices.Free();
    return S_OK;
}

STDMETHODIMP CQVScrRec::get_AudioDeviceCount(LONG* count)
{
    DbgTrace(0, "[CQVScrRec::get_AudioDeviceCount]");
    if (!DeviceListReady())
        return E_FAIL;
    if (!count)
        return E_POINTER;
    *count = static_cast<LONG>(m_AudioDevices.GetSize());
    return S_OK;
}

STDMETHODIMP CQVScrRec::get_AudioInputCount(LONG device, LONG* count)
{
    DbgTrace(0, "[CQVScrRec::get_AudioInputCount]: %ld", device);
    if (!DeviceListReady())
        return E_FAIL;
    if (device < 0 || device >= m_AudioDevices.GetSize())
        return E_INVALIDARG;
    if (!count)
        return E_POINTER;
    *count = static_cast<LONG>(m_AudioDevices[device].inputs.GetSize());
    return S_OK;
}

STDMETHODIMP CQVScrRec::GetAudioDeviceNameByIndex(LONG index, BSTR* name)
{
    DbgTrace(0, "[CQVScrRec::GetAudioDeviceNameByIndex]: %ld", index);
    if (!DeviceListReady())
        return E_FAIL;
    if (index < 0 || index >= m_AudioDevices.GetSize())
        return E_INVALIDARG;
    return AnswerName(m_AudioDevices[index].strName, name, " Name: ");
}

STDMETHODIMP CQVScrRec::GetAudioInputNameByIndex(LONG device, LONG input, BSTR* name)
{
    DbgTrace(0, "[CQVScrRec::GetAudioInputNameByIndex]: %ld, %ld", device, input);
    if (!DeviceListReady())
        return E_FAIL;
    if (device < 0 || device >= m_AudioDevices.GetSize() || input < 0 ||
        input >= m_AudioDevices[device].inputs.GetSize())
        return E_INVALIDARG;
    return AnswerName(m_AudioDevices[device].inputs[input], name, " Name: ");
}

STDMETHODIMP CQVScrRec::GetAudioDeviceIndexByName(BSTR name, LONG* index)
{
    DbgTrace(0, "[CQVScrRec::GetAudioDeviceIndexByName]");
    return DeviceListReady() ? IndexOfName(m_AudioDevices, name, index) : E_FAIL;
}

STDMETHODIMP CQVScrRec::get_AudioDeviceName(BSTR* name)
{
    DbgTrace(0, "[CQVScrRec::get_AudioDeviceName]: %s", (LPCTSTR)m_bstrAudioDevice.Ansi());
    return DeviceListReady() ? AnswerChoice(m_bstrAudioDevice, name, 0, "  Warning: Empty string!") : E_FAIL;
}

STDMETHODIMP CQVScrRec::get_AudioInputName(BSTR* name)
{
    DbgTrace(0, "[CQVScrRec::get_AudioInputName]: %s", (LPCTSTR)m_bstrAudioInput.Ansi());
    return DeviceListReady() ? AnswerChoice(m_bstrAudioInput, name, 0, "  Warning: Empty string !") : E_FAIL;
}

STDMETHODIMP CQVScrRec::put_AudioDeviceName(BSTR name)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(0, "[CQVScrRec::put_AudioDeviceName]: %s", name ? (LPCTSTR)CString(name) : "NULL");
    if (!DeviceListReady())
        return E_FAIL;
    m_bstrAudioDevice.Clear();
    if (IndexByName(m_AudioDevices, name ? CString(name) : CString()) < 0) {
        DbgTrace(1, "  Error: Invalid Name!");
        return E_INVALIDARG;
    }
    m_bstrAudioDevice.Set(name);
    return S_OK;
}

STDMETHODIMP CQVScrRec::put_AudioInputName(BSTR name)
{
    if (m_nState != 0)
        return VFW_E_NOT_STOPPED;
    DbgTrace(0, "[CQVScrRec::put_AudioInputName]: %s", name ? (LPCTSTR)CString(name) : "NULL");
    if (!DeviceListReady())
        return E_FAIL;
    m_bstrAudioInput.Clear();
    if (m_bstrAudioDevice.IsEmpty()) {
        DbgTrace(1, "  Error: AudioDeviceName is empty!!");
        return E_INVALIDARG;
    }
    const int device = IndexByName(m_AudioDevices, m_bstrAudioDevice.Ansi());
    if (device < 0) {
        DbgTrace(1, "  Error: Audio device not found!!");
        return E_INVALIDARG;
    }
    const CString wanted = name ? CString(name) : CString();
    const CStringArray& inputs = m_AudioDevices[device].inputs;
    for (INT_PTR n = 0; n < inputs.GetSize(); ++n) {
        if (SameName(inputs[n], wanted)) {
            m_bstrAudioInput.Set(name);
            return S_OK;
        }
    }
    DbgTrace(1, "  Error: Invalid Name!");
    return E_INVALIDARG;
}
