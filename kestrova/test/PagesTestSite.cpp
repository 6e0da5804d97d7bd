// PagesTestSite.cpp: the settings pages' test site and helpers.
#include "PagesTestSite.h"

#include "KrovApp.h"
#include "Options.h"
#include "ShellTestApp.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace
{

// The recorder's graphs and the pages' device lists are COM objects of the test's thread.
class ComEnvironment : public ::testing::Environment
{
public:
    // S_FALSE, for a thread already initialised, also counts as success and needs its own
    // CoUninitialize, so the result is kept for TearDown.
    void SetUp() override { m_hr = CoInitialize(nullptr); }
    void TearDown() override
    {
        if (SUCCEEDED(m_hr))
            CoUninitialize();
    }

private:
    HRESULT m_hr = E_FAIL;
};

::testing::Environment* const s_pComEnvironment = ::testing::AddGlobalTestEnvironment(new ComEnvironment);

} // namespace

// WS_POPUP without WS_VISIBLE keeps the window hidden; it exists only to give posted messages a
// handle to queue under.
BOOL CPostedMessages::Create()
{
    return CreateEx(0, AfxRegisterWndClass(0), _T("Posted messages"), WS_POPUP, 0, 0, 1, 1, NULL, NULL);
}

std::vector<UINT> CPostedMessages::Take()
{
    std::vector<UINT> messages;
    MSG msg;
    // The handle limits the loop to this window's messages, so those of the pages stay queued.
    // They are removed but not dispatched, and the window procedure does not see them.
    while (PeekMessage(&msg, m_hWnd, 0, 0, PM_REMOVE))
        messages.push_back(msg.message);
    return messages;
}

CTestSettingsSite::CTestSettingsSite(BOOL bRecorder) : m_generator(_T(".avi"))
{
    // Without a recorder m_recorder stays uncreated, yet GetRecorder() still returns its address,
    // not NULL. The checks are EXPECT because the ASSERT macros return from their function, which
    // a constructor does not allow.
    if (bRecorder) {
        EXPECT_EQ(S_OK, m_recorder.Create());
        EXPECT_EQ(S_OK, m_recorder.Init());
    }
    // Path() has no trailing backslash, so the separator is added here.
    m_generator.Init(m_folder.Path() + _T("\\take"), 1);
    m_view.Create();
    // The pages get their site before CreatePages() makes their windows, so it is already set
    // while they are being created.
    m_pageScreen.SetSite(this);
    m_pageVideo.SetSite(this);
    m_pageAudio.SetSite(this);
    theApp.m_pMainWnd = TestMainWindow();
}

CTestSettingsSite::~CTestSettingsSite()
{
    // The windows go while the site, the recorder and the generator are still whole, as the pages
    // hold a pointer to this site. A test that did not call CreatePages() has no page windows,
    // hence the handle check. The casts give the list one element type.
    for (CWnd* pPage :
         {static_cast<CWnd*>(&m_pageScreen), static_cast<CWnd*>(&m_pageVideo), static_cast<CWnd*>(&m_pageAudio)})
        if (pPage->GetSafeHwnd())
            pPage->DestroyWindow();
    m_view.DestroyWindow();
    theApp.m_pMainWnd = NULL;
}

void CTestSettingsSite::CreatePages()
{
    // A failed ASSERT_TRUE returns from this function only: the remaining pages are not created,
    // but the calling test goes on.
    ASSERT_TRUE(m_pageAudio.Create(IDD_PAGE_AUDIO, TestMainWindow()));
    ASSERT_TRUE(m_pageVideo.Create(IDD_PAGE_VIDEO, TestMainWindow()));
    ASSERT_TRUE(m_pageScreen.Create(IDD_PAGE_SCREEN, TestMainWindow()));
}

void CTestSettingsSite::UpdatePagesToolTips()
{
    ++m_nToolTipUpdates;
    m_pageScreen.UpdateToolTips();
    m_pageVideo.UpdateToolTips();
    m_pageAudio.UpdateToolTips();
}

CWnd* CTestSettingsSite::GetMainWindow()
{
    return TestMainWindow();
}

// ---- the controls

void ClickControl(CWnd* pDlg, int nId)
{
    // The message is sent, not posted, so the dialog's click handler has run when this returns. A
    // handler that opens a modal dialog holds the caller until that dialog closes; such clicks
    // belong inside WhileModal().
    pDlg->SendDlgItemMessage(nId, BM_CLICK);
}

void TypeText(CWnd* pDlg, int nId, LPCTSTR pszText)
{
    // Replaces the whole text instead of adding to it. A single-line edit box notifies its parent
    // with EN_CHANGE, as it does for typing.
    pDlg->SetDlgItemText(nId, pszText);
}

BOOL ChooseComboText(CWnd* pDlg, int nId, LPCTSTR pszText)
{
    CWnd* pCombo = pDlg->GetDlgItem(nId);
    // -1 starts the search at the first entry. The whole entry must match, though case is ignored.
    const LRESULT nItem =
        pCombo->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszText));
    if (nItem == CB_ERR)
        return FALSE;
    pCombo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nItem));
    // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand; without it the
    // dialog would show the new choice but not act on it.
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pCombo->m_hWnd));
    return TRUE;
}

std::vector<CString> ComboTexts(CWnd* pDlg, int nId)
{
    std::vector<CString> texts;
    CWnd* pCombo = pDlg->GetDlgItem(nId);
    const int nCount = static_cast<int>(pCombo->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < nCount; ++i) {
        char szText[512] = "";
        pCombo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szText));
        texts.push_back(szText);
    }
    return texts;
}

CString ComboSelection(CWnd* pDlg, int nId)
{
    CWnd* pCombo = pDlg->GetDlgItem(nId);
    const LRESULT nItem = pCombo->SendMessage(CB_GETCURSEL);
    // No selection gives an empty text, the same result as a selected entry that is itself empty.
    if (nItem == CB_ERR)
        return CString();
    char szText[512] = "";
    pCombo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(szText));
    return szText;
}

CString ControlText(CWnd* pDlg, int nId)
{
    CString strText;
    pDlg->GetDlgItemText(nId, strText);
    return strText;
}

BOOL IsChecked(CWnd* pDlg, int nId)
{
    // A three-state box in its indeterminate state counts as not checked.
    return pDlg->IsDlgButtonChecked(nId) == BST_CHECKED;
}

BOOL IsEnabled(CWnd* pDlg, int nId)
{
    return pDlg->GetDlgItem(nId)->IsWindowEnabled();
}

namespace
{

// Passed through the enumeration: hOwner is what to look for, nTools is the result.
struct ToolCount {
    HWND hOwner;
    int nTools;
};

BOOL CALLBACK CountTools(HWND hWnd, LPARAM lParam)
{
    ToolCount* pCount = reinterpret_cast<ToolCount*>(lParam);
    char szClass[64] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (lstrcmpiA(szClass, TOOLTIPS_CLASSA) != 0)
        return TRUE;
    // A tip control whose tools belong to that window.
    TOOLINFOA info = {};
    info.cbSize = sizeof info;
    // Only the first tool is asked for its owner, and it stands for the whole control. A tip
    // control without tools fails the request and is passed over.
    if (SendMessageA(hWnd, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info)) && info.hwnd == pCount->hOwner)
        pCount->nTools = static_cast<int>(SendMessageA(hWnd, TTM_GETTOOLCOUNT, 0, 0));
    return TRUE;
}

} // namespace

int ToolTipTools(HWND hOwner)
{
    // The count starts at -1 and changes only on a match, so -1 also covers a tip control that has
    // no tools yet. Tip controls are top-level popups, so the owner's thread is searched and not
    // its children.
    ToolCount count = {hOwner, -1};
    EnumThreadWindows(GetWindowThreadProcessId(hOwner, NULL), CountTools, reinterpret_cast<LPARAM>(&count));
    return count.nTools;
}

std::string DialogTexts(HWND hDlg)
{
    // Direct children only, each text closed by a newline, so a search text without a newline can
    // match only within one control.
    std::string texts;
    for (HWND h : ChildWindows(hDlg))
        texts += WindowText(h) + "\n";
    return texts;
}

HWND WaitForDialogWithText(const char* pszText, DWORD nTimeoutMs)
{
    // The caption of the window itself is not searched, only the texts of its children.
    return WaitForWindowWhere([pszText](HWND hWnd) { return DialogTexts(hWnd).find(pszText) != std::string::npos; },
                              nTimeoutMs);
}

BOOL SaveWindowPicture(HWND hWnd, const char* pszName)
{
    RECT rc;
    if (!GetWindowRect(hWnd, &rc))
        return FALSE;
    const int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
    HDC hScreen = GetDC(NULL);
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = nWidth;
    // A positive height makes a bottom-up bitmap, the row order of a bitmap file, so the bits can
    // be written out as they lie in memory.
    info.biHeight = nHeight;
    info.biPlanes = 1;
    info.biBitCount = 24;
    void* pBits = NULL;
    HBITMAP hBitmap = CreateDIBSection(hScreen, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pBits, NULL, 0);
    HDC hMemory = CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = SelectObject(hMemory, hBitmap);
    // The copy comes from the screen and not from the window, so anything covering the window is
    // in the picture too.
    BitBlt(hMemory, 0, 0, nWidth, nHeight, hScreen, rc.left, rc.top, SRCCOPY);
    // The bitmap is taken out of the memory DC before that is deleted. Its bits stay valid until
    // DeleteObject, which therefore comes after the file is written.
    SelectObject(hMemory, hOld);
    DeleteDC(hMemory);
    ReleaseDC(NULL, hScreen);
    // Bitmap rows are padded to a multiple of four bytes: a width of 101 needs 303 bytes, 303 + 3
    // = 306, rounded down to 304.
    const DWORD nRow = (static_cast<DWORD>(nWidth) * 3 + 3) & ~3u;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + nRow * static_cast<DWORD>(nHeight);
    // The result is ignored because the folder usually exists already; if it cannot be made, fopen
    // fails and FALSE is returned. The path is relative to the current directory.
    CreateDirectoryA("..\\test-outputs", NULL);
    std::string path = std::string("..\\test-outputs\\") + pszName + ".bmp";
    BOOL bSaved = FALSE;
    if (FILE* f = fopen(path.c_str(), "wb")) {
        bSaved = fwrite(&file, sizeof file, 1, f) == 1 && fwrite(&info, sizeof info, 1, f) == 1 &&
                 fwrite(pBits, nRow * static_cast<DWORD>(nHeight), 1, f) == 1;
        fclose(f);
    }
    DeleteObject(hBitmap);
    return bSaved;
}

void RunPendingMessages()
{
    MSG msg;
    // Takes messages for every window of the thread, including those posted by the handlers it
    // runs, and returns as soon as the queue is empty, without waiting.
    while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void ResetOptions()
{
    for (unsigned n = 0; n < COptions::OPTION_COUNT; ++n)
        g_Options.SetDefault(n);
}
