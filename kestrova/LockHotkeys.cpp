// LockHotkeys.cpp: the hot-key switch and the lock of dialogs.
#include "LockHotkeys.h"

#include "dbg_util.h"

BOOL CLockHotkeys::m_bHotkeysEnabled = TRUE;

CLockHotkeys::CLockHotkeys() : m_bSavedHotkeysEnabled(m_bHotkeysEnabled)
{
    DbgTrace(3, "[CLockHotkeys: Constructor]");
    m_bHotkeysEnabled = FALSE;
}

CLockHotkeys::~CLockHotkeys()
{
    DbgTrace(3, "[CLockHotkeys: Destructor]");
    m_bHotkeysEnabled = m_bSavedHotkeysEnabled;
}
