// ConvertFlvSwf.h: the FLV/SWF page of the conversion dialog. Its conversion and controls come
// with the FLV/SWF export; until then the page is there, empty, and reloads nothing.
#pragma once

#include "ConvertPage.h"

class CConvertFlvSwf : public CConvertPage
{
    DECLARE_DYNAMIC(CConvertFlvSwf)
public:
    CConvertFlvSwf();
    ~CConvertFlvSwf() override;

    void OnNewData() override;
};
