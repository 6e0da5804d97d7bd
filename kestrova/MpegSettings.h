// MpegSettings.h: the output size of an MPEG-4 or MPEG-1 conversion ("Settings"): width and
// height, optionally kept in the source's proportions, and the MPEG library's own codec
// dialog.
//
//     CMpegSettings dlg(nSourceWidth, nSourceHeight);
//     if (dlg.DoModal() == IDOK) use(dlg.m_nResultWidth, dlg.m_nResultHeight);
#pragma once

#include "GenericDialog.h"

class CMpegSettings : public CGenericDialog
{
public:
    CMpegSettings(int nSourceWidth, int nSourceHeight, CWnd* pParent = NULL);

    // The other side of the proportional lock: the height of a width (bWidth) or the width
    // of a height, for a source of the given size.
    static int ProportionalSize(int nEntered, BOOL bWidth, int nSourceWidth, int nSourceHeight);

    int m_nSourceWidth;
    int m_nSourceHeight;
    int m_nResultWidth;
    int m_nResultHeight;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnEnChangeEditWidth();
    void OnEnChangeEditHeight();
    void OnBnClickedBtnCodec();
    DECLARE_MESSAGE_MAP()

private:
    void Follow(UINT nChanged, UINT nOther, BOOL bWidth);
    BOOL m_bBusy; // the edits are being written: no following
};
