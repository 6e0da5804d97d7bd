// AboutDlg.cpp: the about box.
#include "AboutDlg.h"

#include "LanguageFile.h"
#include "PellwickApp.h"
#include "ShellUtil.h"
#include "res/resource.h"

// Shows the about box as one picture with the version, legal notice and home page link drawn over
// it. OnInitDialog loads the picture, cursors, fonts and texts once and sizes the window to the
// picture. OnPaint then draws everything into an off-screen bitmap and, on the way, works out
// m_rcLink, the link's place in client coordinates. The cursor and click handlers only test the
// pointer against that rectangle, so the link reacts from the first paint on.
BEGIN_MESSAGE_MAP(CPellwickAboutDlg, CDialog)
    // void OnPaint()
    ON_WM_PAINT()
    // BOOL OnEraseBkgnd(CDC* pDC)
    ON_WM_ERASEBKGND()
    // void OnLButtonDown(UINT nFlags, CPoint point)
    ON_WM_LBUTTONDOWN()
    // BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void GetVersionTexts(CString& strName, CString& strVersion, CString& strLegal)
{
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    // A program file without a version block gives size 0; the three strings then keep what the
    // caller put in them.
    DWORD nHandle = 0, nSize = ::GetFileVersionInfoSizeA(szPath, &nHandle);
    if (!nSize)
        return;
    std::vector<BYTE> block(nSize);
    if (!::GetFileVersionInfoA(szPath, 0, nSize, &block[0]))
        return;
    auto query = [&](const char* pszName, CString& strOut) {
        char* pValue = NULL;
        UINT nLength = 0;
        // Texts are looked up under this one language and code page key only; a name that is not
        // found there leaves its output string unchanged.
        CString strKey = CString("\\StringFileInfo\\040904B0\\") + pszName;
        // pValue points into block, so the text has to be copied into the CString before block
        // goes out of scope.
        if (::VerQueryValueA(&block[0], strKey, (void**)&pValue, &nLength) && pValue)
            strOut = pValue;
    };
    query("ProductName", strName);
    query("ProductVersion", strVersion);
    query("LegalCopyright", strLegal);
}

CPellwickAboutDlg::CPellwickAboutDlg(CWnd* pParent)
    : CDialog(IDD_ABOUTBOX, pParent), m_rcLink(0, 0, 0, 0), m_hBackground(NULL), m_hLink(NULL), m_hArrow(NULL),
      m_hFont(NULL), m_hLinkFont(NULL), m_hSmallFont(NULL)
{
}

CPellwickAboutDlg::~CPellwickAboutDlg()
{
    // The cursors are missing from this list because LoadCursor returns shared ones, which must
    // not be destroyed. The casts give the list a single element type.
    for (HGDIOBJ h : {(HGDIOBJ)m_hBackground, (HGDIOBJ)m_hFont, (HGDIOBJ)m_hLinkFont, (HGDIOBJ)m_hSmallFont})
        if (h)
            ::DeleteObject(h);
}

BOOL CPellwickAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hBackground = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_ABOUT), IMAGE_BITMAP, 0, 0, 0);
    // The 400 by 400 size stays in force when the picture cannot be loaded, so the dialog still
    // gets a usable size.
    BITMAP bm = {0, 400, 400};
    if (m_hBackground)
        ::GetObject(m_hBackground, sizeof(bm), &bm);
    CRect rcOwner;
    CWnd* pOwner = GetParent() ? GetParent() : AfxGetMainWnd();
    if (pOwner)
        pOwner->GetWindowRect(&rcOwner);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcOwner, 0);
    // Centres the window on its owner, or on the work area when there is none: an owner at left
    // 100 and 1000 wide with a 400 wide picture gives x = 100 + (1000 - 400) / 2 = 400.
    SetWindowPos(NULL, rcOwner.left + (rcOwner.Width() - bm.bmWidth) / 2,
                 rcOwner.top + (rcOwner.Height() - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, SWP_NOZORDER);
    m_hLink = AfxGetApp()->LoadCursor(IDC_LINK);
    m_hArrow = ::LoadCursor(NULL, IDC_ARROW);
    m_hFont = ::CreateFontA(14, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    m_hLinkFont = ::CreateFontA(14, 0, 0, 0, FW_NORMAL, 0, TRUE, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    m_hSmallFont = ::CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    GetVersionTexts(m_strName, m_strVersion, m_strLegal);
    m_strLink.LoadString(IDS_HOMEPAGE_LINK);
    return TRUE;
}

BOOL CPellwickAboutDlg::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done. OnPaint covers the whole client area, so
    // erasing first would only cause flicker.
    return TRUE;
}

void CPellwickAboutDlg::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CRect rc;
    GetClientRect(&rc);
    HDC hMem = ::CreateCompatibleDC(hDC);
    // Made from the window's DC, because a new memory DC holds a monochrome bitmap and would give
    // a monochrome canvas.
    HBITMAP hCanvas = ::CreateCompatibleBitmap(hDC, rc.Width(), rc.Height());
    HGDIOBJ hOldCanvas = ::SelectObject(hMem, hCanvas);
    if (m_hBackground) {
        HDC hPicture = ::CreateCompatibleDC(hDC);
        HGDIOBJ hOld = ::SelectObject(hPicture, m_hBackground);
        ::BitBlt(hMem, 0, 0, rc.Width(), rc.Height(), hPicture, 0, 0, SRCCOPY);
        ::SelectObject(hPicture, hOld);
        ::DeleteDC(hPicture);
    }
    ::SetBkMode(hMem, TRANSPARENT);
    ::SetTextColor(hMem, 0xFACCD1);
    HGDIOBJ hOldFont = ::SelectObject(hMem, m_hFont);
    CString strVersion;
    strVersion.Format(IDS_VERSION, (LPCTSTR)m_strVersion);
    ::TextOutA(hMem, 205, 100, strVersion, strVersion.GetLength());
    ::SelectObject(hMem, m_hSmallFont);
    ::TextOutA(hMem, 105, 370, m_strLegal, m_strLegal.GetLength());
    ::SelectObject(hMem, m_hFont);
    CString strHome;
    strHome.LoadString(IDS_HOMEPAGE);
    ::TextOutA(hMem, 70, 320, strHome, strHome.GetLength());
    // Measured while the bold font is still selected, since this width decides where the link
    // starts.
    SIZE size;
    ::GetTextExtentPoint32A(hMem, strHome, strHome.GetLength(), &size);
    ::SelectObject(hMem, m_hLinkFont);
    ::SetTextColor(hMem, 0xFFFF00);
    SIZE sizeLink;
    ::GetTextExtentPoint32A(hMem, m_strLink, m_strLink.GetLength(), &sizeLink);
    ::TextOutA(hMem, 70 + size.cx, 320, m_strLink, m_strLink.GetLength());
    // With a lead text 120 wide and a link 200 by 14, the rectangle runs from (190, 320) to (390,
    // 334). It follows the fonts and texts really drawn, so it is renewed at each paint.
    m_rcLink.SetRect(70 + size.cx, 320, 70 + size.cx + sizeLink.cx, 320 + sizeLink.cy);
    ::SelectObject(hMem, hOldFont);
    ::BitBlt(hDC, 0, 0, rc.Width(), rc.Height(), hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOldCanvas);
    ::DeleteObject(hCanvas);
    ::DeleteDC(hMem);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CPellwickAboutDlg::OnSetCursor(CWnd*, UINT, UINT)
{
    POINT pt;
    ::GetCursorPos(&pt);
    // The pointer comes in screen coordinates, while m_rcLink is kept in client coordinates.
    ScreenToClient(&pt);
    ::SetCursor(m_rcLink.PtInRect(pt) && m_hLink ? m_hLink : m_hArrow);
    // TRUE ends the handling here; passing the message on could set another cursor over this one.
    return TRUE;
}

void CPellwickAboutDlg::OnLButtonDown(UINT, CPoint point)
{
    if (m_rcLink.PtInRect(point)) {
        ::SetCursor(m_hLink);
        ShellOpen(m_hWnd, m_strLink);
        return;
    }
    // A click anywhere outside the link closes the box.
    EndDialog(IDOK);
}
