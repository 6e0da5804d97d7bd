// PageVideo.cpp: the settings page "Video": output file, frame rate, cursor, sound and codec.
#include "PageVideo.h"

#include "Options.h"
#include "PathGenerator.h"
#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPageVideo, CGenericPage)

BEGIN_MESSAGE_MAP(CPageVideo, CGenericPage)
    ON_EN_CHANGE(IDC_VIDEO_RATE, OnChangeRecordRate)
END_MESSAGE_MAP()

CPageVideo::CPageVideo()
    : CGenericPage(IDD_PAGE_VIDEO), m_bRecordSound(FALSE), m_bAddSeqNum(FALSE), m_pPathGenerator(NULL)
{
    DbgTrace(3, "[CPageVideo: Constructor]");
}

CPageVideo::~CPageVideo()
{
    DbgTrace(3, "[CPageVideo: Destructor]");
}

void CPageVideo::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIDEO_FILE, m_editFile);
    DDX_Check(pDX, IDC_RECORD_SOUND, m_bRecordSound);
    DDX_Check(pDX, IDC_VIDEO_SEQUENCE, m_bAddSeqNum);
}

void CPageVideo::SetRecordRate(int nRate)
{
    DbgTrace(3, "[CPageVideo::SetRecordRate]: %d", nRate);
    nRate = nRate < 1 ? 1 : nRate > 99 ? 99 : nRate;
    if (GetSafeHwnd())
        SetDlgItemInt(IDC_VIDEO_RATE, static_cast<UINT>(nRate), FALSE);
    else
        g_Options.put_RecordRate(nRate);
}

void CPageVideo::OnChangeRecordRate()
{
    BOOL bRead = FALSE;
    const UINT nRate = GetDlgItemInt(IDC_VIDEO_RATE, &bRead, FALSE);
    if (bRead)
        g_Options.put_RecordRate(nRate);
}

void CPageVideo::SetAddSeqNum(BOOL bAddSeqNum)
{
    DbgTrace(3, "[CPageVideo::SetAddSeqNum]: %d", bAddSeqNum);
    m_bAddSeqNum = bAddSeqNum;
    if (GetSafeHwnd())
        UpdateData(FALSE);
    ShowFilePath();
}

void CPageVideo::SetFileTemplate(LPCTSTR pszTemplate)
{
    DbgTrace(3, "[CPageVideo::SetFileTemplate]: %s", pszTemplate);
    if (m_pPathGenerator)
        m_pPathGenerator->Init(pszTemplate, 1);
    ShowFilePath();
}

void CPageVideo::ShowFilePath()
{
    if (!m_pPathGenerator || !m_editFile.GetSafeHwnd())
        return;
    m_editFile.SetWindowText(m_pPathGenerator->GetFilePath());
    m_editFile.SetSel(0, -1);
    m_editFile.SendMessage(EM_SCROLLCARET);
}
