// PageShapes.h: the settings page "Notes": the note library and the notes shown over the
// screen during a recording.
#pragma once

#include "GenericPage.h"

class CPageShapes : public CGenericPage
{
    DECLARE_DYNAMIC(CPageShapes)
public:
    CPageShapes();
    ~CPageShapes() override;
};
