// ShellUtil.cpp: message boxes, the shell, help pop-ups, cursors, clipboard, menus, bitmaps.
#include "ShellUtil.h"

#include <htmlhelp.h>
#include <shlobj.h>

#include "BCMenu.h"
#include "ImageObjectEx.h"
#include "MainFrm.h"
#include "PellwickApp.h"
#include "res/resource.h"

namespace
{

int g_nUnattendedAnswer = 0;

// A hidden main window (in the tray) comes forward before a box shows.
int Box(LPCTSTR pszText, UINT nType)
{
    if (g_nUnattendedAnswer)
        return (nType & MB_TYPEMASK) == MB_YESNO ? g_nUnattendedAnswer : IDOK;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain && pMain->m_hWnd && !pMain->IsWindowVisible()) {
        if (CMainFrame* pFrame = GetMainFrame())
            pFrame->SetTrayMode(false, false);
        ::SetForegroundWindow(pMain->m_hWnd);
    }
    return AfxMessageBox(pszText, nType, 0);
}

} // namespace

void SetUnattendedAnswer(int nAnswer)
{
    g_nUnattendedAnswer = nAnswer;
}

int ShowWarning(LPCTSTR pszText)
{
    return Box(pszText, MB_ICONWARNING | MB_OK);
}

void ShowWarningId(UINT nID)
{
    CString strText;
    strText.LoadString(nID);
    ShowWarning(strText);
}

int ShowError(LPCTSTR pszText)
{
    return Box(pszText, MB_ICONERROR | MB_OK);
}

void ShowErrorId(UINT nID, ...)
{
    CString strFormat, strText;
    strFormat.LoadString(nID);
    va_list args;
    va_start(args, nID);
    strText.FormatV(strFormat, args);
    va_end(args);
    ShowError(strText);
}

int ShowInfo(LPCTSTR pszText)
{
    return Box(pszText, MB_ICONINFORMATION | MB_OK);
}

int AskYesNo(LPCTSTR pszText)
{
    return Box(pszText, MB_ICONQUESTION | MB_YESNO);
}

int AskYesNoId(UINT nID)
{
    CString strText;
    strText.LoadString(nID);
    return AskYesNo(strText);
}

BOOL ShellOpen(HWND hOwner, LPCTSTR pszFile)
{
    HINSTANCE hResult = ::ShellExecuteA(hOwner, "open", pszFile, NULL, NULL, SW_SHOWNORMAL);
    if ((INT_PTR)hResult > 32)
        return TRUE;
    CString strText;
    strText.LoadString(IDS_SHELLEXECUTE_ERROR);
    ShowError(strText);
    return FALSE;
}

void OpenOnlineHelp()
{
    CString strAddress;
    strAddress.LoadString(IDS_ONLINE_HELP);
    ShellOpen(NULL, strAddress);
}

void OpenOnlineDemo()
{
    CString strAddress;
    strAddress.LoadString(IDS_ONLINE_DEMO);
    ShellOpen(NULL, strAddress);
}

void BrowseForFolder(CWnd* pEdit)
{
    CString strTitle;
    strTitle.LoadString(IDS_SELECT_FOLDER);
    BROWSEINFOA info;
    memset(&info, 0, sizeof(info));
    info.hwndOwner = pEdit->GetSafeHwnd();
    info.lpszTitle = strTitle;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    LPITEMIDLIST pidl = ::SHBrowseForFolderA(&info);
    if (!pidl)
        return;
    char szPath[MAX_PATH];
    if (::SHGetPathFromIDListA(pidl, szPath))
        pEdit->SetWindowText(szPath);
    ::CoTaskMemFree(pidl);
}

void GetModuleFolder(CString& strFolder)
{
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    strFolder = szPath;
    int nSlash = strFolder.ReverseFind('\\');
    if (nSlash >= 0)
        strFolder = strFolder.Left(nSlash);
}

void ShowHelpPopup(const HELPINFO* pInfo, const HelpTopic* pTable)
{
    if (!pInfo || !pTable)
        return;
    for (; pTable->nControl; ++pTable) {
        if ((int)pTable->nControl != pInfo->iCtrlId)
            continue;
        HH_POPUP popup;
        memset(&popup, 0, sizeof(popup));
        popup.cbStruct = sizeof(popup);
        popup.idString = pTable->nTopic;
        popup.pt = pInfo->MousePos;
        popup.clrForeground = RGB(0, 0, 0);
        popup.clrBackground = 0xEEFFFF;
        popup.rcMargins = {-1, -1, -1, -1};
        popup.pszFont = "Arial, 8, ascii, , , ";
        CString strFile = theApp.m_strHelpPath + "::/popups.txt";
        typedef HWND(WINAPI * HTMLHELPA)(HWND, LPCSTR, UINT, DWORD_PTR);
        HMODULE hHelp = ::LoadLibraryA("hhctrl.ocx");
        HTMLHELPA pfnHelp = hHelp ? (HTMLHELPA)(void*)::GetProcAddress(hHelp, "HtmlHelpA") : NULL;
        if (pfnHelp)
            pfnHelp((HWND)pInfo->hItemHandle, strFile, HH_DISPLAY_TEXT_POPUP, (DWORD_PTR)&popup);
        return;
    }
}

HCURSOR GetForeignCursor()
{
    POINT pt;
    ::GetCursorPos(&pt);
    HWND hWnd = ::WindowFromPoint(pt);
    DWORD nThread = hWnd ? ::GetWindowThreadProcessId(hWnd, NULL) : 0, nOwn = ::GetCurrentThreadId();
    if (!hWnd || nThread == nOwn)
        return ::GetCursor();
    if (!::AttachThreadInput(nOwn, nThread, TRUE))
        return NULL;
    HCURSOR hCursor = ::GetCursor();
    ::AttachThreadInput(nOwn, nThread, FALSE);
    return hCursor;
}

void DrawCursor(HDC hDC, POINT pt, LPCTSTR pszSystemCursor)
{
    HCURSOR hCursor = pszSystemCursor ? ::LoadCursor(NULL, pszSystemCursor) : GetForeignCursor();
    ICONINFO info;
    memset(&info, 0, sizeof(info));
    // Another process's cursor may not be readable here: the standard arrow stands in.
    if (!hCursor || !::GetIconInfo(hCursor, &info)) {
        hCursor = ::LoadCursor(NULL, IDC_ARROW);
        if (!::GetIconInfo(hCursor, &info))
            return;
    }
    ::DrawIconEx(hDC, pt.x - (int)info.xHotspot, pt.y - (int)info.yHotspot, hCursor, 0, 0, 0, NULL, DI_NORMAL);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
}

void DrawCursorAtPointer(HDC hDC, LPCTSTR pszSystemCursor)
{
    POINT pt;
    ::GetCursorPos(&pt);
    DrawCursor(hDC, pt, pszSystemCursor);
}

int CopyImageToClipboard(CImageObjectEx& image)
{
    if (!theApp.CopyAsBMP && !theApp.CopyAsWMF)
        return 0;
    // A bitmap of the screen's own kind: other programs take it from the clipboard as it is.
    const BTCImageData& data = *image.GetObjectDataPtr();
    HBITMAP hBitmap = NULL;
    if (data.IsLoaded()) {
        HDC hScreen = ::GetDC(NULL);
        hBitmap = ::CreateDIBitmap(hScreen, &data.GetBitmapInfo()->bmiHeader, CBM_INIT, data.GetDibBits(),
                                   data.GetBitmapInfo(), DIB_RGB_COLORS);
        ::ReleaseDC(NULL, hScreen);
    }
    CWnd* pMain = AfxGetMainWnd();
    if (!::OpenClipboard(pMain ? pMain->m_hWnd : NULL)) {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        return 1;
    }
    ::EmptyClipboard();
    int nWidth = image.GetObjectDataPtr()->GetWidth(), nHeight = image.GetObjectDataPtr()->GetHeight();
    if (theApp.CopyAsWMF && hBitmap) {
        HDC hMeta = ::CreateEnhMetaFileA(NULL, NULL, NULL, NULL);
        if (hMeta) {
            ::SetMapMode(hMeta, MM_ISOTROPIC);
            ::SetWindowExtEx(hMeta, 1000, 1000, NULL);
            ::SetViewportExtEx(hMeta, theApp.WMFScaleFactor, theApp.WMFScaleFactor, NULL);
            ::SetStretchBltMode(hMeta, COLORONCOLOR);
            HDC hScreen = ::GetDC(NULL);
            HDC hMem = ::CreateCompatibleDC(hScreen);
            ::ReleaseDC(NULL, hScreen);
            ::SetMapMode(hMem, MM_TEXT);
            HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
            ::StretchBlt(hMeta, 0, 0, nWidth + 1, nHeight + 1, hMem, 0, 0, nWidth + 1, nHeight + 1, SRCCOPY);
            ::SelectObject(hMem, hOld);
            ::DeleteDC(hMem);
            HENHMETAFILE hEmf = ::CloseEnhMetaFile(hMeta);
            if (hEmf && !::SetClipboardData(CF_ENHMETAFILE, hEmf))
                ::DeleteEnhMetaFile(hEmf);
        }
    }
    if (theApp.CopyAsBMP && hBitmap) {
        if (!::SetClipboardData(CF_BITMAP, hBitmap))
            ::DeleteObject(hBitmap);
    } else if (hBitmap) {
        ::DeleteObject(hBitmap);
    }
    ::CloseClipboard();
    return 1;
}

int ShowPopupMenu(CWnd* pOwner, const PopupItem* pItems, int nCount, const UINT* pToolbars, int nToolbars)
{
    if (nCount <= 0)
        return 0;
    BCMenu menu;
    menu.CreatePopupMenu();
    bool bLastSeparator = true;
    for (int i = 0; i < nCount; ++i) {
        if (pItems[i].nCommand == 0) {
            if (!bLastSeparator)
                menu.AppendODMenu(NULL, MF_SEPARATOR);
            bLastSeparator = true;
            continue;
        }
        CString strText;
        strText.LoadString(pItems[i].nString);
        menu.AppendODMenu(strText, MF_STRING | pItems[i].nFlags, pItems[i].nCommand);
        bLastSeparator = false;
    }
    if (pToolbars && nToolbars)
        menu.LoadToolbars(pToolbars, nToolbars);
    POINT pt;
    ::GetCursorPos(&pt);
    ::TrackPopupMenu(menu.m_hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, pOwner->GetSafeHwnd(), NULL);
    menu.DestroyMenu();
    return 1;
}

void TranslateSheetButtons(CWnd* pSheet)
{
    CString strCancel, strHelp;
    strCancel.LoadString(IDS_CANCEL);
    strHelp.LoadString(IDS_HELP);
    if (CWnd* pCancel = pSheet->GetDlgItem(IDCANCEL))
        pCancel->SetWindowText(strCancel);
    if (CWnd* pHelp = pSheet->GetDlgItem(9))
        pHelp->SetWindowText(strHelp);
}

void DrawFrameAround(HDC hDC, HBRUSH hBrush, int nWidth, const RECT& r)
{
    HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
    int w = r.right - r.left, h = r.bottom - r.top;
    ::PatBlt(hDC, r.left - nWidth, r.top - nWidth, w + 2 * nWidth, nWidth, PATCOPY);
    ::PatBlt(hDC, r.right, r.top, nWidth, h, PATCOPY);
    ::PatBlt(hDC, r.left - nWidth, r.bottom, w + 2 * nWidth, nWidth, PATCOPY);
    ::PatBlt(hDC, r.left - nWidth, r.top, nWidth, h, PATCOPY);
    ::SelectObject(hDC, hOld);
}

namespace
{

COLORREF FaceColor()
{
    COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    if (clrFace == 0xE3DFE0)
        clrFace = 0xEDEFEF;
    HDC hScreen = ::GetDC(NULL);
    int nScreenBits = ::GetDeviceCaps(hScreen, BITSPIXEL);
    ::ReleaseDC(NULL, hScreen);
    int nFamily = BCMenu::GetWindowsVersion();
    if (nScreenBits == 16 && nFamily >= 2 && nFamily <= 4)
        clrFace = RGB(GetRValue(clrFace) > 8 ? GetRValue(clrFace) - 8 : 0,
                      GetGValue(clrFace) > 8 ? GetGValue(clrFace) - 8 : 0,
                      GetBValue(clrFace) > 8 ? GetBValue(clrFace) - 8 : 0);
    return clrFace;
}

} // namespace

void ReplaceButtonFaceColor(HBITMAP hSection, COLORREF clrKey)
{
    DIBSECTION ds;
    if (::GetObject(hSection, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBitsPixel != 24 || !ds.dsBm.bmBits)
        return;
    COLORREF clrFace = FaceColor();
    BYTE* pBits = static_cast<BYTE*>(ds.dsBm.bmBits);
    // The key is compared with the pixel's bytes in their stored order.
    BYTE k0 = GetRValue(clrKey), k1 = GetGValue(clrKey), k2 = GetBValue(clrKey);
    for (int y = 0; y < ds.dsBm.bmHeight; ++y) {
        BYTE* p = pBits + (size_t)y * ds.dsBm.bmWidthBytes;
        for (int x = 0; x < ds.dsBm.bmWidth; ++x, p += 3)
            if (p[0] == k0 && p[1] == k1 && p[2] == k2) {
                p[0] = GetBValue(clrFace);
                p[1] = GetGValue(clrFace);
                p[2] = GetRValue(clrFace);
            }
    }
}

BOOL LoadToolbarImageList(UINT nBitmap, HIMAGELIST* phList, int cx, int cy, int nCount, COLORREF clrKey)
{
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmap), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION);
    if (!hBitmap)
        return FALSE;
    ReplaceButtonFaceColor(hBitmap, clrKey);
    // The face colour is the list's mask too, so that disabled buttons draw embossed.
    *phList = ImageList_Create(cx, cy, ILC_COLOR24 | ILC_MASK, nCount, 0);
    if (*phList)
        ImageList_AddMasked(*phList, hBitmap, FaceColor());
    ::DeleteObject(hBitmap);
    return *phList != NULL;
}

HBITMAP LoadButtonBitmap(UINT nBitmap)
{
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmap), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION);
    if (hBitmap)
        ReplaceButtonFaceColor(hBitmap, 0xFF00FF);
    return hBitmap;
}
