// PageHotkeys.h: the settings page "Hotkeys": the global hot keys and the pan keys.
#pragma once

#include "GenericPage.h"

class CPageHotkeys : public CGenericPage
{
    DECLARE_DYNAMIC(CPageHotkeys)
public:
    CPageHotkeys();
    ~CPageHotkeys() override;
};
