// PageShapes.cpp: the settings page "Notes".
#include "PageShapes.h"

#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPageShapes, CGenericPage)

CPageShapes::CPageShapes() : CGenericPage(IDD_PAGE_SHAPES)
{
    DbgTrace(3, "[CPageShapes: Constructor]");
}

CPageShapes::~CPageShapes()
{
    DbgTrace(3, "[CPageShapes: Destructor]");
}
