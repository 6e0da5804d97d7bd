// LockHotkeys.h: the global hot keys are ignored while an object of this class exists.
// Dialogs derive from it (CGenericDialog, the About box): the lock follows the dialog
// object, not its window; nested locks give the flag back in reverse order.
#pragma once

#include <afx.h>

class CLockHotkeys
{
public:
    CLockHotkeys();
    ~CLockHotkeys();
    CLockHotkeys(const CLockHotkeys&) = delete;
    CLockHotkeys& operator=(const CLockHotkeys&) = delete;

private:
    BOOL m_bSavedHotkeysEnabled; // the application's flag as it was at construction
};
