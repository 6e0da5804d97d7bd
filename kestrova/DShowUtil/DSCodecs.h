// DSCodecs: the common base of the catalogues of installed compressors (CDSVideoCodecs,
// CDSAudioCodecs), and the codec state block that carries one catalogued codec's identity
// and configured state from one run of the program to the next.
//
// A state block is the content of a memory stream:
//   - the codec's friendly name as a counted string (strstream.h: 8-byte header, then the
//     characters);
//   - video codecs only, the codec's own state: the raw driver state of a Video for Windows
//     driver (IAMVfwCompressDialogs) that was configured, or the standard persisted-object
//     form of a filter with IPersistStream (its class id, 16 bytes, then its own data).
// The name binds the block to an installed codec; a block whose codec is gone reads as -1.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

#include <streams.h>

#include <functional>

// FillComboBox's work on a combo box window: the names with their indices, nSelect selected.
BOOL FillCodecCombo(CComboBox* pCombo, const CStringArray& names, int nSelect);

// What a catalogue keeps of one compressor. Copies share the interfaces (each copy holds
// its own reference); the filter is bound from the moniker the first time it is needed and
// then stays with the record, so settings made through the codec's dialog live in it.
struct CodecEntry {
    ComPtr<IMoniker> pMoniker;   // the device moniker from the enumerator
    ComPtr<IBaseFilter> pFilter; // the compressor filter; empty until bound
    CString strName;             // the friendly name

    // Binds pFilter from the moniker unless it is bound already; the binding error.
    HRESULT Bind();
};

class DSCodecs
{
public:
    // Empties the catalogue, lists the category's compressors in the enumerator's order and
    // sets m_nDefault; always TRUE (a compressor that cannot be read is skipped).
    virtual BOOL Load() = 0;
    // Empties the combo box, adds every name in catalogue order with its index as item
    // data, selects m_nDefault and enables the box only when it holds more than one item.
    virtual BOOL FillComboBox(CComboBox* pCombo) = 0;
    // Shows the codec's own configuration user interface owned by hParent. FALSE for an
    // index outside the catalogue or a codec whose filter cannot be bound.
    virtual BOOL Configure(int nIndex, HWND hParent) = 0;
    // The catalogue's half of a state block: writes name and state of one entry.
    virtual HRESULT SaveState(int nIndex, IStream* pStream) = 0;
    // Reads name and state into the entry of that name; its index, or -1 when no entry has
    // the name or the block cannot be read.
    virtual int ReadState(IStream* pStream) = 0;

    // The state block of entry nIndex in a new array (the caller frees it with delete[]).
    HRESULT SaveState(int nIndex, BYTE** ppData, DWORD* pcbData);
    // Reads a state block into the catalogue and returns the index of the codec it names,
    // or a negative value. With the Ctrl key held down the block is ignored and m_nDefault
    // is the answer. A codec whose state loading faults with an access violation is
    // answered with m_nDefault, and WM_CODECSTATEERROR (EngineMessages.h) is posted to the
    // application's main window.
    int ReadState(const BYTE* pData, DWORD cbData);

    // The entry to pre-select: -1 until the first Load, which sets it; later loads keep it
    // unless they find the preferred codec again. An empty catalogue reports 0.
    int m_nDefault;

protected:
    DSCodecs() : m_nDefault(-1) {}
    // Catalogues are owned by value; none is destroyed through this base.
    ~DSCodecs() = default;

    // Calls visit for each moniker of the compressor category, in the enumerator's order;
    // nothing when the enumerator cannot be made or the category is empty.
    static void EnumCompressors(REFCLSID category, const std::function<void(IMoniker*)>& visit);
    // The moniker's "FriendlyName"; FALSE (traced) when the property cannot be read.
    static BOOL ReadFriendlyName(IMoniker* pMoniker, CString& strName);
    // m_nDefault becomes nIndex when strName is the preferred name (without regard to case).
    void NoteDefault(int nIndex, const CString& strName, LPCTSTR pszPreferred);
    // Shows the filter's property pages in a frame owned by hParent; FALSE when the
    // filter has no pages to show.
    static BOOL ShowPropertyPages(ISpecifyPropertyPages* pPages, IUnknown* pObject, HWND hParent);
    // What Configure checks first: an entry (NULL for an index outside the catalogue) whose
    // filter can be bound. pszKind ("video", "audio") names the catalogue in the traces.
    static BOOL BindToConfigure(CodecEntry* pCodec, int nIndex, const char* pszKind);
    // The name that heads a state block, written.
    static HRESULT SaveStoredName(IStream* pStream, const CString& strName);
    // The name at the head of a state block; FALSE (traced as a failure to load the codec's
    // pszWhat: "name", "state") when it cannot be read.
    static BOOL ReadStoredName(IStream* pStream, CString& strName, const char* pszWhat);
    // nIndex, traced when it is no entry.
    static int NoteFound(int nIndex);
};

// The entries of one catalogue, and what both catalogues do alike with them. Codec is the
// record type (VideoCodec, AudioCodec), a CodecEntry with a static TraceBindFailure(hr).
template <class Codec> class DSCodecTable : public DSCodecs
{
public:
    // Binds the entry's filter when still empty and hands it out with a reference of its
    // own; the binding error otherwise, *ppFilter untouched. An index outside the catalogue
    // raises the array's invalid-argument exception.
    HRESULT GetCodec(int nIndex, IBaseFilter** ppFilter)
    {
        Codec& codec = m_codecs[nIndex];
        HRESULT hr = codec.Bind();
        if (FAILED(hr)) {
            Codec::TraceBindFailure(hr);
            return hr;
        }
        *ppFilter = ComPtr<IBaseFilter>(codec.pFilter).Detach();
        return S_OK;
    }

    // GetCodec of the first entry with that name (without regard to case); E_INVALIDARG
    // when there is none.
    HRESULT GetCodecByName(LPCSTR pszName, IBaseFilter** ppFilter)
    {
        for (INT_PTR i = 0; i < m_codecs.GetSize(); ++i)
            if (m_codecs[i].strName.CompareNoCase(pszName) == 0)
                return GetCodec(static_cast<int>(i), ppFilter);
        return E_INVALIDARG;
    }

    // Releases every moniker and filter and empties the catalogue; m_nDefault stays.
    void Clear()
    {
        for (INT_PTR i = 0; i < m_codecs.GetSize(); ++i) {
            m_codecs[i].pMoniker.Reset();
            m_codecs[i].pFilter.Reset();
        }
        m_codecs.RemoveAll();
    }

    BOOL FillComboBox(CComboBox* pCombo) override
    {
        CStringArray names;
        for (INT_PTR i = 0; i < m_codecs.GetSize(); ++i)
            names.Add(m_codecs[i].strName);
        return FillCodecCombo(pCombo, names, m_nDefault);
    }

    // The catalogue's entries in enumeration order.
    CArray<Codec, const Codec&> m_codecs;

protected:
    DSCodecTable() = default;
    ~DSCodecTable() = default;

    // The entry to configure with its filter bound; NULL (traced) when there is none.
    Codec* CodecToConfigure(int nIndex, const char* pszKind)
    {
        Codec* pCodec = nIndex >= 0 && nIndex < m_codecs.GetSize() ? &m_codecs[nIndex] : nullptr;
        return BindToConfigure(pCodec, nIndex, pszKind) ? pCodec : nullptr;
    }

    // The index of the first entry whose name is exactly (case-sensitive) the name at the
    // head of the state block; -1 when the name cannot be read or no entry has it.
    int FindStoredCodec(IStream* pStream, const char* pszWhat) const
    {
        CString strName;
        if (!ReadStoredName(pStream, strName, pszWhat))
            return -1;
        for (INT_PTR i = 0; i < m_codecs.GetSize(); ++i)
            if (m_codecs[i].strName == strName)
                return NoteFound(static_cast<int>(i));
        return NoteFound(-1);
    }
};
