// LockHotkeys.h: the switch of the global hot keys, and the lock that turns them off while
// an object of this class exists. Dialogs derive from it (CGenericDialog, the About box): the
// lock follows the dialog object, not its window; nested locks give the switch back in
// reverse order. The main frame's hot-key handler acts only while the switch is on.
#pragma once

#include <afx.h>

class CLockHotkeys
{
public:
    CLockHotkeys();
    ~CLockHotkeys();
    CLockHotkeys(const CLockHotkeys&) = delete;
    CLockHotkeys& operator=(const CLockHotkeys&) = delete;

    // The switch: TRUE at start; main thread only.
    static BOOL m_bHotkeysEnabled;

private:
    BOOL m_bSavedHotkeysEnabled; // the switch as it was at construction
};
