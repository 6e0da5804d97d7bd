// CBCGToolbarCustomize: the program's customisation sheet, shown beside the frame while the
// user changes the bars (the bars are in customisation meanwhile, see CBCGToolBar):
//   "Commands"  the commands by category, with their pictures; a command dragged onto a bar
//               becomes a button there (dragged back off a bar it goes again);
//   "Toolbars"  the frame's tool bars, each shown or hidden by its check box, its text labels
//               (BCGCUSTOMIZE_TEXT_LABELS), and a reset to the buttons the program gave it;
//   "Options"   menu shadows (BCGCUSTOMIZE_MENU_SHADOWS), menu animation
//               (BCGCUSTOMIZE_MENU_ANIMATIONS) and the look (BCGCUSTOMIZE_LOOK).
// The sheet is made with new; Create shows it and it deletes itself when closed:
//   (new CBCGToolbarCustomize(this, TRUE, BCGCUSTOMIZE_MENU_SHADOWS | BCGCUSTOMIZE_TEXT_LABELS |
//                             BCGCUSTOMIZE_LOOK | BCGCUSTOMIZE_MENU_ANIMATIONS))->Create();
// The frame gets BCGM_CUSTOMIZETOOLBAR (wParam TRUE) when customisation begins and again (FALSE)
// when it ends.
#pragma once
#include "BCGCustomizePages.h"
#include <afxdlgs.h>

const UINT BCGCUSTOMIZE_MENU_SHADOWS = 0x0001;
const UINT BCGCUSTOMIZE_TEXT_LABELS = 0x0002;
const UINT BCGCUSTOMIZE_LOOK = 0x0004;
const UINT BCGCUSTOMIZE_MENU_ANIMATIONS = 0x0008;

class CBCGToolbarCustomize : public CPropertySheet
{
    DECLARE_DYNAMIC(CBCGToolbarCustomize)
public:
    // bAutoSetFromMenus: the commands page lists the commands of the frame's menus, one
    // category for each popup of its menu bar (made when the sheet is shown).
    CBCGToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE,
                         UINT uiFlags = BCGCUSTOMIZE_MENU_SHADOWS | BCGCUSTOMIZE_TEXT_LABELS | BCGCUSTOMIZE_LOOK |
                                        BCGCUSTOMIZE_MENU_ANIMATIONS);
    ~CBCGToolbarCustomize() override;

    // Shows the sheet and starts customisation. FALSE when another sheet is open (that one comes
    // to the front) or the sheet cannot be made: the object is deleted then.
    virtual BOOL Create();
    // The sheet being shown, NULL none.
    static CBCGToolbarCustomize* GetActive() { return s_pActive; }

    // The commands of the commands page, by category ("All Commands", last, has every command).
    void AddButton(LPCTSTR lpszCategory, const CBCGToolbarButton& button);
    // Each popup of a menu resource (or menu) as a category of its commands.
    BOOL AddMenu(UINT uiMenuResId);
    void AddMenuCommands(HMENU hMenu);
    BOOL RenameCategory(LPCTSTR lpszCategoryOld, LPCTSTR lpszCategoryNew);
    int GetCategoryCount() const { return (int)m_Categories.size() + 1; }
    CString GetCategoryName(int iCategory) const;
    // The commands of a category (those of "All Commands" sorted by their texts).
    std::vector<CBCGToolbarButton> GetCategoryButtons(int iCategory) const;

    UINT GetFlags() const { return m_uiFlags; }
    CFrameWnd* GetParentFrame() const { return m_pParentFrame; }

    BOOL OnInitDialog() override;

protected:
    struct Category {
        CString strName;
        std::vector<CBCGToolbarButton> buttons;
    };
    // The popups of a menu (recursively), as categories of their top-level names.
    void AddPopupCommands(HMENU hPopup, std::vector<CBCGToolbarButton>& buttons);
    void PostNcDestroy() override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSetFromMenus;
    UINT m_uiFlags;
    std::vector<Category> m_Categories;
    CBCGCustomizeCommandsPage m_pageCommands;
    CBCGCustomizeToolbarsPage m_pageToolbars;
    CBCGCustomizeOptionsPage m_pageOptions;
    static CBCGToolbarCustomize* s_pActive;
};
