// ConvertMpeg.h: the MPEG page of the conversion dialog. Its conversion and controls come
// with the MPEG export; until then the page is there, empty, and reloads nothing.
#pragma once

#include "ConvertPage.h"

class CConvertMpeg : public CConvertPage
{
    DECLARE_DYNAMIC(CConvertMpeg)
public:
    CConvertMpeg();
    ~CConvertMpeg() override;

    void OnNewData() override;
};
