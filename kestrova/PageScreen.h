// PageScreen.h: the settings page "Screen": the capture area and the recording and window behaviour.
#pragma once

#include "GenericPage.h"

class CPageScreen : public CGenericPage
{
    DECLARE_DYNAMIC(CPageScreen)
public:
    CPageScreen();
    ~CPageScreen() override;
};
