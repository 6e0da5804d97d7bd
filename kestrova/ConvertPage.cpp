// ConvertPage.cpp: the format page base.
#include "ConvertPage.h"

#include "dbg_util.h"

IMPLEMENT_DYNAMIC(CConvertPage, CGenericPage)

namespace
{

// Shown in the dialog (whether the dialog itself is on the screen yet or not).
BOOL IsShown(CWnd* pPage)
{
    return pPage->GetSafeHwnd() && (pPage->GetStyle() & WS_VISIBLE);
}

} // namespace

CConvertPage::CConvertPage(UINT nIDTemplate) : CGenericPage(nIDTemplate), m_bNewDataPending(TRUE)
{
    DbgTrace(3, "[CConvertPage: Constructor]");
}

CConvertPage::~CConvertPage()
{
    DbgTrace(3, "[CConvertPage: Destructor]");
}

void CConvertPage::NotifyNewData()
{
    DbgTrace(3, "[CConvertPage::NotifyNewData]");
    if (IsShown(this)) {
        OnNewData();
        m_bNewDataPending = FALSE;
    } else {
        m_bNewDataPending = TRUE;
    }
}

void CConvertPage::RefreshIfPending()
{
    DbgTrace(3, "[CConvertPage::RefreshIfPending]");
    if (m_bNewDataPending && IsShown(this)) {
        OnNewData();
        m_bNewDataPending = FALSE;
    }
}
