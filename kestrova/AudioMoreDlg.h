// AudioMoreDlg.h: "Additional audio options": the capture buffer length, the interleaving of
// sound and video, and the advanced synchronisation. The options are written on OK only.
#pragma once

#include "GenericDialog.h"

class CAudioMoreDlg : public CGenericDialog
{
public:
    CAudioMoreDlg();

    // The buffer list's entry for a stored length (-1: none; lengths are steps of 50 ms up
    // to 500) and the length an entry stands for (0 for none).
    static int BufferEntry(UINT nLengthMs);
    static UINT BufferLength(int nEntry);

    void UpdateToolTips() override;

    CComboBox m_comboBuffer;
    int m_nInterleave;
    BOOL m_bAudioMaster;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
