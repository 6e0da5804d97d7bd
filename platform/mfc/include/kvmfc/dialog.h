// CDialog: modal and modeless dialogs from resource templates. Modal dialogs run the
// framework's own modal loop, so PreTranslateMessage filters (tool tips, accelerators, own key
// handling) see their messages; the owner is disabled for the time of the loop. OnInitDialog
// exchanges the data into the controls (UpdateData(FALSE)); OnOK reads them back and ends
// the dialog when they are valid.
#pragma once
#include "wnd.h"

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    ~CDialog() override;

    // Modeless: creates the window from the template (visible when the template says so).
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL);
    // A modal dialog from an in-memory template instead of a resource.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL);

    // Runs the dialog modally: the button or value that ended it (EndDialog), -1 when the
    // template is missing, the window could not be made or the program is quitting (the
    // quit request is posted again for the outer loop).
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), 1L); }
    void SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
    void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

    LPCTSTR m_lpszTemplateName; // resource name, or MAKEINTRESOURCE(id)
    UINT m_nIDHelp;
    CWnd* m_pParentWnd;

protected:
    // The dialog template to create from: from the resource, or the one given indirectly;
    // overridden by classes that adapt the template (pages).
    virtual LPCDLGTEMPLATE LoadDialogTemplate();
    BOOL CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, CWnd* pParentWnd, HINSTANCE hInst);
    // Called when a modal dialog is about to run; gives the owner to disable.
    HWND PreModal();
    void PostModal();

    LPCDLGTEMPLATE m_lpDialogTemplate; // indirect template, or NULL
    HWND m_hWndTop;                    // owner re-enabled after DoModal

    DECLARE_MESSAGE_MAP()

    friend INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
