// CBCGToolBar: buttons, images, layout, drawing and the mouse.
#include "BCGCB.h"
#include "toolbarimpl.h"
#include <algorithm>

using namespace bcgtoolbar;

IMPLEMENT_DYNAMIC(CBCGToolBar, CControlBar)

const UINT BCGM_TOOLBARMENU = ::RegisterWindowMessageA("BCGTOOLBAR_POPUPMENU");
// Windows assigns these numbers at run time from the strings, so a handler must be mapped with
// ON_REGISTERED_MESSAGE and can't use them as case labels.
const UINT BCGM_CUSTOMIZETOOLBAR = ::RegisterWindowMessageA("BCGTOOLBAR_CUSTOMIZE");
const UINT BCGM_RESETTOOLBAR = ::RegisterWindowMessageA("BCGTOOLBAR_RESETTOOLBAR");

namespace
{
std::vector<UINT>& BasicCommands()
{
    // Created on the first call, so commands can be set even while other globals are being
    // constructed. All bars share this one list.
    static std::vector<UINT> s_commands;
    return s_commands;
}

// A tool-bar resource: button size and commands (0 separators). Two layouts exist: words
// after a version word of 1 (the usual resource compilers), or double words without a version
// (GNU windres).
BOOL ParseToolBarResource(const BYTE* pData, DWORD nSize, CSize& sizeImage, std::vector<UINT>& items)
{
    const WORD* pWords = (const WORD*)pData;
    // Tested first, and the size is checked before the commands are read: three entries need 8 + 2
    // * 3 = 14 bytes. A double-word resource for 16-pixel images starts with the word 16, not 1,
    // and so falls through to the second layout.
    if (nSize >= 8 && pWords[0] == 1 && nSize >= 8u + 2u * pWords[3]) {
        sizeImage = CSize(pWords[1], pWords[2]);
        items.assign(pWords + 4, pWords + 4 + pWords[3]);
        return TRUE;
    }
    const DWORD* pDwords = (const DWORD*)pData;
    // The sum is done in 64 bits so that a huge count can't wrap round to a small size. Three
    // entries need 12 + 4 * 3 = 24 bytes.
    if (nSize >= 12 && (ULONGLONG)nSize >= 12u + 4ull * pDwords[2]) {
        sizeImage = CSize((int)pDwords[0], (int)pDwords[1]);
        items.assign(pDwords + 3, pDwords + 3 + pDwords[2]);
        return TRUE;
    }
    return FALSE;
}

// A tool-bar resource's button size and commands; FALSE when it is missing or unreadable.
BOOL LoadToolBarResource(UINT uiResID, CSize& sizeImage, std::vector<UINT>& items)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(uiResID), MAKEINTRESOURCEA(241)); // RT_TOOLBAR
    HGLOBAL hGlobal = hRes != NULL ? ::LoadResource(hInst, hRes) : NULL;
    const BYTE* pData = hGlobal != NULL ? (const BYTE*)::LockResource(hGlobal) : NULL;
    // The locked data belongs to the module and needs no freeing; the commands are copied into
    // items.
    return pData != NULL && ParseToolBarResource(pData, ::SizeofResource(hInst, hRes), sizeImage, items);
}

} // namespace

CString BCGCommandLabel(UINT uiCmd)
{
    // The tool-tip text of the command's string (after '\n'), else the whole string.
    CString strText;
    strText.LoadString(uiCmd);
    // For "Save the document\nSave" the result is "Save". A command without a string gives an
    // empty label, because the failed load leaves strText empty.
    int nNewLine = strText.Find('\n');
    return nNewLine >= 0 ? strText.Mid(nNewLine + 1) : strText;
}

namespace
{
HBITMAP LoadBitmapResource(UINT uiResID)
{
    // 0 stands for a bitmap that wasn't asked for, such as the optional hot images. Otherwise the
    // caller owns the returned handle.
    if (uiResID == 0)
        return NULL;
    return (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(uiResID), IMAGE_BITMAP, 0, 0,
                                 LR_CREATEDIBSECTION);
}

// The images of a resource's commands (separators have none) into a collection.
BOOL AddResourceImages(CBCGToolBarImages& images, const std::vector<UINT>& items, UINT uiBmpResID, UINT uiHotResID)
{
    // Pictures are matched to commands by position, so the separators must go: {100, 0, 101}
    // becomes {100, 101}, and 101 takes the second picture.
    std::vector<UINT> commands;
    for (UINT nID : items) {
        if (nID != 0)
            commands.push_back(nID);
    }
    HBITMAP hNormal = LoadBitmapResource(uiBmpResID);
    HBITMAP hHot = LoadBitmapResource(uiHotResID);
    BOOL bAdded = hNormal != NULL && images.AddCommands(commands, hNormal, hHot);
    // Both handles are deleted whether or not the images were added, so nothing may go on using
    // them after AddCommands. The hot bitmap may be missing, but without the normal one nothing is
    // added.
    for (HBITMAP hbm : {hNormal, hHot}) {
        if (hbm != NULL)
            ::DeleteObject(hbm);
    }
    return bAdded;
}
} // namespace

// ---- the bar ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBCGToolBar, CControlBar)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CBCGToolBar::CBCGToolBar()
    : m_sizeImage(16, 15), m_bLocked(FALSE), m_uiResID(0), m_bTextLabels(FALSE), m_iHot(-1), m_iPressed(-1),
      m_bTracking(FALSE), m_uiCustomizeCmd(0), m_bCustomizeButton(FALSE), m_rectCustomize(0, 0, 0, 0),
      m_bCustomizeHot(FALSE), m_bCustomized(FALSE), m_iSelected(-1), m_iInsertMark(-1), m_bOriginalKept(FALSE)
{
}

CBCGToolBar::~CBCGToolBar()
{
    // The bar owns its buttons through raw pointers; InsertButton makes them, and RemoveButton and
    // RemoveAllButtons delete them.
    RemoveAllButtons();
}

CBCGToolBarImages* CBCGToolBar::GetImages() const
{
    // A locked bar uses a collection of its own, while the others share one for their image size.
    // The choice goes by m_sizeImage and not GetImageSize, so large icons don't switch a bar to
    // another collection.
    if (m_bLocked)
        return const_cast<CBCGToolBarImages*>(&m_ImagesLocked);
    return CBCGToolBarImages::ForSize(m_sizeImage);
}

BOOL CBCGToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CBCGToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    globalData.EnsureFonts();
    if ((dwStyle & CBRS_ALIGN_ANY) == 0)
        dwStyle |= CBRS_ALIGN_TOP;
    // CS_DBLCLKS makes Windows send WM_LBUTTONDBLCLK, which OnLButtonDblClk turns into a second
    // press.
    if (!CreateBar(AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW)), dwStyle, pParentWnd, nID))
        return FALSE;
    BCGRegisterControlBar(this);
    return TRUE;
}

int CBCGToolBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CControlBar::OnCreate(lpcs) == -1)
        return -1;
    SetFont(&globalData.fontRegular, FALSE);
    // Paired with the call in OnDestroy that passes FALSE, so registration follows the life of the
    // window and not of the object.
    BCGRegisterToolbar(this, TRUE);
    return 0;
}

BOOL CBCGToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT, BOOL bLocked, UINT, UINT, UINT uiHotResID)
{
    std::vector<UINT> items;
    CSize sizeImage;
    // Everything is read into locals first, so a missing or unreadable resource leaves the bar as
    // it was.
    if (!LoadToolBarResource(uiResID, sizeImage, items))
        return FALSE;
    // GetImages depends on m_sizeImage and m_bLocked, so both must be set before the images are
    // added below. Otherwise the pictures would go to the collection of the previous size or kind.
    m_uiResID = uiResID;
    m_sizeImage = sizeImage;
    m_bLocked = bLocked;
    m_ImagesLocked.Clear();
    m_ImagesLocked.SetImageSize(sizeImage);
    // Without a cold bitmap the tool bar's own resource ID names the bitmap as well. The result
    // isn't checked: the bar still gets its buttons when the pictures can't be loaded.
    AddResourceImages(*GetImages(), items, uiColdResID != 0 ? uiColdResID : uiResID, uiHotResID);
    RemoveAllButtons();
    for (UINT nID : items) {
        if (nID == 0) {
            InsertSeparator();
            continue;
        }
        // The temporary button is only a pattern; InsertButton puts a new object of its own into
        // the bar.
        InsertButton(CBCGToolbarButton(nID, GetImages()->GetCommandImage(nID), BCGCommandLabel(nID), FALSE, bLocked));
    }
    if (m_hWnd != NULL)
        AdjustLayout();
    return TRUE;
}

BOOL CBCGToolBar::AddToolBarForImageCollection(UINT uiResID, UINT uiBmpResID, UINT uiHotResID)
{
    std::vector<UINT> items;
    CSize sizeImage;
    // Fills the shared collection for this size and creates no buttons, so unlocked bars can find
    // pictures for commands that they don't load themselves. Locked bars don't look there.
    return LoadToolBarResource(uiResID, sizeImage, items) &&
           AddResourceImages(*CBCGToolBarImages::ForSize(sizeImage), items, uiBmpResID != 0 ? uiBmpResID : uiResID,
                             uiHotResID);
}

CBCGToolbarButton* CBCGToolBar::GetButton(int iIndex) const
{
    // NULL for any bad index, including the -1 that stands for no button; the accessors below
    // build on this.
    return iIndex >= 0 && iIndex < GetCount() ? m_Buttons[iIndex] : NULL;
}

UINT CBCGToolBar::GetItemID(int iIndex) const
{
    CBCGToolbarButton* pButton = GetButton(iIndex);
    return pButton != NULL ? pButton->m_nID : 0;
}

int CBCGToolBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); i++) {
        if (m_Buttons[i]->m_nID == nIDFind)
            return i;
    }
    return -1;
}

int CBCGToolBar::InsertButton(const CBCGToolbarButton& button, int iInsertAt)
{
    // Any position outside the bar, the negative ones included, means the end. The index actually
    // used is returned.
    if (iInsertAt < 0 || iInsertAt > GetCount())
        iInsertAt = GetCount();
    // The new object has the argument's runtime class, so a derived button keeps its own sizing
    // and drawing. CreateObject gives NULL for a class that can't be created dynamically, and a
    // plain button then stands in. The argument stays the caller's.
    CBCGToolbarButton* pButton = (CBCGToolbarButton*)button.GetRuntimeClass()->CreateObject();
    if (pButton == NULL)
        pButton = new CBCGToolbarButton;
    *pButton = button;
    // The command's picture, unless the button is meant to show its text alone.
    int iImage = pButton->IsSeparator() ? -1 : GetImages()->GetCommandImage(pButton->m_nID);
    // Having a picture turns the image on, except for a button with text on and image off, which
    // asked for text alone.
    if (iImage >= 0 && !(pButton->m_bText && !pButton->m_bImage)) {
        pButton->m_iImage = iImage;
        pButton->m_bImage = TRUE;
    }
    m_Buttons.insert(m_Buttons.begin() + iInsertAt, pButton);
    // The insertion may have shifted the selected button, so the old index no longer names it for
    // certain.
    m_iSelected = -1;
    if (m_hWnd != NULL)
        AdjustLayout();
    return iInsertAt;
}

int CBCGToolBar::InsertSeparator(int iInsertAt)
{
    CBCGToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    separator.m_bImage = FALSE;
    return InsertButton(separator, iInsertAt);
}

BOOL CBCGToolBar::RemoveButton(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return FALSE;
    delete m_Buttons[iIndex];
    m_Buttons.erase(m_Buttons.begin() + iIndex);
    // These are indexes into m_Buttons. After the erase they could name a neighbour or lie past
    // the end.
    m_iHot = m_iPressed = m_iSelected = -1;
    if (m_hWnd != NULL)
        AdjustLayout();
    return TRUE;
}

void CBCGToolBar::RemoveAllButtons()
{
    for (CBCGToolbarButton* pButton : m_Buttons)
        delete pButton;
    m_Buttons.clear();
    // There is no layout here, since the destructor also calls this; a caller with a live window
    // must lay the bar out afterwards.
    m_iHot = m_iPressed = m_iSelected = -1;
}

BOOL CBCGToolBar::SetButtonText(int iIndex, LPCTSTR lpszText)
{
    CBCGToolbarButton* pButton = GetButton(iIndex);
    if (pButton == NULL || pButton->IsSeparator())
        return FALSE;
    pButton->m_strText = lpszText;
    // The text can change the button's width and so move all that follow it, which a repaint alone
    // would not do.
    if (m_hWnd != NULL)
        AdjustLayout();
    return TRUE;
}

CString CBCGToolBar::GetButtonText(int iIndex) const
{
    CBCGToolbarButton* pButton = GetButton(iIndex);
    return pButton != NULL ? pButton->m_strText : CString();
}

void CBCGToolBar::SetButtonStyle(int iIndex, UINT nStyle)
{
    CBCGToolbarButton* pButton = GetButton(iIndex);
    // Update handlers come through here on each pass, so an unchanged style must not repaint. A
    // changed one redraws just this button and leaves the layout alone.
    if (pButton != NULL && pButton->m_nStyle != nStyle) {
        pButton->m_nStyle = nStyle;
        InvalidateButton(iIndex);
    }
}

UINT CBCGToolBar::GetButtonStyle(int iIndex) const
{
    CBCGToolbarButton* pButton = GetButton(iIndex);
    return pButton != NULL ? pButton->m_nStyle : 0;
}

void CBCGToolBar::EnableTextLabels(BOOL bEnable)
{
    m_bTextLabels = bEnable;
    if (m_hWnd != NULL)
        AdjustLayout();
}

void CBCGToolBar::EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText)
{
    m_bCustomizeButton = bEnable;
    m_uiCustomizeCmd = uiCustomizeCmd;
    m_strCustomizeText = strCustomizeText;
    if (m_hWnd != NULL)
        AdjustLayout();
}

CSize CBCGToolBar::GetButtonSize() const
{
    CSize sizeImage = GetImageSize();
    // Built on GetImageSize, so the default button grows with large icons.
    return CSize(sizeImage.cx + cxButtonMargin, sizeImage.cy + cyButtonMargin);
}

void CBCGToolBar::SetBasicCommands(const UINT* pCommands, int nCount)
{
    BasicCommands().assign(pCommands, pCommands + nCount);
}

void CBCGToolBar::SetBasicCommands(CList<UINT, UINT>& lstCommands)
{
    std::vector<UINT>& commands = BasicCommands();
    commands.clear();
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != NULL;)
        commands.push_back(lstCommands.GetNext(pos));
}

void CBCGToolBar::AddBasicCommand(UINT uiCmd)
{
    // Keeps duplicates out; the two SetBasicCommands overloads take their lists as given.
    if (!IsBasicCommand(uiCmd))
        BasicCommands().push_back(uiCmd);
}

BOOL CBCGToolBar::IsBasicCommand(UINT uiCmd)
{
    const std::vector<UINT>& commands = BasicCommands();
    return std::find(commands.begin(), commands.end(), uiCmd) != commands.end();
}

int CBCGToolBar::GetGripperWidth() const
{
    return (m_dwStyle & CBRS_GRIPPER) ? 8 : 0;
}

// Measures first and places second, because the common height is known only after each button has
// been measured. It needs a window for the device context, which is why callers test m_hWnd.
// Buttons 23, 8 and 60 wide that start at x get the left edges x, x + 23 and x + 31.
void CBCGToolBar::AdjustLayout()
{
    // Buttons side by side, all as tall as the tallest.
    CClientDC dc(this);
    CSelectGuard font(dc.m_hDC, globalData.fontRegular.m_hObject);
    CSize sizeDefault = GetButtonSize();
    int cyMax = 0;
    std::vector<CSize> sizes;
    for (CBCGToolbarButton* pButton : m_Buttons) {
        CSize size = pButton->OnCalculateSize(&dc, sizeDefault, TRUE, m_bTextLabels);
        sizes.push_back(size);
        cyMax = std::max<int>(cyMax, size.cy);
    }
    // A bar without buttons keeps the height of a default one and so doesn't collapse.
    if (cyMax == 0)
        cyMax = sizeDefault.cy;
    int x = cxBarBorder + GetGripperWidth();
    for (size_t i = 0; i < m_Buttons.size(); i++) {
        m_Buttons[i]->m_rect = CRect(x, cyBarBorder, x + sizes[i].cx, cyBarBorder + cyMax);
        x += sizes[i].cx;
    }
    // Empty when there is no customize button: PtInRect then fails for every point, and
    // CalcFixedLayout adds no width.
    m_rectCustomize.SetRectEmpty();
    if (m_bCustomizeButton)
        m_rectCustomize = CRect(x, cyBarBorder, x + cxCustomizeButton, cyBarBorder + cyMax);
    // Comes after the rectangles are set, because each tool is registered with its button's
    // rectangle.
    UpdateToolTips();
    Invalidate();
    CFrameWnd* pFrame = GetParentFrame();
    // Last, because the frame's layout asks CalcFixedLayout, which adds up the rectangles set
    // above. A hidden bar takes no room, so the frame is left alone.
    if (pFrame != NULL && IsWindowVisible())
        pFrame->RecalcLayout();
}

// This flag, s_bLargeIcons and s_bShowShortcutKeys hold for all bars at once, so their setters go
// through GetAllToolbars to refresh each one.
BOOL CBCGToolBar::s_bShowTooltips = TRUE;
BOOL CBCGToolBar::s_bLargeIcons = FALSE;

CSize CBCGToolBar::GetImageSize() const
{
    // Large icons double both sides, so 16 x 15 becomes 32 x 30. A menu bar keeps its normal size.
    return s_bLargeIcons && !IsMenuBar() ? CSize(m_sizeImage.cx * 2, m_sizeImage.cy * 2) : m_sizeImage;
}

void CBCGToolBar::SetLargeIcons(BOOL bLargeIcons)
{
    if (s_bLargeIcons == bLargeIcons)
        return;
    s_bLargeIcons = bLargeIcons;
    for (CBCGToolBar* pBar : GetAllToolbars()) {
        // A bar without a window can't measure its buttons; it uses the new size at its next
        // layout.
        if (!pBar->IsMenuBar() && pBar->m_hWnd != NULL)
            pBar->AdjustLayout();
    }
}
BOOL CBCGToolBar::s_bShowShortcutKeys = FALSE;

void CBCGToolBar::SetShowTooltips(BOOL bShowTooltips, BOOL bShowShortcutKeys)
{
    s_bShowTooltips = bShowTooltips;
    s_bShowShortcutKeys = bShowShortcutKeys;
    for (CBCGToolBar* pBar : GetAllToolbars())
        pBar->UpdateToolTips();
}

CString CBCGToolBar::GetButtonTip(int iIndex) const
{
    CBCGToolbarButton* pButton = GetButton(iIndex);
    if (pButton == NULL || pButton->IsSeparator())
        return CString();
    CString strTip;
    strTip.LoadString(pButton->m_nID);
    int nNewLine = strTip.Find('\n');
    // Unlike BCGCommandLabel, a string without '\n' isn't used whole: the button's own text is the
    // tip. The same happens when the command has no string.
    strTip = nNewLine >= 0 ? strTip.Mid(nNewLine + 1) : pButton->m_strText;
    strTip.Remove('&');
    CString strKey;
    // With shortcut keys on, a tip "Save" whose command has the accelerator Ctrl+S becomes "Save
    // (Ctrl+S)". An empty tip stays empty, so UpdateToolTips makes no tool for it.
    if (s_bShowShortcutKeys && !strTip.IsEmpty() &&
        CBCGKeyboardManager::FindDefaultAccelerator(pButton->m_nID, strKey, GetParentFrame()))
        strTip += " (" + strKey + ")";
    return strTip;
}

void CBCGToolBar::UpdateToolTips()
{
    if (!(m_dwStyle & CBRS_TOOLTIPS) || IsMenuBar() || m_hWnd == NULL)
        return;
    // The tip window is made when first needed and kept. TTS_ALWAYSTIP lets tips show even while
    // the frame is inactive.
    if (m_wndToolTip.m_hWnd == NULL) {
        if (!m_wndToolTip.Create(this, TTS_ALWAYSTIP))
            return;
    }
    m_wndToolTip.Activate(s_bShowTooltips);
    // One tool per button.
    while (m_wndToolTip.GetToolCount() > 0) {
        // Takes the tool at index 0 each time, since a deletion moves the others down; the loop
        // ends when none is left. The V1 size is also accepted by the older common controls.
        TTTOOLINFOA ti = {TTTOOLINFOA_V1_SIZE};
        m_wndToolTip.SendMessage(TTM_ENUMTOOLSA, 0, (LPARAM)&ti);
        m_wndToolTip.SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
    }
    for (int i = 0; i < GetCount(); i++) {
        CString strTip = GetButtonTip(i);
        // IDs start at 1 because AddTool does not allow 0 together with a rectangle. Buttons
        // without a tip are skipped, so the IDs can have gaps.
        if (!strTip.IsEmpty())
            m_wndToolTip.AddTool(this, strTip, &m_Buttons[i]->m_rect, i + 1);
    }
}

BOOL CBCGToolBar::PreTranslateMessage(MSG* pMsg)
{
    // The tip control doesn't watch the bar by itself. It learns of the mouse only through these
    // relayed messages, and without them no tip would appear.
    if (m_wndToolTip.m_hWnd != NULL && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        m_wndToolTip.RelayEvent(pMsg);
    return CControlBar::PreTranslateMessage(pMsg);
}

void CBCGToolBar::OnDestroy()
{
    // Unregistered before the window goes, so that a change to all bars no longer reaches this
    // one.
    BCGRegisterToolbar(this, FALSE);
    if (m_wndToolTip.m_hWnd != NULL)
        m_wndToolTip.DestroyWindow();
    CControlBar::OnDestroy();
}

void CBCGToolBar::OnContextMenu(CWnd*, CPoint point)
{
    // The frame decides what a right click on a bar shows.
    CWnd* pOwner = GetOwner();
    // The point is in screen coordinates, or (-1, -1) when the menu was asked for by keyboard. It
    // is packed into 16-bit halves, so the receiver must unpack them as signed to handle monitors
    // left of or above the main one.
    if (pOwner != NULL)
        pOwner->SendMessage(BCGM_TOOLBARMENU, (WPARAM)m_hWnd, MAKELPARAM(point.x, point.y));
}

CSize CBCGToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Uses the rectangles of the last AdjustLayout and measures nothing itself. Before the first
    // layout they are empty, and the result is one default button's height and just the borders
    // and gripper in length.
    int cy = GetButtonSize().cy;
    int cx = cxBarBorder * 2 + GetGripperWidth();
    for (CBCGToolbarButton* pButton : m_Buttons) {
        cy = std::max<int>(cy, pButton->m_rect.Height());
        cx += pButton->m_rect.Width();
    }
    cx += m_rectCustomize.Width();
    cy += 2 * cyBarBorder;
    if (bStretch)
        cx = 32767;
    // For a vertical bar the two sizes change places, so the stretched 32767 becomes the height.
    return bHorz ? CSize(cx, cy) : CSize(cy, cx);
}

int CBCGToolBar::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); i++) {
        // Separators are passed over, but disabled buttons are found: they can be hot, and
        // OnLButtonDown refuses the press.
        if (!m_Buttons[i]->IsSeparator() && m_Buttons[i]->m_rect.PtInRect(point))
            return i;
    }
    return -1;
}

void CBCGToolBar::InvalidateButton(int iButton)
{
    CBCGToolbarButton* pButton = GetButton(iButton);
    // An index of -1 gives no button and does nothing, so callers can pass m_iHot or m_iPressed
    // without a test.
    if (pButton != NULL && m_hWnd != NULL)
        InvalidateRect(&pButton->m_rect);
}

void CBCGToolBar::DrawButtons(CDC* pDC)
{
    CSelectGuard font(pDC->m_hDC, globalData.fontRegular.m_hObject);
    for (int i = 0; i < GetCount(); i++) {
        CBCGVisualManager::BCGBUTTON_STATE state = CBCGVisualManager::ButtonsIsRegular;
        // A held button looks pressed only while the mouse is over it, and no other button lights
        // up meanwhile. With button 2 pressed and the mouse over 3, both are drawn as regular.
        if (i == m_iPressed && i == m_iHot)
            state = CBCGVisualManager::ButtonsIsPressed;
        else if (i == m_iHot && m_iPressed < 0)
            state = CBCGVisualManager::ButtonsIsHighlighted;
        m_Buttons[i]->OnDraw(pDC, m_Buttons[i]->m_rect, this, state);
        if (i == m_iSelected && IsCustomizeMode()) {
            // The button chosen while customising is framed.
            CRect rectFrame = m_Buttons[i]->m_rect;
            pDC->Draw3dRect(&rectFrame, globalData.clrBarText, globalData.clrBarText);
            rectFrame.DeflateRect(1, 1);
            pDC->Draw3dRect(&rectFrame, globalData.clrBarText, globalData.clrBarText);
        }
    }
    DrawCustomizeButton(pDC);
    // Drawn last, so that no button covers the mark.
    DrawInsertMark(pDC);
}

void CBCGToolBar::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    // Drawn off screen first, so the bar does not flicker.
    CDC dc;
    dc.CreateCompatibleDC(&dcPaint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcPaint, rectClient.Width(), rectClient.Height());
    // Declared after dc and bitmap, so it is destroyed before them and takes the bitmap out of the
    // context first; a bitmap can't be deleted while it is selected.
    CSelectGuard selBitmap(dc, bitmap);
    CBCGVisualManager* pManager = CBCGVisualManager::GetInstance();
    pManager->OnFillBarBackground(&dc, this, rectClient);
    if (m_dwStyle & CBRS_GRIPPER)
        pManager->OnDrawBarGripper(&dc, CRect(0, 0, GetGripperWidth() + 2, rectClient.bottom), TRUE, this);
    DrawButtons(&dc);
    dcPaint.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dc, 0, 0, SRCCOPY);
}

BOOL CBCGToolBar::OnEraseBkgnd(CDC*)
{
    // OnPaint copies a finished picture over the whole client area, so erasing first would bring
    // back the flicker.
    return TRUE;
}

void CBCGToolBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    Invalidate();
}

void CBCGToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    BOOL bCustomizeHot = m_rectCustomize.PtInRect(point) && !IsCustomizeMode();
    if (bCustomizeHot != m_bCustomizeHot) {
        m_bCustomizeHot = bCustomizeHot;
        InvalidateRect(&m_rectCustomize);
    }
    // Nothing is hot while customising. Otherwise only a change of button repaints, first the one
    // left and then the one entered.
    int iHot = IsCustomizeMode() ? -1 : HitTest(point);
    if (iHot != m_iHot) {
        InvalidateButton(m_iHot);
        m_iHot = iHot;
        InvalidateButton(m_iHot);
    }
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
        // A tracking request ends with the one WM_MOUSELEAVE it delivers. OnMouseLeave clears the
        // flag so that the next move asks again.
        m_bTracking = ::TrackMouseEvent(&tme);
    }
    CControlBar::OnMouseMove(nFlags, point);
}

LRESULT CBCGToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    if (m_bCustomizeHot) {
        m_bCustomizeHot = FALSE;
        InvalidateRect(&m_rectCustomize);
    }
    // While a button is down m_iHot stays, because DrawButtons needs it equal to m_iPressed to
    // show the press, for instance under an open menu. For an ordinary button the capture keeps
    // the moves coming, and OnMouseMove updates it.
    if (m_iPressed < 0) {
        InvalidateButton(m_iHot);
        m_iHot = -1;
    }
    return 0;
}

void CBCGToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode()) {
        // Buttons run nothing now: they are chosen and dragged.
        int iButton = IsCustomizable() ? HitTest(point) : -1;
        if (iButton >= 0)
            OnCustomizeButtonDown(iButton, point);
        return;
    }
    // Acts at once on the press, without capture or a pressed state, so the matching button-up
    // finds m_iPressed at -1 and goes to the base class.
    if (m_rectCustomize.PtInRect(point)) {
        OnClickCustomizeButton();
        return;
    }
    int iButton = HitTest(point);
    // A press on empty space, a separator or a disabled button goes to the base class, which can
    // start dragging the bar.
    if (iButton < 0 || (m_Buttons[iButton]->m_nStyle & TBBS_DISABLED)) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    // Both are set because DrawButtons shows a press only where the two agree, and the press may
    // come before any mouse move.
    m_iPressed = m_iHot = iButton;
    InvalidateButton(iButton);
    if (IsMenuBar()) {
        // Menus open at once, while the button is down.
        UpdateWindow();
        // m_iPressed stays set during the call, so the item remains drawn as pressed; it is
        // cleared only afterwards.
        OnClickButton(iButton);
        m_iPressed = -1;
        InvalidateButton(iButton);
        return;
    }
    // With the capture the button-up arrives even when the mouse is let go outside the bar, so a
    // press can't be left hanging.
    SetCapture();
}

void CBCGToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A second click soon after the first is a click of its own.
    OnLButtonDown(nFlags, point);
}

void CBCGToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    int iPressed = m_iPressed;
    if (iPressed < 0) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at
    // once and OnCaptureChanged would take a press still set for a cancelled one. The local
    // iPressed carries the index on.
    m_iPressed = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    InvalidateButton(iPressed);
    // Letting go anywhere but on the pressed button cancels the click.
    if (HitTest(point) == iPressed)
        OnClickButton(iPressed);
}

void CBCGToolBar::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the capture to another window cancels the press, so a later button-up runs nothing. A
    // menu bar is left out because it never takes the capture for a press, and an opening menu
    // must not clear the pressed look.
    if (m_iPressed >= 0 && !IsMenuBar()) {
        InvalidateButton(m_iPressed);
        m_iPressed = -1;
    }
    CControlBar::OnCaptureChanged(pWnd);
}

void CBCGToolBar::OnClickButton(int iButton)
{
    CBCGToolbarButton* pButton = GetButton(iButton);
    if (pButton == NULL || pButton->m_nID == 0 || IsCustomizeMode())
        return;
    CWnd* pOwner = GetOwner();
    // Posted, not sent, so the command runs after the mouse handler has returned, and its handler
    // is free to change the bar's buttons.
    if (pOwner != NULL)
        pOwner->PostMessage(WM_COMMAND, pButton->m_nID);
}

// The update of one tool-bar button through its command's handlers.
class CBCGToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        // Tells DoUpdate that a handler has decided the state; otherwise it could disable the
        // button as one without a handler.
        m_bEnableChanged = TRUE;
        CBCGToolBar* pBar = (CBCGToolBar*)m_pOther;
        UINT nOld = pBar->GetButtonStyle(m_nIndex);
        pBar->SetButtonStyle(m_nIndex, bOn ? (nOld & ~TBBS_DISABLED) : (nOld | TBBS_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        CBCGToolBar* pBar = (CBCGToolBar*)m_pOther;
        // Both bits are cleared first, so a button is never checked and indeterminate at once. 1
        // sets the first, 2 the second, and other values leave it unchecked.
        UINT nOld = pBar->GetButtonStyle(m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nOld |= TBBS_CHECKED;
        else if (nCheck == 2)
            nOld |= TBBS_INDETERMINATE;
        pBar->SetButtonStyle(m_nIndex, nOld);
    }
    // Does nothing on purpose: a handler shared with a menu item may set that item's text, and the
    // button must keep its own label.
    void SetText(LPCTSTR) override {}
};

void CBCGToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CBCGToolCmdUI state;
    state.m_pOther = this;
    // The count is taken once, before the loop, so update handlers must not add or remove buttons
    // during the pass.
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        CBCGToolbarButton* pButton = m_Buttons[state.m_nIndex];
        if (pButton->IsSeparator() || pButton->m_nID == 0)
            continue;
        state.m_nID = pButton->m_nID;
        // Passes the caller's flag on, unlike the status bar: when it is set, a button whose
        // command has no handler is disabled.
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
