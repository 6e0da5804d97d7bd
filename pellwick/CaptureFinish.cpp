// CaptureFinish.cpp: from a screen area or a packed DIB to the document's image.
#include "CaptureFinish.h"

#include <cstring>

#include "MainFrm.h"
#include "PellwickApp.h"
#include "PellwickDoc.h"
#include "PellwickView.h"
#include "ShellUtil.h"
#include "res/resource.h"

namespace
{

// Turns a finished capture into the document's current image. Both ways in, a screen area copied
// from a DC and a packed DIB, follow the same order: find the frame and document, send the old
// image to the gallery, start a new document, fill its image, then let Finish refresh the views
// and notify the frame. The whole-screen capture first grabs the screen into a packed DIB and then
// takes the second way. theApp carries the user's options and the last captured area between
// calls.
struct Targets {
    CMainFrame* pFrame;
    CPellwickDoc* pDoc;
    CPellwickView* pView;
};

bool GetTargets(Targets& t)
{
    t.pFrame = GetMainFrame();
    t.pDoc = t.pFrame ? dynamic_cast<CPellwickDoc*>(t.pFrame->GetActiveDocument()) : NULL;
    t.pView = t.pFrame ? dynamic_cast<CPellwickView*>(t.pFrame->GetActiveView()) : NULL;
    // The view may be missing: pView is then NULL and Finish merely skips the clipboard copy.
    return t.pFrame && t.pDoc;
}

void RestoreFrame(CMainFrame* pFrame, bool bForeground)
{
    if (!pFrame->IsWindowVisible())
        pFrame->SetTrayMode(false, false);
    if (bForeground)
        ::SetForegroundWindow(pFrame->m_hWnd);
}

void Finish(Targets& t, WPARAM nMask, LPARAM nStartTimer)
{
    t.pDoc->SetModifiedFlag(TRUE);
    t.pDoc->UpdateAllViews(NULL);
    if (theApp.AutoCopy && t.pView)
        t.pView->CopyToClipboard();
    // Posted, not sent, so the frame handles it after the capture code has returned to the message
    // loop.
    t.pFrame->PostMessage(WM_AFTERCAPTURE, nMask, nStartTimer);
}

// Bytes between the header and the pixels: 12 for the three colour masks, otherwise four per
// palette entry, so 8 bits give 4 << 8 = 1024, 4 bits give 64 and 24 bits give 0.
DWORD ColorPartSize(const BITMAPINFOHEADER& h)
{
    if (h.biCompression == BI_BITFIELDS)
        return 12;
    return h.biBitCount <= 8 ? 4u << h.biBitCount : 0;
}

} // namespace

int FinishCapture(HDC hSourceDC, const RECT& rect, HRGN hRegion, bool bIncludeCursor, int nStartTimer)
{
    Targets t;
    if (!GetTargets(t))
        return 1;
    // The old image must be put away before OnFileNewDocument replaces the document's contents.
    // The modified flag is cleared for that step and set again in Finish.
    t.pDoc->AddToGallery();
    t.pDoc->SetModifiedFlag(FALSE);
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, w, h);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    // The region comes in the same coordinates as rect. It is shifted to the bitmap's origin for
    // clipping and shifted back afterwards, because the copy kept in m_hLastRegion must match
    // m_rcLastCapture. With rect at (300, 200), the point (350, 260) becomes (50, 60).
    if (hRegion) {
        ::OffsetRgn(hRegion, -rect.left, -rect.top);
        // This colour remains visible wherever the region leaves the rectangle uncovered.
        HBRUSH hBrush = ::CreateSolidBrush((COLORREF)theApp.NonRectBkColor);
        RECT all = {0, 0, w, h};
        ::FillRect(hMem, &all, hBrush);
        ::DeleteObject(hBrush);
        ::SelectClipRgn(hMem, hRegion);
        ::BitBlt(hMem, 0, 0, w, h, hSourceDC, rect.left, rect.top, SRCCOPY);
        ::SelectClipRgn(hMem, NULL);
        ::OffsetRgn(hRegion, rect.left, rect.top);
    } else {
        ::BitBlt(hMem, 0, 0, w, h, hSourceDC, rect.left, rect.top, SRCCOPY);
        POINT pt;
        ::GetCursorPos(&pt);
        if (bIncludeCursor && ::PtInRect(&rect, pt)) {
            POINT at = {pt.x - rect.left, pt.y - rect.top};
            DrawCursor(hMem, at);
        }
    }
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    // Only now may the frame reappear: shown before the BitBlt, it could end up in the picture.
    RestoreFrame(t.pFrame, true);
    theApp.OnFileNewDocument();
    CImageObjectEx& image = t.pDoc->GetImage();
    image.Clear();
    image.GetObjectDataPtr()->FromHandle(hBitmap);
    ::DeleteObject(hBitmap);
    if (hRegion) {
        // CombineRgn needs an existing region as its destination, so a small one is made whose
        // shape is overwritten at once.
        if (!theApp.m_hLastRegion)
            theApp.m_hLastRegion = ::CreateRectRgn(0, 0, 1, 1);
        ::CombineRgn(theApp.m_hLastRegion, hRegion, NULL, RGN_COPY);
    } else if (theApp.m_hLastRegion) {
        ::DeleteObject(theApp.m_hLastRegion);
        // A plain rectangle drops the old region, so a non-NULL handle means that the last area
        // captured was not a plain rectangle.
        theApp.m_hLastRegion = NULL;
    }
    theApp.m_rcLastCapture = rect;
    Finish(t, 0xFFFF, nStartTimer);
    return 1;
}

bool LoadDibIntoImage(CImageObjectEx& image, const void* pPackedDib, DWORD nSize)
{
    const BITMAPINFOHEADER* h = static_cast<const BITMAPINFOHEADER*>(pPackedDib);
    // Only the 40-byte header is accepted; longer and older header kinds are refused before the
    // image is touched.
    if (!h || nSize < sizeof(BITMAPINFOHEADER) || h->biSize != sizeof(BITMAPINFOHEADER))
        return false;
    if (h->biCompression == BI_BITFIELDS) {
        HDC hScreen = ::GetDC(NULL);
        // With bit fields the pixels start after the header and three 4-byte masks, at 40 + 12 =
        // 52.
        HBITMAP hBitmap = ::CreateDIBitmap(hScreen, h, CBM_INIT, reinterpret_cast<const BYTE*>(h) + h->biSize + 12,
                                           reinterpret_cast<const BITMAPINFO*>(h), DIB_RGB_COLORS);
        ::ReleaseDC(NULL, hScreen);
        if (!hBitmap)
            return false;
        image.Clear();
        bool bOk = image.GetObjectDataPtr()->FromHandle(hBitmap);
        ::DeleteObject(hBitmap);
        return bOk;
    }
    // FromDIB takes a global memory handle, so the packed bytes are copied into a block that is
    // freed again below; the caller's buffer is only read.
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (!hBlock)
        return false;
    memcpy(::GlobalLock(hBlock), pPackedDib, nSize);
    ::GlobalUnlock(hBlock);
    image.Clear();
    bool bOk = image.GetObjectDataPtr()->FromDIB(hBlock);
    ::GlobalFree(hBlock);
    return bOk;
}

int OpenCapturedDib(const void* pPackedDib, DWORD nSize)
{
    Targets t;
    if (!GetTargets(t))
        return 0;
    t.pDoc->AddToGallery();
    t.pDoc->SetModifiedFlag(FALSE);
    // The pixels are already in memory, so the frame can be shown before the image is loaded.
    RestoreFrame(t.pFrame, false);
    theApp.OnFileNewDocument();
    CImageObjectEx& image = t.pDoc->GetImage();
    image.Clear();
    if (!LoadDibIntoImage(image, pPackedDib, nSize))
        return 0;
    Finish(t, 0xFFFF, 0);
    return 1;
}

DWORD GrabScreenDib(BYTE** ppPackedDib, bool bIncludeCursor)
{
    *ppPackedDib = NULL;
    HDC hScreen = ::GetDC(NULL);
    int w = ::GetDeviceCaps(hScreen, HORZRES), h = ::GetDeviceCaps(hScreen, VERTRES);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, w, h);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, w, h, hScreen, 0, 0, SRCCOPY);
    if (bIncludeCursor)
        DrawCursorAtPointer(hMem);
    ::SelectObject(hMem, hOld);
    // A zeroed header with room for 256 colours; the system fills it in the screen's format.
    BYTE header[1064];
    memset(header, 0, sizeof(header));
    BITMAPINFOHEADER* pHeader = reinterpret_cast<BITMAPINFOHEADER*>(header);
    pHeader->biSize = sizeof(BITMAPINFOHEADER);
    DWORD nTotal = 0;
    // Without a pixel buffer and with a zero bit count, GetDIBits only fills in the header,
    // including the biSizeImage needed for the allocation.
    if (::GetDIBits(hScreen, hBitmap, 0, h, NULL, reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS) &&
        pHeader->biSizeImage) {
        DWORD nColors = ColorPartSize(*pHeader);
        DWORD nImage = pHeader->biSizeImage;
        // A 1920 by 1080 screen at 32 bits with masks needs 40 + 12 + 8294400 = 8294452 bytes.
        BYTE* pBlock = new (std::nothrow) BYTE[sizeof(BITMAPINFOHEADER) + nColors + nImage];
        if (pBlock) {
            memcpy(pBlock, header,
                   sizeof(header) < sizeof(BITMAPINFOHEADER) + nColors ? sizeof(header)
                                                                       : sizeof(BITMAPINFOHEADER) + nColors);
            // Anything less than all h lines counts as failure; the block is then freed and the
            // caller gets NULL and 0.
            if (::GetDIBits(hScreen, hBitmap, 0, h, pBlock + sizeof(BITMAPINFOHEADER) + nColors,
                            reinterpret_cast<BITMAPINFO*>(pBlock), DIB_RGB_COLORS) == h) {
                *ppPackedDib = pBlock;
                nTotal = sizeof(BITMAPINFOHEADER) + nColors + nImage;
            } else {
                delete[] pBlock;
            }
        }
    }
    ::ReleaseDC(NULL, hScreen);
    ::DeleteDC(hMem);
    ::DeleteObject(hBitmap);
    return nTotal;
}

int CaptureWholeScreen(bool bIncludeCursor)
{
    theApp.m_bCaptureRunning = TRUE;
    ::Sleep(50);
    CMainFrame* pFrame = GetMainFrame();
    if (theApp.HideBeforeCapture && pFrame) {
        // SendMessage returns after the frame has handled the message; the pause then gives the
        // windows underneath time to repaint before the grab.
        pFrame->SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
        ::Sleep(100);
    }
    BYTE* pDib = NULL;
    DWORD nSize = GrabScreenDib(&pDib, bIncludeCursor);
    if (!nSize) {
        theApp.m_bCaptureRunning = FALSE;
        return 0;
    }
    OpenCapturedDib(pDib, nSize);
    delete[] pDib;
    theApp.m_bCaptureRunning = FALSE;
    return 1;
}
