// ShapeSizePage.cpp: the note editor's Size page: width, height, and both at once.
#include "ShapeEditSheet.h"

#include "NoteControls.h"
#include "Options.h"
#include "Shape.h"
#include "dbg_util.h"
#include "res/resource.h"

// Lets the user scale the edited note with three linked sliders. A slider move arrives in
// OnHScroll, which works out the two scales, brings the other sliders into step and passes the
// scales to the note through ApplySize. The combined slider has no scale of its own:
// m_nProportional holds its last accepted position, and only the distance moved from there counts.
// Refresh goes the other way, from the stored scales to the sliders, and does nothing until the
// controls exist.
IMPLEMENT_DYNAMIC(CShapeSizePage, CGenericPage)

BEGIN_MESSAGE_MAP(CShapeSizePage, CGenericPage)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_NOTE_RESET, OnBtnReset)
END_MESSAGE_MAP()

namespace
{
const ToolTipEntry TOOL_TIPS[] = {
    {IDC_NOTE_WIDTH_SLIDER, IDS_TIP_NOTE_WIDTH},
    {IDC_NOTE_HEIGHT_SLIDER, IDS_TIP_NOTE_HEIGHT},
    {IDC_NOTE_SIZE_SLIDER, IDS_TIP_NOTE_SIZE},
    {IDC_NOTE_RESET, IDS_TIP_NOTE_RESET},
};
// Also fits the combined slider, since the average of two values in 0..400 lies in 0..400.
const int SCALE_MAX = 400;
} // namespace

CShapeSizePage::CShapeSizePage() : CGenericPage(IDD_NOTE_SIZE), m_nHorzScale(0), m_nVertScale(0), m_nProportional(0)
{
    DbgTrace(3, "[CShapeSizePage: Constructor]");
}

void CShapeSizePage::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

void CShapeSizePage::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOTE_WIDTH_SLIDER, m_wndWidth);
    DDX_Control(pDX, IDC_NOTE_HEIGHT_SLIDER, m_wndHeight);
    DDX_Control(pDX, IDC_NOTE_SIZE_SLIDER, m_wndSize);
}

BOOL CShapeSizePage::OnInitDialog()
{
    DbgTrace(3, "[CShapeSizePage::OnInitDialog]");
    CGenericPage::OnInitDialog();
    // The range has to be set before Refresh sets the positions, because a slider holds its
    // position within its range.
    for (CSliderCtrl* pSlider : {&m_wndWidth, &m_wndHeight, &m_wndSize})
        pSlider->SetRange(0, SCALE_MAX, TRUE);
    Refresh();
    return TRUE;
}

void CShapeSizePage::Refresh()
{
    if (m_hWnd == NULL || m_wndWidth.m_hWnd == NULL)
        return;
    // Integer division drops a half: scales of 100 and 151 give 125.
    m_nProportional = (m_nHorzScale + m_nVertScale) / 2;
    m_wndWidth.SetPos(m_nHorzScale);
    m_wndHeight.SetPos(m_nVertScale);
    m_wndSize.SetPos(m_nProportional);
}

// Sliders report through WM_HSCROLL, so pScrollBar is the slider itself and its ID tells which one
// moved. The position is read from the control because nPos is filled in only for some scroll
// codes.
void CShapeSizePage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    int nId = pScrollBar != NULL ? pScrollBar->GetDlgCtrlID() : 0;
    if (nId == IDC_NOTE_WIDTH_SLIDER) {
        DbgTrace(7, "  Slider Width");
        m_nHorzScale = m_wndWidth.GetPos();
        // Moves the starting point of the combined slider too; otherwise its next move would be
        // measured from an outdated position.
        m_nProportional = (m_nHorzScale + m_nVertScale) / 2;
        m_wndSize.SetPos(m_nProportional);
    } else if (nId == IDC_NOTE_HEIGHT_SLIDER) {
        DbgTrace(7, "  Slider Height");
        m_nVertScale = m_wndHeight.GetPos();
        m_nProportional = (m_nHorzScale + m_nVertScale) / 2;
        m_wndSize.SetPos(m_nProportional);
    } else if (nId == IDC_NOTE_SIZE_SLIDER) {
        DbgTrace(7, "  Slider Size");
        // Both scales move by the same amount, or nothing moves when one would leave 0..400.
        int d = m_wndSize.GetPos() - m_nProportional;
        // With scales 100 and 300 the combined slider stands at 200. Moved to 260, d is 60 and the
        // scales become 160 and 360. Moved to 320, d is 120 and the height would be 420, so the
        // move is refused and the slider goes back to 200.
        int h = m_nHorzScale + d, v = m_nVertScale + d;
        if (h >= 0 && h <= SCALE_MAX && v >= 0 && v <= SCALE_MAX) {
            m_nHorzScale = h;
            m_nVertScale = v;
            m_wndWidth.SetPos(h);
            m_wndHeight.SetPos(v);
            m_nProportional += d;
        } else {
            m_wndSize.SetPos(m_nProportional);
        }
    } else {
        CGenericPage::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    ApplySize();
}

void CShapeSizePage::ApplySize()
{
    CShape* pShape = EditedShape(this);
    if (pShape == NULL)
        return;
    pShape->SetSize(m_nHorzScale, m_nVertScale);
    pShape->UpdateView();
}

void CShapeSizePage::OnBtnReset()
{
    DbgTrace(3, "[CShapeSizePage::OnBtnReset]");
    CShape* pShape = EditedShape(this);
    if (pShape == NULL)
        return;
    pShape->SetSize(-1, -1);
    pShape->UpdateView();
    // The note decides what scales the -1 arguments lead to, so they are read back from it after
    // SetSize.
    m_nHorzScale = pShape->GetHorzScale();
    m_nVertScale = pShape->GetVertScale();
    m_wndWidth.SetPos(m_nHorzScale);
    m_wndHeight.SetPos(m_nVertScale);
    m_nProportional = CShape::SCALE_FULL;
    m_wndSize.SetPos(m_nProportional);
}
