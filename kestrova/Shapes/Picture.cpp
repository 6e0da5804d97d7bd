// Picture.cpp: the OLE picture holder.
#include "Picture.h"

#include "AppWindows.h"
#include "ShapeFormat.h"
#include "dbg_util.h"

namespace
{
// Wraps one IPicture pointer and turns bytes into a picture and back. Load, CopyFrom and
// ReadFromFile bring their bytes to LoadFromMemory, where the picture object is made, and then set
// m_nSize and the pixel size themselves. GetSavedData is the way back: SaveAsFile, WriteToFile and
// CopyFrom take their bytes from it. A NULL m_pPicture is the empty state, which the methods test
// before they use the object.
const int HIMETRIC_PER_INCH = 2540;
const int SCREEN_PIXELS_PER_INCH = 96;
const TCHAR NO_MEMORY[] = _T("Can not allocate enough memory\t");

// The picture's own size, in HIMETRIC units.
SIZE HimetricSize(IPicture* pPicture)
{
    OLE_XSIZE_HIMETRIC nWidth = 0;
    OLE_YSIZE_HIMETRIC nHeight = 0;
    pPicture->get_Width(&nWidth);
    pPicture->get_Height(&nHeight);
    SIZE size = {nWidth, nHeight};
    return size;
}

// The holder's error box, in English and with the stop icon, owned by the main window unless
// bNoOwner; nobody being there to answer, the text goes to the log only.
void ImageErrorBox(LPCTSTR pszText, BOOL bNoOwner = FALSE)
{
    DbgTrace(1, "  Error: %s", pszText);
    if (AppIsUnattended())
        return;
    // GetSafeHwnd accepts a NULL CWnd pointer and gives NULL, so bNoOwner and a missing main
    // window both lead to a box without an owner.
    CWnd* pMain = bNoOwner ? NULL : AfxGetMainWnd();
    ::MessageBoxExA(pMain->GetSafeHwnd(), pszText, _T("Image Error"), MB_ICONSTOP, 9);
}

void FileErrorBox(const CFileException& e)
{
    TCHAR szText[512] = _T("");
    e.GetErrorMessage(szText, _countof(szText));
    ImageErrorBox(szText);
}
} // namespace

CPicture::CPicture() : m_pPicture(NULL), m_nHeight(0), m_nSize(0), m_nWidth(0) {}

CPicture::~CPicture()
{
    Free();
}

void CPicture::Free()
{
    // Drops this holder's reference. A handle got from GetBitmap belongs to the picture object and
    // must not be used after this. The pointer is cleared below, so a second call does nothing
    // more.
    if (m_pPicture)
        m_pPicture->Release();
    m_pPicture = NULL;
    m_nHeight = m_nWidth = m_nSize = 0;
}

void CPicture::SetScreenSize()
{
    if (!m_pPicture) {
        m_nWidth = m_nHeight = 0;
        return;
    }
    SIZE size = HimetricSize(m_pPicture);
    // 2540 HIMETRIC units make an inch, so a picture 5080 wide gives 5080 * 96 / 2540 = 192
    // pixels. MulDiv keeps the product in 64 bits and rounds to the nearest pixel.
    m_nWidth = MulDiv(size.cx, SCREEN_PIXELS_PER_INCH, HIMETRIC_PER_INCH);
    m_nHeight = MulDiv(size.cy, SCREEN_PIXELS_PER_INCH, HIMETRIC_PER_INCH);
}

BOOL CPicture::Load(LPCTSTR pszPath)
{
    DbgTrace(3, "[CPicture::Load]: %s", pszPath);
    // The old picture goes before the file is opened, so a failed open leaves the holder empty,
    // not with its former picture.
    Free();
    CFile file;
    CFileException e;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &e)) {
        FileErrorBox(e);
        return FALSE;
    }
    ULONGLONG nLength = file.GetLength();
    // The length must fit the signed LONG of m_nSize and of OleLoadPicture's size argument;
    // 0x7FFFFFFF is the largest that passes.
    if (nLength > 0x7FFFFFFF) {
        ImageErrorBox(NO_MEMORY);
        return FALSE;
    }
    std::vector<BYTE> data((size_t)nLength);
    // An empty file is not read at all: nRead stays 0, no picture is made and the result is FALSE.
    UINT nRead = data.empty() ? 0 : file.Read(data.data(), (UINT)data.size());
    file.Close();
    if (nRead > 0)
        LoadFromMemory(data.data(), nRead);
    m_nSize = (LONG)nLength;
    SetScreenSize();
    // The pointer decides, because LoadFromMemory also returns TRUE for bytes that gave no
    // picture.
    return m_pPicture != NULL;
}

BOOL CPicture::LoadFromMemory(const void* pData, DWORD nSize)
{
    DbgTrace(3, "[CPicture::LoadFromMemory]: %lu bytes", nSize);
    // Only the picture is replaced here; m_nSize and the pixel size keep their old values until
    // the caller sets them.
    if (m_pPicture) {
        m_pPicture->Release();
        m_pPicture = NULL;
    }
    // The stream made below needs a movable block of its own, so the caller may drop pData as soon
    // as this method returns.
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    void* pCopy = hData ? ::GlobalLock(hData) : NULL;
    if (!pCopy) {
        if (hData)
            ::GlobalFree(hData);
        ImageErrorBox(NO_MEMORY);
        return FALSE;
    }
    memcpy(pCopy, pData, nSize);
    ::GlobalUnlock(hData);
    IStream* pStream = NULL;
    // TRUE hands the block to the stream, whose last Release then frees it. Only when this call
    // fails must the block be freed by hand.
    if (FAILED(::CreateStreamOnHGlobal(hData, TRUE, &pStream))) {
        ::GlobalFree(hData);
        return FALSE;
    }
    // FALSE makes the picture object keep the original bytes, which GetSavedData relies on to
    // write the same data out again.
    HRESULT hr = ::OleLoadPicture(pStream, (LONG)nSize, FALSE, IID_IPicture, reinterpret_cast<void**>(&m_pPicture));
    pStream->Release();
    if (FAILED(hr))
        m_pPicture = NULL;
    // Only a missing interface is reported here. Other failures, such as bytes in an unknown
    // format, go on to TRUE with m_pPicture NULL.
    if (hr == E_NOINTERFACE) {
        ImageErrorBox(_T("IPicture interface is not supported\t"));
        return FALSE;
    }
    return TRUE;
}

BOOL CPicture::CopyFrom(const CPicture& other)
{
    // Empties this holder before the other one is read, so other must be a different object: a
    // holder copied from itself would lose its picture.
    Free();
    std::vector<BYTE> data;
    if (!other.GetSavedData(data) || data.empty())
        return FALSE;
    if (!LoadFromMemory(data.data(), (DWORD)data.size()))
        return FALSE;
    m_nSize = (LONG)data.size();
    SetScreenSize();
    return m_pPicture != NULL;
}

BOOL CPicture::Draw(CDC* pDC, const CRect& rc)
{
    if (!pDC || !m_pPicture)
        return FALSE;
    SIZE size = HimetricSize(m_pPicture);
    // Picture coordinates run upwards: start at the top and go down.
    HRESULT hr = m_pPicture->Render(pDC->GetSafeHdc(), rc.left, rc.top, rc.Width(), rc.Height(), 0, size.cy, size.cx,
                                    -size.cy, &rc);
    if (FAILED(hr)) {
        ImageErrorBox(NO_MEMORY);
        return FALSE;
    }
    return TRUE;
}

BOOL CPicture::UpdateSizeForDC(CDC* pDC)
{
    if (!m_pPicture || !pDC) {
        m_nWidth = m_nHeight = 0;
        return FALSE;
    }
    SIZE size = HimetricSize(m_pPicture);
    // A CDC can draw on one context and answer queries from another, as in print preview, so the
    // attribute context is asked first.
    HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->GetSafeHdc();
    // A printer's resolution would make the picture tiny: printing keeps the screen's.
    BOOL bPrinting = ::GetDeviceCaps(hAttrib, TECHNOLOGY) == DT_RASPRINTER;
    // At 120 pixels per inch a picture 2540 units wide becomes 120 pixels; on a raster printer it
    // becomes 96, whatever the printer's resolution.
    int nDpiX = bPrinting ? SCREEN_PIXELS_PER_INCH : ::GetDeviceCaps(hAttrib, LOGPIXELSX);
    int nDpiY = bPrinting ? SCREEN_PIXELS_PER_INCH : ::GetDeviceCaps(hAttrib, LOGPIXELSY);
    m_nHeight = MulDiv(size.cy, nDpiY, HIMETRIC_PER_INCH);
    m_nWidth = MulDiv(size.cx, nDpiX, HIMETRIC_PER_INCH);
    return TRUE;
}

BOOL CPicture::GetSavedData(std::vector<BYTE>& data) const
{
    data.clear();
    if (!m_pPicture)
        return FALSE;
    // The picture object writes its data, with its own memory copy, into a stream in memory.
    IStream* pStream = NULL;
    // With NULL the stream allocates its own block, and TRUE frees that block with the last
    // Release. The bytes must therefore be copied out before the stream is released below.
    if (FAILED(::CreateStreamOnHGlobal(NULL, TRUE, &pStream))) {
        ImageErrorBox(NO_MEMORY);
        return FALSE;
    }
    LONG nSaved = 0;
    HRESULT hr = m_pPicture->SaveAsFile(pStream, TRUE, &nSaved);
    HGLOBAL hData = NULL;
    STATSTG stat = {};
    // The stream's own size is taken because the memory block behind it may be larger than the
    // data written.
    if (SUCCEEDED(hr))
        hr = pStream->Stat(&stat, STATFLAG_NONAME);
    if (SUCCEEDED(hr))
        hr = ::GetHGlobalFromStream(pStream, &hData);
    const BYTE* pBytes = SUCCEEDED(hr) ? (const BYTE*)::GlobalLock(hData) : NULL;
    if (pBytes) {
        data.assign(pBytes, pBytes + stat.cbSize.LowPart);
        ::GlobalUnlock(hData);
    }
    pStream->Release();
    if (!pBytes)
        ImageErrorBox(NO_MEMORY);
    return pBytes != NULL;
}

BOOL CPicture::SaveAsFile(LPCTSTR pszPath)
{
    DbgTrace(3, "[CPicture::SaveAsFile]: %s", pszPath);
    std::vector<BYTE> data;
    // Fetched before the file is opened, so a holder without a picture neither creates a file nor
    // empties an existing one.
    if (!GetSavedData(data))
        return FALSE;
    CFile file;
    CFileException e;
    if (!file.Open(pszPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &e)) {
        FileErrorBox(e);
        return FALSE;
    }
    // Close stands inside the block as well, since it can throw too. The macros delete the caught
    // exception, even on the return in the handler.
    TRY
    {
        if (!data.empty())
            file.Write(data.data(), (UINT)data.size());
        file.Close();
    }
    CATCH(CFileException, pError)
    {
        FileErrorBox(*pError);
        return FALSE;
    }
    END_CATCH
    return TRUE;
}

BOOL CPicture::WriteToFile(FILE* pFile)
{
    if (!pFile)
        return FALSE;
    std::vector<BYTE> data;
    // Without a picture data stays empty and a size of 0 is written, which ReadFromFile accepts as
    // a record with no picture.
    if (m_pPicture && !GetSavedData(data))
        return FALSE;
    // The size, then the bytes; a failure of either is told by its name.
    ShapeFileSink sink(pFile);
    if (!WriteShapePictureSize(sink, (uint32_t)data.size())) {
        ImageErrorBox(_T("Unable to write image size\t"), TRUE);
        return FALSE;
    }
    if (!data.empty() && !sink.Write(data.data(), data.size())) {
        ImageErrorBox(_T("Unable to write image\t"), TRUE);
        return FALSE;
    }
    return TRUE;
}

BOOL CPicture::ReadFromFile(FILE* pFile)
{
    Free();
    if (!pFile)
        return FALSE;
    ShapeFileSource source(pFile);
    uint32_t nSize;
    if (!ReadShapePictureSize(source, nSize)) {
        ImageErrorBox(_T("Unable to read image size\t"), TRUE);
        return FALSE;
    }
    // TRUE here means the record was read, not that there is a picture: the holder stays empty
    // after a size of 0.
    if (nSize == 0)
        return TRUE;
    std::vector<uint8_t> data;
    if (!ReadShapePictureBytes(source, nSize, data)) {
        ImageErrorBox(_T("Unable to read image\t"), TRUE);
        return FALSE;
    }
    if (!LoadFromMemory(data.data(), (DWORD)data.size())) {
        FileErrorBox(CFileException(CFileException::genericException));
        return FALSE;
    }
    m_nSize = (LONG)nSize;
    SetScreenSize();
    return TRUE;
}

HBITMAP CPicture::GetBitmap() const
{
    short nType = PICTYPE_UNINITIALIZED;
    OLE_HANDLE hHandle = 0;
    // Icons and metafiles are pictures too, but have no bitmap to give. The type is tested first,
    // so their handles are never taken for an HBITMAP.
    if (!m_pPicture || FAILED(m_pPicture->get_Type(&nType)) || nType != PICTYPE_BITMAP ||
        FAILED(m_pPicture->get_Handle(&hHandle)))
        return NULL;
    // OLE_HANDLE has 32 bits; UINT_PTR widens it to pointer size before the cast to a handle.
    return (HBITMAP)(UINT_PTR)hHandle;
}
