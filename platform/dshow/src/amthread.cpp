/*
 * Runs one worker thread that takes commands synchronously: CallWorker stores a parameter, signals
 * m_EventSend and blocks until the thread, which reads it through GetRequest or CheckRequest,
 * answers with Reply.
 */
#include "dsbase/amthread.h"

#include <objbase.h>

CAMThread::CAMThread(HRESULT* phr)
    : m_hThread(nullptr), m_EventSend(TRUE, phr), m_EventComplete(FALSE, phr), m_dwParam(0), m_dwReturnVal(0)
{
}

CAMThread::~CAMThread()
{
    Close();
}

BOOL CAMThread::Create()
{
    CAutoLock lock(&m_AccessLock);
    if (ThreadExists())
        return FALSE;
    DWORD id = 0;
    m_hThread = CreateThread(nullptr, 0, InitialThreadProc, this, 0, &id);
    return m_hThread != nullptr;
}

DWORD WINAPI CAMThread::InitialThreadProc(LPVOID param)
{
    HRESULT hrCom = CoInitializeHelper();
    DWORD result = static_cast<CAMThread*>(param)->ThreadProc();
    if (SUCCEEDED(hrCom))
        CoUninitialize();
    return result;
}

DWORD CAMThread::CallWorker(DWORD param)
{
    // Held until the reply, so a second caller cannot overwrite the parameter or the result.
    CAutoLock lock(&m_AccessLock);
    if (!ThreadExists())
        return static_cast<DWORD>(E_FAIL);
    m_dwParam = param;
    m_EventSend.Set();
    m_EventComplete.Wait();
    return m_dwReturnVal;
}

void CAMThread::Close()
{
    HANDLE thread = static_cast<HANDLE>(InterlockedExchangePointer(&m_hThread, nullptr));
    if (thread) {
        // Close sends no command: unless the thread is already leaving ThreadProc, this wait does
        // not end.
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

DWORD CAMThread::GetRequest()
{
    m_EventSend.Wait();
    return m_dwParam;
}

BOOL CAMThread::CheckRequest(DWORD* param)
{
    if (!m_EventSend.Check())
        return FALSE;
    if (param)
        *param = m_dwParam;
    return TRUE;
}

void CAMThread::Reply(DWORD result)
{
    m_dwReturnVal = result;
    // Reset before completing: the woken caller may post its next command at once, and a later
    // reset would erase it.
    m_EventSend.Reset();
    m_EventComplete.Set();
}

HRESULT CAMThread::CoInitializeHelper()
{
    return CoInitializeEx(nullptr, COINIT_MULTITHREADED);
}
