// TipDlg.cpp: the tip of the day.
#include "TipDlg.h"

#include <sys/stat.h>

#include "LanguageFile.h"
#include "PellwickApp.h"
#include "ShellUtil.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CTipDlg, CDialog)
    ON_BN_CLICKED(IDC_TIP_NEXT, OnNextTip)
    // void OnPaint()
    ON_WM_PAINT()
    // HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace
{
const char TIP_SECTION[] = "Tip";
}

CTipDlg::CTipDlg(CWnd* pParent) : CDialog(IDD_TIP, pParent), m_bStartup(TRUE), m_pFile(NULL), m_hTipFont(NULL)
{
    m_bStartup = !theApp.GetProfileInt(TIP_SECTION, "StartUp", 0);
    // Beside the program: opening a picture changes the current folder.
    CString strPath = theApp.GetProgramFolder() + theApp.Language + ".tip";
    m_pFile = fopen(strPath, "r");
    if (!m_pFile) {
        m_strTip.LoadString(IDS_TIP_DEFAULT);
        return;
    }
    struct _stat status;
    CString strTime;
    if (_fstat(_fileno(m_pFile), &status) == 0)
        strTime.Format("%ld", (long)status.st_mtime);
    long nPos = 0;
    if (theApp.GetProfileString(TIP_SECTION, "TimeStamp", "") != strTime)
        theApp.WriteProfileString(TIP_SECTION, "TimeStamp", strTime);
    else
        nPos = (long)theApp.GetProfileInt(TIP_SECTION, "FilePos", 0);
    if (fseek(m_pFile, nPos, SEEK_SET) != 0) {
        ShowErrorId(IDS_TIP_NOFILE);
        return;
    }
    NextTip();
}

CTipDlg::~CTipDlg()
{
    if (m_pFile) {
        theApp.WriteProfileInt(TIP_SECTION, "FilePos", (int)ftell(m_pFile));
        fclose(m_pFile);
    }
    if (m_hTipFont)
        ::DeleteObject(m_hTipFont);
}

void CTipDlg::NextTip()
{
    if (!m_pFile)
        return;
    char szLine[1001];
    for (int nRound = 0; nRound < 2; ++nRound) {
        while (fgets(szLine, sizeof(szLine), m_pFile)) {
            if (szLine[0] == ' ' || szLine[0] == '\t' || szLine[0] == '\n' || szLine[0] == ';')
                continue;
            m_strTip = szLine;
            m_strTip.TrimRight("\r\n");
            return;
        }
        // After the last tip the first comes again.
        if (fseek(m_pFile, 0, SEEK_SET) != 0) {
            ShowErrorId(IDS_TIP_NOFILE);
            return;
        }
    }
}

BOOL CTipDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (g_pLanguage)
        g_pLanguage->TranslateDialog(this, IDD_TIP);
    GetDlgItem(IDC_TIP_NEXT)->EnableWindow(m_pFile != NULL);
    CheckDlgButton(IDC_TIP_STARTUP, m_bStartup ? BST_CHECKED : BST_UNCHECKED);
    LOGFONTA lf;
    HFONT hFont = (HFONT)GetDlgItem(IDC_TIP_TEXT)->SendMessage(WM_GETFONT);
    ::GetObjectA(hFont ? hFont : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfHeight = -16;
    m_hTipFont = ::CreateFontIndirectA(&lf);
    GetDlgItem(IDC_TIP_TEXT)->SendMessage(WM_SETFONT, (WPARAM)m_hTipFont, FALSE);
    SetDlgItemText(IDC_TIP_TEXT, m_strTip);
    return TRUE;
}

void CTipDlg::OnNextTip()
{
    NextTip();
    SetDlgItemText(IDC_TIP_TEXT, m_strTip);
}

void CTipDlg::OnOK()
{
    m_bStartup = IsDlgButtonChecked(IDC_TIP_STARTUP) == BST_CHECKED;
    theApp.WriteProfileInt(TIP_SECTION, "StartUp", !m_bStartup);
    CDialog::OnOK();
}

HBRUSH CTipDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_TIP_TEXT) {
        ::SetBkColor(pDC->m_hDC, RGB(255, 255, 255));
        return (HBRUSH)::GetStockObject(WHITE_BRUSH);
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CTipDlg::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CWnd* pFrame = GetDlgItem(IDC_TIP_FRAME);
    if (pFrame) {
        CRect rc;
        pFrame->GetWindowRect(&rc);
        ScreenToClient(&rc);
        ::FillRect(hDC, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        HBITMAP hBulb = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_LIGHTBULB), IMAGE_BITMAP, 0,
                                              0, LR_LOADMAP3DCOLORS);
        BITMAP bm = {0, 0, 0};
        if (hBulb) {
            ::GetObject(hBulb, sizeof(bm), &bm);
            HDC hMem = ::CreateCompatibleDC(hDC);
            HGDIOBJ hOld = ::SelectObject(hMem, hBulb);
            ::BitBlt(hDC, rc.left, rc.top, bm.bmWidth, bm.bmHeight, hMem, 0, 0, SRCCOPY);
            ::SelectObject(hMem, hOld);
            ::DeleteDC(hMem);
            ::DeleteObject(hBulb);
        }
        RECT rcLine = {rc.left, rc.top + bm.bmHeight, rc.right, rc.top + bm.bmHeight + 1};
        ::FillRect(hDC, &rcLine, (HBRUSH)::GetStockObject(GRAY_BRUSH));
        CString strHeading;
        strHeading.LoadString(IDS_TIP_HEADING);
        RECT rcText = {rc.left + bm.bmWidth + 8, rc.top, rc.right, rc.top + bm.bmHeight};
        ::SetBkMode(hDC, TRANSPARENT);
        HGDIOBJ hOldFont = ::SelectObject(hDC, (HGDIOBJ)SendMessage(WM_GETFONT));
        ::DrawTextA(hDC, strHeading, -1, &rcText, DT_SINGLELINE | DT_VCENTER);
        ::SelectObject(hDC, hOldFont);
    }
    ::EndPaint(m_hWnd, &ps);
}

void ShowTipAtStartup()
{
    CCommandLineInfo info;
    theApp.ParseCommandLine(info);
    if (info.m_bRunEmbedded || info.m_bRunAutomated)
        return;
    CTipDlg dialog;
    if (dialog.m_bStartup && !theApp.FirstTime)
        dialog.DoModal();
}
