// AudioMoreDlg.cpp: the additional audio options.
#include "AudioMoreDlg.h"

#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

// Loads the audio options into the dialog's controls and stores them again when the user confirms.
// OnInitDialog fills the list and copies g_Options into the members, and OnOK takes the way back.
// Both rely on a list index standing for a length, as BufferEntry and BufferLength convert it.
const ToolTipEntry TOOL_TIPS[] = {
    {IDC_AUDIO_BUFFER, IDS_TIP_AUDIO_BUFFER},
    {IDC_AUDIO_INTERLEAVE_NONE, IDS_TIP_AUDIO_INTERLEAVE},
    {IDC_AUDIO_INTERLEAVE_MEDIUM, IDS_TIP_AUDIO_INTERLEAVE},
    {IDC_AUDIO_INTERLEAVE_FULL, IDS_TIP_AUDIO_INTERLEAVE},
    {IDC_AUDIO_MORE_SYNC, IDS_TIP_AUDIO_SYNC},
};

const UINT BUFFER_STEP_MS = 50;
const int BUFFER_ENTRIES = 10;

} // namespace

CAudioMoreDlg::CAudioMoreDlg() : CGenericDialog(IDD_AUDIO_MORE), m_nInterleave(0), m_bAudioMaster(FALSE)
{
    DbgTrace(3, "[CAudioMoreDlg: Constructor]");
}

void CAudioMoreDlg::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AUDIO_BUFFER, m_comboBuffer);
    DDX_Radio(pDX, IDC_AUDIO_INTERLEAVE_NONE, m_nInterleave);
    DDX_Check(pDX, IDC_AUDIO_MORE_SYNC, m_bAudioMaster);
}

int CAudioMoreDlg::BufferEntry(UINT nLengthMs)
{
    // 500 gives entry 9 and 125 is rounded down to entry 1 (100 ms). Below 50 the result is -1,
    // and 550 gives 10, which is out of range.
    const int nEntry = static_cast<int>(nLengthMs / BUFFER_STEP_MS) - 1;
    return nEntry >= 0 && nEntry < BUFFER_ENTRIES ? nEntry : -1;
}

UINT CAudioMoreDlg::BufferLength(int nEntry)
{
    return nEntry >= 0 && nEntry < BUFFER_ENTRIES ? static_cast<UINT>(nEntry + 1) * BUFFER_STEP_MS : 0;
}

BOOL CAudioMoreDlg::OnInitDialog()
{
    DbgTrace(3, "[CAudioMoreDlg::OnInitDialog]");
    CGenericDialog::OnInitDialog();
    // Entries go in by rising length, and their index is the value used later, so the list must
    // not sort its texts.
    for (int i = 0; i < BUFFER_ENTRIES; ++i) {
        CString strLength;
        strLength.Format("%u", BufferLength(i));
        m_comboBuffer.AddString(strLength);
    }
    // An entry of -1 leaves the list without a selection; OnOK then stores a length of 0.
    m_comboBuffer.SetCurSel(BufferEntry(g_Options.get_AudioBufferLength()));
    m_nInterleave = static_cast<int>(g_Options.get_EncodeInterleave());
    m_bAudioMaster = g_Options.get_EncodeAudioMaster();
    UpdateData(FALSE);
    return TRUE;
}

void CAudioMoreDlg::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

void CAudioMoreDlg::OnOK()
{
    DbgTrace(3, "[CAudioMoreDlg::OnOK]");
    UpdateData(TRUE);
    g_Options.put_AudioBufferLength(BufferLength(m_comboBuffer.GetCurSel()));
    // DDX_Radio delivers -1 when no button is chosen, which would become a huge unsigned value.
    g_Options.put_EncodeInterleave(static_cast<UINT>(m_nInterleave < 0 ? 0 : m_nInterleave));
    g_Options.put_EncodeAudioMaster(m_bAudioMaster);
    CGenericDialog::OnOK();
}
