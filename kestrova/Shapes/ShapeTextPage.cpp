// ShapeTextPage.cpp: the note editor's Text page.
#include "ShapeEditSheet.h"

#include "NoteControls.h"
#include "Options.h"
#include "Shape.h"
#include "dbg_util.h"
#include "res/resource.h"

// Edits the text, font, colour and alignment of the note under edit. Each change by the user goes
// to the shape that EditedShape returns, followed by UpdateView; without such a shape the note's
// part is skipped. The page keeps its own copy of text, font and colour, from which Refresh fills
// the edit box. While Refresh does so, m_bFilling keeps OnChangeEditText from treating the new
// content as typing.
IMPLEMENT_DYNAMIC(CShapeTextPage, CGenericPage)

BEGIN_MESSAGE_MAP(CShapeTextPage, CGenericPage)
    ON_EN_CHANGE(IDC_NOTE_TEXT, OnChangeEditText)
    ON_BN_CLICKED(IDC_NOTE_ALIGN_LEFT, OnBtnAlignLeft)
    ON_BN_CLICKED(IDC_NOTE_ALIGN_CENTER, OnBtnAlignCenter)
    ON_BN_CLICKED(IDC_NOTE_ALIGN_RIGHT, OnBtnAlignRight)
    ON_BN_CLICKED(IDC_NOTE_FONT, OnBtnFont)
END_MESSAGE_MAP()

namespace
{
const ToolTipEntry TOOL_TIPS[] = {
    {IDC_NOTE_FONT, IDS_TIP_NOTE_FONT},
    {IDC_NOTE_ALIGN_LEFT, IDS_TIP_NOTE_ALIGN_LEFT},
    {IDC_NOTE_ALIGN_CENTER, IDS_TIP_NOTE_ALIGN_CENTER},
    {IDC_NOTE_ALIGN_RIGHT, IDS_TIP_NOTE_ALIGN_RIGHT},
    {IDC_NOTE_TEXT, IDS_TIP_NOTE_TEXT},
};
} // namespace

CShapeTextPage::CShapeTextPage() : CGenericPage(IDD_NOTE_TEXT), m_crText(0), m_bFilling(FALSE)
{
    DbgTrace(3, "[CShapeTextPage: Constructor]");
    LOGFONT lf = CShape::DefaultFont();
    m_font.CreateFontIndirect(&lf);
}

void CShapeTextPage::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

// Replaces only the page's font. The edit box shows it after the SetFont call in Refresh or
// OnBtnFont.
void CShapeTextPage::SetTextFont(const LOGFONT& lf)
{
    DbgTrace(3, "[CShapeTextPage::SetTextFont]");
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
}

BOOL CShapeTextPage::OnInitDialog()
{
    DbgTrace(3, "[CShapeTextPage::OnInitDialog]");
    CGenericPage::OnInitDialog();
    SetButtonIcon(this, IDC_NOTE_ALIGN_LEFT, IDI_ALIGN_LEFT);
    SetButtonIcon(this, IDC_NOTE_ALIGN_CENTER, IDI_ALIGN_CENTER);
    SetButtonIcon(this, IDC_NOTE_ALIGN_RIGHT, IDI_ALIGN_RIGHT);
    Refresh();
    GetDlgItem(IDC_NOTE_TEXT)->SetFocus();
    return FALSE; // the focus is set
}

void CShapeTextPage::Refresh()
{
    if (m_hWnd == NULL)
        return;
    // The text in the note's own font.
    m_bFilling = TRUE;
    // This call sends EN_CHANGE before it returns, so the flag has to be set around it.
    SetDlgItemText(IDC_NOTE_TEXT, m_strText);
    GetDlgItem(IDC_NOTE_TEXT)->SetFont(&m_font);
    m_bFilling = FALSE;
}

void CShapeTextPage::OnChangeEditText()
{
    if (m_bFilling)
        return;
    // The page's copy is updated first, even when there is no shape to pass the text to.
    GetDlgItemText(IDC_NOTE_TEXT, m_strText);
    CShape* pShape = EditedShape(this);
    if (pShape == NULL)
        return;
    pShape->SetText(m_strText);
    pShape->UpdateView();
}

// The values 0, 1 and 2 passed by the buttons equal DT_LEFT, DT_CENTER and DT_RIGHT.
void CShapeTextPage::Align(int nAlign)
{
    CShape* pShape = EditedShape(this);
    if (pShape == NULL)
        return;
    pShape->SetTextHorzAlign(nAlign);
    pShape->UpdateView();
}

void CShapeTextPage::OnBtnAlignLeft()
{
    Align(0);
}

void CShapeTextPage::OnBtnAlignCenter()
{
    Align(1);
}

void CShapeTextPage::OnBtnAlignRight()
{
    Align(2);
}

void CShapeTextPage::OnBtnFont()
{
    DbgTrace(3, "[CShapeTextPage::OnBtnFont]");
    LOGFONT lf;
    m_font.GetLogFont(&lf);
    CFontDialog dlg(&lf, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS, NULL, this);
    // Must be set before DoModal: it is the colour the dialog starts with, offered because of
    // CF_EFFECTS.
    dlg.m_cf.rgbColors = m_crText;
    if (dlg.DoModal() != IDOK)
        return;
    dlg.GetCurrentFont(&lf);
    SetTextFont(lf);
    m_crText = dlg.GetColor();
    // The edit box holds a font handle, not the CFont object, so it must be given the new one.
    GetDlgItem(IDC_NOTE_TEXT)->SetFont(&m_font);
    CShape* pShape = EditedShape(this);
    if (pShape == NULL)
        return;
    pShape->SetTextFont(lf);
    pShape->SetTextColor(m_crText);
    // One update after both setters shows the new font and colour together.
    pShape->UpdateView();
}
