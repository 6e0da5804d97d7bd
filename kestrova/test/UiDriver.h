// UiDriver.h: drives the program's own windows from a second thread while the test thread
// sits in a modal loop (DoModal, Finish): finds a top-level window of this process, reads
// its controls and presses its buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

// A visible top-level window of this process with that caption (NULL: any caption), or
// NULL after the time-out.
HWND WaitForWindow(const char* pszCaption, DWORD nTimeoutMs = 10000);
// A visible top-level window of this process that pfnMatches takes, or NULL after the time-out.
HWND WaitForWindowWhere(const std::function<bool(HWND)>& pfnMatches, DWORD nTimeoutMs = 10000);
// The text of a window.
std::string WindowText(HWND hWnd);
// The child windows of a dialog, in z-order.
std::vector<HWND> ChildWindows(HWND hWnd);
// The push buttons of a dialog, left to right: their ids.
std::vector<int> PushButtonIds(HWND hDlg);
void Click(HWND hDlg, int nId);
// A key pressed on a window (WM_KEYDOWN and WM_KEYUP posted, as the keyboard would).
void PostKey(HWND hWnd, UINT nKey);

// Runs pfnAct on a driver thread while the test thread runs pfnModal, and joins it.
void WhileModal(const std::function<void()>& pfnModal, const std::function<void()>& pfnAct);
