// PageVideo.h: the settings page "Video": output file, frame rate, cursor, sound and codec.
#pragma once

#include "GenericPage.h"
#include "ReadOnlyEdit.h"

class CPageVideo : public CGenericPage
{
    DECLARE_DYNAMIC(CPageVideo)
public:
    CPageVideo();
    ~CPageVideo() override;

    CReadOnlyEdit m_editFile; // the path of the next recording
    BOOL m_bRecordSound;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
