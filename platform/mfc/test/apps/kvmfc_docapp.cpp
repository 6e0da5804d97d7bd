// A single-document program on the framework, for the document/view tests:
//   selftest   checks creation through the template, command routing, menu updates,
//              reopening a file in the same document and frame, then closes; the exit code
//              is the number of failed checks
//   (nothing)  runs until its window is closed; exit code 0 when the document and view
//              saw the expected life cycle
#include <afxwin.h>
#include <afxdlgs.h>
#include <afxcmn.h>
#include <stdio.h>
#include <string>
#include "kvmfc_docapp.h"

namespace
{
std::string g_log; // which handler took each routed command
int g_nFailures = 0;

void Check(bool bOk, const char* what)
{
    if (!bOk) {
        g_nFailures++;
        ::OutputDebugStringA(what);
        fputs(what, stderr);
    }
}
} // namespace

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
public:
    int m_nNew = 0;
    int m_nSerialized = 0;
    BOOL OnNewDocument() override
    {
        m_nNew++;
        return CDocument::OnNewDocument();
    }
    void Serialize(CArchive&) override { m_nSerialized++; }

protected:
    void OnDocCmd() { g_log += "doc;"; }
    void OnBothDoc() { g_log += "docboth;"; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_DOCCMD, OnDocCmd)
END_MESSAGE_MAP()

class CTestView : public CFormView
{
    DECLARE_DYNCREATE(CTestView)
public:
    CTestView() : CFormView(IDD_FORM) {}
    int m_nInitialUpdates = 0;
    CString m_strEdit = "from the view";
    CTreeCtrl m_tree;
    void OnInitialUpdate() override
    {
        m_nInitialUpdates++;
        CFormView::OnInitialUpdate();
        if (m_tree.GetCount() == 0) {
            HTREEITEM hRoot = m_tree.InsertItem("Pages");
            m_tree.InsertItem("Screen", hRoot);
            m_tree.InsertItem("Audio", hRoot);
            m_tree.Expand(hRoot, TVE_EXPAND);
        }
        GetParentFrame()->RecalcLayout();
        ResizeParentToFit(FALSE);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_FORM_TREE, m_tree);
        DDX_Text(pDX, IDC_FORM_EDIT, m_strEdit);
    }
    // The selected item's text goes into the edit, where a test can read it.
    void OnTreeSelChanged(NMHDR*, LRESULT* pResult)
    {
        SetDlgItemText(IDC_FORM_EDIT, m_tree.GetItemText(m_tree.GetSelectedItem()));
        *pResult = 0;
    }
    void OnViewCmd() { g_log += "view;"; }
    void OnBoth() { g_log += "viewboth;"; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CFormView)
BEGIN_MESSAGE_MAP(CTestView, CFormView)
    ON_NOTIFY(TVN_SELCHANGED, IDC_FORM_TREE, OnTreeSelChanged)
    ON_COMMAND(ID_VIEWCMD, OnViewCmd)
    ON_COMMAND(ID_BOTHCMD, OnBoth)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CTestFrame)
protected:
    void OnFrameCmd() { g_log += "frame;"; }
    void OnBoth() { g_log += "frameboth;"; }
    LRESULT OnSelfTest(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND(ID_FRAMECMD, OnFrameCmd)
    ON_COMMAND(ID_BOTHCMD, OnBoth)
    ON_MESSAGE(WM_APP, OnSelfTest)
END_MESSAGE_MAP()

class CDocApp : public CWinApp
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
    CString m_strTestFile;

protected:
    void OnAppCmd() { g_log += "app;"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDocApp, CWinApp)
    ON_COMMAND(ID_APPCMD, OnAppCmd)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CDocApp theApp;

BOOL CDocApp::InitInstance()
{
    SetRegistryKey("KvTest");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                          RUNTIME_CLASS(CTestView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    BOOL bSelfTest = cmdInfo.m_strFileName == "selftest";
    if (bSelfTest)
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    if (bSelfTest)
        m_pMainWnd->PostMessage(WM_APP);
    return TRUE;
}

int CDocApp::ExitInstance()
{
    CWinApp::ExitInstance();
    return g_nFailures;
}

namespace
{
HWND g_hFrame = NULL;
BOOL g_bBoxOwnedAndFrameDisabled = FALSE;

BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
{
    char szClass[16];
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    if (strcmp(szClass, "#32770") == 0 && ::IsWindowVisible(hWnd)) {
        *(HWND*)lParam = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Answers the message box once it is up, noting who owns it and whether its owner is disabled.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hBox = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindBox, (LPARAM)&hBox);
    if (hBox == NULL)
        return;
    ::KillTimer(NULL, idEvent);
    g_bBoxOwnedAndFrameDisabled = ::GetWindow(hBox, GW_OWNER) == g_hFrame && !::IsWindowEnabled(g_hFrame);
    ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
}
} // namespace

LRESULT CTestFrame::OnSelfTest(WPARAM, LPARAM)
{
    // A message box belongs to the main window, which is disabled while it is up.
    g_hFrame = m_hWnd;
    ::SetTimer(NULL, 0, 50, &AnswerBox);
    Check(AfxMessageBox("A question", MB_OKCANCEL) == IDOK, "message box answered\n");
    Check(g_bBoxOwnedAndFrameDisabled && IsWindowEnabled(), "message box owned by the main window\n");

    CTestView* pView = DYNAMIC_DOWNCAST(CTestView, GetActiveView());
    CTestDoc* pDoc = pView != NULL ? DYNAMIC_DOWNCAST(CTestDoc, pView->GetDocument()) : NULL;
    Check(pView != NULL && pDoc != NULL, "view and document\n");
    if (pView == NULL || pDoc == NULL) {
        PostMessage(WM_CLOSE);
        return 0;
    }
    Check(AfxGetMainWnd() == this, "main window\n");
    Check(pDoc->m_nNew == 1 && pView->m_nInitialUpdates == 1, "one new document, one initial update\n");
    Check(pView->GetDlgCtrlID() == AFX_IDW_PANE_FIRST, "view id\n");
    char szText[64] = "";
    ::GetDlgItemTextA(pView->m_hWnd, IDC_FORM_EDIT, szText, sizeof szText);
    Check(strcmp(szText, "from the view") == 0, "form exchanged its data\n");
    CString strTitle;
    GetWindowText(strTitle);
    Check(strTitle == "Untitled - DocApp", "title of a new document\n");
    // The frame fits its view: the view's client area is the form's size.
    CRect rectClient, rectForm(0, 0, 200, 80);
    pView->GetClientRect(&rectClient);
    ::MapDialogRect(pView->m_hWnd, &rectForm);
    Check(rectClient.Size() == rectForm.Size(), "frame fitted to the view\n");

    // Routing: view, document, frame, application; the view wins over the frame.
    for (UINT nID : {ID_VIEWCMD, ID_DOCCMD, ID_FRAMECMD, ID_APPCMD, ID_BOTHCMD, ID_NOCMD})
        SendMessage(WM_COMMAND, nID);
    Check(g_log == "view;doc;frame;app;viewboth;", "routing\n");

    // The menu: commands without a handler are greyed before the menu opens.
    CMenu* pTest = GetMenu()->GetSubMenu(1);
    SendMessage(WM_INITMENUPOPUP, (WPARAM)pTest->m_hMenu, MAKELPARAM(1, FALSE));
    Check((pTest->GetMenuState(ID_APPCMD, MF_BYCOMMAND) & MF_GRAYED) == 0, "app command enabled\n");
    Check((pTest->GetMenuState(ID_NOCMD, MF_BYCOMMAND) & MF_GRAYED) != 0, "no handler: greyed\n");

    // Opening a file reuses the one document and frame; the title names the file.
    char szPath[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szPath);
    lstrcatA(szPath, "kvdocapp.tst");
    HANDLE hFile = ::CreateFileA(szPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ::CloseHandle(hFile);
    CDocument* pOpened = AfxGetApp()->OpenDocumentFile(szPath);
    Check(pOpened == pDoc, "same document\n");
    Check(GetActiveView() == pView && pView->m_nInitialUpdates == 2, "same view, updated again\n");
    Check(pDoc->m_nSerialized == 1, "opened through Serialize\n");
    GetWindowText(strTitle);
    Check(strTitle == "kvdocapp.tst - DocApp", "title of an opened file\n");
    Check(pDoc->GetPathName().CompareNoCase(szPath) == 0, "path\n");
    // The recent files show in the File menu in place of the placeholder.
    CMenu* pFile = GetMenu()->GetSubMenu(0);
    SendMessage(WM_INITMENUPOPUP, (WPARAM)pFile->m_hMenu, MAKELPARAM(0, FALSE));
    CString strItem;
    pFile->GetMenuString(ID_FILE_MRU_FILE1, strItem, MF_BYCOMMAND);
    Check(strItem.Find("kvdocapp.tst") > 0, "recent file in the menu\n");
    ::DeleteFileA(szPath);
    PostMessage(WM_CLOSE);
    return 0;
}
