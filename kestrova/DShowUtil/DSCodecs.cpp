#include "DSCodecs.h"

#include "EngineMessages.h"
#include "SehGuard.h"
#include "dbg_util.h"
#include "strstream.h"

#include <cstring>

namespace
{

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

// A global memory block freed with its owner.
class GlobalBlock
{
public:
    explicit GlobalBlock(SIZE_T nBytes) : m_h(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nBytes)) {}
    ~GlobalBlock()
    {
        if (m_h)
            GlobalFree(m_h);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    HGLOBAL Get() const { return m_h; }

private:
    HGLOBAL m_h;
};

// A stream on a copy of the block that does not own the memory.
ComPtr<IStream> StreamOnCopy(const GlobalBlock& memory, const BYTE* pData, DWORD cbData)
{
    ComPtr<IStream> stream;
    if (!memory.Get())
        return stream;
    if (cbData != 0) {
        void* pCopy = GlobalLock(memory.Get());
        if (!pCopy)
            return stream;
        memcpy(pCopy, pData, cbData);
        GlobalUnlock(memory.Get());
    }
    if (FAILED(CreateStreamOnHGlobal(memory.Get(), FALSE, stream.Out())))
        return ComPtr<IStream>();
    // The stream ends where the block does, whatever the allocation rounded up to.
    ULARGE_INTEGER size;
    size.QuadPart = cbData;
    stream->SetSize(size);
    return stream;
}

HWND MainWindow()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain ? pMain->GetSafeHwnd() : NULL;
}

} // namespace

HRESULT CodecEntry::Bind()
{
    if (pFilter)
        return S_OK;
    if (!pMoniker)
        return E_POINTER;
    return pMoniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, pFilter.OutVoid());
}

HRESULT DSCodecs::SaveState(int nIndex, BYTE** ppData, DWORD* pcbData)
{
    DbgTrace(3, "[DSCodecs::SaveState]");
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(NULL, TRUE, stream.Out()))) {
        DbgTrace(1, "  Could not create stream!");
        return E_FAIL;
    }
    HRESULT hr = SaveState(nIndex, stream);
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not save state: hr=0x%x", Hr(hr));
        return hr;
    }
    HGLOBAL hMemory = NULL;
    if (FAILED(GetHGlobalFromStream(stream, &hMemory))) {
        DbgTrace(1, "  Could not create stream!");
        return E_FAIL;
    }
    LARGE_INTEGER zero = {};
    ULARGE_INTEGER end = {};
    hr = stream->Seek(zero, STREAM_SEEK_END, &end);
    if (FAILED(hr))
        return hr;
    const DWORD cbData = static_cast<DWORD>(end.QuadPart);
    const BYTE* pMemory = static_cast<const BYTE*>(GlobalLock(hMemory));
    if (!pMemory && cbData != 0)
        return E_OUTOFMEMORY;
    BYTE* pData = new BYTE[cbData];
    if (cbData != 0)
        memcpy(pData, pMemory, cbData);
    GlobalUnlock(hMemory);
    *ppData = pData;
    *pcbData = cbData;
    return S_OK;
}

int DSCodecs::ReadState(const BYTE* pData, DWORD cbData)
{
    DbgTrace(3, "[DSCodecs::ReadState]");
    // Holding Ctrl while the settings are applied starts with the default codec: the way
    // out for a user whose saved state the codec cannot take.
    if (GetAsyncKeyState(VK_CONTROL) & 0x8000)
        return m_nDefault;
    GlobalBlock memory(cbData != 0 ? cbData : 1);
    ComPtr<IStream> stream = (pData || cbData == 0) ? StreamOnCopy(memory, pData, cbData) : ComPtr<IStream>();
    if (!stream) {
        DbgTrace(1, "  Could not create stream!");
        return -1;
    }
    int nResult = -1;
    // Only the access violation of a state the codec cannot digest is caught; the frames the
    // fault abandons keep what they held (a reference on the faulty codec, a buffer).
    BOOL bCompleted = SehGuard([&] { nResult = ReadState(stream.Get()); },
                               [](EXCEPTION_POINTERS* pException) -> LONG {
                                   return pException->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION
                                              ? EXCEPTION_EXECUTE_HANDLER
                                              : EXCEPTION_CONTINUE_SEARCH;
                               });
    if (!bCompleted) {
        stream.Reset();
        DbgTrace(1, "  EXCEPTION_ACCESS_VIOLATION\n");
        nResult = m_nDefault;
        PostMessage(MainWindow(), WM_CODECSTATEERROR, 0, 0);
    }
    return nResult;
}

void DSCodecs::EnumCompressors(REFCLSID category, const std::function<void(IMoniker*)>& visit)
{
    ComPtr<ICreateDevEnum> devices;
    if (FAILED(devices.CoCreate(CLSID_SystemDeviceEnum, IID_ICreateDevEnum)))
        return;
    ComPtr<IEnumMoniker> monikers;
    if (devices->CreateClassEnumerator(category, monikers.Out(), 0) != S_OK || !monikers)
        return;
    ComPtr<IMoniker> moniker;
    while (monikers->Next(1, moniker.Out(), nullptr) == S_OK)
        visit(moniker.Get());
}

BOOL DSCodecs::ReadFriendlyName(IMoniker* pMoniker, CString& strName)
{
    ComPtr<IPropertyBag> bag;
    HRESULT hr = pMoniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.OutVoid());
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not bind moniker to storage IPropertyBag: hr=0x%x", Hr(hr));
        return FALSE;
    }
    VARIANT name;
    VariantInit(&name);
    hr = bag->Read(L"FriendlyName", &name, nullptr);
    if (SUCCEEDED(hr) && name.vt != VT_BSTR)
        hr = DISP_E_TYPEMISMATCH;
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not read \"FriendlyName\" property: hr=0x%x", Hr(hr));
        VariantClear(&name);
        return FALSE;
    }
    strName = CString(name.bstrVal);
    VariantClear(&name);
    return TRUE;
}

void DSCodecs::NoteDefault(int nIndex, const CString& strName, LPCTSTR pszPreferred)
{
    if (strName.CompareNoCase(pszPreferred) != 0)
        return;
    DbgTrace(3, "    Default, index=%d", nIndex);
    m_nDefault = nIndex;
}

BOOL DSCodecs::ShowPropertyPages(ISpecifyPropertyPages* pPages, IUnknown* pObject, HWND hParent)
{
    CAUUID pages = {0, nullptr};
    HRESULT hr = pPages->GetPages(&pages);
    if (FAILED(hr)) {
        DbgTrace(3, "  GetPages() error: hr=0x%x", Hr(hr));
        return FALSE;
    }
    OleCreatePropertyFrame(hParent, 0, 0, L"", 1, &pObject, pages.cElems, pages.pElems, 0, 0, nullptr);
    CoTaskMemFree(pages.pElems);
    return TRUE;
}

BOOL DSCodecs::BindToConfigure(CodecEntry* pCodec, int nIndex, const char* pszKind)
{
    if (!pCodec) {
        DbgTrace(1, "  Invalid index: %d. Could not configure %s codec!", nIndex, pszKind);
        return FALSE;
    }
    HRESULT hr = pCodec->Bind();
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not bind moniker to object: hr=0x%x", Hr(hr));
        return FALSE;
    }
    return TRUE;
}

HRESULT DSCodecs::SaveStoredName(IStream* pStream, const CString& strName)
{
    DbgTrace(3, "  Codec Name: \"%s\"", static_cast<LPCTSTR>(strName));
    HRESULT hr = SaveStringToStream(pStream, strName);
    if (FAILED(hr))
        DbgTrace(1, "  Could not write a codec name to stream: hr=0x%x", Hr(hr));
    return hr;
}

BOOL DSCodecs::ReadStoredName(IStream* pStream, CString& strName, const char* pszWhat)
{
    HRESULT hr = LoadStringFromStream(pStream, strName);
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not load codec %s from stream: hr=0x%x", pszWhat, Hr(hr));
        return FALSE;
    }
    DbgTrace(3, "  Codec Name: \"%s\"", static_cast<LPCTSTR>(strName));
    return TRUE;
}

int DSCodecs::NoteFound(int nIndex)
{
    if (nIndex < 0)
        DbgTrace(1, "  Could not find a codec by name!");
    return nIndex;
}

BOOL FillCodecCombo(CComboBox* pCombo, const CStringArray& names, int nSelect)
{
    if (!pCombo)
        return FALSE;
    pCombo->ResetContent();
    pCombo->EnableWindow(FALSE);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        int nItem = pCombo->AddString(names[i]);
        if (nItem >= 0)
            pCombo->SetItemData(nItem, static_cast<DWORD_PTR>(i));
    }
    pCombo->SetCurSel(nSelect);
    pCombo->EnableWindow(pCombo->GetCount() > 1);
    return TRUE;
}
