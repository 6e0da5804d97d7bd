// ActionQueue.cpp: the exit-action queue.
#include "ActionQueue.h"

#include "dbg_util.h"
#include "hwaccel.h"

CActionQueue::CActionQueue() : m_nMask(ACTION_SET_HW_ACCELERATION), m_Actions(10)
{
    DbgTrace(3, "[CActionQueue]::Constructor, mask=%d\n", m_nMask);
}

CActionQueue::~CActionQueue()
{
    DbgTrace(3, "[CActionQueue]: Destructor\n");
    Process();
}

BOOL CActionQueue::Append(const ActionRecord& action)
{
    DbgTrace(3, "[CActionQueue]: Append: %d\n", action.nAction);
    if (!(action.nAction & m_nMask)) {
        DbgTrace(1, "  Error: Invalid action: %d, mask: %d\n", action.nAction, m_nMask);
        return FALSE;
    }
    m_Actions.AddTail(action);
    return TRUE;
}

BOOL CActionQueue::Process()
{
    DbgTrace(3, "[CActionQueue]: Process\n");
    if (m_Actions.IsEmpty())
        return FALSE;
    for (POSITION pos = m_Actions.GetHeadPosition(); pos;) {
        const ActionRecord& action = m_Actions.GetNext(pos);
        DbgTrace(3, "Action: %d\n", action.nAction);
        DbgTrace(3, "\tiParam: %d\n", action.iParam);
        if (action.nAction == ACTION_SET_HW_ACCELERATION)
            SetHardwareAccelerationLevel(static_cast<UINT>(action.iParam));
    }
    m_Actions.RemoveAll();
    return TRUE;
}
