// AudioWizardSearch.cpp: the audio wizard's searches. The microphone search tries every entry
// that begins with "Microphone" and waits for a level; the speakers search tries every other
// entry while the computer plays a sound. The list searched is the device list on Windows
// Vista and later (where each input is a device of its own), else the inputs of the device.
#include "AudioWizardDlg.h"

#include <mmsystem.h>

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "MessageBoxDialog.h"
#include "WaitDlg.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

const char MICROPHONE[] = "Microphone";
const int ATTEMPTS = 3;
const DWORD MICROPHONE_WAIT_MS = 500;
const char SPEAKERS_SOUND[] = "WindowsLogon";

BOOL IsMicrophone(const CString& strEntry)
{
    return strEntry.Left(static_cast<int>(sizeof MICROPHONE - 1)) == MICROPHONE;
}

} // namespace

BOOL CAudioWizardDlg::Search(BOOL bMicrophone, BOOL& bHadCandidate, BOOL& bCancelled)
{
    CComboBox& list = SearchDevices() ? m_comboDevices : m_comboInputs;
    int nContinue = 1;
    CWaitDlg wait(IDD_WAIT_AUDIO, &nContinue, this, this);
    bHadCandidate = FALSE;
    bCancelled = FALSE;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString strEntry;
        list.GetLBText(i, strEntry);
        if (IsMicrophone(strEntry) != bMicrophone) {
            PumpMessages();
            continue;
        }
        bHadCandidate = TRUE;
        list.SetCurSel(i);
        if (SearchDevices())
            OnCbnSelchangeComboAudioDevice();
        else
            RunDummyGraph();
        m_bLevelSeen = FALSE;
        for (int nAttempt = 0; nAttempt < ATTEMPTS; ++nAttempt) {
            if (bMicrophone)
                Sleep(MICROPHONE_WAIT_MS);
            else
                PlaySoundA(SPEAKERS_SOUND, NULL, SND_ALIAS | SND_SYNC);
            if (::IsWindow(wait.GetSafeHwnd()))
                PumpMessages();
            if (!nContinue) {
                bCancelled = TRUE;
                return FALSE;
            }
            if (m_bLevelSeen) {
                DbgTrace(3, "  Device/Input found: %s\n", (LPCTSTR)strEntry);
                return TRUE;
            }
        }
    }
    return FALSE;
}

void CAudioWizardDlg::OnBnClickedBtnMicrophone()
{
    DbgTrace(3, "[CAudioWizardDlg::OnBnClickedBtnMicrophone]");
    if (!SearchDevices() && m_comboDevices.GetCount() > 1)
        AppShowMessageEx(MB_ICONINFORMATION | MB_DONT_DISPLAY_AGAIN, IDS_AWIZ_SEARCH_HINT);
    BOOL bHadCandidate = FALSE, bCancelled = FALSE;
    Search(TRUE, bHadCandidate, bCancelled);
    // Candidates that stayed quiet: the last one stays chosen, with its level shown.
    if (!bHadCandidate && !bCancelled)
        AppShowWarning(IDS_AWIZ_NO_MICROPHONE, MB_OK);
}

void CAudioWizardDlg::OnBnClickedBtnSpeakers()
{
    DbgTrace(3, "[CAudioWizardDlg::OnBnClickedBtnSpeakers]");
    BOOL bHadCandidate = FALSE, bCancelled = FALSE;
    if (Search(FALSE, bHadCandidate, bCancelled) || bCancelled)
        return;
    if (AppShowError(IDS_AWIZ_NOTHING_FOUND, MB_YESNO) == IDYES) {
        DbgTrace(1, "  No available audio devices!\n");
        CString strPage;
        strPage.LoadString(IDS_AWIZ_HELP_PAGE);
        AppShellExecute(m_hWnd, strPage);
    }
}
