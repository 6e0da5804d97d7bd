// ConvertWmv.h: the WMV page of the conversion dialog. Its conversion and controls come
// with the WMV export; until then the page is there, empty, and reloads nothing.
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
