#include "dsbase/lock.h"

CAMEvent::CAMEvent(BOOL manualReset, HRESULT* phr) : m_hEvent(CreateEventA(nullptr, manualReset, FALSE, nullptr))
{
    if (!m_hEvent && phr)
        *phr = E_OUTOFMEMORY;
}

CAMEvent::~CAMEvent()
{
    if (m_hEvent)
        CloseHandle(m_hEvent);
}
