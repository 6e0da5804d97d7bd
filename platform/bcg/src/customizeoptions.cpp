// The customisation sheet's options page: the bars' tips and their shortcut keys, large icons,
// menu shadows, menu animation and the look.
#include "BCGCB.h"
#include "dlgtemplate.h"

namespace
{
// A property page's template describes a child window; DS_CONTROL lets the keyboard move between
// the page's controls and the sheet's.
const DWORD PAGE_STYLE = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_3DLOOK | DS_CONTROL;

// Each text is paired with its value, which travels as the combo entry's item data, so a choice
// does not depend on its position in the list.
const struct {
    CBCGPopupMenu::ANIMATION_TYPE type;
    const char* pszName;
} ANIMATIONS[] = {{CBCGPopupMenu::SYSTEM_DEFAULT_ANIMATION, "(System default)"},
                  {CBCGPopupMenu::NO_ANIMATION, "(None)"},
                  {CBCGPopupMenu::UNFOLD, "Unfold"},
                  {CBCGPopupMenu::SLIDE, "Slide"}};

// The looks, in the order the combo box lists them.
CRuntimeClass* const LOOKS[] = {RUNTIME_CLASS(CBCGVisualManager), RUNTIME_CLASS(CBCGVisualManagerXP),
                                RUNTIME_CLASS(CBCGVisualManager2003), RUNTIME_CLASS(CBCGWinXPVisualManager),
                                RUNTIME_CLASS(CBCGVisualManagerVS2005)};

// The last three settings exist only when their flag is set, so the code that uses them must allow
// for a missing control. Each one present moves the next down by 20: with all three they stand at
// 58, 78 and 98, while the look alone stands at 58.
std::unique_ptr<CBCGDialogTemplate> OptionsTemplate(UINT uiFlags)
{
    typedef CBCGCustomizeOptionsPage Page;
    auto pTemplate = std::make_unique<CBCGDialogTemplate>(PAGE_STYLE, 240, 150, "Options");
    pTemplate->AddControl(CBCGDialogTemplate::BUTTON, Page::IDC_TOOLTIPS, "Show Screen&Tips on toolbars",
                          BS_AUTOCHECKBOX | WS_TABSTOP, 7, 10, 200, 10);
    pTemplate->AddControl(CBCGDialogTemplate::BUTTON, Page::IDC_SHORTCUT_KEYS, "Show shortcut &keys in ScreenTips",
                          BS_AUTOCHECKBOX | WS_TABSTOP, 17, 24, 190, 10);
    pTemplate->AddControl(CBCGDialogTemplate::BUTTON, Page::IDC_LARGE_ICONS, "&Large icons",
                          BS_AUTOCHECKBOX | WS_TABSTOP, 7, 38, 200, 10);
    int y = 58;
    if (uiFlags & BCGCUSTOMIZE_MENU_SHADOWS) {
        pTemplate->AddControl(CBCGDialogTemplate::BUTTON, Page::IDC_MENU_SHADOWS, "Menu &shadows",
                              BS_AUTOCHECKBOX | WS_TABSTOP, 7, y, 200, 10);
        y += 20;
    }
    if (uiFlags & BCGCUSTOMIZE_MENU_ANIMATIONS) {
        // The label is added just before its combo box, because its access key moves the focus to
        // the next control that can take it.
        pTemplate->AddControl(CBCGDialogTemplate::STATIC, (UINT)-1, "Menu &animations:", SS_LEFT, 7, y + 2, 70, 8);
        // The height of 80 takes in the dropped list, not just the closed box.
        pTemplate->AddControl(CBCGDialogTemplate::COMBOBOX, Page::IDC_ANIMATION, "",
                              CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 80, y, 110, 80);
        y += 20;
    }
    if (uiFlags & BCGCUSTOMIZE_LOOK) {
        pTemplate->AddControl(CBCGDialogTemplate::STATIC, (UINT)-1, "&Look:", SS_LEFT, 7, y + 2, 70, 8);
        pTemplate->AddControl(CBCGDialogTemplate::COMBOBOX, Page::IDC_LOOK, "",
                              CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 80, y, 110, 90);
    }
    return pTemplate;
}

// Gives NULL when the template was built without that control.
CComboBox* Combo(CWnd* pPage, UINT nID)
{
    return (CComboBox*)pPage->GetDlgItem(nID);
}
} // namespace

BEGIN_MESSAGE_MAP(CBCGCustomizeOptionsPage, CBCGCustomizePage)
    ON_BN_CLICKED(IDC_MENU_SHADOWS, OnMenuShadows)
    ON_BN_CLICKED(IDC_TOOLTIPS, OnTooltips)
    ON_BN_CLICKED(IDC_SHORTCUT_KEYS, OnTooltips)
    ON_BN_CLICKED(IDC_LARGE_ICONS, OnLargeIcons)
    ON_CBN_SELCHANGE(IDC_ANIMATION, OnAnimation)
    ON_CBN_SELCHANGE(IDC_LOOK, OnLook)
END_MESSAGE_MAP()

CBCGCustomizeOptionsPage::CBCGCustomizeOptionsPage(UINT uiFlags)
    : CBCGCustomizePage("Options", OptionsTemplate(uiFlags))
{
}

// Shows the settings now in force. They belong to the toolbar, menu and look classes; the page
// keeps no copy of its own.
BOOL CBCGCustomizeOptionsPage::OnInitDialog()
{
    CBCGCustomizePage::OnInitDialog();
    CheckDlgButton(IDC_TOOLTIPS, CBCGToolBar::IsShowTooltips() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SHORTCUT_KEYS, CBCGToolBar::IsShowShortcutKeys() ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_SHORTCUT_KEYS)->EnableWindow(CBCGToolBar::IsShowTooltips());
    CheckDlgButton(IDC_LARGE_ICONS, CBCGToolBar::IsLargeIcons() ? BST_CHECKED : BST_UNCHECKED);
    // CheckDlgButton is called only when the flag put this box on the page.
    if (GetDlgItem(IDC_MENU_SHADOWS) != NULL)
        CheckDlgButton(IDC_MENU_SHADOWS, CBCGMenuBar::IsMenuShadows() ? BST_CHECKED : BST_UNCHECKED);
    if (CComboBox* pAnimation = Combo(this, IDC_ANIMATION)) {
        for (const auto& animation : ANIMATIONS) {
            int iItem = pAnimation->AddString(animation.pszName);
            pAnimation->SetItemData(iItem, animation.type);
            // The entry for the current type is chosen as it is added; with no match the box stays
            // without a choice.
            if (animation.type == CBCGPopupMenu::GetAnimationType())
                pAnimation->SetCurSel(iItem);
        }
    }
    if (CComboBox* pLook = Combo(this, IDC_LOOK)) {
        // Looks are compared by exact class, so a current look of a class outside LOOKS, even one
        // derived from a listed class, leaves nothing selected.
        CRuntimeClass* pCurrent = CBCGVisualManager::GetInstance()->GetRuntimeClass();
        for (CRuntimeClass* pClass : LOOKS) {
            // An object of each look is made just to ask for its name, and deleted at once.
            CBCGVisualManager* pManager = (CBCGVisualManager*)pClass->CreateObject();
            int iItem = pLook->AddString(pManager->GetLookName());
            delete pManager;
            // The runtime class is a static object, so its pointer can be kept as item data
            // without anyone owning it.
            pLook->SetItemData(iItem, (DWORD_PTR)pClass);
            if (pClass == pCurrent)
                pLook->SetCurSel(iItem);
        }
    }
    return TRUE;
}

// Like the other handlers here, passes the change on at once, as the sheet offers no Apply. An
// automatic check box has already switched when its click arrives, so the state read is the new
// one.
void CBCGCustomizeOptionsPage::OnMenuShadows()
{
    CBCGMenuBar::EnableMenuShadows(IsDlgButtonChecked(IDC_MENU_SHADOWS) == BST_CHECKED);
}

// Serves both boxes, since the two settings are passed together. Clearing the tips disables the
// keys box but leaves its tick, so that choice comes back when tips are shown again.
void CBCGCustomizeOptionsPage::OnTooltips()
{
    BOOL bTooltips = IsDlgButtonChecked(IDC_TOOLTIPS) == BST_CHECKED;
    CBCGToolBar::SetShowTooltips(bTooltips, IsDlgButtonChecked(IDC_SHORTCUT_KEYS) == BST_CHECKED);
    // Keys are shown in tips only.
    GetDlgItem(IDC_SHORTCUT_KEYS)->EnableWindow(bTooltips);
}

void CBCGCustomizeOptionsPage::OnLargeIcons()
{
    CBCGToolBar::SetLargeIcons(IsDlgButtonChecked(IDC_LARGE_ICONS) == BST_CHECKED);
}

// Runs only on a notice from the combo box, which therefore exists and needs no test for NULL.
void CBCGCustomizeOptionsPage::OnAnimation()
{
    CComboBox* pAnimation = Combo(this, IDC_ANIMATION);
    int iItem = pAnimation->GetCurSel();
    // GetCurSel gives -1 when nothing is chosen, and the setting then stays as it was.
    if (iItem >= 0)
        CBCGPopupMenu::SetAnimationType((CBCGPopupMenu::ANIMATION_TYPE)pAnimation->GetItemData(iItem));
}

void CBCGCustomizeOptionsPage::OnLook()
{
    CComboBox* pLook = Combo(this, IDC_LOOK);
    int iItem = pLook->GetCurSel();
    // The item data is the class pointer stored in OnInitDialog.
    if (iItem >= 0)
        CBCGVisualManager::SetDefaultManager((CRuntimeClass*)pLook->GetItemData(iItem));
}
