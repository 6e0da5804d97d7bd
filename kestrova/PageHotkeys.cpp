// PageHotkeys.cpp: the settings page "Hotkeys" and its assignment dialog.
#include "PageHotkeys.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPageHotkeys, CGenericPage)

BEGIN_MESSAGE_MAP(CPageHotkeys, CGenericPage)
    ON_BN_CLICKED(IDC_HOTKEY_START, OnBnClickedBtnStartStop)
    ON_BN_CLICKED(IDC_HOTKEY_PAUSE, OnBnClickedBtnPauseResume)
    ON_BN_CLICKED(IDC_HOTKEY_FRAMES, OnBnClickedBtnFewFrame)
    ON_BN_CLICKED(IDC_HOTKEY_SNAPSHOT, OnBnClickedBtnSnapshot)
    ON_BN_CLICKED(IDC_PAN_CTRL, OnChangePanKeys)
    ON_BN_CLICKED(IDC_PAN_SHIFT, OnChangePanKeys)
    ON_BN_CLICKED(IDC_PAN_ALT, OnChangePanKeys)
    ON_BN_CLICKED(IDC_PAN_AUTO, OnChangePanKeys)
END_MESSAGE_MAP()

namespace
{

const int KEY_BUTTONS[COptions::HOTKEY_COUNT] = {IDC_HOTKEY_START, IDC_HOTKEY_PAUSE, IDC_HOTKEY_FRAMES,
                                                 IDC_HOTKEY_SNAPSHOT};

const ToolTipEntry TOOL_TIPS[] = {
    {IDC_HOTKEY_START, IDS_TIP_HOTKEY_START},   {IDC_HOTKEY_PAUSE, IDS_TIP_HOTKEY_PAUSE},
    {IDC_HOTKEY_FRAMES, IDS_TIP_HOTKEY_FRAMES}, {IDC_PAN_CTRL, IDS_TIP_PAN_KEYS},
    {IDC_PAN_SHIFT, IDS_TIP_PAN_KEYS},          {IDC_PAN_ALT, IDS_TIP_PAN_KEYS},
    {IDC_PAN_AUTO, IDS_TIP_PAN_KEYS},
};

// The bits of option PanKeys.
enum PanKey { PAN_CTRL = 1, PAN_SHIFT = 2, PAN_ALT = 4, PAN_AUTO = 8 };

// The hot-key modifiers of an accelerator's flags.
UINT HotkeyModifiers(BYTE fVirt)
{
    UINT nModifiers = 0;
    if (fVirt & FALT)
        nModifiers |= MOD_ALT;
    if (fVirt & FCONTROL)
        nModifiers |= MOD_CONTROL;
    if (fVirt & FSHIFT)
        nModifiers |= MOD_SHIFT;
    return nModifiers;
}

HWND MainWindow()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain ? pMain->GetSafeHwnd() : NULL;
}

} // namespace

CPageHotkeys::CPageHotkeys()
    : CGenericPage(IDD_PAGE_HOTKEYS), m_bPanCtrl(FALSE), m_bPanShift(FALSE), m_bPanAlt(FALSE), m_bAutopan(FALSE),
      m_nImageNone(IDB_HOTKEY_NONE), m_nImageRegistered(IDB_HOTKEY_REGISTERED),
      m_nImageRegisteredHot(IDB_HOTKEY_REGISTERED_HOT), m_nImageFailed(IDB_HOTKEY_FAILED),
      m_nImageFailedHot(IDB_HOTKEY_FAILED_HOT)
{
    DbgTrace(3, "[CPageHotkeys: Constructor]");
}

CPageHotkeys::~CPageHotkeys()
{
    DbgTrace(3, "[CPageHotkeys: Destructor]");
}

void CPageHotkeys::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    for (int i = 0; i < COptions::HOTKEY_COUNT; ++i)
        DDX_Control(pDX, KEY_BUTTONS[i], m_btnKeys[i]);
    DDX_Check(pDX, IDC_PAN_CTRL, m_bPanCtrl);
    DDX_Check(pDX, IDC_PAN_SHIFT, m_bPanShift);
    DDX_Check(pDX, IDC_PAN_ALT, m_bPanAlt);
    DDX_Check(pDX, IDC_PAN_AUTO, m_bAutopan);
}

BOOL CPageHotkeys::OnInitDialog()
{
    DbgTrace(3, "[CPageHotkeys::OnInitDialog]");
    CGenericPage::OnInitDialog();
    SetPanKeyControls();
    CClientDC dc(this);
    if (dc.GetDeviceCaps(BITSPIXEL) <= 8) {
        m_nImageNone = IDB_HOTKEY_NONE_8;
        m_nImageRegistered = IDB_HOTKEY_REGISTERED_8;
        m_nImageRegisteredHot = IDB_HOTKEY_REGISTERED_HOT_8;
        m_nImageFailed = IDB_HOTKEY_FAILED_8;
        m_nImageFailedHot = IDB_HOTKEY_FAILED_HOT_8;
    }
    RegisterHotkeys();
    UpdateState();
    return TRUE;
}

void CPageHotkeys::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

CString CPageHotkeys::KeyText(const ACCEL& accel)
{
    CString strText;
    if (accel.cmd == 1)
        CBCGKeyHelper(&accel).Format(strText);
    if (strText.IsEmpty())
        strText.LoadString(IDS_HOTKEY_NONE);
    return strText;
}

BOOL CPageHotkeys::RegisterKey(int nId, const ACCEL& accel)
{
    return RegisterHotKey(MainWindow(), nId, HotkeyModifiers(accel.fVirt), accel.key);
}

void CPageHotkeys::RegisterHotkeys()
{
    ACCEL table[COptions::HOTKEY_COUNT];
    memcpy(table, g_Options.m_Accel, sizeof table);
    CString strFailed;
    for (int i = 0; i < COptions::HOTKEY_COUNT; ++i) {
        const CString strText = KeyText(table[i]);
        if (table[i].cmd != 1) {
            SetButtonImage(&m_btnKeys[i], KEY_NONE);
            DbgTrace(3, "  Hotkey %d: None.", i);
        } else if (RegisterKey(HotkeyId(i), table[i])) {
            SetButtonImage(&m_btnKeys[i], KEY_REGISTERED);
            DbgTrace(3, "  Hotkey %s was registered", static_cast<LPCTSTR>(strText));
        } else {
            if (!strFailed.IsEmpty())
                strFailed += _T(",");
            strFailed += _T("<") + strText + _T(">");
            SetButtonImage(&m_btnKeys[i], KEY_FAILED);
            DbgTrace(3, "  Hotkey %s: registration error!", static_cast<LPCTSTR>(strText));
        }
        m_btnKeys[i].SetWindowText(strText);
    }
    if (!strFailed.IsEmpty())
        AppShowWarning(IDS_HOTKEYS_CONFLICT, MB_OK, static_cast<LPCTSTR>(strFailed));
}

CPageHotkeys::KeyState CPageHotkeys::AssignKey(int nEntry, int nButtonId)
{
    ACCEL table[COptions::HOTKEY_COUNT];
    memcpy(table, g_Options.m_Accel, sizeof table);
    CHotkeysAssign dialog;
    GetDlgItemText(nButtonId, dialog.m_strOldKey);
    if (dialog.DoModal() != IDOK)
        return KEY_UNCHANGED; // the button keeps what it showed
    CString strText;
    CBCGKeyHelper(dialog.m_wndKey.GetAccel()).Format(strText);
    const BOOL bWasAssigned = table[nEntry].cmd == 1;
    if (bWasAssigned) {
        UnregisterHotKey(MainWindow(), HotkeyId(nEntry));
        DbgTrace(3, "  Old hotkey %s unregistered.", static_cast<LPCTSTR>(dialog.m_strOldKey));
    }
    if (dialog.m_wndKey.IsKeyDefined() && !strText.IsEmpty()) {
        ACCEL accel = *dialog.m_wndKey.GetAccel();
        accel.cmd = 1;
        if (!RegisterKey(HotkeyId(nEntry), accel)) {
            DbgTrace(3, "  New hotkey: registration error!");
            AppShowError(IDS_HOTKEY_CONFLICT, MB_OK, static_cast<LPCTSTR>(strText));
            // The page still shows the old key: it goes on working.
            if (bWasAssigned && RegisterKey(HotkeyId(nEntry), table[nEntry]))
                DbgTrace(3, "  Old hotkey %s registered again.", static_cast<LPCTSTR>(dialog.m_strOldKey));
            return KEY_FAILED;
        }
        DbgTrace(3, "  New hotkey: %s", static_cast<LPCTSTR>(strText));
        SetDlgItemText(nButtonId, strText);
        table[nEntry] = accel;
        memcpy(g_Options.m_Accel, table, sizeof table);
        return KEY_REGISTERED;
    }
    DbgTrace(3, "  New hotkey: None.");
    strText.LoadString(IDS_HOTKEY_NONE);
    SetDlgItemText(nButtonId, strText);
    table[nEntry].cmd = 0;
    memcpy(g_Options.m_Accel, table, sizeof table);
    return KEY_NONE;
}

void CPageHotkeys::SetButtonImage(CBCGButton* pButton, int nState)
{
    if (!pButton || !pButton->GetSafeHwnd())
        return;
    switch (nState) {
    case KEY_REGISTERED:
        pButton->SetImage(m_nImageRegistered, m_nImageRegisteredHot);
        break;
    case KEY_FAILED:
        pButton->SetImage(m_nImageFailed, m_nImageFailedHot);
        break;
    case KEY_NONE:
        pButton->SetImage(m_nImageNone, m_nImageNone);
        break;
    default:
        break;
    }
    pButton->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CPageHotkeys::OnKeyButton(int nEntry)
{
    SetButtonImage(&m_btnKeys[nEntry], AssignKey(nEntry, KEY_BUTTONS[nEntry]));
}

void CPageHotkeys::OnBnClickedBtnStartStop()
{
    OnKeyButton(0);
}

void CPageHotkeys::OnBnClickedBtnPauseResume()
{
    OnKeyButton(1);
}

void CPageHotkeys::OnBnClickedBtnFewFrame()
{
    OnKeyButton(2);
}

void CPageHotkeys::OnBnClickedBtnSnapshot()
{
    OnKeyButton(3);
}

void CPageHotkeys::SetPanKeyControls()
{
    const UINT nPan = g_Options.get_PanKeys();
    m_bPanCtrl = (nPan & PAN_CTRL) != 0;
    m_bPanShift = (nPan & PAN_SHIFT) != 0;
    m_bPanAlt = (nPan & PAN_ALT) != 0;
    m_bAutopan = (nPan & PAN_AUTO) != 0;
    UpdateData(FALSE);
}

void CPageHotkeys::OnChangePanKeys()
{
    UpdateData(TRUE);
    UINT nPan = 0;
    if (m_bPanCtrl)
        nPan |= PAN_CTRL;
    if (m_bPanShift)
        nPan |= PAN_SHIFT;
    if (m_bPanAlt)
        nPan |= PAN_ALT;
    if (m_bAutopan)
        nPan |= PAN_AUTO;
    g_Options.put_PanKeys(nPan);
    UpdateState();
}

void CPageHotkeys::UpdateState()
{
    // Autopan follows the mouse always: the keys do not matter then.
    for (int nId : {IDC_PAN_CTRL, IDC_PAN_SHIFT, IDC_PAN_ALT})
        if (CWnd* pBox = GetDlgItem(nId))
            pBox->EnableWindow(!m_bAutopan);
}

// ---- the assignment dialog

CHotkeysAssign::CHotkeysAssign() : CGenericDialog(IDD_HOTKEY_ASSIGN) {}

void CHotkeysAssign::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HOTKEY_NEW, m_wndKey);
    DDX_Text(pDX, IDC_HOTKEY_OLD, m_strOldKey);
}

BOOL CHotkeysAssign::OnInitDialog()
{
    CGenericDialog::OnInitDialog();
    // Two presses of no key leave the field cleared and waiting for a combination.
    for (int i = 0; i < 2; ++i) {
        m_wndKey.PostMessage(WM_KEYDOWN, 0, 0);
        m_wndKey.PostMessage(WM_KEYUP, 0, 0);
    }
    return TRUE;
}
