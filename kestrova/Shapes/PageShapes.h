// PageShapes.h: the settings page "Notes": the current note library as a list with a preview
// of the selected note; new, edit, rename, delete, copy and paste; reordering by dragging in
// the list; notes put on the screen by double click, by Show, or by dragging list items out of
// the page and dropping them anywhere on the screen; loading and saving library files (the
// last one is remembered in option ShapeLibPath). The page owns the hidden top-most window
// that owns every note, so that notes have no task-bar buttons and stay on the screen when
// the main window is minimised.
//
// The main window reaches the page through its view: ShowShapes and ShowDropItems put clones
// of the selected notes on the screen, CloseAllShapes takes every note off it, and the
// library (GetLibrary) holds the notes themselves. Files: PageShapes.cpp (set-up, commands,
// list and preview), PageShapesDrag.cpp (dragging, reordering, dropping on the screen),
// PageShapesFiles.cpp (library files).
#pragma once

#include <afxcmn.h>

#include <vector>

#include "BCGCB.h"
#include "ClearWnd.h"
#include "GenericPage.h"
#include "ShapeLibrary.h"

class CShape;

class CPageShapes : public CGenericPage
{
    DECLARE_DYNAMIC(CPageShapes)
public:
    CPageShapes();
    ~CPageShapes() override;

    // ---- for the main window and the notes -----------------------------------------------
    // Hides, for every list item, its note and all its clones.
    void CloseAllShapes();
    // A clone of each selected note, 10 pixels right and below it, shown.
    void ShowShapes();
    // A clone of each selected note centred 20, 40, 60 ... pixels right and below the
    // cursor, shown.
    void ShowDropItems();
    CShapeLibrary& GetLibrary() { return m_library; }
    CListCtrl& GetList() { return m_wndList; }
    HWND GetOwnerWindow() const { return m_wndOwner.m_hWnd; }

    // ---- the list ------------------------------------------------------------------------
    void UnselectAllShapes();
    int GetFirstSelectedIndex() const; // -1 when nothing is selected
    // TRUE with exactly one selected item; else tells the user and answers FALSE.
    BOOL EnsureOneItemIsSelected();
    void CreateNewShape();
    // Moves the selected items after the item at nTarget (the last item when out of range).
    void DropItems(int nTarget);
    const std::vector<CShape*>& GetCopyList() const { return m_copyList; }

    void UpdateToolTips() override;

    // The library of option ShapeLibPath, or default.shp of the program folder.
    static CString LoadShapeLibPathOption();
    static void StoreShapeLibPathOption(LPCTSTR pszPath);

protected:
    CBCGButton m_btnEdit, m_btnSaveAs, m_btnSave, m_btnNew, m_btnNewLibrary, m_btnLoad;
    CListCtrl m_wndList;
    CImageList m_imageList;
    CShapeLibrary m_library;
    std::vector<CShape*> m_copyList; // notes of their own, copied from the selected ones
    int m_nDragIndex;
    BOOL m_bDragging;
    CClearWnd m_wndOwner;
    CImageList* m_pDragImage;

    std::vector<CShape*> SelectedShapes() const;
    void SelectRange(int nFirst, int nLast);
    void FreeCopyList();
    void RepaintPreview();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnBtnNewShape();
    void OnBtnEditShape();
    void OnBtnLoadLib();
    void OnBtnSaveLib();
    void OnBtnSaveLibAs();
    void OnBtnNewLib();
    void OnListNewShape();
    void OnListEditShape();
    void OnListEditLabel();
    void OnListDeleteShape();
    void OnListCopy();
    void OnListPaste();
    void OnListShowShape();
    void OnEndLabelEditListShapes(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDblClkListShapes(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRClickListShapes(NMHDR* pNMHDR, LRESULT* pResult);
    void OnItemChangedListShapes(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginDragListShapes(NMHDR* pNMHDR, LRESULT* pResult);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()
};
