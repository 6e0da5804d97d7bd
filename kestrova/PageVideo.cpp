// PageVideo.cpp: the settings page "Video": output file, frame rate, cursor, sound and codec.
#include "PageVideo.h"

#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPageVideo, CGenericPage)

CPageVideo::CPageVideo() : CGenericPage(IDD_PAGE_VIDEO), m_bRecordSound(FALSE)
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
}
