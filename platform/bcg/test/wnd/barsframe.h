// A frame for the window tests of the bars and their customisation: a menu bar, a tool bar that
// may be customised (with hot pictures) and a locked one, around a plain view. It counts the
// commands it gets and fills the tool-bar list placeholder of its popups.
#pragma once
#include "BCGCB.h"

#include <vector>

class CBarsApp : public CWinApp, public CBCGWorkspace
{
public:
    explicit CBarsApp(LPCTSTR lpszAppName = "Kit Bars Test") : CWinApp(lpszAppName) {}
};

// The commands of a bar's buttons in order (0: a separator).
inline std::vector<UINT> BarCommands(const CBCGToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); i++)
        ids.push_back(bar.GetItemID(i));
    return ids;
}

class CBarsFrame : public CBCGFrameWnd
{
public:
    CBCGMenuBar m_wndMenuBar;
    CBCGToolBar m_wndToolBar;
    CBCGToolBar m_wndLockedBar;
    CWnd m_wndView;
    int nRed = 0, nCustomize = 0, nLookChanges = 0;
    UINT uiReset = 0;
    std::vector<BOOL> customizing; // BCGM_CUSTOMIZETOOLBAR's wParam, as they came
    // The workspace state is not loaded when the frame is made (LoadFrame), unless asked.
    BOOL bLoadState = FALSE;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = NULL,
                   CCreateContext* pContext = NULL) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    BOOL OnShowPopupMenu(CBCGPopupMenu* pMenuPopup) override;
    void OnRed() { nRed++; }
    void OnCustomize() { nCustomize++; }
    void OnWizard() {}
    LRESULT OnResetToolbar(WPARAM wParam, LPARAM);
    LRESULT OnCustomizeToolbar(WPARAM wParam, LPARAM)
    {
        customizing.push_back((BOOL)wParam);
        return 1;
    }
    LRESULT OnChangeLook(WPARAM, LPARAM)
    {
        nLookChanges++;
        return 0;
    }
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};
