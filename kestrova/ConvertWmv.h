// ConvertWmv.h: the WMV page of the conversion dialog: an empty page without controls that
// reloads nothing (this build does not convert to WMV).
#pragma once

#include "ConvertPage.h"

class CConvertWmv : public CConvertPage
{
    DECLARE_DYNAMIC(CConvertWmv)
public:
    CConvertWmv();
    ~CConvertWmv() override;

    void OnNewData() override;
};
