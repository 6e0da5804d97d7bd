// TipDlg.cpp: the tip of the day.
#include "TipDlg.h"

#include <io.h>
#include <algorithm>
#include <ctime>

#include "AppFiles.h"
#include "AppWindows.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{
const int MAX_TIP_LINE = 1000; // a tip is read with at most 999 characters at a time

// "Trouble reading the tips file"; only written to the log when nobody is there to answer.
void ShowReadTrouble()
{
    if (AppIsUnattended()) {
        DbgTrace(1, "  Error: Trouble reading the tips file");
        return;
    }
    AfxMessageBox(IDS_TIP_FILE_TROUBLE, MB_OK);
}
} // namespace

BEGIN_MESSAGE_MAP(CTipDlg, CDialog)
    ON_BN_CLICKED(IDC_TIP_NEXT, OnBnClickedNextTip)
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CTipDlg::CTipDlg(LPCTSTR pszTipsFile) : CDialog(IDD_TIP, NULL), m_pTipsFile(NULL)
{
    DbgTrace(3, "[CTipDlg: Constructor]");
    m_bShowAtStartup = g_Options.get_TipDayStartUp();
    UINT nOffset = g_Options.get_TipDayFilePos();

    CString strPath = pszTipsFile ? CString(pszTipsFile) : GetAppFolder() + _T("\\tips.txt");
    // Read as bytes, so that the offsets are exact also for files with bare line feeds;
    // line ends come out as the text mode gives them.
    m_pTipsFile = _tfopen(strPath, _T("rb"));
    if (!m_pTipsFile) {
        m_strTipText.LoadString(IDS_TIP_FILE_ABSENT);
        return;
    }
    CString strTime = FileTimeText(m_pTipsFile);
    if (strTime != g_Options.get_TipDayTimeStamp()) {
        g_Options.put_TipDayTimeStamp(strTime);
        nOffset = 0;
    }
    if (fseek(m_pTipsFile, static_cast<long>(nOffset), SEEK_SET) != 0)
        ShowReadTrouble();
    else
        GetNextTipString(m_strTipText);
}

CTipDlg::~CTipDlg()
{
    DbgTrace(3, "[CTipDlg: Destructor]");
    if (m_pTipsFile) {
        long nOffset = ftell(m_pTipsFile);
        if (nOffset >= 0)
            g_Options.put_TipDayFilePos(static_cast<UINT>(nOffset));
        fclose(m_pTipsFile);
    }
}

CString CTipDlg::FileTimeText(FILE* pFile)
{
    // The file's creation time, which is what the run time's st_ctime holds on Windows.
    FILETIME created;
    HANDLE hFile = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(pFile)));
    if (hFile == INVALID_HANDLE_VALUE || !GetFileTime(hFile, &created, NULL, NULL))
        return CString();
    ULARGE_INTEGER value;
    value.LowPart = created.dwLowDateTime;
    value.HighPart = created.dwHighDateTime;
    const unsigned long long UNIX_EPOCH = 116444736000000000ULL; // 1970-01-01 in 100 ns units
    if (value.QuadPart < UNIX_EPOCH)
        return CString();
    time_t nTime = static_cast<time_t>((value.QuadPart - UNIX_EPOCH) / 10000000ULL);
    const char* pszTime = ctime(&nTime);
    CString strTime = pszTime ? pszTime : "";
    strTime.TrimRight();
    return strTime;
}

// The next tip line from the stream, going round to the start at its end. A file that
// holds no tip line at all ends the search after one whole pass.
void CTipDlg::GetNextTipString(CString& strNext)
{
    bool bRewound = false;
    char szLine[MAX_TIP_LINE];
    for (;;) {
        if (!fgets(szLine, sizeof szLine, m_pTipsFile)) {
            if (bRewound) {
                strNext.LoadString(IDS_TIP_FILE_EMPTY);
                return;
            }
            bRewound = true;
            if (fseek(m_pTipsFile, 0, SEEK_SET) != 0)
                ShowReadTrouble();
            continue;
        }
        char c = szLine[0];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';')
            continue;
        size_t n = strlen(szLine);
        if (n >= 2 && szLine[n - 2] == '\r' && szLine[n - 1] == '\n') {
            szLine[n - 2] = '\n';
            szLine[n - 1] = '\0';
        }
        strNext = szLine;
        return;
    }
}

void CTipDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TIP_STARTUP, m_bShowAtStartup);
    DDX_Text(pDX, IDC_TIP_STRING, m_strTipText);
}

BOOL CTipDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pTipsFile)
        GetDlgItem(IDC_TIP_NEXT)->EnableWindow(FALSE);
    return TRUE;
}

void CTipDlg::OnOK()
{
    CDialog::OnOK();
    g_Options.put_TipDayStartUp(m_bShowAtStartup);
}

void CTipDlg::OnBnClickedNextTip()
{
    GetNextTipString(m_strTipText);
    UpdateData(FALSE);
}

HBRUSH CTipDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd->GetDlgCtrlID() == IDC_TIP_STRING) {
        pDC->SetBkColor(RGB(255, 255, 255));
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CTipDlg::OnPaint()
{
    CPaintDC dc(this);
    CWnd* pFrame = GetDlgItem(IDC_TIP_FRAME);
    if (!pFrame)
        return;
    CRect rc;
    pFrame->GetWindowRect(&rc);
    ScreenToClient(&rc);
    dc.FillRect(&rc, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));

    CBitmap bmpBulb;
    if (!bmpBulb.LoadBitmap(IDB_LIGHTBULB))
        return;
    BITMAP bm;
    bmpBulb.GetBitmap(&bm);
    int nLineY = rc.top + bm.bmHeight + 10;
    dc.MoveTo(rc.left + 5, nLineY);
    dc.LineTo(rc.right - 5, nLineY);

    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap* pOld = dcMem.SelectObject(&bmpBulb);
    // Its lowest 10 rows stay hidden below the line.
    int nWidth = std::min(static_cast<int>(rc.right - rc.left - 20), static_cast<int>(bm.bmWidth));
    dc.BitBlt(rc.left + 20, rc.top + 10, nWidth, bm.bmHeight - 10, &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOld);

    CString strHeading;
    strHeading.LoadString(IDS_TIP_DIDYOUKNOW);
    CRect rcHeading(rc.left + 20 + bm.bmWidth, rc.top + 10, rc.right, rc.top + bm.bmHeight);
    dc.DrawText(strHeading, &rcHeading, DT_VCENTER | DT_SINGLELINE);
}
