// PageScreen.h: the settings page "Screen": the capture rectangle (option ScreenArea), the
// main window's rectangle and window selections, the full screen of one chosen display, the
// area shown on the screen for a moment, the "More" options, and the check boxes of the
// recording and main-window behaviour.
//
//   PageScreen.cpp          the area edits, the buttons and the check boxes
//   PageScreenDisplays.cpp  the attached displays, for the Full Screen button
#pragma once

#include <afxcmn.h>

#include <afxtempl.h>

#include "BCGButton.h"
#include "GenericPage.h"
#include "NumericEdit.h"

class ISettingsSite;

// One attached display: the text of its row in "Displays", the size of its current mode
// and its origin on the virtual desktop.
struct DisplayDescription {
    CString strRow;
    CSize size;
    CPoint origin;
};

// The two system calls the display list is made of (user32's, looked up at run time), so
// that a test can stand in for a machine with other displays.
struct DisplayFunctions {
    typedef BOOL(WINAPI* EnumDevicesFn)(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD);
    typedef BOOL(WINAPI* EnumSettingsFn)(LPCSTR, DWORD, DEVMODEA*);
    EnumDevicesFn pfnEnumDevices; // NULL: the system has none
    EnumSettingsFn pfnEnumSettings;
    static DisplayFunctions System();
};

class CPageScreen : public CGenericPage
{
    DECLARE_DYNAMIC(CPageScreen)
public:
    CPageScreen();
    ~CPageScreen() override;

    void SetSite(ISettingsSite* pSite) { m_pSite = pSite; }
    // The display calls of the Full Screen button (the system's until set).
    void SetDisplayFunctions(const DisplayFunctions& functions) { m_displays = functions; }

    // The four area edits show option ScreenArea again (after a selection, a remote
    // command or the video wizard).
    void UpdateScreenArea();
    // Every display attached to the desktop, in adapter order.
    static void ListDisplays(const DisplayFunctions& functions, CArray<DisplayDescription>& displays);

    void UpdateToolTips() override;

    CNumericEdit m_editX, m_editY, m_editWidth, m_editHeight;
    CBCGButton m_btnRectangle, m_btnWindow, m_btnFullScreen, m_btnShow, m_btnMore;
    BOOL m_bMinimizeWhenRecord;
    BOOL m_bFlashingRect;
    BOOL m_bRecordLayered;
    BOOL m_bShowControlPanel;
    BOOL m_bIconizeWhenMinimize;
    BOOL m_bMinimizeOnClose;
    BOOL m_bShowToolTips;
    BOOL m_bSplashScreen;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // A typed change of the area is stored at once.
    void OnChangeEdits();
    void OnBnClickedCheckMinimize();
    void OnBnClickedCheckFlashingRect();
    void OnBnClickedCheckRecordLayered();
    void OnBnClickedCheckShowControlPanel();
    void OnBnClickedCheckIconizeWhenMinimize();
    void OnBnClickedCheckMinimizeOnClose();
    void OnBnClickedCheckTooltips();
    void OnBnClickedCheckSplashScreen();
    void OnBnClickedBtnRectangle();
    void OnBnClickedBtnWindow();
    void OnBnClickedBtnShow();
    void OnBnClickedBtnMore();
    void OnBnClickedBtnScreen();
    DECLARE_MESSAGE_MAP()

private:
    void ShowArea(const RECT& rcArea);
    // The controls read back, then one flag into its option (by number).
    void StoreFlag(const BOOL& bFlag, unsigned nOption);

    ISettingsSite* m_pSite;
    DisplayFunctions m_displays;
    BOOL m_bLocked; // the page itself is writing the edits
};
