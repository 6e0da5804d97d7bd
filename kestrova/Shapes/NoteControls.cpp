// NoteControls.cpp: swatches, colour choice, icons and kinds of the notes' dialogs.
#include "NoteControls.h"

#include <afxdlgs.h>

#include "res/resource.h"

void DrawColorSwatch(LPDRAWITEMSTRUCT lpDrawItemStruct, COLORREF color)
{
    HDC hDC = lpDrawItemStruct->hDC;
    HBRUSH hBrush = ::CreateSolidBrush(color);
    HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
    const RECT& rc = lpDrawItemStruct->rcItem;
    ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBrush);
}

BOOL ChooseNoteColor(CWnd* pParent, COLORREF& color)
{
    CColorDialog dlg(color, CC_FULLOPEN, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    color = dlg.GetColor();
    return TRUE;
}

void SetButtonIcon(CWnd* pDlg, int nButtonId, UINT nIconId)
{
    HICON hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIconId), IMAGE_ICON, 16, 16, LR_SHARED);
    pDlg->SendDlgItemMessage(nButtonId, BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon);
}

void FillShapeKinds(CComboBox& combo, int nKind)
{
    combo.ResetContent();
    for (UINT nId : {IDS_NOTE_ROUND_RECTANGLE, IDS_NOTE_ELLIPSE, IDS_NOTE_RECTANGLE}) {
        CString strKind;
        strKind.LoadString(nId);
        combo.AddString(strKind);
    }
    combo.SetCurSel(nKind);
}

void EnableControls(CWnd* pDlg, const ControlRule* pRules, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        CWnd* pControl = pDlg->GetDlgItem(pRules[i].nId);
        if (pControl != NULL)
            pControl->EnableWindow(pRules[i].bEnabled);
    }
}
