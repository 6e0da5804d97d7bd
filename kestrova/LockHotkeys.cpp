// LockHotkeys.cpp: the hot-key lock of dialogs.
#include "LockHotkeys.h"

#include "KrovApp.h"
#include "dbg_util.h"

CLockHotkeys::CLockHotkeys() : m_bSavedHotkeysEnabled(theApp.m_bHotkeysEnabled)
{
    DbgTrace(3, "[CLockHotkeys: Constructor]");
    theApp.m_bHotkeysEnabled = FALSE;
}

CLockHotkeys::~CLockHotkeys()
{
    DbgTrace(3, "[CLockHotkeys: Destructor]");
    theApp.m_bHotkeysEnabled = m_bSavedHotkeysEnabled;
}
