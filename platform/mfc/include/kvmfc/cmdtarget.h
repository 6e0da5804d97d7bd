// CCmdTarget: the base of every class that receives commands. The windowing half of the
// framework gives it message maps and command routing; here it is only the common base of
// threads, the application and windows.
#pragma once
#include "object.h"

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
};
