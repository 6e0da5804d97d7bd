// ActionQueue.h: actions to be run later, at the next overlay switch or when the program
// ends: the one kind is restoring the display's hardware acceleration level.
#pragma once

#include <afx.h>
#include <afxtempl.h>

enum ActionCode {
    ACTION_SET_HW_ACCELERATION = 1, // parameter: the level to set
};

struct ActionRecord {
    int nAction;
    int iParam;
};

class CActionQueue
{
public:
    CActionQueue();
    ~CActionQueue(); // runs what is still queued

    // Adds a copy at the tail; FALSE for an action this queue does not accept.
    BOOL Append(const ActionRecord& action);
    // Runs and removes every queued action; FALSE when there was none.
    BOOL Process();

    int GetCount() const { return static_cast<int>(m_Actions.GetCount()); }

private:
    int m_nMask;
    CList<ActionRecord, const ActionRecord&> m_Actions;
};
