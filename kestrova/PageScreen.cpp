// PageScreen.cpp: the settings page "Screen": the capture area and the recording and window behaviour.
#include "PageScreen.h"

#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPageScreen, CGenericPage)

BEGIN_MESSAGE_MAP(CPageScreen, CGenericPage)
    ON_EN_CHANGE(IDC_SCREEN_X, OnChangeEdits)
    ON_EN_CHANGE(IDC_SCREEN_Y, OnChangeEdits)
    ON_EN_CHANGE(IDC_SCREEN_WIDTH, OnChangeEdits)
    ON_EN_CHANGE(IDC_SCREEN_HEIGHT, OnChangeEdits)
END_MESSAGE_MAP()

namespace
{

const UINT AREA_EDITS[] = {IDC_SCREEN_X, IDC_SCREEN_Y, IDC_SCREEN_WIDTH, IDC_SCREEN_HEIGHT};

} // namespace

CPageScreen::CPageScreen() : CGenericPage(IDD_PAGE_SCREEN), m_bLocked(FALSE)
{
    DbgTrace(3, "[CPageScreen: Constructor]");
}

CPageScreen::~CPageScreen()
{
    DbgTrace(3, "[CPageScreen: Destructor]");
}

BOOL CPageScreen::OnInitDialog()
{
    CGenericPage::OnInitDialog();
    for (UINT nId : AREA_EDITS)
        SendDlgItemMessage(nId, EM_LIMITTEXT, 4, 0);
    RECT rcArea;
    g_Options.get_ScreenArea(rcArea);
    if (rcArea.right > rcArea.left && rcArea.bottom > rcArea.top)
        ShowArea(rcArea);
    return TRUE;
}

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
