// CPropertySheet: the system's property sheet (tabs over pages) around CPropertyPage objects.
// Modal (DoModal: the framework's own modal loop, so PreTranslateMessage filters see its
// messages; IDOK or IDCANCEL by the button that ended it) or modeless (Create: a window
// without the OK, Cancel and Apply buttons, destroyed by closing it or by DestroyWindow).
// The sheet window and each page window are bound to their objects; a page window is made
// when its tab is first shown, and pages get OnSetActive, OnKillActive, OnApply and
// OnReset from the sheet. A destroyed sheet can be created again from the same objects.
#pragma once
#include "proppage.h"
#include <vector>

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CPropertySheet() override;
    void Construct(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    // ---- pages (before or after the window is made) ---------------------------------------
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return (int)m_pages.size(); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CWnd* GetTabControl() const;

    // ---- running ---------------------------------------------------------------------------
    // Modeless; dwStyle -1: a captioned pop-up with a system menu and the help button, shown.
    virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    virtual INT_PTR DoModal();
    void EndDialog(int nEndID);
    BOOL PressButton(int nButton);
    BOOL IsModeless() const { return m_bModeless; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Called once the sheet window and its first page exist.
    virtual BOOL OnInitDialog();

    PROPSHEETHEADERA m_psh; // flags the caller may add to (PSH_NOAPPLYNOW ...)

protected:
    std::vector<CPropertyPage*> m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd;
    BOOL m_bModeless;
    DWORD m_dwCreateStyle;
    DWORD m_dwCreateExStyle;
    int m_nEndID; // the button that ended the sheet (IDOK, IDCANCEL)

    BOOL CreateSheet(HWND hWndParent, BOOL bModeless);
    void HideButtons();
    void OnClose();
    DECLARE_MESSAGE_MAP()

    static int CALLBACK SheetCallback(HWND hWnd, UINT nMessage, LPARAM lParam);
};
