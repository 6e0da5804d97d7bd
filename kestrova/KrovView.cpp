// KrovView.cpp: the settings view with its page tree.
#include "KrovView.h"

#include <initializer_list>

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "KrovApp.h"
#include "KrovDoc.h"
#include "KrovMessages.h"
#include "MainFrm.h"
#include "MessageBoxDialog.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CKrovView, CFormView)

BEGIN_MESSAGE_MAP(CKrovView, CFormView)
    ON_COMMAND(ID_VIEW_OFFICE2000, OnViewOffice2000)
    ON_COMMAND(ID_VIEW_OFFICEXP, OnViewOfficeXP)
    ON_COMMAND(ID_VIEW_OFFICE2003, OnViewOffice2003)
    ON_COMMAND(ID_VIEW_WINDOWSXP, OnViewWindowsxp)
    ON_COMMAND(ID_VIEW_VSNET2005, OnViewVsnet2005)
    ON_UPDATE_COMMAND_UI(ID_VIEW_OFFICE2000, OnUpdateViewOffice2000)
    ON_UPDATE_COMMAND_UI(ID_VIEW_OFFICEXP, OnUpdateViewOfficeXP)
    ON_UPDATE_COMMAND_UI(ID_VIEW_OFFICE2003, OnUpdateViewOffice2003)
    ON_UPDATE_COMMAND_UI(ID_VIEW_WINDOWSXP, OnUpdateViewWindowsxp)
    ON_UPDATE_COMMAND_UI(ID_VIEW_VSNET2005, OnUpdateViewVsnet2005)
    ON_NOTIFY(TVN_SELCHANGING, IDC_PAGE_TREE, OnSelChangingPageTree)
    ON_NOTIFY(TVN_SELCHANGED, IDC_PAGE_TREE, OnSelChangedPageTree)
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_VIEW_RESETMESSAGES, OnViewResetmessages)
    ON_UPDATE_COMMAND_UI(ID_VIEW_RESETMESSAGES, OnUpdateViewResetmessages)
    ON_MESSAGE(WM_AUDIODEVICEERROR, OnAudioDeviceError)
END_MESSAGE_MAP()

namespace
{

// The visual styles of option AppLook, in the order of its values.
CRuntimeClass* VisualManagerClass(UINT nLook)
{
    switch (nLook) {
    case 0:
        return RUNTIME_CLASS(CBCGVisualManager);
    case 1:
        return RUNTIME_CLASS(CBCGVisualManagerXP);
    case 2:
        return RUNTIME_CLASS(CBCGVisualManager2003);
    case 3:
        return RUNTIME_CLASS(CBCGWinXPVisualManager);
    case 4:
        return RUNTIME_CLASS(CBCGVisualManagerVS2005);
    default:
        return NULL;
    }
}

const int PAGE_MARGIN_LEFT = 5, PAGE_MARGIN_TOP = 15, PAGE_MARGIN_RIGHT = 5, PAGE_MARGIN_BOTTOM = 5;

struct PageTemplate {
    CGenericPage* pPage;
    UINT nIDTemplate;
};

// Creates the pages as children of the view, in the order given, moves each onto the
// page frame and shows or hides it.
void MakePages(CWnd* pView, std::initializer_list<PageTemplate> pages, int nShow)
{
    for (const PageTemplate& page : pages)
        page.pPage->Create(page.nIDTemplate, pView);
    CRect rcFrame;
    pView->GetDlgItem(IDC_PAGE_FRAME)->GetWindowRect(&rcFrame);
    pView->ScreenToClient(&rcFrame);
    rcFrame.left += PAGE_MARGIN_LEFT;
    rcFrame.top += PAGE_MARGIN_TOP;
    rcFrame.right -= PAGE_MARGIN_RIGHT;
    rcFrame.bottom -= PAGE_MARGIN_BOTTOM;
    for (const PageTemplate& page : pages)
        page.pPage->MoveWindow(&rcFrame, TRUE);
    for (const PageTemplate& page : pages)
        page.pPage->ShowWindow(nShow);
}

} // namespace

CKrovView::CKrovView() : CFormView(IDD_KESTROVA_FORM), m_pImageList(NULL), m_bInitialized(FALSE)
{
    DbgTrace(3, "[CKrovView: Constructor]");
    m_pageScreen.SetSite(this);
    m_pageVideo.SetSite(this);
    m_pageAudio.SetSite(this);
}

CKrovView::~CKrovView()
{
    DbgTrace(3, "[CKrovView: Destructor]");
    delete m_pImageList;
}

CKrovDoc* CKrovView::GetDocument() const
{
    return static_cast<CKrovDoc*>(m_pDocument);
}

BOOL CKrovView::PreCreateWindow(CREATESTRUCT& cs)
{
    DbgTrace(3, "[CKrovView::PreCreateWindow]");
    return CFormView::PreCreateWindow(cs);
}

void CKrovView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAGE_TREE, m_wndTree);
}

void CKrovView::BuildPageTree()
{
    m_wndTree.DeleteAllItems();
    m_pImageList = new CImageList;
    m_pImageList->Create(16, 16, ILC_COLOR8 | ILC_MASK, 2, 0);
    m_pImageList->Add(AfxGetApp()->LoadIcon(IDI_PAGE));
    m_pImageList->Add(AfxGetApp()->LoadIcon(IDI_PAGE_SELECTED));
    m_wndTree.SetImageList(m_pImageList, TVSIL_NORMAL);

    struct PageItem {
        UINT nIDText;
        CGenericPage* pPage;
    };
    const PageItem ITEMS[] = {{IDS_PAGE_SCREEN, &m_pageScreen}, {IDS_PAGE_HOTKEYS, &m_pageHotkeys},
                              {IDS_PAGE_VIDEO, &m_pageVideo},   {IDS_PAGE_AUDIO, &m_pageAudio},
                              {IDS_PAGE_NOTES, &m_pageShapes},  {IDS_PAGE_SCREENCAST, &m_pageScreencast}};
    HTREEITEM hScreen = NULL;
    for (const PageItem& item : ITEMS) {
        CString strText;
        strText.LoadString(item.nIDText);
        HTREEITEM hItem = m_wndTree.InsertItem(strText, 0, 1, TVI_ROOT, TVI_LAST);
        m_wndTree.SetItemData(hItem, reinterpret_cast<DWORD_PTR>(item.pPage));
        if (!hScreen)
            hScreen = hItem;
    }

    // The window shows the Screen page; the others wait until it is on the screen.
    MakePages(this, {{&m_pageScreen, IDD_PAGE_SCREEN}}, SW_SHOW);
    m_wndTree.SetFocus();
    m_wndTree.SelectItem(hScreen);
}

void CKrovView::CreateHiddenPages()
{
    DbgTrace(3, "[CKrovView::CreateHiddenPages]");
    if (m_bInitialized || !m_pageScreen.GetSafeHwnd())
        return;
    // Created, placed and hidden from the last item of the tree to the second.
    MakePages(this,
              {{&m_pageScreencast, IDD_PAGE_SCREENCAST},
               {&m_pageShapes, IDD_PAGE_SHAPES},
               {&m_pageAudio, IDD_PAGE_AUDIO},
               {&m_pageVideo, IDD_PAGE_VIDEO},
               {&m_pageHotkeys, IDD_PAGE_HOTKEYS}},
              SW_HIDE);
    m_bInitialized = TRUE;
    // A document opened before the Screencast page existed names its SWF file now.
    CDocument* pDoc = GetDocument();
    if (pDoc && !pDoc->GetPathName().IsEmpty())
        m_pageScreencast.UpdateSwfFileName();
}

void CKrovView::OnInitialUpdate()
{
    DbgTrace(3, "[CKrovView::OnInitialUpdate]");
    CFormView::OnInitialUpdate();
    if (!m_bInitialized)
        BuildPageTree();
    GetParentFrame()->RecalcLayout(TRUE);
    ResizeParentToFit(FALSE);
}

void CKrovView::OnSelChangingPageTree(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    HTREEITEM hItem = m_wndTree.GetSelectedItem();
    if (!m_bInitialized || !hItem)
        return;
    CWnd* pPage = reinterpret_cast<CWnd*>(m_wndTree.GetItemData(hItem));
    if (pPage)
        pPage->ShowWindow(SW_HIDE);
}

void CKrovView::OnSelChangedPageTree(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    HTREEITEM hItem = m_wndTree.GetSelectedItem();
    if (!m_bInitialized || !hItem)
        return;
    CWnd* pPage = reinterpret_cast<CWnd*>(m_wndTree.GetItemData(hItem));
    if (pPage)
        pPage->ShowWindow(SW_SHOW);
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pFrame) {
        pFrame->SetCaptionText(m_wndTree.GetItemText(hItem));
        pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

void CKrovView::UpdatePagesToolTips()
{
    DbgTrace(3, "[CKrovView::UpdatePagesToolTips]");
    for (HTREEITEM hItem = m_wndTree.GetRootItem(); hItem; hItem = m_wndTree.GetNextSiblingItem(hItem)) {
        CObject* pPage = reinterpret_cast<CObject*>(m_wndTree.GetItemData(hItem));
        if (pPage && pPage->IsKindOf(RUNTIME_CLASS(CGenericPage)))
            static_cast<CGenericPage*>(pPage)->UpdateToolTips();
    }
}

void CKrovView::OnContextMenu(CWnd*, CPoint point)
{
    theApp.GetContextMenuManager()->ShowPopupMenu(IDR_POPUP_EDIT, point.x, point.y, this, TRUE);
}

void CKrovView::SetAppLook(UINT nLook)
{
    if (g_Options.get_AppLook() == nLook)
        return;
    g_Options.put_AppLook(nLook);
    CBCGVisualManager::SetDefaultManager(VisualManagerClass(nLook));
}

void CKrovView::OnViewOffice2000()
{
    DbgTrace(6, "[CKrovView::OnViewOffice2000]");
    SetAppLook(0);
}

void CKrovView::OnViewOfficeXP()
{
    DbgTrace(6, "[CKrovView::OnViewOfficeXP]");
    SetAppLook(1);
}

void CKrovView::OnViewOffice2003()
{
    DbgTrace(6, "[CKrovView::OnViewOffice2003]");
    SetAppLook(2);
}

void CKrovView::OnViewWindowsxp()
{
    DbgTrace(6, "[CKrovView::OnViewWindowsxp]");
    SetAppLook(3);
}

void CKrovView::OnViewVsnet2005()
{
    DbgTrace(6, "[CKrovView::OnViewVsnet2005]");
    SetAppLook(4);
}

void CKrovView::OnUpdateViewOffice2000(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(g_Options.get_AppLook() == 0);
}

void CKrovView::OnUpdateViewOfficeXP(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(g_Options.get_AppLook() == 1);
}

void CKrovView::OnUpdateViewOffice2003(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(g_Options.get_AppLook() == 2);
}

void CKrovView::OnUpdateViewWindowsxp(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(g_Options.get_AppLook() == 3);
}

void CKrovView::OnUpdateViewVsnet2005(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(g_Options.get_AppLook() == 4);
}

void CKrovView::OnViewResetmessages()
{
    DbgTrace(3, "[CKrovView::OnViewResetmessages]");
    CMessageBoxDialog::ResetMessages();
}

void CKrovView::OnUpdateViewResetmessages(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

LRESULT CKrovView::OnAudioDeviceError(WPARAM, LPARAM)
{
    DbgTrace(3, "[CKrovView::OnAudioDeviceError]");
    m_pageVideo.m_bRecordSound = FALSE;
    m_pageVideo.UpdateData(FALSE);
    m_pageAudio.m_bRecordSound = FALSE;
    m_pageAudio.UpdateData(FALSE);
    g_Options.SetBool(COptions::OPT_RecordSound, FALSE);
    for (CWnd* pPage : {static_cast<CWnd*>(&m_pageVideo), static_cast<CWnd*>(&m_pageAudio)}) {
        CWnd* pCheck = pPage->GetDlgItem(IDC_RECORD_SOUND);
        if (pCheck)
            pCheck->EnableWindow(FALSE);
    }
    AppShowWarning(IDS_NO_AUDIO_INPUT_DEVICES, MB_OK);

    // The sound control panel, by the full path of the system's own program.
    OpenSoundControlPanel();
    return 1;
}

// The Notes page is the view's: the note windows find it through the main window.
HWND GetShapeDialogHwnd()
{
    DbgTrace(6, "[GetShapeDialogHwnd]");
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CKrovView* pView = pFrame ? dynamic_cast<CKrovView*>(pFrame->GetActiveView()) : NULL;
    return pView ? pView->m_pageShapes.GetSafeHwnd() : NULL;
}

void CKrovView::SetRecordSound(BOOL bRecordSound)
{
    DbgTrace(3, "[CKrovView::SetRecordSound]: %d", bRecordSound);
    m_pageVideo.m_bRecordSound = bRecordSound;
    m_pageAudio.m_bRecordSound = bRecordSound;
    if (m_pageVideo.GetSafeHwnd())
        m_pageVideo.UpdateData(FALSE);
    if (m_pageAudio.GetSafeHwnd())
        m_pageAudio.UpdateData(FALSE);
    g_Options.put_RecordSound(bRecordSound);
}

void CKrovView::SetAddSeqNum(BOOL bAddSeqNum)
{
    DbgTrace(3, "[CKrovView::SetAddSeqNum]: %d", bAddSeqNum);
    g_Options.put_AddSeqNum(bAddSeqNum);
    m_pageVideo.SetAddSeqNum(bAddSeqNum);
}

void CKrovView::SetFileTemplate(LPCTSTR pszTemplate)
{
    DbgTrace(3, "[CKrovView::SetFileTemplate]: %s", pszTemplate);
    m_pageVideo.SetFileTemplate(pszTemplate);
}

// ---- the site of the pages and wizards

CVideoRecorder* CKrovView::GetRecorder()
{
    return theApp.m_pVideoRecorder;
}

CPathGenerator* CKrovView::GetPathGenerator()
{
    return &theApp.m_PathGenerator;
}

CWnd* CKrovView::GetMainWindow()
{
    return AfxGetMainWnd();
}

void CKrovView::SelectRectangle()
{
    if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->OnScreenSelectRectangle();
}

void CKrovView::SelectWindow()
{
    if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->OnScreenSelectWindow();
}

void CKrovView::ShowScreenArea()
{
    if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->OnScreenShow();
}

void CKrovView::MinimizeMainWindow(BOOL bMinimize)
{
    if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->Minimize(bMinimize);
}

void CKrovView::StartTestRecording(const CString& strPath)
{
    if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->StartRecording(strPath, TRUE);
}
