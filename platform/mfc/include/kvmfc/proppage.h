// CPropertyPage: a dialog page. Pages are created as child dialogs of their host window
// (Create makes the template a borderless child whatever its own style says), or by a
// property sheet (CPropertySheet) that hosts them in tabs and tells them of their
// activation, apply and cancel (OnSetActive, OnKillActive, OnApply, OnReset, OnQueryCancel).
#pragma once
#include "dialog.h"
#include <prsht.h>

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate = 0, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // The page as a child window of pParentWnd, from its template.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL) override;
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL) override;

    virtual BOOL OnSetActive();  // becoming the shown page; FALSE refuses
    virtual BOOL OnKillActive(); // leaving; validates the data (UpdateData)
    virtual BOOL OnApply();
    virtual void OnReset() {}
    virtual BOOL OnQueryCancel() { return TRUE; } // FALSE keeps the sheet open
    void OnOK() override;
    void OnCancel() override;
    // The host's dialog manager handles the keys of its pages.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void SetModified(BOOL bChanged = TRUE) { m_bChanged = bChanged; }
    BOOL IsModified() const { return m_bChanged; }

    PROPSHEETPAGEA m_psp;
    CString m_strCaption;

    // The page's description for a property sheet, made from m_psp.
    PROPSHEETPAGEA GetSheetPage();

protected:
    LPCDLGTEMPLATE LoadDialogTemplate() override;
    // The sheet's notifications (PSN_*) to the virtual handlers above.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL m_bChanged;
    void* m_pChildTemplate; // the template made into a child, owned
};
