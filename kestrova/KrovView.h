// KrovView.h: Kestrova's one view: a form with the tree of the six settings pages on the
// left and the selected page on the right; the View menu's visual-style and Reset Messages
// commands; the answer to a missing audio device. It is the site of its pages and of the
// wizards the main window runs: their way to the recorder, the output names and the main
// window.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "PageAudio.h"
#include "PageHotkeys.h"
#include "PageScreen.h"
#include "PageScreencast.h"
#include "PageVideo.h"
#include "SettingsSite.h"
#include "Shapes/PageShapes.h"

class CKrovDoc;

class CKrovView : public CFormView, public ISettingsSite
{
    DECLARE_DYNCREATE(CKrovView)
protected:
    CImageList* m_pImageList; // the tree's icons; owned
    BOOL m_bInitialized;      // the tree and all pages are built
    CTreeCtrl m_wndTree;

public:
    CKrovView();
    ~CKrovView() override;

    CKrovDoc* GetDocument() const;

    // The pages behind the Screen page, made once the window shows (the first initial
    // update makes the tree and the Screen page only); the page tree acts from then on.
    void CreateHiddenPages();

    // Each page's tool tips follow option ShowToolTips again.
    void UpdatePagesToolTips() override;

    // The site of the pages and wizards.
    CVideoRecorder* GetRecorder() override;
    CPathGenerator* GetPathGenerator() override;
    CPageScreen* GetScreenPage() override { return &m_pageScreen; }
    CPageVideo* GetVideoPage() override { return &m_pageVideo; }
    CPageAudio* GetAudioPage() override { return &m_pageAudio; }
    CWnd* GetSettingsView() override { return this; }
    CWnd* GetMainWindow() override;
    void SelectRectangle() override;
    void SelectWindow() override;
    void ShowScreenArea() override;
    void MinimizeMainWindow(BOOL bMinimize) override;
    void StartTestRecording(const CString& strPath) override;

    // Settings changed from outside (the remote control): the pages and the options follow.
    void SetRecordSound(BOOL bRecordSound);
    void SetAddSeqNum(BOOL bAddSeqNum);
    void SetFileTemplate(LPCTSTR pszTemplate);

    // The pages, by which the main frame and other commands reach them.
    CPageScreen m_pageScreen;
    CPageHotkeys m_pageHotkeys;
    CPageVideo m_pageVideo;
    CPageAudio m_pageAudio;
    CPageShapes m_pageShapes;
    CPageScreencast m_pageScreencast;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;

    void OnSelChangingPageTree(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSelChangedPageTree(NMHDR* pNMHDR, LRESULT* pResult);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnViewOffice2000();
    void OnViewOfficeXP();
    void OnViewOffice2003();
    void OnViewWindowsxp();
    void OnViewVsnet2005();
    void OnUpdateViewOffice2000(CCmdUI* pCmdUI);
    void OnUpdateViewOfficeXP(CCmdUI* pCmdUI);
    void OnUpdateViewOffice2003(CCmdUI* pCmdUI);
    void OnUpdateViewWindowsxp(CCmdUI* pCmdUI);
    void OnUpdateViewVsnet2005(CCmdUI* pCmdUI);
    void OnViewResetmessages();
    void OnUpdateViewResetmessages(CCmdUI* pCmdUI);
    LRESULT OnAudioDeviceError(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The visual style of option AppLook and the kit's visual manager for it.
    void SetAppLook(UINT nLook);
    void BuildPageTree();
};
