// PageShapes.cpp: the settings page "Notes": set-up, its commands, the list and the preview.
#include "PageShapes.h"

#include "AppFiles.h"
#include "AppWindows.h"
#include "NoteControls.h"
#include "Options.h"
#include "Shape.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <time.h>

IMPLEMENT_DYNAMIC(CPageShapes, CGenericPage)

BEGIN_MESSAGE_MAP(CPageShapes, CGenericPage)
    ON_BN_CLICKED(IDC_SHAPES_NEW, OnBtnNewShape)
    ON_BN_CLICKED(IDC_SHAPES_EDIT, OnBtnEditShape)
    ON_BN_CLICKED(IDC_SHAPES_LOAD, OnBtnLoadLib)
    ON_BN_CLICKED(IDC_SHAPES_SAVE, OnBtnSaveLib)
    ON_BN_CLICKED(IDC_SHAPES_SAVE_AS, OnBtnSaveLibAs)
    ON_BN_CLICKED(IDC_SHAPES_NEW_LIBRARY, OnBtnNewLib)
    ON_COMMAND(ID_LIST_NEWSHAPE, OnListNewShape)
    ON_COMMAND(ID_LIST_EDITSHAPE, OnListEditShape)
    ON_COMMAND(ID_LIST_EDITLABEL, OnListEditLabel)
    ON_COMMAND(ID_LIST_DELETESHAPE, OnListDeleteShape)
    ON_COMMAND(ID_LIST_COPY, OnListCopy)
    ON_COMMAND(ID_LIST_PASTE, OnListPaste)
    ON_COMMAND(ID_LIST_SHOWSHAPE, OnListShowShape)
    ON_NOTIFY(LVN_ENDLABELEDIT, IDC_SHAPES_LIST, OnEndLabelEditListShapes)
    ON_NOTIFY(NM_DBLCLK, IDC_SHAPES_LIST, OnDblClkListShapes)
    ON_NOTIFY(NM_RCLICK, IDC_SHAPES_LIST, OnRClickListShapes)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_SHAPES_LIST, OnItemChangedListShapes)
    ON_NOTIFY(LVN_BEGINDRAG, IDC_SHAPES_LIST, OnBeginDragListShapes)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_DRAWITEM()
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace
{
const ToolTipEntry TOOL_TIPS[] = {
    {IDC_SHAPES_LIST, IDS_TIP_NOTES_LIST},       {IDC_SHAPES_PREVIEW, IDS_TIP_NOTES_PREVIEW},
    {IDC_SHAPES_NEW, IDS_TIP_NOTES_NEW},         {IDC_SHAPES_NEW_LIBRARY, IDS_TIP_NOTES_NEW_LIBRARY},
    {IDC_SHAPES_LOAD, IDS_TIP_NOTES_LOAD},       {IDC_SHAPES_SAVE, IDS_TIP_NOTES_SAVE},
    {IDC_SHAPES_SAVE_AS, IDS_TIP_NOTES_SAVE_AS},
};
const int IMAGE_WIDTH = 16;
const int IMAGE_GROWTH = 10;
} // namespace

CPageShapes::CPageShapes() : CGenericPage(IDD_PAGE_SHAPES), m_nDragIndex(-1), m_bDragging(FALSE), m_pDragImage(NULL)
{
    DbgTrace(3, "[CPageShapes: Constructor]");
    // New notes come up at places drawn from this.
    srand((unsigned)time(NULL));
}

CPageShapes::~CPageShapes()
{
    DbgTrace(3, "[CPageShapes: Destructor]");
    delete m_pDragImage;
    m_pDragImage = NULL;
    // The owner window goes first, and the note windows it owns with it.
    m_wndOwner.DestroyWindow();
    FreeCopyList();
}

void CPageShapes::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

void CPageShapes::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHAPES_LIST, m_wndList);
    DDX_Control(pDX, IDC_SHAPES_EDIT, m_btnEdit);
    DDX_Control(pDX, IDC_SHAPES_SAVE_AS, m_btnSaveAs);
    DDX_Control(pDX, IDC_SHAPES_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_SHAPES_NEW, m_btnNew);
    DDX_Control(pDX, IDC_SHAPES_NEW_LIBRARY, m_btnNewLibrary);
    DDX_Control(pDX, IDC_SHAPES_LOAD, m_btnLoad);
}

CString CPageShapes::LoadShapeLibPathOption()
{
    CString strPath = g_Options.get_ShapeLibPath();
    if (strPath.IsEmpty())
        strPath = GetAppFolder() + _T("\\default.shp");
    return strPath;
}

void CPageShapes::StoreShapeLibPathOption(LPCTSTR pszPath)
{
    g_Options.put_ShapeLibPath(pszPath);
}

BOOL CPageShapes::OnInitDialog()
{
    DbgTrace(3, "[CPageShapes::OnInitDialog]");
    CGenericPage::OnInitDialog();
    m_imageList.Create(IDB_NOTE, IMAGE_WIDTH, IMAGE_GROWTH, RGB(255, 255, 255));
    m_wndList.SetImageList(&m_imageList, LVSIL_SMALL);

    // The owner of every note: a hidden top-most pop-up of one pixel.
    if (m_wndOwner.m_hWnd == NULL && m_wndOwner.Construct(CRect(0, 0, 1, 1)))
        m_wndOwner.ShowWindow(SW_HIDE);
    m_library.m_hOwner = m_wndOwner.m_hWnd;

    CString strPath = LoadShapeLibPathOption();
    DbgTrace(3, "  Library: %s", (LPCTSTR)strPath);
    if (!m_library.Load(strPath)) {
        AppShowError(IDS_CANNOT_LOAD_NOTE_LIBRARY, MB_OK);
        return TRUE;
    }
    m_library.FillListCtrl(&m_wndList);
    SelectRange(0, 0);
    m_wndList.SetFocus();
    return TRUE;
}

// ---- the selection --------------------------------------------------------------------------

std::vector<CShape*> CPageShapes::SelectedShapes() const
{
    std::vector<CShape*> shapes;
    for (POSITION pos = m_wndList.GetFirstSelectedItemPosition(); pos != NULL;)
        shapes.push_back((CShape*)m_wndList.GetItemData(m_wndList.GetNextSelectedItem(pos)));
    return shapes;
}

void CPageShapes::UnselectAllShapes()
{
    m_wndList.SetItemState(-1, 0, LVIS_SELECTED);
}

int CPageShapes::GetFirstSelectedIndex() const
{
    return m_wndList.GetNextItem(-1, LVNI_SELECTED);
}

void CPageShapes::SelectRange(int nFirst, int nLast)
{
    UnselectAllShapes();
    for (int i = nFirst; i <= nLast && i < m_wndList.GetItemCount(); ++i)
        m_wndList.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (nFirst >= 0 && nFirst < m_wndList.GetItemCount())
        m_wndList.EnsureVisible(nFirst, FALSE);
}

BOOL CPageShapes::EnsureOneItemIsSelected()
{
    UINT nSelected = m_wndList.GetSelectedCount();
    if (nSelected == 0) {
        AppShowWarning(IDS_NO_NOTE_SELECTED, MB_OK);
        return FALSE;
    }
    if (nSelected > 1) {
        AppShowWarning(IDS_SEVERAL_NOTES_SELECTED, MB_OK);
        return FALSE;
    }
    return TRUE;
}

// ---- notes ----------------------------------------------------------------------------------

void CPageShapes::CreateNewShape()
{
    DbgTrace(3, "[CPageShapes::CreateNewShape]");
    CShape* pShape = m_library.CreateNewShape();
    if (pShape == NULL)
        return;
    int nItem = m_wndList.GetItemCount();
    m_wndList.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, nItem, pShape->GetName(), 0, 0, 0, (LPARAM)pShape);
    SelectRange(nItem, nItem);
    m_wndList.SetFocus();
}

void CPageShapes::OnBtnNewShape()
{
    CreateNewShape();
}

void CPageShapes::OnListNewShape()
{
    CreateNewShape();
}

void CPageShapes::OnBtnEditShape()
{
    DbgTrace(3, "[CPageShapes::OnBtnEditShape]");
    if (!EnsureOneItemIsSelected())
        return;
    // A library note shown only for its edit goes again when the editor closes.
    CShape* pShape = (CShape*)m_wndList.GetItemData(GetFirstSelectedIndex());
    BOOL bWasHidden = pShape->m_hWnd == NULL || !pShape->IsWindowVisible();
    pShape->ShowShape();
    pShape->StartEdit(bWasHidden);
}

void CPageShapes::OnListEditShape()
{
    OnBtnEditShape();
}

void CPageShapes::OnListEditLabel()
{
    DbgTrace(3, "[CPageShapes::OnListEditLabel]");
    int nItem = GetFirstSelectedIndex();
    if (nItem >= 0)
        m_wndList.EditLabel(nItem);
}

void CPageShapes::OnEndLabelEditListShapes(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVDISPINFO* pInfo = (NMLVDISPINFO*)pNMHDR;
    if (pInfo->item.pszText != NULL) {
        CShape* pShape = (CShape*)m_wndList.GetItemData(pInfo->item.iItem);
        if (pShape != NULL)
            pShape->SetName(pInfo->item.pszText);
    }
    *pResult = TRUE; // the list keeps the typed label
}

void CPageShapes::OnListDeleteShape()
{
    DbgTrace(3, "[CPageShapes::OnListDeleteShape]");
    int nFirst = GetFirstSelectedIndex();
    BOOL bDeleted = FALSE;
    for (CShape* pShape : SelectedShapes())
        bDeleted |= m_library.DeleteShape(pShape);
    if (!bDeleted)
        return;
    m_library.m_bModified = TRUE;
    m_library.FillListCtrl(&m_wndList);
    int nItem = nFirst < m_wndList.GetItemCount() ? nFirst : m_wndList.GetItemCount() - 1;
    if (nItem >= 0)
        SelectRange(nItem, nItem);
    RepaintPreview();
}

void CPageShapes::FreeCopyList()
{
    for (CShape* pShape : m_copyList)
        delete pShape;
    m_copyList.clear();
}

void CPageShapes::OnListCopy()
{
    DbgTrace(3, "[CPageShapes::OnListCopy]");
    // Copies of their own, which live on whatever happens to the notes they came from.
    FreeCopyList();
    for (CShape* pShape : SelectedShapes()) {
        CShape* pCopy = pShape->Clone();
        if (pCopy == NULL)
            continue;
        pShape->ReleaseClone(pCopy);
        m_copyList.push_back(pCopy);
    }
}

void CPageShapes::OnListPaste()
{
    DbgTrace(3, "[CPageShapes::OnListPaste]");
    if (m_copyList.empty())
        return;
    int nIndex = GetFirstSelectedIndex();
    if (nIndex < 0)
        nIndex = m_wndList.GetItemCount() - 1;
    const int nFirstPasted = nIndex + 1;
    // Each paste makes new notes of the copies: every entry owns its note.
    for (CShape* pCopy : m_copyList) {
        CShape* pPasted = pCopy->Clone();
        if (pPasted == NULL)
            continue;
        pCopy->ReleaseClone(pPasted);
        pPasted->SetName(pCopy->GetName());
        CRect rect;
        pCopy->GetWindowRect(&rect);
        pPasted->MoveWindow(&rect, FALSE);
        if (!m_library.InsertClone(nIndex, pPasted)) {
            delete pPasted;
            continue;
        }
        nIndex++;
    }
    m_library.FillListCtrl(&m_wndList);
    if (nIndex >= nFirstPasted)
        SelectRange(nFirstPasted, nIndex);
}

void CPageShapes::ShowShapes()
{
    DbgTrace(3, "[CPageShapes::ShowShapes]");
    for (CShape* pShape : SelectedShapes()) {
        CShape* pClone = pShape->Clone();
        if (pClone != NULL)
            pClone->ShowShape();
    }
}

void CPageShapes::OnListShowShape()
{
    ShowShapes();
}

void CPageShapes::OnDblClkListShapes(NMHDR*, LRESULT* pResult)
{
    ShowShapes();
    *pResult = 0;
}

void CPageShapes::CloseAllShapes()
{
    DbgTrace(3, "[CPageShapes::CloseAllShapes]");
    for (int i = 0; i < m_wndList.GetItemCount(); ++i) {
        CShape* pShape = (CShape*)m_wndList.GetItemData(i);
        if (pShape != NULL)
            pShape->CloseAll();
    }
}

void CPageShapes::OnRClickListShapes(NMHDR*, LRESULT* pResult)
{
    DbgTrace(3, "[CPageShapes::OnRClickListShapes]");
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(IDR_NOTES_LIST_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    UINT nSelected = m_wndList.GetSelectedCount();
    struct Rule {
        UINT nId;
        BOOL bEnabled;
    };
    const Rule rules[] = {
        {ID_LIST_EDITSHAPE, nSelected == 1},   {ID_LIST_EDITLABEL, nSelected == 1},
        {ID_LIST_DELETESHAPE, nSelected >= 1}, {ID_LIST_COPY, nSelected >= 1},
        {ID_LIST_PASTE, !m_copyList.empty()},
    };
    for (const Rule& rule : rules)
        pPopup->EnableMenuItem(rule.nId, MF_BYCOMMAND | (rule.bEnabled ? MF_ENABLED : MF_GRAYED));
    CPoint point;
    ::GetCursorPos(&point);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// ---- the preview ----------------------------------------------------------------------------

void CPageShapes::RepaintPreview()
{
    CWnd* pPreview = GetDlgItem(IDC_SHAPES_PREVIEW);
    if (pPreview != NULL)
        pPreview->Invalidate();
}

void CPageShapes::OnItemChangedListShapes(NMHDR*, LRESULT* pResult)
{
    RepaintPreview();
    *pResult = 0;
}

void CPageShapes::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl != IDC_SHAPES_PREVIEW) {
        CGenericPage::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    CDCHandle dc(lpDrawItemStruct->hDC);
    CRect rect = lpDrawItemStruct->rcItem;
    int nItem = GetFirstSelectedIndex();
    if (nItem < 0)
        ::FillRect(dc.m_hDC, &rect, (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1));
    else
        CShape::StretchShapeTransparent(rect, (CShape*)m_wndList.GetItemData(nItem), &dc);
}

BOOL CPageShapes::OnHelpInfo(HELPINFO*)
{
    return TRUE;
}
