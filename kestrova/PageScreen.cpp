// PageScreen.cpp: the settings page "Screen": the capture area and the recording and window behaviour.
#include "PageScreen.h"

#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPageScreen, CGenericPage)

CPageScreen::CPageScreen() : CGenericPage(IDD_PAGE_SCREEN)
{
    DbgTrace(3, "[CPageScreen: Constructor]");
}

CPageScreen::~CPageScreen()
{
    DbgTrace(3, "[CPageScreen: Destructor]");
}
