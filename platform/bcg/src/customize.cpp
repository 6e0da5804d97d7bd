// CBCGToolbarCustomize: the customisation sheet, its categories of commands, and the
// customisation it holds the program in while it shows.
#include "BCGCB.h"
#include <algorithm>

// Runs the customisation sheet as a modeless window that owns itself. Create gathers the commands
// from the frame's menu, marks the sheet active, switches the bars into customise mode and tells
// the frame, then opens the window. OnDestroy undoes that state and PostNcDestroy deletes the
// object, so the sheet must be made with new. s_pActive keeps a second sheet from opening beside
// the first. Commands are kept by category in m_Categories, and an extra index just past the last
// category stands for all of them together.
IMPLEMENT_DYNAMIC(CBCGToolbarCustomize, CPropertySheet)

CBCGToolbarCustomize* CBCGToolbarCustomize::s_pActive = NULL;

BEGIN_MESSAGE_MAP(CBCGToolbarCustomize, CPropertySheet)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
const char* const ALL_COMMANDS = "All Commands";

// A menu item's text as a command's name: no access-key marks, no shortcut after the tab.
CString CommandName(LPCTSTR lpszMenuText)
{
    // For example, "&Save\tCtrl+S" gives "Save", and "Find && &Replace" gives "Find & Replace".
    CString str = lpszMenuText;
    int nTab = str.Find('\t');
    if (nTab >= 0)
        str = str.Left(nTab);
    // A doubled mark stands for a real ampersand, so it is parked as \x01 while the single marks
    // are removed, then put back.
    str.Replace("&&", "\x01");
    str.Remove('&');
    str.Replace("\x01", "&");
    return str;
}

BOOL IsListedCommand(UINT uiCmd)
{
    // Separators, the system's commands and the recent-file entries are no commands to place.
    return uiCmd != 0 && uiCmd < 0xF000 && !(uiCmd >= ID_FILE_MRU_FIRST && uiCmd <= ID_FILE_MRU_LAST);
}
} // namespace

CBCGToolbarCustomize::CBCGToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags)
    : CPropertySheet("Customize", pWndParentFrame), m_pParentFrame(pWndParentFrame),
      m_bAutoSetFromMenus(bAutoSetFromMenus), m_uiFlags(uiFlags), m_pageToolbars(uiFlags), m_pageOptions(uiFlags)
{
    AddPage(&m_pageCommands);
    AddPage(&m_pageToolbars);
    AddPage(&m_pageOptions);
}

CBCGToolbarCustomize::~CBCGToolbarCustomize()
{
    if (s_pActive == this)
        s_pActive = NULL;
}

// On FALSE the object has already deleted itself, so the caller must not touch its pointer again.
BOOL CBCGToolbarCustomize::Create()
{
    if (s_pActive != NULL || m_pParentFrame == NULL || m_pParentFrame->m_hWnd == NULL) {
        if (s_pActive != NULL && s_pActive->m_hWnd != NULL)
            s_pActive->SetForegroundWindow();
        delete this;
        return FALSE;
    }
    // The frame's own menu bar is asked first, then the default menu of a plain frame, and last
    // the menu attached to the window.
    if (m_bAutoSetFromMenus) {
        CBCGFrameWnd* pKitFrame = DYNAMIC_DOWNCAST(CBCGFrameWnd, m_pParentFrame);
        CBCGMenuBar* pMenuBar = pKitFrame != NULL ? pKitFrame->GetMenuBar() : NULL;
        HMENU hMenu = pMenuBar != NULL ? pMenuBar->GetMenu() : m_pParentFrame->m_hMenuDefault;
        if (hMenu == NULL)
            hMenu = ::GetMenu(m_pParentFrame->m_hWnd);
        if (hMenu != NULL)
            AddMenuCommands(hMenu);
    }
    // The mode and the frame's notice come before the window, so the first page is already created
    // inside customisation.
    s_pActive = this;
    CBCGToolBar::SetCustomizeMode(TRUE);
    m_pParentFrame->SendMessage(BCGM_CUSTOMIZETOOLBAR, TRUE);
    if (!CPropertySheet::Create(m_pParentFrame, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE)) {
        // Nothing shows: customisation ends at once.
        CBCGToolBar::SetCustomizeMode(FALSE);
        m_pParentFrame->SendMessage(BCGM_CUSTOMIZETOOLBAR, FALSE);
        s_pActive = NULL;
        delete this;
        return FALSE;
    }
    return TRUE;
}

BOOL CBCGToolbarCustomize::OnInitDialog()
{
    // The sheet has one button, Close, where Apply would be; OK and Help go.
    CRect rectRight;
    HWND hApply = ::GetDlgItem(m_hWnd, 0x3021);
    // A hidden window keeps its rectangle, so Apply's place can still be read below after it is
    // hidden.
    for (int nID : {IDOK, 0x3021, (int)IDHELP}) {
        HWND hButton = ::GetDlgItem(m_hWnd, nID);
        if (hButton != NULL)
            ::ShowWindow(hButton, SW_HIDE);
    }
    CWnd* pClose = GetDlgItem(IDCANCEL);
    if (pClose != NULL) {
        pClose->SetWindowText("Close");
        if (hApply != NULL) {
            ::GetWindowRect(hApply, &rectRight);
            ScreenToClient(&rectRight);
            pClose->SetWindowPos(NULL, rectRight.left, rectRight.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
        pClose->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

void CBCGToolbarCustomize::OnDestroy()
{
    // The test makes the mode end once, and only for the sheet that began it.
    if (s_pActive == this) {
        s_pActive = NULL;
        CBCGToolBar::SetCustomizeMode(FALSE);
        if (m_pParentFrame != NULL && ::IsWindow(m_pParentFrame->m_hWnd))
            m_pParentFrame->SendMessage(BCGM_CUSTOMIZETOOLBAR, FALSE);
    }
    CPropertySheet::OnDestroy();
}

void CBCGToolbarCustomize::PostNcDestroy()
{
    delete this;
}

// ---- categories -----------------------------------------------------------------------------

void CBCGToolbarCustomize::AddButton(LPCTSTR lpszCategory, const CBCGToolbarButton& button)
{
    auto it = std::find_if(m_Categories.begin(), m_Categories.end(),
                           [&](const Category& c) { return c.strName == lpszCategory; });
    if (it == m_Categories.end()) {
        m_Categories.push_back({lpszCategory, {}});
        // push_back may move the vector's storage, so the iterator is taken afresh.
        it = m_Categories.end() - 1;
    }
    for (const CBCGToolbarButton& known : it->buttons) {
        if (known.m_nID == button.m_nID)
            return;
    }
    it->buttons.push_back(button);
}

// Walks submenus recursively and flattens them: a command two levels down lands in the same list
// as its neighbours above.
void CBCGToolbarCustomize::AddPopupCommands(HMENU hPopup, std::vector<CBCGToolbarButton>& buttons)
{
    int nCount = ::GetMenuItemCount(hPopup);
    for (int i = 0; i < nCount; i++) {
        // A submenu is tested for first, since GetMenuItemID gives -1 for an entry that opens one.
        HMENU hSub = ::GetSubMenu(hPopup, i);
        if (hSub != NULL) {
            AddPopupCommands(hSub, buttons);
            continue;
        }
        UINT uiCmd = ::GetMenuItemID(hPopup, i);
        char szText[256] = "";
        ::GetMenuStringA(hPopup, i, szText, sizeof szText, MF_BYPOSITION);
        // Entries without text, such as owner-drawn ones, are left out because they would have no
        // name to list.
        if (IsListedCommand(uiCmd) && szText[0] != '\0')
            buttons.push_back(CBCGToolbarButton(uiCmd, -1, CommandName(szText)));
    }
}

void CBCGToolbarCustomize::AddMenuCommands(HMENU hMenu)
{
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
        HMENU hPopup = ::GetSubMenu(hMenu, i);
        // A command standing directly on the top level has no popup to name its category and is
        // passed over.
        if (hPopup == NULL)
            continue;
        char szText[256] = "";
        ::GetMenuStringA(hMenu, i, szText, sizeof szText, MF_BYPOSITION);
        std::vector<CBCGToolbarButton> buttons;
        AddPopupCommands(hPopup, buttons);
        for (const CBCGToolbarButton& button : buttons)
            AddButton(CommandName(szText), button);
    }
}

BOOL CBCGToolbarCustomize::AddMenu(UINT uiMenuResId)
{
    CMenu menu;
    if (!menu.LoadMenu(uiMenuResId))
        return FALSE;
    // The local CMenu destroys the menu on return; the categories keep only IDs and copied texts.
    AddMenuCommands(menu.m_hMenu);
    return TRUE;
}

BOOL CBCGToolbarCustomize::RenameCategory(LPCTSTR lpszCategoryOld, LPCTSTR lpszCategoryNew)
{
    for (Category& category : m_Categories) {
        if (category.strName == lpszCategoryOld) {
            category.strName = lpszCategoryNew;
            return TRUE;
        }
    }
    return FALSE;
}

// With three categories, 0 to 2 give their own names, 3 gives the name for all commands, and other
// indexes give an empty string.
CString CBCGToolbarCustomize::GetCategoryName(int iCategory) const
{
    if (iCategory >= 0 && iCategory < (int)m_Categories.size())
        return m_Categories[iCategory].strName;
    return iCategory == (int)m_Categories.size() ? CString(ALL_COMMANDS) : CString();
}

std::vector<CBCGToolbarButton> CBCGToolbarCustomize::GetCategoryButtons(int iCategory) const
{
    if (iCategory >= 0 && iCategory < (int)m_Categories.size())
        return m_Categories[iCategory].buttons;
    std::vector<CBCGToolbarButton> all;
    if (iCategory != (int)m_Categories.size())
        return all;
    for (const Category& category : m_Categories) {
        for (const CBCGToolbarButton& button : category.buttons) {
            // A command found in several categories is listed once, as its first category has it.
            if (std::none_of(all.begin(), all.end(),
                             [&](const CBCGToolbarButton& b) { return b.m_nID == button.m_nID; }))
                all.push_back(button);
        }
    }
    // Sorted by text without regard to case; the stable sort keeps equal names in category order.
    std::stable_sort(all.begin(), all.end(), [](const CBCGToolbarButton& a, const CBCGToolbarButton& b) {
        return a.m_strText.CompareNoCase(b.m_strText) < 0;
    });
    return all;
}
