// PageAudio.h: the settings page "Audio": sound format, capture device and input, compressor, volume.
#pragma once

#include "GenericPage.h"

class CPageAudio : public CGenericPage
{
    DECLARE_DYNAMIC(CPageAudio)
public:
    CPageAudio();
    ~CPageAudio() override;

    BOOL m_bRecordSound;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
