// UiDriver.cpp: the test threads' hand on the program's windows.
#include "UiDriver.h"

#include <algorithm>

namespace
{

struct FindData {
    const std::function<bool(HWND)>* pfnMatches;
    HWND hFound;
};

BOOL CALLBACK FindTopLevel(HWND hWnd, LPARAM lParam)
{
    FindData* pData = reinterpret_cast<FindData*>(lParam);
    DWORD nProcess = 0;
    GetWindowThreadProcessId(hWnd, &nProcess);
    // Windows of other processes and hidden ones are passed over before the predicate is asked.
    if (nProcess != GetCurrentProcessId() || !IsWindowVisible(hWnd))
        return TRUE;
    if (!(*pData->pfnMatches)(hWnd))
        return TRUE;
    pData->hFound = hWnd;
    return FALSE;
}

} // namespace

HWND WaitForWindowWhere(const std::function<bool(HWND)>& pfnMatches, DWORD nTimeoutMs)
{
    DWORD nStart = GetTickCount();
    for (;;) {
        FindData data = {&pfnMatches, NULL};
        EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&data));
        if (data.hFound)
            return data.hFound;
        // The unsigned difference stays right when the tick count wraps. The check follows a
        // search, so even a time-out of 0 looks at least once.
        if (GetTickCount() - nStart > nTimeoutMs)
            return NULL;
        Sleep(20);
    }
}

HWND WaitForWindow(const char* pszCaption, DWORD nTimeoutMs)
{
    return WaitForWindowWhere([pszCaption](HWND hWnd) { return !pszCaption || WindowText(hWnd) == pszCaption; },
                              nTimeoutMs);
}

std::string WindowText(HWND hWnd)
{
    char szText[4096] = "";
    // The time limit keeps the driver from hanging on a thread that does not answer; the text is
    // then empty.
    SendMessageTimeoutA(hWnd, WM_GETTEXT, sizeof szText, reinterpret_cast<LPARAM>(szText), SMTO_ABORTIFHUNG, 5000,
                        NULL);
    return szText;
}

std::vector<HWND> ChildWindows(HWND hWnd)
{
    std::vector<HWND> children;
    for (HWND h = GetWindow(hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    return children;
}

std::vector<int> PushButtonIds(HWND hDlg)
{
    // Pairs sort by left edge first, then by id for buttons at the same position.
    std::vector<std::pair<int, int>> buttons; // left, id
    for (HWND h : ChildWindows(hDlg)) {
        char szClass[32] = "";
        GetClassNameA(h, szClass, sizeof szClass);
        // The low four bits hold the button type, which tells push buttons from check boxes, radio
        // buttons and group boxes of the same class.
        LONG nStyle = GetWindowLongA(h, GWL_STYLE) & 0x0F;
        if (lstrcmpiA(szClass, "Button") != 0 || (nStyle != BS_PUSHBUTTON && nStyle != BS_DEFPUSHBUTTON))
            continue;
        RECT rc;
        GetWindowRect(h, &rc);
        buttons.emplace_back(rc.left, GetDlgCtrlID(h));
    }
    std::sort(buttons.begin(), buttons.end());
    std::vector<int> ids;
    for (auto& b : buttons)
        ids.push_back(b.second);
    return ids;
}

void Click(HWND hDlg, int nId)
{
    // Returns after five seconds at the latest, even if the click opens a modal dialog and its
    // handler has not finished.
    SendMessageTimeoutA(GetDlgItem(hDlg, nId), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, NULL);
}

void PostKey(HWND hWnd, UINT nKey)
{
    PostMessageA(hWnd, WM_KEYDOWN, nKey, 1);
    // Bits 30 and 31 mark a key that was down and is now released; the low word is the repeat
    // count of 1.
    PostMessageA(hWnd, WM_KEYUP, nKey, 0xC0000001);
}

void WhileModal(const std::function<void()>& pfnModal, const std::function<void()>& pfnAct)
{
    // The driver starts first because pfnModal blocks. pfnAct has to wait for its window to
    // appear, and must close it, or pfnModal does not return and join is not reached.
    std::thread driver(pfnAct);
    pfnModal();
    driver.join();
}
