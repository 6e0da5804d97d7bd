// PageScreencast.cpp: the settings page "Screencast".
#include "PageScreencast.h"

#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPageScreencast, CGenericPage)

CPageScreencast::CPageScreencast() : CGenericPage(IDD_PAGE_SCREENCAST)
{
    DbgTrace(3, "[CPageScreencast: Constructor]");
}

CPageScreencast::~CPageScreencast()
{
    DbgTrace(3, "[CPageScreencast: Destructor]");
}

CString CPageScreencast::SwfFileName(const CString& strVideoPath)
{
    int nName = strVideoPath.ReverseFind('\\') + 1;
    int nExt = strVideoPath.ReverseFind('.');
    return (nExt >= nName ? strVideoPath.Left(nExt) : strVideoPath) + _T(".swf");
}

void CPageScreencast::UpdateSwfFileName()
{
    DbgTrace(3, "[CPageScreencast::UpdateSwfFileName]");
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CDocument* pDoc = pFrame ? pFrame->GetActiveDocument() : NULL;
    if (!pDoc || !GetSafeHwnd())
        return;
    SetDlgItemText(IDC_SWF_FILE, SwfFileName(pDoc->GetPathName()));
}
