// NewShapeDlg.h: the New Note dialog, shown before a note is made: its name, the kind of
// note (a shape of a chosen kind and colour, possibly with a see-through background; a
// picture file, possibly with a transparent colour; or neither, a plain rectangle), the size
// of a note without picture and its text. Shape and transparent colour exclude each other;
// a picture note takes its size from the picture.
#pragma once

#include "GenericDialog.h"

class CNewShapeDlg : public CGenericDialog
{
public:
    CNewShapeDlg();
    ~CNewShapeDlg() override;

    CComboBox m_wndKind;
    CString m_strName;
    CString m_strHeight;
    CString m_strWidth;
    CString m_strText;
    CString m_strImagePath;
    BOOL m_bTransparent; // the picture's transparent colour is used
    BOOL m_bImage;
    BOOL m_bShape;
    COLORREF m_crShape;
    COLORREF m_crTransparent;
    int m_nKind; // taken from the combo box when the window goes
    BOOL m_bTransparentBackground;

    BOOL DestroyWindow() override;
    void UpdateToolTips() override;
    // The controls enabled by the checks.
    void SetState();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnBtnSelectShapeColor();
    void OnBtnSelectTransparentColor();
    void OnBtnPickShapeColor();
    void OnBtnPickTransparentColor();
    void OnBtnBrowse();
    void OnCheckImage();
    void OnCheckShape();
    void OnCheckTransparent();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()
};
