// ConvertMpeg.h: the MPEG page of the conversion dialog: an empty page without controls that
// reloads nothing (this build does not convert to MPEG).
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
