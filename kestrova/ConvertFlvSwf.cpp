// ConvertFlvSwf.cpp: the FLV/SWF page.
#include "ConvertFlvSwf.h"

#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CConvertFlvSwf, CConvertPage)

CConvertFlvSwf::CConvertFlvSwf() : CConvertPage(IDD_CONVERT_FLVSWF)
{
    DbgTrace(3, "[CConvertFlvSwf: Constructor]");
}

CConvertFlvSwf::~CConvertFlvSwf()
{
    DbgTrace(3, "[CConvertFlvSwf: Destructor]");
}

void CConvertFlvSwf::OnNewData()
{
    DbgTrace(3, "[CConvertFlvSwf::OnNewData]");
}
