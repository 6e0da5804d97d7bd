// WaitDialog.h: the modeless dialogs shown during long operations on the main thread, and
// the main frame's status bar with a progress control for loading and saving pictures.
#pragma once
#include <afxwin.h>
#include <afxext.h>
#include <afxcmn.h>

class CWaitDialog : public CDialog
{
public:
    // Disables the main window and shows the dialog at once; Cancel sets *pnRun to 0.
    CWaitDialog(UINT nTemplate, int* pnRun, CWnd* pParent = NULL);
    ~CWaitDialog() override;
    void Close();
    // 0 when the dialog is gone or the program is quitting; 1 after the waiting messages.
    int PumpMessages();
    void SetRange(int nLow, int nHigh);
    void SetPos(int nPos);

protected:
    void OnCancel() override;
    UINT m_nTemplate;
    int* m_pnRun;
};

class CProgressWaitDlg : public CWaitDialog
{
public:
    CProgressWaitDlg(int* pnRun, LPCTSTR pszCaption = NULL, CWnd* pParent = NULL);

protected:
    BOOL OnInitDialog() override;
    CString m_strCaption;
};

class CStatusBarWithProgress : public CStatusBar
{
public:
    explicit CStatusBarWithProgress(int nProgressWidth = 100) : m_nProgressWidth(nProgressWidth), m_bShown(false) {}
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR) override;
    // The previous state.
    bool ShowProgress(bool bShow);
    void SetProgressPos(int nPos);
    CProgressCtrl& GetProgressCtrl() { return m_Progress; }
    CRect ProgressRect();

protected:
    CProgressCtrl m_Progress;
    int m_nProgressWidth;
    bool m_bShown;
    void PlaceProgress();
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
