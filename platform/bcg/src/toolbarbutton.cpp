// CBCGToolbarButton: one button of a tool bar, its size and its drawing.
#include "BCGCB.h"
#include "toolbarimpl.h"
#include <algorithm>

using namespace bcgtoolbar;

// Holds one button's command ID, picture, text and style, measures it, and paints it through the
// current visual manager. OnCalculateSize and OnDraw use the same test for showing text, so a
// change to one needs the same change in the other, or a label is drawn without room for it.
// Copying goes through operator=, on which the customisation code relies to keep and restore
// buttons.
IMPLEMENT_DYNCREATE(CBCGToolbarButton, CObject)

CBCGToolbarButton::CBCGToolbarButton()
    : m_nID(0), m_iImage(-1), m_bText(FALSE), m_bImage(TRUE), m_nStyle(TBBS_BUTTON), m_bLocked(FALSE)
{
}

// The fourth parameter is ignored. A negative iImage makes a button without a picture, which shows
// its text even though m_bText is FALSE.
CBCGToolbarButton::CBCGToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL, BOOL bLocked)
    : m_nID(uiID), m_iImage(iImage), m_strText(lpszText), m_bText(FALSE), m_bImage(iImage >= 0), m_nStyle(TBBS_BUTTON),
      m_bLocked(bLocked)
{
}

CBCGToolbarButton::CBCGToolbarButton(const CBCGToolbarButton& src) : CObject()
{
    *this = src;
}

// Copies field by field, as CObject itself cannot be copied; a new member must be added here or
// copies lose it.
CBCGToolbarButton& CBCGToolbarButton::operator=(const CBCGToolbarButton& src)
{
    m_nID = src.m_nID;
    m_iImage = src.m_iImage;
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_nStyle = src.m_nStyle;
    m_bLocked = src.m_bLocked;
    m_rect = src.m_rect;
    return *this;
}

CSize CBCGToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz, BOOL bTextLabels)
{
    if (IsSeparator())
        return bHorz ? CSize(cxSeparator, sizeDefault.cy) : CSize(sizeDefault.cx, cxSeparator);
    CSize size = m_bImage ? sizeDefault : CSize(0, sizeDefault.cy);
    // A button without a picture always shows its text.
    BOOL bShowText = (m_bText || bTextLabels || !m_bImage) && !m_strText.IsEmpty();
    if (bShowText) {
        CString strText = m_strText;
        // DrawText does not draw the & of a mnemonic, so it must not count in the width.
        strText.Remove('&');
        CSize sizeText = pDC->GetTextExtent(strText);
        if (m_bImage) {
            // The label goes under the image.
            size.cx = std::max<int>(size.cx, sizeText.cx + cxButtonMargin);
            // With a default of 23 x 22 and text of 40 x 13 this gives 47 x 37; without a picture
            // it would be 54 x 22.
            size.cy += sizeText.cy + 2;
        } else {
            size.cx = sizeText.cx + 2 * cxButtonMargin;
        }
    }
    return size;
}

void CBCGToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CBCGToolBar* pToolBar,
                               CBCGVisualManager::BCGBUTTON_STATE state)
{
    CBCGVisualManager* pManager = CBCGVisualManager::GetInstance();
    if (IsSeparator()) {
        pManager->OnDrawSeparator(pDC, pToolBar, rect, TRUE);
        return;
    }
    BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    // Keeps a disabled button from looking hot or pressed.
    if (bDisabled)
        state = CBCGVisualManager::ButtonsIsRegular;
    pManager->OnFillButtonInterior(pDC, this, rect, state);
    CSize sizeImage = pToolBar->GetImageSize();
    CBCGToolBarImages* pImages = pToolBar->GetImages();
    BOOL bHasImage = m_bImage && m_iImage >= 0 && m_iImage < pImages->GetCount();
    BOOL bShowText = (m_bText || pToolBar->AreTextLabels() || !m_bImage) && !m_strText.IsEmpty();
    int yText = rect.top;
    if (bHasImage) {
        int x = rect.left + (rect.Width() - sizeImage.cx) / 2;
        int y = rect.top + (bShowText ? cyButtonMargin / 2 : (rect.Height() - sizeImage.cy) / 2);
        if (state == CBCGVisualManager::ButtonsIsPressed) {
            x++;
            y++;
        }
        pImages->Draw(pDC, m_iImage, CPoint(x, y), state != CBCGVisualManager::ButtonsIsRegular, bDisabled, sizeImage);
        // Taken from the shifted y, so a pressed button's label moves down with its picture. With
        // the top at 0 and an image 16 high, the text starts at 20, or at 21 when pressed.
        yText = y + sizeImage.cy + 1;
    }
    if (bShowText) {
        CRect rectText = rect;
        if (bHasImage)
            rectText.top = yText;
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(pManager->GetToolbarButtonTextColor(this, state));
        UINT nFormat = DT_CENTER | DT_SINGLELINE | (bHasImage ? DT_TOP : DT_VCENTER);
        pDC->DrawText(m_strText, &rectText, nFormat);
    }
    pManager->OnDrawButtonBorder(pDC, this, rect, state);
}
