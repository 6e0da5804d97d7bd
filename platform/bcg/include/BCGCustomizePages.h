// The pages of the customisation sheet (CBCGToolbarCustomize): their controls' ids, for
// programs and tests that reach into them. Their templates are laid out in code.
#pragma once
#include "BCGToolBar.h"
#include <afxcmn.h>
#include <afxdlgs.h>
#include <memory>

class CBCGToolbarCustomize;
class CBCGDialogTemplate;

// The commands list: each entry a command's picture and text; a command dragged out of it onto
// a bar becomes a button there.
class CBCGCommandsListBox : public CListBox
{
public:
    void SetButtons(const std::vector<CBCGToolbarButton>& buttons);
    const CBCGToolbarButton* GetButton(int iItem) const;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
    std::vector<CBCGToolbarButton> m_Buttons;
};

class CBCGCustomizePage : public CPropertyPage
{
public:
    ~CBCGCustomizePage() override;

protected:
    // The page's caption and its template, built by the page.
    CBCGCustomizePage(LPCTSTR lpszCaption, std::unique_ptr<CBCGDialogTemplate> pTemplate);
    CBCGToolbarCustomize* GetSheet() const;
    std::unique_ptr<CBCGDialogTemplate> m_pTemplate;
};

class CBCGCustomizeCommandsPage : public CBCGCustomizePage
{
public:
    enum { IDC_CATEGORIES = 1001, IDC_COMMANDS = 1002, IDC_DESCRIPTION = 1003 };
    CBCGCustomizeCommandsPage();
    // The category shown (an index into the sheet's categories).
    BOOL SelectCategory(int iCategory);
    CBCGCommandsListBox m_wndCommands;
    CListBox m_wndCategories;

protected:
    BOOL OnInitDialog() override;
    void OnSelectCategory();
    void OnSelectCommand();
    DECLARE_MESSAGE_MAP()
};

class CBCGCustomizeToolbarsPage : public CBCGCustomizePage
{
public:
    enum {
        IDC_TOOLBARS = 1011,
        IDC_RESET = 1012,
        IDC_TEXT_LABELS = 1013,
        IDC_NEW = 1014,
        IDC_RENAME = 1015,
        IDC_DELETE = 1016
    };
    explicit CBCGCustomizeToolbarsPage(UINT uiFlags);
    // The frame's tool bars in the list's order.
    CBCGToolBar* GetToolBar(int iItem) const;
    int GetToolBarCount() const { return (int)m_Bars.size(); }
    CListCtrl m_wndToolbars;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void FillList();
    CBCGToolBar* GetSelectedBar() const;
    void UpdateButtons();
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTextLabels();
    void OnResetToolbar();
    void OnNewToolbar();
    void OnRenameToolbar();
    void OnDeleteToolbar();
    CBCGFrameWnd* GetFrame() const;
    DECLARE_MESSAGE_MAP()
    std::vector<CBCGToolBar*> m_Bars;
    BOOL m_bFilling;
};

// The name of a tool bar asked of the user (an empty name is not taken).
class CBCGToolbarNameDlg : public CDialog
{
public:
    enum { IDC_NAME = 1031 };
    CBCGToolbarNameDlg(CWnd* pParent, LPCTSTR lpszCaption, LPCTSTR lpszName);
    ~CBCGToolbarNameDlg() override;
    CString m_strName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    std::unique_ptr<CBCGDialogTemplate> m_pTemplate;
};

class CBCGCustomizeOptionsPage : public CBCGCustomizePage
{
public:
    enum {
        IDC_MENU_SHADOWS = 1021,
        IDC_ANIMATION = 1022,
        IDC_LOOK = 1023,
        IDC_TOOLTIPS = 1024,
        IDC_SHORTCUT_KEYS = 1025,
        IDC_LARGE_ICONS = 1026
    };
    explicit CBCGCustomizeOptionsPage(UINT uiFlags);

protected:
    BOOL OnInitDialog() override;
    void OnMenuShadows();
    void OnTooltips();
    void OnLargeIcons();
    void OnAnimation();
    void OnLook();
    DECLARE_MESSAGE_MAP()
};
