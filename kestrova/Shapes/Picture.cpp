// Picture.cpp: OLE picture loading and drawing.
#include "Picture.h"

namespace
{
const int HIMETRIC_PER_INCH = 2540;
const int SCREEN_PIXELS_PER_INCH = 96;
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

} // namespace

CPicture::CPicture() : m_pPicture(NULL), m_nHeight(0), m_nStatus(0), m_nWidth(0)
{
}

CPicture::~CPicture()
{
    Free();
}

void CPicture::Free()
{
    if (m_pPicture)
        m_pPicture->Release();
    m_pPicture = NULL;
    m_nHeight = m_nWidth = m_nStatus = 0;
}

BOOL CPicture::Load(LPCTSTR pszPath)
{
    Free();
    HANDLE hFile = CreateFile(pszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD nSize = GetFileSize(hFile, NULL);
    HGLOBAL hData = nSize && nSize != INVALID_FILE_SIZE ? GlobalAlloc(GMEM_MOVEABLE, nSize) : NULL;
    DWORD nRead = 0;
    bool bRead = false;
    if (hData) {
        void* pData = GlobalLock(hData);
        bRead = pData && ReadFile(hFile, pData, nSize, &nRead, NULL) && nRead == nSize;
        GlobalUnlock(hData);
    }
    CloseHandle(hFile);
    if (!bRead) {
        if (hData)
            GlobalFree(hData);
        return FALSE;
    }
    IStream* pStream = NULL;
    if (FAILED(CreateStreamOnHGlobal(hData, TRUE, &pStream))) {
        GlobalFree(hData);
        return FALSE;
    }
    HRESULT hr = OleLoadPicture(pStream, static_cast<LONG>(nSize), FALSE, IID_IPicture,
                                reinterpret_cast<void**>(&m_pPicture));
    pStream->Release();
    if (FAILED(hr) || !m_pPicture) {
        m_pPicture = NULL;
        return FALSE;
    }
    SIZE size = HimetricSize(m_pPicture);
    m_nWidth = MulDiv(size.cx, SCREEN_PIXELS_PER_INCH, HIMETRIC_PER_INCH);
    m_nHeight = MulDiv(size.cy, SCREEN_PIXELS_PER_INCH, HIMETRIC_PER_INCH);
    m_nStatus = 1;
    return TRUE;
}

void CPicture::UpdateSizeForDC(CDC* pDC)
{
    if (!m_pPicture || !pDC)
        return;
    SIZE size = HimetricSize(m_pPicture);
    m_nWidth = MulDiv(size.cx, pDC->GetDeviceCaps(LOGPIXELSX), HIMETRIC_PER_INCH);
    m_nHeight = MulDiv(size.cy, pDC->GetDeviceCaps(LOGPIXELSY), HIMETRIC_PER_INCH);
}

void CPicture::Draw(CDC* pDC, const CRect& rc)
{
    if (!m_pPicture || !pDC)
        return;
    SIZE size = HimetricSize(m_pPicture);
    // Picture coordinates run upwards: start at the top and go down.
    m_pPicture->Render(pDC->GetSafeHdc(), rc.left, rc.top, rc.Width(), rc.Height(), 0, size.cy, size.cx, -size.cy,
                       NULL);
}
