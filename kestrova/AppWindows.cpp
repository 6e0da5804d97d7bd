// AppWindows.cpp: the utilities that talk to the user or work on windows: message boxes,
// bringing a window to the front, small control helpers, the message pump for long waits,
// and the folder and file pickers.
#include "AppWindows.h"
#include "AppUtil.h"
#include "SysQueries.h"

#include <afxdlgs.h>
#include <afxwin.h>
#include <shlobj.h>

#include <cstdarg>

#include "MessageBoxDialog.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

BOOL g_bUnattended = FALSE;

CWnd* MainWindow()
{
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->m_pMainWnd : NULL;
}

void MainWindowToFront()
{
    CWnd* pMain = MainWindow();
    AppSetForegroundWindow(pMain ? pMain->GetSafeHwnd() : NULL);
}

} // namespace

int AppUnattendedAnswer(UINT nType)
{
    switch (nType & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}

namespace
{

int ShowBox(const CString& strText, UINT nType)
{
    MainWindowToFront();
    if (g_bUnattended) {
        DbgTrace(0, "  Not shown, nobody to answer: %s", (LPCTSTR)strText);
        return AppUnattendedAnswer(nType);
    }
    return AfxMessageBox(strText, nType);
}

CString FormatText(LPCTSTR pszFormat, va_list args)
{
    CString strText;
    strText.FormatV(pszFormat, args);
    return strText;
}

// A string of the string table formatted once with the arguments; an unknown id gives
// an empty text.
CString FormatResource(UINT nIDFormat, va_list args)
{
    CString strFormat;
    strFormat.LoadString(nIDFormat);
    return FormatText(strFormat, args);
}

int ShowMessageEx(UINT nFlags, const CString& strText)
{
    MainWindowToFront();
    CMessageBoxDialog box(MainWindow(), strText, AppGetName(), nFlags, 0);
    if (g_bUnattended) {
        // An answer the user asked to be remembered still holds.
        int nStored = box.GetStoredAnswer();
        DbgTrace(0, "  Not shown, nobody to answer: %s", (LPCTSTR)strText);
        return nStored != -1 ? nStored : AppUnattendedAnswer(nFlags);
    }
    return static_cast<int>(box.DoModal());
}

// A file dialog of the notes: the default extension is the pattern's first one.
BOOL PromptNoteFile(CString& strPath, BOOL bOpen, UINT nIDPattern, UINT nIDFilter, UINT nIDTitle,
                    unsigned nFolderOption)
{
    strPath.Empty();
    CString strPattern, strFilter, strTitle;
    strPattern.LoadString(nIDPattern);
    strFilter.LoadString(nIDFilter);
    strTitle.LoadString(nIDTitle);
    // The pattern ("*.shp", "*.bmp; *.jpg; *.gif") is the initial file name; the default
    // extension is its first extension alone.
    CString strExtension = strPattern;
    int nDot = strExtension.Find('.');
    if (nDot >= 0)
        strExtension = strExtension.Mid(nDot + 1);
    int nEnd = strExtension.FindOneOf(_T(";, "));
    if (nEnd >= 0)
        strExtension = strExtension.Left(nEnd);
    DWORD nFlags = OFN_LONGNAMES | (bOpen ? OFN_FILEMUSTEXIST : 0);
    CFileDialog dialog(bOpen, strExtension, strPattern, nFlags, strFilter, MainWindow());
    CString strFolder = g_Options.GetString(nFolderOption);
    dialog.m_ofn.lpstrTitle = strTitle;
    dialog.m_ofn.lpstrInitialDir = strFolder.IsEmpty() ? NULL : static_cast<LPCTSTR>(strFolder);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strPath = dialog.GetPathName();
    int nSlash = strPath.ReverseFind('\\');
    g_Options.SetString(nFolderOption, nSlash >= 0 ? strPath.Left(nSlash) : CString());
    return TRUE;
}

} // namespace

#define KV_TEXT_BOX(name, label, icon)                                                                                 \
    int name(LPCTSTR pszFormat, UINT nType, ...)                                                                       \
    {                                                                                                                  \
        DbgTrace(7, "[" label "]");                                                                                    \
        va_list args;                                                                                                  \
        va_start(args, nType);                                                                                         \
        CString strText = FormatText(pszFormat, args);                                                                 \
        va_end(args);                                                                                                  \
        return ShowBox(strText, nType | (icon));                                                                       \
    }
#define KV_RESOURCE_BOX(name, trace, icon)                                                                             \
    int name(UINT nIDFormat, UINT nType, ...)                                                                          \
    {                                                                                                                  \
        DbgTrace(7, trace);                                                                                            \
        va_list args;                                                                                                  \
        va_start(args, nType);                                                                                         \
        CString strText = FormatResource(nIDFormat, args);                                                             \
        va_end(args);                                                                                                  \
        return ShowBox(strText, nType | (icon));                                                                       \
    }

KV_TEXT_BOX(AppShowWarning, "AppShowWarning", MB_ICONEXCLAMATION)
KV_RESOURCE_BOX(AppShowWarning, "[AppShowWarning (2)]", MB_ICONEXCLAMATION)
KV_TEXT_BOX(AppShowError, "AppShowError", MB_ICONERROR)
KV_RESOURCE_BOX(AppShowError, "[AppShowError] (2)", MB_ICONERROR)
KV_TEXT_BOX(AppShowMessage, "AppShowMessage", MB_ICONINFORMATION)
KV_RESOURCE_BOX(AppShowMessage, "[AppShowMessage] (2)", MB_ICONINFORMATION)

#undef KV_TEXT_BOX
#undef KV_RESOURCE_BOX

int AppShowQuestion(LPCTSTR pszFormat, ...)
{
    DbgTrace(7, "[AppShowQuestion]");
    va_list args;
    va_start(args, pszFormat);
    CString strText = FormatText(pszFormat, args);
    va_end(args);
    return ShowBox(strText, MB_YESNO | MB_ICONQUESTION);
}

int AppShowQuestion(UINT nIDFormat, ...)
{
    DbgTrace(7, "[AppShowQuestion] (2)");
    va_list args;
    va_start(args, nIDFormat);
    CString strText = FormatResource(nIDFormat, args);
    va_end(args);
    return ShowBox(strText, MB_YESNO | MB_ICONQUESTION);
}

int AppShowMessageEx(UINT nFlags, LPCTSTR pszFormat, ...)
{
    DbgTrace(6, "[AppShowMessageEx]");
    va_list args;
    va_start(args, pszFormat);
    CString strText = FormatText(pszFormat, args);
    va_end(args);
    return ShowMessageEx(nFlags, strText);
}

int AppShowMessageEx(UINT nFlags, UINT nIDFormat, ...)
{
    DbgTrace(6, "[AppShowMessageEx] (2)");
    va_list args;
    va_start(args, nIDFormat);
    CString strText = FormatResource(nIDFormat, args);
    va_end(args);
    return ShowMessageEx(nFlags, strText);
}

void AppShowDShowError(HRESULT hr)
{
    if (hr == S_OK)
        return;
    CString strText;
    strText.Format(_T("Error: 0x%x, "), static_cast<unsigned>(hr));
    strText += GetDShowErrorText(hr);
    AppShowError(_T("%s"), MB_OK, (LPCTSTR)strText);
}

LPCTSTR AppGetName()
{
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->m_pszAppName ? pApp->m_pszAppName : _T("");
}

void AppSetUnattended(BOOL bUnattended)
{
    g_bUnattended = bUnattended;
}

BOOL AppIsUnattended()
{
    return g_bUnattended;
}

BOOL AppSetForegroundWindow(HWND hWnd)
{
    DbgTrace(6, "[AppSetForegroundWindow]");
    int nFamily = GetWin32Type();
    if (nFamily >= 2 && nFamily <= 4)
        return SetForegroundWindow(hWnd);
    // Other threads' windows come to the front only while their input is joined with the
    // thread that owns the foreground.
    DWORD nForeground = GetWindowThreadProcessId(GetForegroundWindow(), NULL);
    DWORD nTarget = GetWindowThreadProcessId(hWnd, NULL);
    AttachThreadInput(nForeground, nTarget, TRUE);
    SetForegroundWindow(hWnd);
    SetFocus(hWnd);
    return AttachThreadInput(nForeground, nTarget, FALSE);
}

void CenterForegroundWindow(CWnd* pParent, CWnd* pWnd)
{
    DbgTrace(3, "[CenterForegroundWindow]");
    if (!pParent || !pWnd || !pParent->GetSafeHwnd() || !pWnd->GetSafeHwnd())
        return;
    CRect rcParent, rcWnd;
    pParent->GetWindowRect(&rcParent);
    pWnd->GetWindowRect(&rcWnd);
    int x = rcParent.left + (rcParent.Width() - rcWnd.Width()) / 2;
    int y = rcParent.top + (rcParent.Height() - rcWnd.Height()) / 2;
    pWnd->MoveWindow(x, y, rcWnd.Width(), rcWnd.Height(), TRUE);
}

void EnableChildWindows(HWND hWnd, BOOL bEnable)
{
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ::EnableWindow(hChild, bEnable);
}

void SetEditReadOnly(HWND hEdit)
{
    // The style bit takes effect only through the control's own message.
    ::SendMessage(hEdit, EM_SETREADONLY, TRUE, 0);
}

namespace
{

// The edit part of a drop-down combo box, or NULL.
HWND FindEditChild(HWND hWnd)
{
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        TCHAR szClass[16] = _T("");
        GetClassName(hChild, szClass, _countof(szClass));
        if (lstrcmpi(szClass, _T("edit")) == 0)
            return hChild;
    }
    return NULL;
}

} // namespace

void SetComboEditNumeric(CComboBox* pCombo)
{
    if (HWND hEdit = FindEditChild(pCombo->GetSafeHwnd()))
        ::SetWindowLong(hEdit, GWL_STYLE, ::GetWindowLong(hEdit, GWL_STYLE) | ES_NUMBER);
}

void SetEditChildReadOnly(HWND hWnd)
{
    if (HWND hEdit = FindEditChild(hWnd))
        SetEditReadOnly(hEdit);
}

int FindComboString(CComboBox* pCombo, LPCTSTR pszText)
{
    int nCount = pCombo->GetCount();
    for (int i = 0; i < nCount; ++i) {
        CString strItem;
        pCombo->GetLBText(i, strItem);
        if (strItem == pszText)
            return i;
    }
    return -1;
}

BOOL PumpMessages()
{
    CWinThread* pThread = AfxGetThread();
    if (!pThread)
        return TRUE;
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE)) {
        if (!pThread->PumpMessage()) {
            ::PostQuitMessage(static_cast<int>(pThread->m_msgCur.wParam));
            return FALSE;
        }
    }
    LONG nIdle = 0;
    while (pThread->OnIdle(nIdle++))
        ;
    return TRUE;
}

CString GetSHPath(HWND hOwner)
{
    DbgTrace(6, "[GetSHPath]");
    CString strPath;
    IMalloc* pMalloc = NULL;
    if (FAILED(SHGetMalloc(&pMalloc)) || !pMalloc)
        return strPath;
    char* pszName = static_cast<char*>(pMalloc->Alloc(MAX_PATH));
    if (!pszName) {
        pMalloc->Release();
        return strPath;
    }
    CString strTitle;
    strTitle.LoadString(IDS_CHOOSE_FOLDER);
    BROWSEINFOA info = {};
    info.hwndOwner = hOwner;
    info.pszDisplayName = pszName;
    info.lpszTitle = strTitle;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    LPITEMIDLIST pList = SHBrowseForFolderA(&info);
    if (pList) {
        char szPath[MAX_PATH] = "";
        if (SHGetPathFromIDListA(pList, szPath))
            strPath = szPath;
        pMalloc->Free(pList);
    }
    pMalloc->Free(pszName);
    pMalloc->Release();
    return strPath;
}

BOOL GetShapeLibPath(CString& strPath, BOOL bOpen)
{
    DbgTrace(6, "[GetShapeLibPath]");
    return PromptNoteFile(strPath, bOpen, IDS_NOTE_LIBRARY_PATTERN, IDS_NOTE_LIBRARY_FILTER,
                          bOpen ? IDS_OPEN_NOTE_LIBRARY : IDS_SAVE_NOTE_LIBRARY, COptions::OPT_ShapeLibIniDir);
}

BOOL GetShapeImagePath(CString& strPath)
{
    DbgTrace(6, "[GetShapeImagePath]");
    return PromptNoteFile(strPath, TRUE, IDS_IMAGE_FILES_PATTERN, IDS_IMAGE_FILES_FILTER, IDS_LOAD_IMAGE,
                          COptions::OPT_ShapeImageIniDir);
}
