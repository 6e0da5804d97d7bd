// FlvSwfTabCtrl.cpp: the tab control of the FLV/SWF page and its three pages.
#include "FlvSwfTabs.h"

#include "AppWindows.h"
#include "dbg_util.h"
#include "res/resource.h"

// clang-format off
BEGIN_MESSAGE_MAP(CFlvSwfTabCtrl, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()
// clang-format on

CFlvSwfTabCtrl::CFlvSwfTabCtrl()
    : m_pVideo(new CFlvSwfVideoTab), m_pAudio(new CFlvSwfAudioTab),
      m_pPlayer(new CFlvSwfPlayerTab), m_pages{m_pVideo, m_pAudio, m_pPlayer}, m_nCurrent(0)
{
}

// The array holds the same three pointers as m_pVideo, m_pAudio and m_pPlayer, so each page is
// deleted exactly once and only through the array.
CFlvSwfTabCtrl::~CFlvSwfTabCtrl()
{
    for (CGenericPage* pPage : m_pages)
        delete pPage;
}

// The tab control's own window must exist already, because the tabs are inserted by messages to it
// and it becomes the parent of the pages.
void CFlvSwfTabCtrl::Init()
{
    DbgTrace(3, "[CFlvSwfTabCtrl::Init]");
    m_nCurrent = 0;
    // Templates, names and m_pages share one index order: video, audio, player. A new page needs
    // an entry in each and a higher PAGE_COUNT.
    static const UINT TEMPLATES[PAGE_COUNT] = {IDD_FLV_VIDEO_TAB, IDD_FLV_AUDIO_TAB, IDD_FLV_PLAYER_TAB};
    CString strVideo, strAudio;
    strVideo.LoadString(IDS_FLV_TAB_VIDEO);
    strAudio.LoadString(IDS_FLV_TAB_AUDIO);
    const CString names[PAGE_COUNT] = {strVideo, strAudio, _T("Player")};
    for (int i = 0; i < PAGE_COUNT; ++i) {
        TCITEM item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(names[i]));
        SendMessage(TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item));
        m_pages[i]->Create(TEMPLATES[i], this);
    }
    SetRectangle();
}

void CFlvSwfTabCtrl::SetRectangle()
{
    DbgTrace(3, "[CFlvSwfTabCtrl: SetRectangle]");
    CRect rcClient, rcItem;
    GetClientRect(&rcClient);
    // Works only once the first tab is inserted. With its bottom edge at 21 the pages start at 23
    // and are 26 less in height than the client area.
    SendMessage(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rcItem));
    const int nTop = rcItem.bottom + 2;
    for (int i = 0; i < PAGE_COUNT; ++i) {
        if (!Exists(m_pages[i]))
            continue;
        m_pages[i]->SetWindowPos(NULL, rcItem.left, nTop, rcClient.right - rcItem.left - 3, rcClient.bottom - nTop - 3,
                                 SWP_NOZORDER);
        m_pages[i]->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
}

void CFlvSwfTabCtrl::EnablePages(BOOL bEnable)
{
    for (CGenericPage* pPage : m_pages) {
        if (Exists(pPage))
            EnableChildWindows(pPage->GetSafeHwnd(), bEnable);
    }
}

void CFlvSwfTabCtrl::ShowPage(int nPage)
{
    // Also catches the -1 that the control answers when no tab is selected.
    if (nPage < 0 || nPage >= PAGE_COUNT || nPage == m_nCurrent)
        return;
    SendMessage(TCM_SETCURSEL, nPage, 0);
    m_pages[m_nCurrent]->ShowWindow(SW_HIDE);
    m_pages[nPage]->ShowWindow(SW_SHOW);
    m_pages[nPage]->SetFocus();
    m_nCurrent = nPage;
}

void CFlvSwfTabCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The default handling comes first, since it moves the selection that is queried next.
    CWnd::OnLButtonDown(nFlags, point);
    ShowPage(static_cast<int>(SendMessage(TCM_GETCURSEL)));
}
