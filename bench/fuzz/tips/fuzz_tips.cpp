// Mutation driver of the tip of the day's reading of tips.txt. An input is a little header
// and the file: 4 bytes of the stored offset (option TipDayFilePos, little-endian), one byte
// of how often "Next Tip" is pressed, one byte that says whether the stored time stamp is
// the file's (so that the offset counts), then the tips file itself.
#include <afxwin.h>

#include <cstdio>

#include "AppWindows.h"
#include "BCGWorkspace.h"
#include "FuzzDriver.h"
#include "Options.h"
#include "TipDlg.h"
#include "XMLSettings.h"
#include "dbg_util.h"

namespace
{

const size_t HEADER = 6;
const int MAX_TIP = 999; // characters a tip is read with at most

class CFuzzApp : public CWinApp, public CBCGWorkspace
{
public:
    CFuzzApp() : CWinApp(_T("Kestrova PRO")) { SetRegistryKey(_T("Quorvel")); }
};

// The dialog's reading, without its window.
class CTipReader : public CTipDlg
{
public:
    explicit CTipReader(LPCTSTR pszFile) : CTipDlg(pszFile) {}
    void Next() { GetNextTipString(m_strTipText); }
};

} // namespace

void FuzzSetUp(FuzzSettings& settings)
{
    DbgSetTraceLevel(DBG_CRASH_CHANNEL);
    CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CBCGXMLSettings));
    new CFuzzApp;
    g_Options.Init();
    AppSetUnattended(TRUE); // the trouble message goes to the log, as in a batch run
    settings.nMaxSize = 8192;
    settings.tokens = {"\r\n", "\n", "\r", ";", " ", "\t", "\x1a", std::string(1000, 'x')};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    if (nSize < HEADER)
        return;
    UINT nOffset = pData[0] | pData[1] << 8 | pData[2] << 16 | static_cast<UINT>(pData[3]) << 24;
    int nPresses = pData[4] & 15;
    bool bSameFile = pData[5] & 1;
    size_t nFile = nSize - HEADER;
    CString strPath = FuzzScratchFile("tips.txt", pData + HEADER, nFile).c_str();
    if (strPath.IsEmpty())
        return;

    g_Options.put_TipDayFilePos(nOffset);
    CString strStamp;
    if (bSameFile) {
        if (FILE* pFile = fopen(strPath, "rb")) {
            strStamp = CTipDlg::FileTimeText(pFile);
            fclose(pFile);
        }
    }
    g_Options.put_TipDayTimeStamp(strStamp);
    {
        CTipReader tip(strPath);
        FuzzCheck(tip.m_strTipText.GetLength() <= MAX_TIP, "a tip holds at most 999 characters");
        for (int i = 0; i < nPresses; ++i) {
            tip.Next();
            FuzzCheck(tip.m_strTipText.GetLength() <= MAX_TIP, "a tip holds at most 999 characters");
        }
    }
    // The offset stored when the dialog goes lies within the file.
    FuzzCheck(g_Options.get_TipDayFilePos() <= nFile || g_Options.get_TipDayFilePos() == nOffset,
              "the stored offset lies within the file");
}
