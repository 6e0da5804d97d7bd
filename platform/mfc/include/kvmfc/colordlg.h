// CColorDialog: the system's colour dialog. Starts at clrInit; after DoModal returned IDOK
// the chosen colour is GetColor. The sixteen custom colours are kept for the whole program
// (GetSavedCustomColors), white until the user defines them.
#pragma once
#include "dialog.h"
#include <commdlg.h>

class CColorDialog : public CDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);

    // IDOK or IDCANCEL (also when the dialog could not be shown).
    INT_PTR DoModal() override;

    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }
    static COLORREF* AFXAPI GetSavedCustomColors();

    CHOOSECOLORA m_cc;
};
