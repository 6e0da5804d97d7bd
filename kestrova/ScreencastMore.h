// ScreencastMore.h: "Additional screencast options": the logo over the movie (a bitmap, its
// corner, its opacity and a transparent colour) and the movie's colour depth with the grid
// of its 16-bit delta blocks. OK stores them in the options; Cancel stores nothing.
#pragma once

#include <afxcmn.h>

#include "BCGColorButton.h"
#include "GenericDialog.h"

class CScreencastMore : public CGenericDialog
{
public:
    explicit CScreencastMore(CWnd* pParent = NULL);
    ~CScreencastMore() override;

    void UpdateToolTips() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnBtnBrowse();
    void OnClickedTransparency();
    void OnClickedColorDepth();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

    // The colour button follows the check box, the grid the 16-bit choice.
    void EnableDependents();
    // The number typed into a masked edit (0 when empty).
    static UINT EditNumber(const CMFCMaskedEdit& edit);

    CComboBox m_comboPosition;
    CMFCMaskedEdit m_editAlpha;
    CMFCMaskedEdit m_editGrid;
    CBCGColorButton m_btnColor;
    CFont m_fontBold;
};
