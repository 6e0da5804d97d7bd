// ConvertWmv.cpp: the WMV page.
#include "ConvertWmv.h"

#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CConvertWmv, CConvertPage)

CConvertWmv::CConvertWmv() : CConvertPage(IDD_CONVERT_WMV)
{
    DbgTrace(3, "[CConvertWmv: Constructor]");
}

CConvertWmv::~CConvertWmv()
{
    DbgTrace(3, "[CConvertWmv: Destructor]");
}

void CConvertWmv::OnNewData()
{
    DbgTrace(3, "[CConvertWmv::OnNewData]");
}
