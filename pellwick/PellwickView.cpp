// PellwickView.cpp: drawing, zoom and the editing commands of the view.
#include "PellwickView.h"

#include <cmath>

#include "BCMenu.h"
#include "ImageDataObject.h"
#include "MainFrm.h"
#include "PellwickApp.h"
#include "PellwickDoc.h"
#include "ShellUtil.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CPellwickView, CScrollView)

BEGIN_MESSAGE_MAP(CPellwickView, CScrollView)
    // void OnLButtonDown(UINT nFlags, CPoint point)
    ON_WM_LBUTTONDOWN()
    // void OnLButtonUp(UINT nFlags, CPoint point)
    ON_WM_LBUTTONUP()
    // void OnRButtonUp(UINT nFlags, CPoint point)
    ON_WM_RBUTTONUP()
    // void OnMouseMove(UINT nFlags, CPoint point)
    ON_WM_MOUSEMOVE()
    // BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    ON_WM_SETCURSOR()
    // void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    ON_WM_KEYDOWN()
    // void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
    ON_WM_KEYUP()
    // BOOL OnEraseBkgnd(CDC* pDC)
    ON_WM_ERASEBKGND()
    ON_COMMAND(ID_ENABLE_SELECTION, OnEnableSelection)
    ON_UPDATE_COMMAND_UI(ID_ENABLE_SELECTION, OnUpdateEnableSelection)
    ON_COMMAND(ID_ZOOM_IN, OnZoomIn)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_IN, OnUpdateImageLoaded)
    ON_COMMAND(ID_ZOOM_OUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_OUT, OnUpdateImageLoaded)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateImageLoaded)
    ON_COMMAND(ID_EDIT_CUT, OnEditCrop)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCrop)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_COMMAND(ID_HELP_ONLINE, OnHelpOnline)
    ON_UPDATE_COMMAND_UI(ID_HELP_ONLINE, OnUpdateAlways)
    ON_COMMAND(ID_HELP_DEMO, OnHelpDemo)
    ON_UPDATE_COMMAND_UI(ID_HELP_DEMO, OnUpdateAlways)
    // The editor, resizing, conversion, printing, preferences, saving options and the gallery
    // dialog are not in this build: their commands are there and disabled.
    ON_UPDATE_COMMAND_UI(ID_IMAGE_EDITOR, OnUpdateLater)
    ON_UPDATE_COMMAND_UI(ID_EDIT_RESIZE, OnUpdateLater)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CONVERT, OnUpdateLater)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateLater)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_PREFERENCES, OnUpdateLater)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_SAVINGS, OnUpdateLater)
    ON_UPDATE_COMMAND_UI(ID_IMAGES_GALLERY, OnUpdateLater)
    ON_UPDATE_COMMAND_UI(ID_CLEAR_GALLERY, OnUpdateLater)
    ON_UPDATE_COMMAND_UI(ID_FILE_SEND_MAIL, OnUpdateLater)
    ON_UPDATE_COMMAND_UI(ID_FILE_PUBLISH, OnUpdateLater)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXTRACT, OnUpdateLater)
    ON_UPDATE_COMMAND_UI(ID_FILE_SLIDESHOW, OnUpdateLater)
END_MESSAGE_MAP()

namespace
{
int RoundHalfAway(double v)
{
    return v < 0 ? -(int)(-v + 0.5) : (int)(v + 0.5);
}
} // namespace

CPellwickView::CPellwickView()
    : m_bSelectionChanged(FALSE), m_bSelectionEnabled(FALSE), m_dZoom(1.0), m_nZoomedWidth(-1), m_nZoomedHeight(-1),
      m_x1(0), m_y1(0), m_x2(0), m_y2(0), m_bHasSelection(FALSE), m_bCreating(FALSE), m_bMoving(FALSE), m_nEdgeX(0),
      m_nEdgeY(0), m_bCtrl(FALSE), m_bDragReady(FALSE), m_bDragging(FALSE)
{
    m_hArrow = ::LoadCursor(NULL, IDC_ARROW);
    m_hMove = ::LoadCursor(NULL, IDC_SIZEALL);
    m_hSizeNESW = ::LoadCursor(NULL, IDC_SIZENESW);
    m_hSizeNS = ::LoadCursor(NULL, IDC_SIZENS);
    m_hSizeNWSE = ::LoadCursor(NULL, IDC_SIZENWSE);
    m_hSizeWE = ::LoadCursor(NULL, IDC_SIZEWE);
    m_hSelect = AfxGetApp()->LoadCursor(IDC_SELECTION);
    m_hReady = AfxGetApp()->LoadCursor(IDC_READYTODRAG);
    m_hDrag = AfxGetApp()->LoadCursor(IDC_DRAGGING);
    if (!m_hSelect)
        m_hSelect = ::LoadCursor(NULL, IDC_CROSS);
    if (!m_hReady)
        m_hReady = ::LoadCursor(NULL, IDC_HAND);
    if (!m_hDrag)
        m_hDrag = m_hReady;
    m_hCurrent = m_hArrow;
}

CPellwickView::~CPellwickView() {}

CPellwickDoc* CPellwickView::GetDocument() const
{
    return static_cast<CPellwickDoc*>(m_pDocument);
}

BOOL CPellwickView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, NULL, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    return CScrollView::PreCreateWindow(cs);
}

BOOL CPellwickView::OnEraseBkgnd(CDC*)
{
    return TRUE; // OnDraw paints every pixel
}

CPoint CPellwickView::ImageOffset() const
{
    CRect rc;
    GetClientRect(&rc);
    return CPoint(rc.Width() > m_nZoomedWidth ? (rc.Width() - m_nZoomedWidth) / 2 : 0,
                  rc.Height() > m_nZoomedHeight ? (rc.Height() - m_nZoomedHeight) / 2 : 0);
}

CRect CPellwickView::ImageRect() const
{
    CPoint ptOffset = ImageOffset();
    return CRect(ptOffset, CSize(m_nZoomedWidth, m_nZoomedHeight));
}

void CPellwickView::OnDraw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CPoint ptScroll = GetScrollPosition();
    rcClient.OffsetRect(ptScroll);
    CPellwickDoc* pDoc = GetDocument();
    HDC hDC = pDC->m_hDC;
    if (!pDoc || !pDoc->IsImageLoaded() || m_nZoomedWidth <= 0 || m_nZoomedHeight <= 0) {
        ::FillRect(hDC, &rcClient, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        return;
    }
    CRect rcImage = ImageRect();
    // White around the picture, then the picture stretched to the zoom.
    HRGN hAround = ::CreateRectRgnIndirect(&rcClient);
    HRGN hImage = ::CreateRectRgnIndirect(&rcImage);
    ::CombineRgn(hAround, hAround, hImage, RGN_DIFF);
    ::FillRgn(hDC, hAround, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::DeleteObject(hAround);
    ::DeleteObject(hImage);
    ::SetStretchBltMode(hDC, COLORONCOLOR);
    pDoc->GetImage().GetObjectDataPtr()->Stretch(hDC, rcImage, NULL, SRCCOPY);
    if (m_bHasSelection) {
        CRect rc(ToClient(std::min(m_x1, m_x2) + 1, std::min(m_y1, m_y2) + 1),
                 ToClient(std::max(m_x1, m_x2), std::max(m_y1, m_y2)));
        rc.OffsetRect(ptScroll);
        HBRUSH hHatch = ::CreateHatchBrush(HS_HORIZONTAL, RGB(0xC0, 0xC0, 0xC0));
        ::FrameRect(hDC, &rc, hHatch);
        ::DeleteObject(hHatch);
        if (!m_bMoving) {
            ::PatBlt(hDC, rc.left, rc.top, rc.Width(), 1, DSTINVERT);
            ::PatBlt(hDC, rc.left, rc.bottom - 1, rc.Width(), 1, DSTINVERT);
            ::PatBlt(hDC, rc.left, rc.top + 1, 1, rc.Height() - 2, DSTINVERT);
            ::PatBlt(hDC, rc.right - 1, rc.top + 1, 1, rc.Height() - 2, DSTINVERT);
        }
    }
}

void CPellwickView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
}

void CPellwickView::OnUpdate(CView*, LPARAM, CObject*)
{
    DropSelection();
    CPellwickDoc* pDoc = GetDocument();
    const BTCImageData* pData = pDoc ? pDoc->GetImage().GetObjectDataPtr() : NULL;
    if (pData && pData->IsLoaded()) {
        m_nZoomedWidth = (int)(pData->GetWidth() * m_dZoom);
        m_nZoomedHeight = (int)(pData->GetHeight() * m_dZoom);
        SetScrollSizes(MM_TEXT, CSize(m_nZoomedWidth, m_nZoomedHeight));
        // "title.ext [WxHxbpp bpp]": the size part is cut again before every change.
        CString strTitle = pDoc->GetTitle();
        int nBlank = strTitle.Find(' ');
        if (nBlank >= 0)
            strTitle = strTitle.Left(nBlank);
        CString strExtension;
        if (strTitle.Find('.') < 0) {
            CString strPath = pDoc->GetPathName();
            int nDot = strPath.ReverseFind('.');
            if (nDot >= 0 && nDot > strPath.ReverseFind('\\'))
                strExtension = strPath.Mid(nDot);
        }
        CString strFull;
        strFull.Format("%s%s [%dx%dx%d bpp]", (LPCTSTR)strTitle, (LPCTSTR)strExtension, pData->GetWidth(),
                       pData->GetHeight(), pData->GetBitsPerPixel());
        pDoc->SetTitle(strFull);
    } else {
        m_nZoomedWidth = m_nZoomedHeight = 0;
        SetScrollSizes(MM_TEXT, CSize(1, 1));
    }
    Invalidate(FALSE);
}

CPoint CPellwickView::ToImage(CPoint ptClient, bool bRound) const
{
    CPoint pt = ptClient + GetScrollPosition() - ImageOffset();
    if (bRound)
        return CPoint(RoundHalfAway(pt.x / m_dZoom), RoundHalfAway(pt.y / m_dZoom));
    return CPoint((int)(pt.x / m_dZoom), (int)(pt.y / m_dZoom));
}

CPoint CPellwickView::ToClient(int x, int y) const
{
    CPoint ptOffset = ImageOffset();
    return CPoint(ptOffset.x + (int)(x * m_dZoom) - GetScrollPosition().x,
                  ptOffset.y + (int)(y * m_dZoom) - GetScrollPosition().y);
}

void CPellwickView::SetZoom(double dZoom)
{
    if (fabs(dZoom - m_dZoom) < 0.01)
        return;
    HCURSOR hOld = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
    CRect rcClient;
    GetClientRect(&rcClient);
    // The point to keep in the middle: the selection's centre or the client's.
    double xKeep, yKeep;
    if (m_bHasSelection) {
        xKeep = (m_x1 + m_x2) / 2.0;
        yKeep = (m_y1 + m_y2) / 2.0;
    } else {
        CPoint pt = rcClient.CenterPoint() + GetScrollPosition() - ImageOffset();
        xKeep = pt.x / m_dZoom;
        yKeep = pt.y / m_dZoom;
    }
    m_dZoom = dZoom;
    CPellwickDoc* pDoc = GetDocument();
    const BTCImageData* pData = pDoc ? pDoc->GetImage().GetObjectDataPtr() : NULL;
    if (pData && pData->IsLoaded()) {
        m_nZoomedWidth = (int)(pData->GetWidth() * m_dZoom);
        m_nZoomedHeight = (int)(pData->GetHeight() * m_dZoom);
        SetScrollSizes(MM_TEXT, CSize(m_nZoomedWidth, m_nZoomedHeight));
        CPoint ptScroll(m_nZoomedWidth > rcClient.Width() ? (int)(xKeep * m_dZoom) - rcClient.Width() / 2 : 0,
                        m_nZoomedHeight > rcClient.Height() ? (int)(yKeep * m_dZoom) - rcClient.Height() / 2 : 0);
        ScrollToPosition(CPoint(std::max(0L, ptScroll.x), std::max(0L, ptScroll.y)));
    }
    Invalidate(FALSE);
    ::SetCursor(hOld);
}

int CPellwickView::ZoomToFit()
{
    CPellwickDoc* pDoc = GetDocument();
    const BTCImageData* pData = pDoc ? pDoc->GetImage().GetObjectDataPtr() : NULL;
    if (!pData || !pData->IsLoaded())
        return (int)(m_dZoom * 100);
    SetScrollSizes(MM_TEXT, CSize(10, 10));
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(2, 2);
    double dZoom = std::min((double)rc.Width() / pData->GetWidth(), (double)rc.Height() / pData->GetHeight());
    SetZoom(dZoom > 0.01 ? dZoom : 0.01);
    return (int)(m_dZoom * 100);
}

CRect CPellwickView::GetSelectionRect() const
{
    return CRect(std::min(m_x1, m_x2) + 1, std::min(m_y1, m_y2) + 1, std::max(m_x1, m_x2) - 1,
                 std::max(m_y1, m_y2) - 1);
}

void CPellwickView::SelectImageRect(int x1, int y1, int x2, int y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    ClampCorners();
    m_bHasSelection = std::abs(m_x2 - m_x1) >= 2 && std::abs(m_y2 - m_y1) >= 2;
    m_bSelectionEnabled = TRUE;
    m_bSelectionChanged = TRUE;
    Invalidate(FALSE);
}

void CPellwickView::DropSelection()
{
    m_bHasSelection = m_bCreating = m_bMoving = FALSE;
    m_bSelectionChanged = TRUE;
}

void CPellwickView::ClampCorners()
{
    const BTCImageData* pData = GetDocument()->GetImage().GetObjectDataPtr();
    int w = pData->GetWidth(), h = pData->GetHeight();
    m_x1 = std::max(-1, std::min(m_x1, w));
    m_x2 = std::max(-1, std::min(m_x2, w));
    m_y1 = std::max(-1, std::min(m_y1, h));
    m_y2 = std::max(-1, std::min(m_y2, h));
}

void CPellwickView::CopyToClipboard()
{
    CPellwickDoc* pDoc = GetDocument();
    if (pDoc && pDoc->IsImageLoaded())
        CopyImageToClipboard(pDoc->GetSelectionImage());
}

void CPellwickView::Crop()
{
    CPellwickDoc* pDoc = GetDocument();
    if (!m_bHasSelection || !pDoc->IsImageLoaded())
        return;
    CString strCrop;
    strCrop.LoadString(IDS_CROP);
    pDoc->SaveUndo(strCrop);
    CRect rc = GetSelectionRect();
    rc.right += 1;
    rc.bottom += 1;
    pDoc->GetImage().GetObjectDataPtr()->Crop(rc);
    pDoc->SetModifiedFlag(TRUE);
    pDoc->ResetTitle();
    pDoc->UpdateAllViews(NULL);
}

void CPellwickView::OnEnableSelection()
{
    m_bSelectionEnabled = !m_bSelectionEnabled;
    if (!m_bSelectionEnabled) {
        DropSelection();
        Invalidate(FALSE);
    }
}

void CPellwickView::OnUpdateEnableSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetDocument()->IsImageLoaded());
    pCmdUI->SetCheck(m_bSelectionEnabled ? 1 : 0);
}

void CPellwickView::OnZoomIn()
{
    SetZoom(m_dZoom * 2);
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->SetZoomText((int)(m_dZoom * 100));
}

void CPellwickView::OnZoomOut()
{
    SetZoom(m_dZoom * 0.5);
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->SetZoomText((int)(m_dZoom * 100));
}

void CPellwickView::OnUpdateImageLoaded(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetDocument()->IsImageLoaded());
}

void CPellwickView::OnEditCopy()
{
    if (m_bHasSelection)
        CopyToClipboard();
}

void CPellwickView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bHasSelection && (theApp.CopyAsBMP || theApp.CopyAsWMF));
}

void CPellwickView::OnEditPaste()
{
    if (!::IsClipboardFormatAvailable(CF_BITMAP) || !::OpenClipboard(m_hWnd))
        return;
    BTCImageData data;
    HBITMAP hBitmap = (HBITMAP)::GetClipboardData(CF_BITMAP);
    bool bTaken = hBitmap && data.FromHandle(hBitmap);
    ::CloseClipboard();
    if (!bTaken)
        return;
    CPellwickDoc* pDoc = GetDocument();
    pDoc->AddToGallery();
    pDoc->SetModifiedFlag(FALSE);
    theApp.OnFileNewDocument();
    pDoc->GetImage().Attach(data);
    pDoc->SetModifiedFlag(TRUE);
    pDoc->UpdateAllViews(NULL);
}

void CPellwickView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_BITMAP));
}

void CPellwickView::OnEditSelectAll()
{
    const BTCImageData* pData = GetDocument()->GetImage().GetObjectDataPtr();
    SelectImageRect(-1, -1, pData->GetWidth(), pData->GetHeight());
}

void CPellwickView::OnEditCrop()
{
    Crop();
}

void CPellwickView::OnUpdateEditCrop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bHasSelection);
}

void CPellwickView::OnEditUndo()
{
    HCURSOR hOld = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
    CPellwickDoc* pDoc = GetDocument();
    pDoc->Undo();
    pDoc->SetModifiedFlag(TRUE);
    pDoc->ResetTitle();
    pDoc->UpdateAllViews(NULL);
    ::SetCursor(hOld);
}

void CPellwickView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetDocument()->CanUndo());
}

void CPellwickView::OnEditRedo()
{
    HCURSOR hOld = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
    CPellwickDoc* pDoc = GetDocument();
    pDoc->Redo();
    pDoc->SetModifiedFlag(TRUE);
    pDoc->ResetTitle();
    pDoc->UpdateAllViews(NULL);
    ::SetCursor(hOld);
}

void CPellwickView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetDocument()->CanRedo());
}

void CPellwickView::OnHelpOnline()
{
    OpenOnlineHelp();
}

void CPellwickView::OnHelpDemo()
{
    OpenOnlineDemo();
}

void CPellwickView::OnUpdateLater(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void CPellwickView::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CPellwickView::ShowContextMenu(CPoint ptScreen)
{
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame)
        return;
    BCMenu menu;
    menu.CreatePopupMenu();
    CPellwickDoc* pDoc = GetDocument();
    bool bImage = pDoc->IsImageLoaded();
    CString strSelection;
    strSelection.LoadString(IDS_ENABLE_SELECTION);
    menu.AppendODMenu(strSelection, MF_STRING | (bImage ? 0 : MF_GRAYED) | (m_bSelectionEnabled ? MF_CHECKED : 0),
                      ID_ENABLE_SELECTION);
    menu.AppendODMenu(NULL, MF_SEPARATOR);
    struct {
        UINT nID;
        bool bEnabled;
    } items[] = {{ID_EDIT_COPY, m_bHasSelection && (theApp.CopyAsBMP || theApp.CopyAsWMF)},
                 {ID_EDIT_PASTE, ::IsClipboardFormatAvailable(CF_BITMAP) != 0},
                 {ID_EDIT_SELECT_ALL, bImage},
                 {0, false},
                 {ID_ZOOM_IN, bImage},
                 {ID_ZOOM_OUT, bImage},
                 {0, false},
                 {ID_APP_EXIT, true}};
    for (const auto& item : items) {
        if (!item.nID) {
            menu.AppendODMenu(NULL, MF_SEPARATOR);
            continue;
        }
        CString strText;
        bool bFound = pFrame->GetMainMenu().GetMenuText(item.nID, strText, MF_BYCOMMAND) && !strText.IsEmpty();
        int nTab = strText.Find('\t');
        if (nTab >= 0)
            strText = strText.Left(nTab);
        if (!bFound)
            strText = "???";
        menu.AppendODMenu(strText, MF_STRING | (bFound && item.bEnabled ? 0 : MF_GRAYED), item.nID);
    }
    UINT nToolbar = IDR_MAINFRAME;
    menu.LoadToolbars(&nToolbar, 1);
    ::TrackPopupMenu(menu.m_hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0, pFrame->m_hWnd, NULL);
}
