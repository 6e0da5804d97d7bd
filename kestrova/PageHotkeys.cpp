// PageHotkeys.cpp: the settings page "Hotkeys": the global hot keys and the pan keys.
#include "PageHotkeys.h"

#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPageHotkeys, CGenericPage)

CPageHotkeys::CPageHotkeys() : CGenericPage(IDD_PAGE_HOTKEYS)
{
    DbgTrace(3, "[CPageHotkeys: Constructor]");
}

CPageHotkeys::~CPageHotkeys()
{
    DbgTrace(3, "[CPageHotkeys: Destructor]");
}
