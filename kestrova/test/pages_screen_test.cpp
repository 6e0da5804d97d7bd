// The Screen page on a real window: the stored area and check boxes shown, each control
// stored at once, the area shown again after a selection from outside; Full Screen on the
// machine's own display and on a stand-in machine with two displays, where the chosen one is
// taken and Cancel keeps the area.
#include "KrovApp.h"
#include "Options.h"
#include "PagesTestSite.h"
#include "ShellTestApp.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Each check box and the option it shows.
const struct {
    int nId;
    unsigned nOption;
} FLAGS[] = {
    {IDC_SCREEN_MINIMIZE, COptions::OPT_MinimizeWhenRecord},
    {IDC_SCREEN_FLASHING, COptions::OPT_FlashingRect},
    {IDC_SCREEN_LAYERED, COptions::OPT_RecordLayered},
    {IDC_SCREEN_CONTROL_PANEL, COptions::OPT_ShowControlPanel},
    {IDC_SCREEN_ICONIZE, COptions::OPT_IconizeWhenMinimize},
    {IDC_SCREEN_MINIMIZE_ON_CLOSE, COptions::OPT_MinimizeOnClose},
    {IDC_SCREEN_TOOLTIPS, COptions::OPT_ShowToolTips},
    {IDC_SCREEN_SPLASH, COptions::OPT_SplashScreen},
};

// Option ScreenArea as left, top, right and bottom.
std::vector<LONG> StoredArea()
{
    RECT rcArea;
    g_Options.get_ScreenArea(rcArea);
    return {rcArea.left, rcArea.top, rcArea.right, rcArea.bottom};
}

std::vector<std::string> AreaTexts(CWnd* pPage)
{
    std::vector<std::string> texts;
    for (int nId : {IDC_SCREEN_X, IDC_SCREEN_Y, IDC_SCREEN_WIDTH, IDC_SCREEN_HEIGHT})
        texts.push_back(static_cast<LPCTSTR>(ControlText(pPage, nId)));
    return texts;
}

// A stand-in machine: two displays side by side on the desktop and a third adapter that is
// not attached to it.
const struct {
    const char* pszDevice;
    const char* pszAdapter;
    const char* pszMonitor;
    DWORD nFlags;
    int nLeft, nWidth, nHeight;
} MACHINE[] = {
    {"\\\\.\\DISPLAY1", "Adapter One", "Monitor A", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP, 0, 1280, 1024},
    {"\\\\.\\DISPLAY2", "Adapter Two", "Monitor B", 0, 1280, 800, 600},
    {"\\\\.\\DISPLAY3", "Adapter Three", "Monitor C", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP, 1280, 1024, 768},
};

BOOL WINAPI MachineDevices(LPCSTR pszDevice, DWORD nIndex, PDISPLAY_DEVICEA pDevice, DWORD)
{
    for (const auto& display : MACHINE) {
        if (pszDevice && strcmp(pszDevice, display.pszDevice) == 0 && nIndex == 0) {
            strcpy(pDevice->DeviceString, display.pszMonitor);
            return TRUE;
        }
    }
    if (pszDevice || nIndex >= sizeof MACHINE / sizeof MACHINE[0])
        return FALSE;
    strcpy(pDevice->DeviceName, MACHINE[nIndex].pszDevice);
    strcpy(pDevice->DeviceString, MACHINE[nIndex].pszAdapter);
    pDevice->StateFlags = MACHINE[nIndex].nFlags;
    return TRUE;
}

BOOL WINAPI MachineSettings(LPCSTR pszDevice, DWORD, DEVMODEA* pMode)
{
    for (const auto& display : MACHINE) {
        if (strcmp(pszDevice, display.pszDevice) == 0) {
            pMode->dmPelsWidth = static_cast<DWORD>(display.nWidth);
            pMode->dmPelsHeight = static_cast<DWORD>(display.nHeight);
            pMode->dmPosition.x = display.nLeft;
            pMode->dmPosition.y = 0;
            return TRUE;
        }
    }
    return FALSE;
}

class ScreenPage : public ::testing::Test
{
protected:
    void SetUp() override { ResetOptions(); }
    // Full Screen with the list of displays answered: the rows it showed; nChoose < 0 cancels.
    std::vector<std::string> FullScreenChoosing(int nChoose)
    {
        std::vector<std::string> rows;
        WhileModal([&] { ClickControl(&page, IDC_SCREEN_FULL); },
                   [&] {
                       HWND hDlg = WaitForWindow("Displays");
                       if (!hDlg)
                           return;
                       HWND hList = GetDlgItem(hDlg, IDC_MONITORS_LIST);
                       DWORD_PTR nCount = 0;
                       SendMessageTimeoutA(hList, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &nCount);
                       for (WPARAM i = 0; i < nCount; ++i) {
                           char szRow[300] = "";
                           SendMessageTimeoutA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(szRow), SMTO_ABORTIFHUNG,
                                               5000, NULL);
                           rows.push_back(szRow);
                       }
                       if (nChoose >= 0)
                           SendMessageTimeoutA(hList, LB_SETCURSEL, static_cast<WPARAM>(nChoose), 0, SMTO_ABORTIFHUNG,
                                               5000, NULL);
                       Click(hDlg, nChoose >= 0 ? IDOK : IDCANCEL);
                   });
        return rows;
    }
    CTestSettingsSite site;
    CPageScreen& page = site.m_pageScreen;
};

TEST_F(ScreenPage, ShowsTheStoredOptionsAndStoresEachControlAtOnce)
{
    g_Options.put_ScreenArea(10, 20, 330, 260);
    for (size_t i = 0; i < sizeof FLAGS / sizeof FLAGS[0]; ++i)
        g_Options.SetBool(FLAGS[i].nOption, i % 2 == 0);
    site.CreatePages();

    EXPECT_EQ((std::vector<std::string>{"10", "20", "320", "240"}), AreaTexts(&page));
    EXPECT_EQ((std::vector<LONG>{10, 20, 330, 260}), StoredArea()) << "showing the area writes nothing back";
    for (size_t i = 0; i < sizeof FLAGS / sizeof FLAGS[0]; ++i) {
        const BOOL bShown = i % 2 == 0;
        EXPECT_EQ(bShown, IsChecked(&page, FLAGS[i].nId)) << FLAGS[i].nId;
        ClickControl(&page, FLAGS[i].nId);
        EXPECT_EQ(!bShown, g_Options.GetBool(FLAGS[i].nOption)) << FLAGS[i].nId;
        EXPECT_EQ(!bShown, IsChecked(&page, FLAGS[i].nId)) << FLAGS[i].nId;
    }
    // Show Tool Tips has every page follow it.
    EXPECT_EQ(1, site.m_nToolTipUpdates);

    // A typed value stores the whole area at once, its origin kept.
    TypeText(&page, IDC_SCREEN_WIDTH, "400");
    EXPECT_EQ((std::vector<LONG>{10, 20, 410, 260}), StoredArea());
    TypeText(&page, IDC_SCREEN_X, "50");
    EXPECT_EQ((std::vector<LONG>{50, 20, 450, 260}), StoredArea());

    // A selection made elsewhere: the edits show it, and the area stays as it was set while
    // they are filled one after the other.
    g_Options.put_ScreenArea(5, 6, 105, 206);
    page.UpdateScreenArea();
    EXPECT_EQ((std::vector<std::string>{"5", "6", "100", "200"}), AreaTexts(&page));
    EXPECT_EQ((std::vector<LONG>{5, 6, 105, 206}), StoredArea());

    // The buttons ask the main window.
    ClickControl(&page, IDC_SCREEN_RECTANGLE);
    ClickControl(&page, IDC_SCREEN_WINDOW);
    ClickControl(&page, IDC_SCREEN_SHOW);
    EXPECT_EQ(1, site.m_nSelectRectangle);
    EXPECT_EQ(1, site.m_nSelectWindow);
    EXPECT_EQ(1, site.m_nShowArea);
}

TEST_F(ScreenPage, FullScreenTakesTheOneDisplayOrTheChosenOfSeveral)
{
    g_Options.put_ScreenArea(10, 20, 330, 260);
    site.CreatePages();

    // The test machine's own display, the only one: taken whole, without a question.
    CArray<DisplayDescription> displays;
    CPageScreen::ListDisplays(DisplayFunctions::System(), displays);
    ASSERT_EQ(1, displays.GetSize());
    ClickControl(&page, IDC_SCREEN_FULL);
    const LONG cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    const std::vector<LONG> SCREEN = {0, 0, cx, cy};
    EXPECT_EQ(SCREEN, StoredArea());
    EXPECT_EQ(std::to_string(cx), std::string(ControlText(&page, IDC_SCREEN_WIDTH)));

    // Two displays on the desktop: both are listed, the adapter that is not attached is not.
    page.SetDisplayFunctions({MachineDevices, MachineSettings});
    const std::vector<std::string> ROWS = {"Adapter One, Monitor A, 1280x1024\r\n",
                                           "Adapter Three, Monitor C, 1024x768\r\n"};
    EXPECT_EQ(ROWS, FullScreenChoosing(-1));
    EXPECT_EQ(SCREEN, StoredArea()) << "Cancel keeps the area";
    EXPECT_EQ(ROWS, FullScreenChoosing(1));
    EXPECT_EQ((std::vector<LONG>{1280, 0, 2304, 768}), StoredArea());
    EXPECT_EQ((std::vector<std::string>{"1280", "0", "1024", "768"}), AreaTexts(&page));
}

TEST_F(ScreenPage, ToolTipsFollowTheOption)
{
    g_Options.put_ShowToolTips(TRUE);
    site.CreatePages();
    EXPECT_EQ(14, ToolTipTools(page.GetSafeHwnd()));
    g_Options.put_ShowToolTips(FALSE);
    page.UpdateToolTips();
    EXPECT_EQ(-1, ToolTipTools(page.GetSafeHwnd()));
}

} // namespace
