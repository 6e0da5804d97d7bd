// ConvertFlvSwf.h: the FLV/SWF page of the conversion dialog: an empty page without controls
// that reloads nothing (this build does not convert to FLV or SWF from the dialog).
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
