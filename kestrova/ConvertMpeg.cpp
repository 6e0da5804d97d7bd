// ConvertMpeg.cpp: the MPEG page.
#include "ConvertMpeg.h"

#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CConvertMpeg, CConvertPage)

CConvertMpeg::CConvertMpeg() : CConvertPage(IDD_CONVERT_MPEG)
{
    DbgTrace(3, "[CConvertMpeg: Constructor]");
}

CConvertMpeg::~CConvertMpeg()
{
    DbgTrace(3, "[CConvertMpeg: Destructor]");
}

void CConvertMpeg::OnNewData()
{
    DbgTrace(3, "[CConvertMpeg::OnNewData]");
}
