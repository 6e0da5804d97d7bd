// ScreenMoreDlg.h: "Additional Screen Options", the further recording settings that the
// Screen page's "More >>" button and the video wizard open: cursor highlighting, screen-area
// alignment, video scale with a preview of the resulting size, and watch-and-decide. The
// options are written on OK only.
#pragma once

#include <afxcmn.h>

#include "BCGColorButton.h"
#include "BCGButton.h"
#include "GenericDialog.h"
#include "NumericEdit.h"

class CScreenMoreDlg : public CGenericDialog
{
public:
    CScreenMoreDlg();

    // The size a recording of w x h gets with that alignment (clamped to 1..32) and scale
    // in percent (10 at least; 100 or more: no scaling).
    static CSize AlignedVideoSize(UINT nWidth, UINT nHeight, UINT nAlignment, UINT nScale);

    void UpdateToolTips() override;

    CBCGColorButton m_btnColor;
    BOOL m_bHighlight;
    CSpinButtonCtrl m_spinRadius;
    CSpinButtonCtrl m_spinThickness;
    CNumericEdit m_editAlignment;
    CNumericEdit m_editScale;
    CNumericEdit m_editStopTime;
    CSpinButtonCtrl m_spinStopTime;
    CBCGButton m_btnHelp;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChangeSize();
    void OnBnClickedHelp();
    DECLARE_MESSAGE_MAP()
};
