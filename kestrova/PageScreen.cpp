// PageScreen.cpp: the Screen page's area edits, buttons and check boxes.
#include "PageScreen.h"

#include "MonitorsDlg.h"
#include "Options.h"
#include "ScreenMoreDlg.h"
#include "SettingsSite.h"
#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPageScreen, CGenericPage)

BEGIN_MESSAGE_MAP(CPageScreen, CGenericPage)
    ON_EN_CHANGE(IDC_SCREEN_X, OnChangeEdits)
    ON_EN_CHANGE(IDC_SCREEN_Y, OnChangeEdits)
    ON_EN_CHANGE(IDC_SCREEN_WIDTH, OnChangeEdits)
    ON_EN_CHANGE(IDC_SCREEN_HEIGHT, OnChangeEdits)
    ON_BN_CLICKED(IDC_SCREEN_MINIMIZE, OnBnClickedCheckMinimize)
    ON_BN_CLICKED(IDC_SCREEN_FLASHING, OnBnClickedCheckFlashingRect)
    ON_BN_CLICKED(IDC_SCREEN_LAYERED, OnBnClickedCheckRecordLayered)
    ON_BN_CLICKED(IDC_SCREEN_CONTROL_PANEL, OnBnClickedCheckShowControlPanel)
    ON_BN_CLICKED(IDC_SCREEN_ICONIZE, OnBnClickedCheckIconizeWhenMinimize)
    ON_BN_CLICKED(IDC_SCREEN_MINIMIZE_ON_CLOSE, OnBnClickedCheckMinimizeOnClose)
    ON_BN_CLICKED(IDC_SCREEN_TOOLTIPS, OnBnClickedCheckTooltips)
    ON_BN_CLICKED(IDC_SCREEN_SPLASH, OnBnClickedCheckSplashScreen)
    ON_BN_CLICKED(IDC_SCREEN_RECTANGLE, OnBnClickedBtnRectangle)
    ON_BN_CLICKED(IDC_SCREEN_WINDOW, OnBnClickedBtnWindow)
    ON_BN_CLICKED(IDC_SCREEN_SHOW, OnBnClickedBtnShow)
    ON_BN_CLICKED(IDC_MORE, OnBnClickedBtnMore)
    ON_BN_CLICKED(IDC_SCREEN_FULL, OnBnClickedBtnScreen)
END_MESSAGE_MAP()

namespace
{

const UINT AREA_EDITS[] = {IDC_SCREEN_X, IDC_SCREEN_Y, IDC_SCREEN_WIDTH, IDC_SCREEN_HEIGHT};
const int MAX_AREA_DIGITS = 4;

const ToolTipEntry TOOL_TIPS[] = {
    {IDC_SCREEN_X, IDS_TIP_SCREEN_X},
    {IDC_SCREEN_Y, IDS_TIP_SCREEN_Y},
    {IDC_SCREEN_WIDTH, IDS_TIP_SCREEN_WIDTH},
    {IDC_SCREEN_HEIGHT, IDS_TIP_SCREEN_HEIGHT},
    {IDC_SCREEN_RECTANGLE, IDS_TIP_SCREEN_RECTANGLE},
    {IDC_SCREEN_WINDOW, IDS_TIP_SCREEN_WINDOW},
    {IDC_SCREEN_SHOW, IDS_TIP_SCREEN_SHOW},
    {IDC_SCREEN_MINIMIZE, IDS_TIP_SCREEN_MINIMIZE},
    {IDC_SCREEN_FLASHING, IDS_TIP_SCREEN_FLASHING},
    {IDC_SCREEN_LAYERED, IDS_TIP_SCREEN_LAYERED},
    {IDC_SCREEN_ICONIZE, IDS_TIP_SCREEN_ICONIZE},
    {IDC_SCREEN_MINIMIZE_ON_CLOSE, IDS_TIP_SCREEN_MINIMIZE_ON_CLOSE},
    {IDC_SCREEN_TOOLTIPS, IDS_TIP_SCREEN_TOOLTIPS},
    {IDC_SCREEN_CONTROL_PANEL, IDS_TIP_SCREEN_CONTROL_PANEL},
};

} // namespace

CPageScreen::CPageScreen()
    : CGenericPage(IDD_PAGE_SCREEN), m_bMinimizeWhenRecord(FALSE), m_bFlashingRect(FALSE), m_bRecordLayered(FALSE),
      m_bShowControlPanel(FALSE), m_bIconizeWhenMinimize(FALSE), m_bMinimizeOnClose(FALSE), m_bShowToolTips(FALSE),
      m_bSplashScreen(FALSE), m_pSite(NULL), m_displays(DisplayFunctions::System()), m_bLocked(FALSE)
{
    DbgTrace(3, "[CPageScreen: Constructor]");
}

CPageScreen::~CPageScreen()
{
    DbgTrace(3, "[CPageScreen: Destructor]");
}

void CPageScreen::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCREEN_X, m_editX);
    DDX_Control(pDX, IDC_SCREEN_Y, m_editY);
    DDX_Control(pDX, IDC_SCREEN_WIDTH, m_editWidth);
    DDX_Control(pDX, IDC_SCREEN_HEIGHT, m_editHeight);
    DDX_Control(pDX, IDC_SCREEN_RECTANGLE, m_btnRectangle);
    DDX_Control(pDX, IDC_SCREEN_WINDOW, m_btnWindow);
    DDX_Control(pDX, IDC_SCREEN_FULL, m_btnFullScreen);
    DDX_Control(pDX, IDC_SCREEN_SHOW, m_btnShow);
    DDX_Control(pDX, IDC_MORE, m_btnMore);
    DDX_Check(pDX, IDC_SCREEN_MINIMIZE, m_bMinimizeWhenRecord);
    DDX_Check(pDX, IDC_SCREEN_FLASHING, m_bFlashingRect);
    DDX_Check(pDX, IDC_SCREEN_LAYERED, m_bRecordLayered);
    DDX_Check(pDX, IDC_SCREEN_CONTROL_PANEL, m_bShowControlPanel);
    DDX_Check(pDX, IDC_SCREEN_ICONIZE, m_bIconizeWhenMinimize);
    DDX_Check(pDX, IDC_SCREEN_MINIMIZE_ON_CLOSE, m_bMinimizeOnClose);
    DDX_Check(pDX, IDC_SCREEN_TOOLTIPS, m_bShowToolTips);
    DDX_Check(pDX, IDC_SCREEN_SPLASH, m_bSplashScreen);
}

BOOL CPageScreen::OnInitDialog()
{
    DbgTrace(3, "[CPageScreen::OnInitDialog]");
    CGenericPage::OnInitDialog();
    for (UINT nId : AREA_EDITS)
        SendDlgItemMessage(nId, EM_LIMITTEXT, MAX_AREA_DIGITS, 0);
    RECT rcArea;
    g_Options.get_ScreenArea(rcArea);
    if (rcArea.right > rcArea.left && rcArea.bottom > rcArea.top)
        ShowArea(rcArea);
    m_bMinimizeWhenRecord = g_Options.get_MinimizeWhenRecord();
    m_bFlashingRect = g_Options.get_FlashingRect();
    m_bRecordLayered = g_Options.get_RecordLayered();
    m_bShowControlPanel = g_Options.get_ShowControlPanel();
    m_bIconizeWhenMinimize = g_Options.get_IconizeWhenMinimize();
    m_bMinimizeOnClose = g_Options.get_MinimizeOnClose();
    m_bShowToolTips = g_Options.get_ShowToolTips();
    m_bSplashScreen = g_Options.get_SplashScreen();
    UpdateData(FALSE);
    return TRUE;
}

void CPageScreen::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

// ---- the area

void CPageScreen::ShowArea(const RECT& rcArea)
{
    m_bLocked = TRUE;
    const int values[] = {rcArea.left, rcArea.top, rcArea.right - rcArea.left, rcArea.bottom - rcArea.top};
    for (int i = 0; i < 4; ++i)
        SetDlgItemInt(AREA_EDITS[i], static_cast<UINT>(values[i]), TRUE);
    m_bLocked = FALSE;
}

void CPageScreen::UpdateScreenArea()
{
    DbgTrace(3, "[CPageScreen::UpdateScreenArea]");
    if (!GetSafeHwnd())
        return;
    RECT rcArea;
    g_Options.get_ScreenArea(rcArea);
    ShowArea(rcArea);
    UpdateData(TRUE);
}

void CPageScreen::OnChangeEdits()
{
    if (m_bLocked) {
        DbgTrace(4, "  Locked.");
        return;
    }
    UpdateData(TRUE);
    int values[4] = {};
    for (int i = 0; i < 4; ++i)
        values[i] = static_cast<int>(GetDlgItemInt(AREA_EDITS[i], NULL, TRUE));
    g_Options.put_ScreenArea(values[0], values[1], values[0] + values[2], values[1] + values[3]);
}

void CPageScreen::OnBnClickedBtnRectangle()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedBtnRectangle]");
    if (m_pSite)
        m_pSite->SelectRectangle();
}

void CPageScreen::OnBnClickedBtnWindow()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedBtnWindow]");
    if (m_pSite)
        m_pSite->SelectWindow();
}

void CPageScreen::OnBnClickedBtnShow()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedBtnShow]");
    if (m_pSite)
        m_pSite->ShowScreenArea();
}

void CPageScreen::OnBnClickedBtnMore()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedBtnMore]");
    CScreenMoreDlg dialog;
    dialog.DoModal();
}

void CPageScreen::OnBnClickedBtnScreen()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedBtnScreen]");
    CPoint origin(0, 0);
    CSize size(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    CArray<DisplayDescription> displays;
    ListDisplays(m_displays, displays);
    if (displays.GetSize() > 1) {
        CStringArray rows;
        for (INT_PTR i = 0; i < displays.GetSize(); ++i)
            rows.Add(displays[i].strRow);
        CMonitorsDlg dialog(&rows);
        if (dialog.DoModal() != IDOK)
            return;
        const INT_PTR nChosen = dialog.m_nChosen < displays.GetSize() ? dialog.m_nChosen : 0;
        origin = displays[nChosen].origin;
        size = displays[nChosen].size;
    }
    g_Options.put_ScreenArea(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy);
    DbgTrace(4, "  Screen Area: (%ld,%ld,%ld,%ld)\n", origin.x, origin.y, size.cx, size.cy);
    UpdateScreenArea();
}

// ---- the check boxes

void CPageScreen::StoreFlag(const BOOL& bFlag, unsigned nOption)
{
    UpdateData(TRUE);
    g_Options.SetBool(nOption, bFlag);
}

void CPageScreen::OnBnClickedCheckMinimize()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedCheckMinimize]");
    StoreFlag(m_bMinimizeWhenRecord, COptions::OPT_MinimizeWhenRecord);
}

void CPageScreen::OnBnClickedCheckFlashingRect()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedCheckFlashingRect]");
    StoreFlag(m_bFlashingRect, COptions::OPT_FlashingRect);
}

void CPageScreen::OnBnClickedCheckRecordLayered()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedCheckRecordLayered]");
    StoreFlag(m_bRecordLayered, COptions::OPT_RecordLayered);
}

void CPageScreen::OnBnClickedCheckShowControlPanel()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedCheckShowControlPanel]");
    StoreFlag(m_bShowControlPanel, COptions::OPT_ShowControlPanel);
}

void CPageScreen::OnBnClickedCheckIconizeWhenMinimize()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedCheckIconizeWhenMinimize]");
    StoreFlag(m_bIconizeWhenMinimize, COptions::OPT_IconizeWhenMinimize);
}

void CPageScreen::OnBnClickedCheckMinimizeOnClose()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedCheckMinimizeOnClose]");
    StoreFlag(m_bMinimizeOnClose, COptions::OPT_MinimizeOnClose);
}

void CPageScreen::OnBnClickedCheckTooltips()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedCheckTooltips]");
    StoreFlag(m_bShowToolTips, COptions::OPT_ShowToolTips);
    if (m_pSite)
        m_pSite->UpdatePagesToolTips();
}

void CPageScreen::OnBnClickedCheckSplashScreen()
{
    DbgTrace(3, "[CPageScreen::OnBnClickedCheckSplashScreen]");
    StoreFlag(m_bSplashScreen, COptions::OPT_SplashScreen);
}
