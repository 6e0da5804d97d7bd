// PageScreencast.h: the settings page "Screencast": the SWF movie that Brazzle makes of
// the current recording.
#pragma once

#include "GenericPage.h"

class CPageScreencast : public CGenericPage
{
    DECLARE_DYNAMIC(CPageScreencast)
public:
    CPageScreencast();
    ~CPageScreencast() override;

    // The SWF file edit gets the current document's path with the extension ".swf".
    void UpdateSwfFileName();
    static CString SwfFileName(const CString& strVideoPath);
};
