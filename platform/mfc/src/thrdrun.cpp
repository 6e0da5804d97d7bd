// The message loop of CWinThread::Run. The windowing half replaces it with the full loop
// (PreTranslateMessage filters, PumpMessage, OnIdle); its contract stays: run until WM_QUIT,
// keep the last message in m_msgCur and return ExitInstance().
#include <afxwin.h>

int CWinThread::Run()
{
    while (GetMessageA(&m_msgCur, NULL, 0, 0) > 0) {
        TranslateMessage(&m_msgCur);
        DispatchMessageA(&m_msgCur);
    }
    return ExitInstance();
}
