// The common controls and image lists.
#include "afxstate.h"

// Wraps image lists and common-control windows as thin C++ objects that hold little state of their
// own. Creating a control, or an image list from scratch, first registers the common control
// classes; the new handle is then kept in the object. Later calls on a tree or tool tip fill a
// Win32 structure and send one message, so the item data lives in the control and not in the C++
// object. Image list handles that come back from a tree are turned into CImageList pointers
// through a map in the thread state.
IMPLEMENT_DYNCREATE(CImageList, CObject)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

void AFXAPI AfxInitCommonControls()
{
    // The static flag limits registration to the first call, so each creation path can call this
    // function without keeping track of the others.
    static BOOL s_bDone = FALSE;
    if (!s_bDone) {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                                                    ICC_COOL_CLASSES | ICC_INTERNET_CLASSES | ICC_LINK_CLASS};
        ::InitCommonControlsEx(&icc);
        s_bDone = TRUE;
    }
}

namespace
{
// Shared path for the child controls. It registers the classes before CreateEx, which would fail
// on an unknown class name, and adds WS_CHILD so that callers pass just the styles specific to
// their control.
BOOL CreateCommonControl(CWnd* pWnd, LPCTSTR lpszClass, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls();
    return pWnd->CreateEx(0, lpszClass, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}
} // namespace

// ---- image lists ------------------------------------------------------------------------------

HIMAGELIST CImageList::GetSafeHandle() const
{
    const CImageList* pThis = this;
    return pThis == NULL ? NULL : m_hImageList;
}

// Returns the wrapper that this thread's map holds for the handle, making it on first use. Two
// calls with one handle on one thread give the same pointer. The map's unique_ptr owns the object,
// so callers must not delete it.
CImageList* AFXAPI CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (hImageList == NULL)
        return NULL;
    // operator[] inserts an empty entry for a new handle, and the reference lets the lines below
    // fill that entry in place.
    std::unique_ptr<CImageList>& pTemp = AfxGetThreadState()->mapTempImageList[hImageList];
    if (!pTemp) {
        pTemp.reset(new CImageList);
        pTemp->m_hImageList = hImageList;
    }
    return pTemp.get();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    AfxInitCommonControls();
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    AfxInitCommonControls();
    return Attach(ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask,
                                       IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

// Takes over a handle made elsewhere. Both Create overloads end here, so a failed ImageList call
// arrives as NULL and becomes FALSE with the member untouched. The object must not already hold a
// list.
BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    ASSERT(m_hImageList == NULL);
    if (hImageList == NULL)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

// Gives the handle up without destroying it; the caller then has to.
HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    m_hImageList = NULL;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL)
        return FALSE;
    // Detach clears the member before the list is destroyed, so the object never keeps a dead
    // handle and a second call returns FALSE.
    return ImageList_Destroy(Detach());
}

// ---- tree view ----------------------------------------------------------------------------------

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, WC_TREEVIEWA, dwStyle, rect, pParentWnd, nID);
}

// The overload with every field. nMask tells the control which members of the item are valid;
// values whose bit is missing are ignored.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    // The structure is shared with messages that write text back, hence the non-const pointer; an
    // insert only reads it.
    tvis.item.pszText = const_cast<LPSTR>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // With TVIF_TEXT alone in the mask, the zeros for images, state and lParam are placeholders
    // that the control does not look at.
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

// The message does not report how long the text is, so a result that fills the buffer is taken as
// possibly cut off and read again with twice the room. The first pass uses 256 bytes; a text of
// 255 characters meets the limit of nLen - 1 and causes a second pass with 512.
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    CString str;
    int nLen = 128;
    int nRes;
    // Grow the buffer until the text fits.
    do {
        nLen *= 2;
        // Fetched again on each pass because growing may move the buffer.
        item.pszText = str.GetBufferSetLength(nLen);
        item.cchTextMax = nLen;
        SendMessage(TVM_GETITEMA, 0, (LPARAM)&item);
        nRes = lstrlenA(item.pszText);
    } while (nRes >= nLen - 1);
    str.ReleaseBuffer();
    return str;
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)&item);
}

// The application's value travels in the item's lParam. The structure starts zeroed, so 0 comes
// back if the control does not fill it in; that cannot be told from a stored 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    SendMessage(TVM_GETITEMA, 0, (LPARAM)&item);
    return (DWORD_PTR)item.lParam;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    item.lParam = (LPARAM)dwData;
    return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)&item);
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEMA item = {};
    item.hItem = hItem;
    // Both bits are set, so the normal and the selected image change together; pass the current
    // index for one that should stay.
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)&item);
}

// TVM_GETITEMRECT uses one buffer both ways: the item handle goes in at the start of the
// rectangle, and the control overwrites it with the coordinates. On FALSE the rectangle therefore
// holds no usable position.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    *(HTREEITEM*)lpRect = hItem;
    return (BOOL)SendMessage(TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

// Expects pt in client coordinates of the tree. The flags say which part of an item, or which side
// outside it, was hit; pFlags may be NULL.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO hti = {};
    hti.pt = pt;
    HTREEITEM hItem = (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)&hti);
    if (pFlags != NULL)
        *pFlags = hti.flags;
    return hItem;
}

// Returns the list that was set before, or NULL if there was none. The tree does not destroy a
// list it is given, so it must outlive its use here.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(
        (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CTreeCtrl::GetImageList(UINT nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TVM_GETIMAGELIST, nImageList));
}

// ---- track bar, up-down, progress ---------------------------------------------------------------

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, TRACKBAR_CLASSA, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, UPDOWN_CLASSA, dwStyle, rect, pParentWnd, nID);
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, PROGRESS_CLASSA, dwStyle, rect, pParentWnd, nID);
}

// ---- tool tips ----------------------------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    AfxInitCommonControls();
    // A tool tip is a popup and not a child, so it bypasses CreateCommonControl and passes the
    // parent's window handle as its owner.
    BOOL bResult = CreateEx(0, TOOLTIPS_CLASSA, NULL, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), NULL, NULL);
    if (bResult)
        SetOwner(pParentWnd);
    return bResult;
}

// Builds the key by which the control finds a tool: hwnd together with uId. Adding, deleting and
// updating all go through here, so the same pWnd and nIDTool always name the same tool.
void CToolTipCtrl::FillInToolInfo(TTTOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    memset(&ti, 0, sizeof ti);
    // The size of the structure every version of the control understands.
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    HWND hWnd = pWnd->GetSafeHwnd();
    // Id 0 means the whole window is the tool: its own handle becomes the id and its parent the
    // hwnd. Any other id names an area inside pWnd, which is itself the hwnd.
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)hWnd;
    } else {
        ti.hwnd = hWnd;
        ti.uFlags = 0;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The rectangle matters only for tools with a non-zero id; for a whole window the control
    // ignores it.
    if (lpRectTool != NULL)
        ti.rect = *lpRectTool;
    ti.lpszText = const_cast<LPSTR>(lpszText);
    // The tool sees the mouse through RelayEvent (the owner's PreTranslateMessage).
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString strText;
    // If the string is not found, strText stays empty and the tool is added with empty text.
    strText.LoadString(nIDText);
    return AddTool(pWnd, strText, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}
