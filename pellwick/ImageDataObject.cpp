// ImageDataObject.cpp: IDataObject, IEnumFORMATETC and IDropSource for the dragged picture.
#include "ImageDataObject.h"

#include "DibUtil.h"

#include <new>

namespace
{

const FORMATETC METAFILE_FORMAT = {CF_ENHMETAFILE, NULL, DVASPECT_CONTENT, -1, TYMED_ENHMF};

class CImageDataObject;

class CFormatEnumerator : public IEnumFORMATETC
{
public:
    CFormatEnumerator(IUnknown* pOwner, bool bReturned) : m_nRef(1), m_pOwner(pOwner), m_bReturned(bReturned)
    {
        m_pOwner->AddRef();
    }
    ~CFormatEnumerator() { m_pOwner->Release(); }
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IEnumFORMATETC) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_nRef); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG n = InterlockedDecrement(&m_nRef);
        if (n == 0)
            delete this;
        return n;
    }
    // The enumerator's contract: fetched counts what was copied; S_FALSE when fewer than
    // asked for.
    STDMETHODIMP Next(ULONG nCount, FORMATETC* pFormats, ULONG* pnFetched) override
    {
        if (!pnFetched && nCount != 1)
            return E_POINTER;
        if (pnFetched)
            *pnFetched = 0;
        if (nCount == 0)
            return S_OK;
        if (!pFormats)
            return E_POINTER;
        if (m_bReturned)
            return S_FALSE;
        pFormats[0] = METAFILE_FORMAT;
        m_bReturned = true;
        if (pnFetched)
            *pnFetched = 1;
        return nCount == 1 ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG nCount) override
    {
        if (nCount == 0)
            return S_OK;
        bool bWasLeft = !m_bReturned;
        m_bReturned = true;
        return bWasLeft && nCount == 1 ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override
    {
        m_bReturned = false;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumFORMATETC** ppEnum) override
    {
        if (!ppEnum)
            return E_POINTER;
        *ppEnum = new CFormatEnumerator(m_pOwner, m_bReturned);
        return S_OK;
    }

private:
    LONG m_nRef;
    IUnknown* m_pOwner;
    bool m_bReturned;
};

class CImageDataObject : public IDataObject
{
public:
    CImageDataObject() : m_nRef(1), m_bHeld(false) { memset(&m_medium, 0, sizeof(m_medium)); }
    ~CImageDataObject()
    {
        if (m_bHeld)
            ReleaseStgMedium(&m_medium);
    }
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDataObject) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_nRef); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG n = InterlockedDecrement(&m_nRef);
        if (n == 0)
            delete this;
        return n;
    }
    STDMETHODIMP GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override
    {
        if (!pFormat || !pMedium)
            return E_POINTER;
        if (!m_bHeld || !Matches(*pFormat))
            return DV_E_FORMATETC;
        pMedium->tymed = TYMED_ENHMF;
        pMedium->hEnhMetaFile = CopyEnhMetaFileA(m_medium.hEnhMetaFile, NULL);
        pMedium->pUnkForRelease = m_medium.pUnkForRelease;
        if (pMedium->pUnkForRelease)
            pMedium->pUnkForRelease->AddRef();
        return pMedium->hEnhMetaFile ? S_OK : STG_E_MEDIUMFULL;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    STDMETHODIMP QueryGetData(FORMATETC* pFormat) override { return pFormat && Matches(*pFormat) ? S_OK : S_FALSE; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        if (pOut)
            pOut->ptd = NULL;
        return DATA_S_SAMEFORMATETC;
    }
    STDMETHODIMP SetData(FORMATETC* pFormat, STGMEDIUM* pMedium, BOOL bRelease) override
    {
        if (!bRelease)
            return E_FAIL;
        if (pFormat && pMedium) {
            if (pFormat->cfFormat != CF_ENHMETAFILE || pMedium->tymed != TYMED_ENHMF ||
                pFormat->dwAspect != DVASPECT_CONTENT)
                return DV_E_FORMATETC;
            if (m_bHeld)
                ReleaseStgMedium(&m_medium);
            m_medium = *pMedium;
            m_bHeld = true;
            return S_OK;
        }
        if (m_bHeld)
            ReleaseStgMedium(&m_medium);
        m_bHeld = false;
        return S_OK;
    }
    STDMETHODIMP EnumFormatEtc(DWORD nDirection, IEnumFORMATETC** ppEnum) override
    {
        if (nDirection != DATADIR_GET || !ppEnum)
            return E_FAIL;
        *ppEnum = new CFormatEnumerator(this, false);
        return S_OK;
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_FAIL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_FAIL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_FAIL; }

private:
    LONG m_nRef;
    bool m_bHeld;
    STGMEDIUM m_medium;
    bool Matches(const FORMATETC& f) const
    {
        return f.cfFormat == CF_ENHMETAFILE && (f.tymed & TYMED_ENHMF) && f.dwAspect == DVASPECT_CONTENT;
    }
};

class CImageDropSource : public IDropSource
{
public:
    CImageDropSource() : m_nRef(1) {}
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDropSource) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_nRef); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG n = InterlockedDecrement(&m_nRef);
        if (n == 0)
            delete this;
        return n;
    }
    STDMETHODIMP QueryContinueDrag(BOOL bEscape, DWORD nKeyState) override
    {
        if (bEscape)
            return DRAGDROP_S_CANCEL;
        if (!(nKeyState & MK_LBUTTON))
            return DRAGDROP_S_DROP;
        return S_OK;
    }
    STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    LONG m_nRef;
};

} // namespace

IDataObject* CreateImageDataObjectFromMetafile(HENHMETAFILE hMetafile)
{
    CImageDataObject* pObject = new (std::nothrow) CImageDataObject;
    if (!pObject)
        return NULL;
    FORMATETC format = METAFILE_FORMAT;
    STGMEDIUM medium;
    medium.tymed = TYMED_ENHMF;
    medium.hEnhMetaFile = hMetafile;
    medium.pUnkForRelease = NULL;
    pObject->SetData(&format, &medium, TRUE);
    return pObject;
}

IDataObject* CreateImageDataObject(HDC hDC, int x, int y, int nWidth, int nHeight)
{
    HDC hMeta = CreateEnhMetaFileA(NULL, NULL, NULL, NULL);
    if (!hMeta)
        return NULL;
    HPALETTE hPalette = CreateSystemPalette();
    HPALETTE hOld = NULL;
    if (hPalette) {
        hOld = SelectPalette(hMeta, hPalette, FALSE);
        RealizePalette(hMeta);
    }
    SetStretchBltMode(hMeta, COLORONCOLOR);
    BitBlt(hMeta, 0, 0, nWidth, nHeight, hDC, x, y, SRCCOPY);
    if (hOld)
        SelectPalette(hMeta, hOld, FALSE);
    HENHMETAFILE hMetafile = CloseEnhMetaFile(hMeta);
    if (!hMetafile)
        return NULL;
    return CreateImageDataObjectFromMetafile(hMetafile);
}

IDropSource* CreateImageDropSource()
{
    return new CImageDropSource;
}
