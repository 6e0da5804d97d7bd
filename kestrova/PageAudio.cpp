// PageAudio.cpp: the settings page "Audio": sound format, capture device and input, compressor, volume.
#include "PageAudio.h"

#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPageAudio, CGenericPage)

CPageAudio::CPageAudio() : CGenericPage(IDD_PAGE_AUDIO), m_bRecordSound(FALSE)
{
    DbgTrace(3, "[CPageAudio: Constructor]");
}

CPageAudio::~CPageAudio()
{
    DbgTrace(3, "[CPageAudio: Destructor]");
}

void CPageAudio::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_RECORD_SOUND, m_bRecordSound);
}
