// MessageBoxDialog.cpp: the message box with a don't-show-again box. The dialog template
// is an empty dialog; icon, text, check box and buttons are made and laid out here.
#include "MessageBoxDialog.h"

#include <algorithm>

#include "AppWindows.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

const TCHAR MESSAGES_SECTION[] = _T("Messages");
const UINT CHECKBOX_FLAGS = MB_DONT_DISPLAY_AGAIN | MB_DONT_ASK_AGAIN;

// The button sets of the flags' low four bits, in display order. A button with a flag
// appears only when the flags hold it; the cancel button is the one Escape and the close
// box choose (none: they are ignored).
struct SetButton {
    int nId;
    int nStringId;
    UINT nNeeds;
};
struct ButtonSet {
    SetButton buttons[5];
    int nCancel;
};
const ButtonSet BUTTON_SETS[] = {
    {{{IDOK, IDS_MSGBOX_OK, 0}}, IDOK},
    {{{IDOK, IDS_MSGBOX_OK, 0}, {IDCANCEL, IDS_MSGBOX_CANCEL, 0}}, IDCANCEL},
    {{{IDABORT, IDS_MSGBOX_ABORT, 0}, {IDRETRY, IDS_MSGBOX_RETRY, 0}, {IDIGNORE, IDS_MSGBOX_IGNORE, 0}}, -1},
    {{{IDYES, IDS_MSGBOX_YES, 0},
      {IDYESTOALL, IDS_MSGBOX_YESTOALL, MB_YES_TO_ALL},
      {IDNO, IDS_MSGBOX_NO, 0},
      {IDNOTOALL, IDS_MSGBOX_NOTOALL, MB_NO_TO_ALL},
      {IDCANCEL, IDS_MSGBOX_CANCEL, 0}},
     IDCANCEL},
    {{{IDYES, IDS_MSGBOX_YES, 0},
      {IDYESTOALL, IDS_MSGBOX_YESTOALL, MB_YES_TO_ALL},
      {IDNO, IDS_MSGBOX_NO, 0},
      {IDNOTOALL, IDS_MSGBOX_NOTOALL, MB_NO_TO_ALL}},
     -1},
    {{{IDRETRY, IDS_MSGBOX_RETRY, 0}, {IDCANCEL, IDS_MSGBOX_CANCEL, 0}}, IDCANCEL},
    {{{IDCANCEL, IDS_MSGBOX_CANCEL, 0}, {IDTRYAGAIN, IDS_MSGBOX_RETRY, 0}, {IDCONTINUE, IDS_MSGBOX_CONTINUE, 0}},
     IDCANCEL},
    {{{IDCONTINUE, IDS_MSGBOX_CONTINUE, 0}, {IDABORT, IDS_MSGBOX_ABORT, 0}}, -1},
    {{{IDSKIP, IDS_MSGBOX_SKIP, 0}, {IDSKIPALL, IDS_MSGBOX_SKIPALL, 0}, {IDCANCEL, IDS_MSGBOX_CANCEL, 0}}, IDCANCEL},
    {{{IDIGNORE, IDS_MSGBOX_IGNORE, 0}, {IDIGNOREALL, IDS_MSGBOX_IGNOREALL, 0}, {IDCANCEL, IDS_MSGBOX_CANCEL, 0}},
     IDCANCEL},
};

} // namespace

CMessageBoxDialog::CMessageBoxDialog(CWnd* pParent, LPCTSTR pszMessage, LPCTSTR pszTitle, UINT nFlags, UINT nMessageId)
    : CDialog(IDD_MESSAGEBOX, pParent), m_strMessage(pszMessage), m_strTitle(pszTitle), m_nFlags(nFlags),
      m_nMessageId(nMessageId), m_hIcon(NULL), m_nDefaultButton(-1), m_nCancelButton(-1), m_pButtons(NULL), m_nUnitX(0),
      m_nUnitY(0), m_sizeIcon(0, 0), m_sizeText(0, 0), m_sizeCheck(0, 0), m_sizeButton(0, 0)
{
    if (m_strTitle.IsEmpty())
        m_strTitle = AppGetName();
}

CMessageBoxDialog::~CMessageBoxDialog()
{
    delete[] m_pButtons;
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

CString CMessageBoxDialog::ChecksumKey(LPCTSTR pszMessage)
{
    // Summed in 32 unsigned bits, which wrap where a long text's sum leaves the range; the
    // key is the same signed number as always for every text whose sum stays in it.
    unsigned nSum = 0;
    for (unsigned i = 0; pszMessage[i]; ++i)
        nSum += i * static_cast<unsigned>(static_cast<int>(static_cast<signed char>(pszMessage[i])));
    CString strKey;
    strKey.Format(_T("%d"), static_cast<int>(nSum));
    return strKey;
}

CString CMessageBoxDialog::GetMessageKey()
{
    if (m_strKey.IsEmpty()) {
        if (m_nMessageId)
            m_strKey.Format(_T("%d"), static_cast<int>(m_nMessageId));
        else
            m_strKey = ChecksumKey(m_strMessage);
    }
    return m_strKey;
}

int CMessageBoxDialog::GetStoredAnswer()
{
    CWinApp* pApp = AfxGetApp();
    if (!(m_nFlags & CHECKBOX_FLAGS) || !pApp)
        return -1;
    return static_cast<int>(pApp->GetProfileInt(MESSAGES_SECTION, GetMessageKey(), -1));
}

INT_PTR CMessageBoxDialog::DoModal()
{
    int nStored = GetStoredAnswer();
    if (nStored != -1)
        return nStored;
    return CDialog::DoModal();
}

void CMessageBoxDialog::ResetMessages()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    HKEY hAppKey = pApp->GetAppRegistryKey();
    if (!hAppKey)
        return;
    pApp->DelRegTree(hAppKey, MESSAGES_SECTION);
    RegCloseKey(hAppKey);
}

void CMessageBoxDialog::BuildButtons()
{
    UINT nSet = m_nFlags & 0x0F;
    const ButtonSet& set = BUTTON_SETS[nSet < sizeof BUTTON_SETS / sizeof BUTTON_SETS[0] ? nSet : 0];
    m_aButtons.RemoveAll();
    for (const SetButton& button : set.buttons) {
        if (button.nId && (!button.nNeeds || (m_nFlags & button.nNeeds))) {
            tagMSGBOXBTN entry = {button.nId, button.nStringId};
            m_aButtons.Add(entry);
        }
    }
    m_nCancelButton = set.nCancel;
    if (m_nFlags & MB_HELP) {
        tagMSGBOXBTN help = {IDHELP, IDS_MSGBOX_HELP};
        m_aButtons.Add(help);
    }

    m_nDefaultButton = m_aButtons[0].nId;
    int nDefault = (m_nFlags & MB_DEFMASK) >> 8;
    if (nDefault >= 1 && nDefault <= 5 && nDefault < m_aButtons.GetSize())
        m_nDefaultButton = m_aButtons[nDefault].nId;
}

int CMessageBoxDialog::X(int n)
{
    if (!m_nUnitX) {
        CRect rc(0, 0, 1000, 1000);
        MapDialogRect(&rc);
        m_nUnitX = rc.Width();
        m_nUnitY = rc.Height();
    }
    return n * m_nUnitX / 1000;
}

int CMessageBoxDialog::Y(int n)
{
    X(0);
    return n * m_nUnitY / 1000;
}

CSize CMessageBoxDialog::MeasureText(CDC& dc, LPCTSTR pszText, int nWidth, UINT nFormat)
{
    CRect rc(0, 0, nWidth, 0);
    dc.DrawText(pszText, -1, &rc, DT_CALCRECT | nFormat);
    return rc.Size();
}

bool CMessageBoxDialog::IsButton(int nId) const
{
    for (int i = 0; i < m_aButtons.GetSize(); ++i)
        if (m_aButtons[i].nId == nId)
            return true;
    return false;
}

BOOL CMessageBoxDialog::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    SetWindowText(m_strTitle);
    SetHelpID(m_nMessageId);
    BuildButtons();

    static const LPCTSTR ICONS[] = {NULL, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
    UINT nIcon = (m_nFlags & MB_ICONMASK) >> 4;
    if (nIcon >= 1 && nIcon <= 4) {
        HICON hShared = ::LoadIcon(NULL, ICONS[nIcon]);
        m_hIcon = hShared ? CopyIcon(hShared) : NULL; // a copy of our own, destroyed with us
    }
    CFont* pFont = GetFont();
    if (m_hIcon) {
        ICONINFO info = {};
        if (GetIconInfo(m_hIcon, &info)) {
            BITMAP bm = {};
            if (info.hbmColor && ::GetObject(info.hbmColor, sizeof bm, &bm))
                m_sizeIcon = CSize(bm.bmWidth, bm.bmHeight);
            else if (info.hbmMask && ::GetObject(info.hbmMask, sizeof bm, &bm))
                m_sizeIcon = CSize(bm.bmWidth, bm.bmHeight / 2);
            if (info.hbmColor)
                DeleteObject(info.hbmColor);
            if (info.hbmMask)
                DeleteObject(info.hbmMask);
        }
        m_stcIcon.Create(NULL, WS_CHILD | WS_VISIBLE | WS_DISABLED | SS_ICON, CRect(0, 0, 0, 0), this,
                         static_cast<UINT>(-1));
        m_stcIcon.SetIcon(m_hIcon);
    }

    {
        CClientDC dc(NULL);
        CFont* pOldFont = dc.SelectObject(pFont);
        int nWidth = GetSystemMetrics(SM_CXSCREEN) / 2 + 100;
        if (m_hIcon)
            nWidth -= 2 * X(8) + m_sizeIcon.cx;
        m_sizeText = MeasureText(dc, m_strMessage, nWidth, DT_WORDBREAK | DT_NOPREFIX);
        DWORD nStyle = WS_CHILD | WS_VISIBLE | SS_NOPREFIX | ((m_nFlags & MB_RIGHT) ? SS_RIGHT : SS_LEFT);
        m_stcText.CreateEx((m_nFlags & MB_RTLREADING) ? WS_EX_RTLREADING : 0, _T("STATIC"), m_strMessage, nStyle,
                           CRect(0, 0, 0, 0), this, static_cast<UINT>(-1));
        m_stcText.SetFont(pFont);

        if (m_nFlags & CHECKBOX_FLAGS) {
            CString strCheck;
            strCheck.LoadString((m_nFlags & MB_DONT_DISPLAY_AGAIN) ? IDS_MSGBOX_DONT_DISPLAY : IDS_MSGBOX_DONT_ASK);
            CSize size = MeasureText(dc, strCheck, 0, DT_SINGLELINE);
            m_sizeCheck = CSize(size.cx + X(14), size.cy);
            m_btnCheck.Create(strCheck, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(0, 0, 0, 0), this,
                              IDC_MSGBOX_CHECKBOX);
            m_btnCheck.SetFont(pFont);
            if (m_nFlags & MB_DEFAULT_CHECKED)
                m_btnCheck.SetCheck(BST_CHECKED);
        }

        m_sizeButton = CSize(X(40), Y(14));
        m_pButtons = new CButton[m_aButtons.GetSize()];
        for (int i = 0; i < m_aButtons.GetSize(); ++i) {
            CString strLabel;
            strLabel.LoadString(m_aButtons[i].nStringId);
            CSize size = MeasureText(dc, strLabel, 0, DT_SINGLELINE);
            m_sizeButton.cx = std::max(m_sizeButton.cx, size.cx);
            m_sizeButton.cy = std::max(m_sizeButton.cy, size.cy);
            m_pButtons[i].Create(strLabel, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                                 m_aButtons[i].nId);
            m_pButtons[i].SetFont(pFont);
        }
        m_sizeButton.cx += 2 * X(4);
        m_sizeButton.cy += 2 * X(1);
        dc.SelectObject(pOldFont);
    }

    Layout();

    if (!(m_nFlags & MB_NO_SOUND))
        MessageBeep(m_nFlags & MB_ICONMASK);
    if (m_nFlags & (MB_SYSTEMMODAL | MB_TOPMOST)) {
        if (m_nFlags & MB_SYSTEMMODAL)
            ModifyStyle(0, DS_SYSMODAL);
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    if (m_nFlags & MB_SETFOREGROUND)
        SetForegroundWindow();
    if (m_nCancelButton == -1) {
        CMenu* pSystemMenu = GetSystemMenu(FALSE);
        if (pSystemMenu)
            pSystemMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    if (m_nDefaultButton != -1) {
        CWnd* pDefault = GetDlgItem(m_nDefaultButton);
        if (pDefault)
            pDefault->SetFocus();
        SendMessage(DM_SETDEFID, m_nDefaultButton);
        return FALSE;
    }
    return TRUE;
}

void CMessageBoxDialog::Layout()
{
    int nWidth = 2 * X(8), nHeight = 2 * Y(8);
    int nTextLeft = X(8);
    if (m_hIcon) {
        m_stcIcon.MoveWindow(X(8), Y(8), m_sizeIcon.cx, m_sizeIcon.cy);
        nTextLeft += X(8) + m_sizeIcon.cx;
        nWidth += X(8) + m_sizeIcon.cx;
        nHeight += Y(8) + m_sizeIcon.cy;
    }
    nHeight = std::max(nHeight, static_cast<int>(m_sizeText.cy) + Y(4) + 2 * Y(8));
    m_stcText.MoveWindow(nTextLeft, Y(8), m_sizeText.cx, m_sizeText.cy);
    nWidth += X(8) + m_sizeText.cx;

    if (m_btnCheck.GetSafeHwnd()) {
        int nTop = Y(8) + m_sizeText.cy + Y(4) + Y(8);
        m_btnCheck.MoveWindow(nTextLeft, nTop, m_sizeCheck.cx, m_sizeCheck.cy);
        nWidth = std::max(nWidth, nTextLeft + static_cast<int>(m_sizeCheck.cx) + X(8));
        nHeight = std::max(nHeight, nTop + static_cast<int>(m_sizeCheck.cy) + Y(8));
    }

    int nButtons = static_cast<int>(m_aButtons.GetSize());
    int nTotal = nButtons * m_sizeButton.cx + (nButtons - 1) * X(4);
    nWidth = std::max(nWidth, nTotal + 2 * X(8));
    nHeight += Y(8) + m_sizeButton.cy;
    int nTop = nHeight - m_sizeButton.cy - Y(8);
    int nLeft = (m_nFlags & MB_RIGHT_ALIGN_BUTTONS) ? nWidth - nTotal - X(8) : (nWidth - nTotal) / 2;
    for (int i = 0; i < nButtons; ++i) {
        m_pButtons[i].MoveWindow(nLeft, nTop, m_sizeButton.cx, m_sizeButton.cy);
        nLeft += m_sizeButton.cx + X(4);
    }

    CRect rc(0, 0, nWidth, nHeight);
    CalcWindowRect(&rc);
    SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
}

void CMessageBoxDialog::EndWithButton(int nId)
{
    if ((m_nFlags & CHECKBOX_FLAGS) && m_btnCheck.GetSafeHwnd() && m_btnCheck.GetCheck() == BST_CHECKED)
        AfxGetApp()->WriteProfileInt(MESSAGES_SECTION, GetMessageKey(), nId);
    EndDialog(nId);
}

BOOL CMessageBoxDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && !pHandlerInfo && nID != IDC_MSGBOX_CHECKBOX && nID != 0xFFFF) {
        int nId = static_cast<int>(nID);
        if (nId == IDHELP && IsButton(IDHELP)) {
            HtmlHelp(m_nMessageId);
        } else if (IsButton(nId)) {
            EndWithButton(nId);
        } else if (nId == IDCANCEL) {
            // The dialog manager's Escape: only a set with a cancel button ends on it.
            if (m_nCancelButton != -1)
                EndWithButton(m_nCancelButton);
        } else if (nId != IDOK) {
            return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        }
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMessageBoxDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_RETURN) {
            CWnd* pFocus = GetFocus();
            if (pFocus && IsButton(pFocus->GetDlgCtrlID()))
                m_nDefaultButton = pFocus->GetDlgCtrlID();
            if (m_nDefaultButton != -1)
                EndWithButton(m_nDefaultButton);
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) {
            if (m_nCancelButton != -1)
                EndWithButton(m_nCancelButton);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CMessageBoxDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        if (m_nCancelButton != -1)
            EndWithButton(m_nCancelButton);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
