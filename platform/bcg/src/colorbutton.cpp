// CBCGColorButton: a button showing a colour, with a pop-up palette to choose another.
#include "BCGCB.h"
#include "BCGColorButton.h"

#include <afxdlgs.h>

IMPLEMENT_DYNAMIC(CBCGColorButton, CBCGButton)

BEGIN_MESSAGE_MAP(CBCGColorButton, CBCGButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
// Five rows of eight: greys and the strong, dark and light shades of the usual hues.
const COLORREF DEFAULT_COLORS[] = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
    RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
    RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
    RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
    RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
};
const int ARROW_WIDTH = 12;
} // namespace

CBCGColorButton::CBCGColorButton()
    : m_color(RGB(0, 0, 0)), m_colors(std::begin(DEFAULT_COLORS), std::end(DEFAULT_COLORS)), m_nColumns(8),
      m_colorAutomatic(RGB(0, 0, 0)), m_pPopup(NULL), m_bNotifying(FALSE)
{
}

CBCGColorButton::~CBCGColorButton()
{
    if (m_pPopup != NULL)
        m_pPopup->Close(CBCGColorPopup::ENTRY_NONE);
}

void CBCGColorButton::SetColor(COLORREF color)
{
    m_color = color;
    if (m_hWnd != NULL)
        Invalidate();
}

void CBCGColorButton::SetColors(const COLORREF* pColors, int nCount)
{
    m_colors.assign(pColors, pColors + (nCount > 0 ? nCount : 0));
}

void CBCGColorButton::SetColumnsNumber(int nColumns)
{
    m_nColumns = nColumns > 0 ? nColumns : 1;
}

void CBCGColorButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL bEnable)
{
    m_strOther = bEnable && lpszLabel != NULL ? lpszLabel : "";
}

void CBCGColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_strAutomatic = bEnable && lpszLabel != NULL ? lpszLabel : "";
    m_colorAutomatic = colorAutomatic;
}

void CBCGColorButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    // The kit's face, the colour and the arrow that opens the palette.
    DrawFace(pDC, rect, uiState);
    CRect rectColor = rect;
    rectColor.DeflateRect(4, 4);
    rectColor.right -= ARROW_WIDTH;
    BOOL bDisabled = (uiState & ODS_DISABLED) != 0;
    COLORREF color = m_color == CLR_DEFAULT ? m_colorAutomatic : m_color;
    if (!bDisabled)
        pDC->FillSolidRect(&rectColor, color);
    pDC->Draw3dRect(&rectColor, globalData.clrBarShadow, globalData.clrBarShadow);
    CPoint ptArrow(rect.right - 4 - ARROW_WIDTH / 2, rect.top + rect.Height() / 2 - 1);
    COLORREF clrArrow = bDisabled ? globalData.clrGrayedText : globalData.clrBarText;
    for (int i = 0; i < 3; ++i)
        pDC->FillSolidRect(ptArrow.x - 2 + i, ptArrow.y + i, 5 - 2 * i, 1, clrArrow);
}

BOOL CBCGColorButton::OnClicked()
{
    if (m_bNotifying)
        return FALSE; // the button's own news for the parent
    ShowPalette();
    return TRUE;
}

void CBCGColorButton::ShowPalette()
{
    if (m_pPopup != NULL || m_hWnd == NULL)
        return;
    CRect rect;
    GetWindowRect(&rect);
    m_pPopup = new CBCGColorPopup(this);
    if (!m_pPopup->Create(CPoint(rect.left, rect.bottom)))
        m_pPopup = NULL; // the pop-up deleted itself
}

void CBCGColorButton::OnPaletteClosed(COLORREF color, BOOL bOther)
{
    m_pPopup = NULL;
    if (bOther) {
        COLORREF colorOther = m_color == CLR_DEFAULT ? m_colorAutomatic : m_color;
        if (ChooseOtherColor(colorOther))
            UpdateColor(colorOther);
    } else if (color != CLR_NONE) {
        UpdateColor(color);
    }
}

BOOL CBCGColorButton::ChooseOtherColor(COLORREF& color)
{
    CColorDialog dlg(color, CC_FULLOPEN, GetParent());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    color = dlg.GetColor();
    return TRUE;
}

void CBCGColorButton::UpdateColor(COLORREF color)
{
    SetColor(color);
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    m_bNotifying = TRUE;
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
    m_bNotifying = FALSE;
}

void CBCGColorButton::OnDestroy()
{
    if (m_pPopup != NULL)
        m_pPopup->Close(CBCGColorPopup::ENTRY_NONE);
    CBCGButton::OnDestroy();
}
