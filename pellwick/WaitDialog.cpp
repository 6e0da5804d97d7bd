// WaitDialog.cpp: wait and progress dialogs, the status bar's progress control.
#include "WaitDialog.h"

#include "LanguageFile.h"
#include "res/resource.h"

// Keeps the program responsive while a long operation runs on the main thread, and shows its
// progress. A wait dialog disables the main window for its lifetime; the operation calls
// PumpMessages() regularly, which lets a Cancel through to set the caller's run flag to 0, so that
// int must outlive the dialog. CStatusBarWithProgress instead keeps a hidden progress control and
// places it behind the text of the first pane when shown.
CWaitDialog::CWaitDialog(UINT nTemplate, int* pnRun, CWnd* pParent) : m_nTemplate(nTemplate), m_pnRun(pnRun)
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->EnableWindow(FALSE);
    Create(nTemplate, pParent);
    ShowWindow(SW_SHOW);
    UpdateWindow();
    if (g_pLanguage)
        g_pLanguage->TranslateDialog(this, nTemplate);
}

CWaitDialog::~CWaitDialog()
{
    Close();
}

void CWaitDialog::Close()
{
    // Enabled before the dialog goes; with its main window still disabled, Windows would activate
    // another program's window instead.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->EnableWindow(TRUE);
    if (m_hWnd)
        DestroyWindow();
}

// Does not call the base, whose EndDialog() is meant for modal dialogs and would not destroy this
// one.
void CWaitDialog::OnCancel()
{
    if (m_pnRun)
        *m_pnRun = 0;
    Close();
}

// A Cancel handled during this call still returns 1; the run flag is 0 by then, and the next call
// returns 0.
int CWaitDialog::PumpMessages()
{
    if (!m_hWnd)
        return 0;
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
        // FALSE means WM_QUIT was taken from the queue, so it is posted again for the program's
        // main loop to see.
        if (!AfxPumpMessage()) {
            ::PostQuitMessage((int)msg.wParam);
            return 0;
        }
    }
    LONG nIdle = 0;
    while (AfxGetApp()->OnIdle(nIdle++))
        ;
    return 1;
}

void CWaitDialog::SetRange(int nLow, int nHigh)
{
    if (m_hWnd)
        SendDlgItemMessage(IDC_PROGRESS, PBM_SETRANGE32, nLow, nHigh);
}

void CWaitDialog::SetPos(int nPos)
{
    if (m_hWnd)
        SendDlgItemMessage(IDC_PROGRESS, PBM_SETPOS, nPos, 0);
}

CProgressWaitDlg::CProgressWaitDlg(int* pnRun, LPCTSTR pszCaption, CWnd* pParent)
    : CWaitDialog(IDD_PROGRESSWAIT, pnRun, pParent), m_strCaption(pszCaption ? pszCaption : "")
{
    // Runs after the base constructor has translated the dialog, so a given caption has the last
    // word; NULL or empty keeps the title.
    if (m_hWnd && !m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
}

BOOL CProgressWaitDlg::OnInitDialog()
{
    CWaitDialog::OnInitDialog();
    SendDlgItemMessage(IDC_PROGRESS, PBM_SETRANGE32, 0, 100);
    SendDlgItemMessage(IDC_PROGRESS, PBM_SETPOS, 0, 0);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CStatusBarWithProgress, CStatusBar)
    // void OnSize(UINT nType, int cx, int cy)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBarWithProgress::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CStatusBar::Create(pParentWnd, dwStyle, nID))
        return FALSE;
    // Created without WS_VISIBLE and with a provisional height; PlaceProgress() sets the real
    // rectangle.
    return m_Progress.Create(WS_CHILD | PBS_SMOOTH, CRect(0, 0, m_nProgressWidth, 10), this, ID_PROGRESS_CTRL);
}

CRect CStatusBarWithProgress::ProgressRect()
{
    CRect rcPane;
    GetItemRect(0, &rcPane);
    CClientDC dc(this);
    // A fresh DC has the system font, which would measure the text wrongly.
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, (HGDIOBJ)SendMessage(WM_GETFONT));
    CString strText = GetPaneText(0);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc.m_hDC, strText, strText.GetLength(), &size);
    ::SelectObject(dc.m_hDC, hOld);
    // With the pane at 2 and text 60 wide, the control runs from 72 to 172 at the default width.
    int x = rcPane.left + size.cx + 10;
    return CRect(x, rcPane.top + 1, x + m_nProgressWidth, rcPane.bottom - 1);
}

void CStatusBarWithProgress::PlaceProgress()
{
    CRect rc = ProgressRect();
    m_Progress.SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CStatusBarWithProgress::ShowProgress(bool bShow)
{
    bool bWas = m_bShown;
    if (bShow == m_bShown || !m_Progress.m_hWnd)
        return bWas;
    m_bShown = bShow;
    if (bShow) {
        PlaceProgress();
        m_Progress.ShowWindow(SW_SHOWNA);
        RedrawWindow();
    } else {
        m_Progress.ShowWindow(SW_HIDE);
    }
    return bWas;
}

void CStatusBarWithProgress::SetProgressPos(int nPos)
{
    if (m_Progress.m_hWnd)
        m_Progress.SetPos(nPos);
}

void CStatusBarWithProgress::OnSize(UINT nType, int cx, int cy)
{
    // The base adjusts the panes first, because ProgressRect() reads pane 0.
    CStatusBar::OnSize(nType, cx, cy);
    if (m_bShown)
        PlaceProgress();
}
