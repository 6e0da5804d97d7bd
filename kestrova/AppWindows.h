// AppWindows.h: what talks to the user or works on windows: message boxes, bringing a
// window to the front, small control helpers, the message pump for long waits, and the
// folder and file pickers (AppWindows.cpp).
#pragma once

#include <afx.h>
#include <tchar.h>

class CWnd;
class CComboBox;

// Message boxes. Each first brings the main window to the front and returns the button
// pressed. The text forms format once; the string-table forms load the string and format
// it once with the arguments, so a "%" inside an argument value is shown as it is. The box
// type is passed through (MB_OK, MB_YESNO ...); the icon comes from the function.
int AppShowWarning(LPCTSTR pszFormat, UINT nType, ...) __attribute__((format(ms_printf, 1, 3)));
int AppShowWarning(UINT nIDFormat, UINT nType, ...);
int AppShowError(LPCTSTR pszFormat, UINT nType, ...) __attribute__((format(ms_printf, 1, 3)));
int AppShowError(UINT nIDFormat, UINT nType, ...);
int AppShowMessage(LPCTSTR pszFormat, UINT nType, ...) __attribute__((format(ms_printf, 1, 3)));
int AppShowMessage(UINT nIDFormat, UINT nType, ...);
// Yes and No with the question icon: IDYES or IDNO.
int AppShowQuestion(LPCTSTR pszFormat, ...) __attribute__((format(ms_printf, 1, 2)));
int AppShowQuestion(UINT nIDFormat, ...);
// The message box with a don't-show-again box (MessageBoxDialog.h flags).
int AppShowMessageEx(UINT nFlags, LPCTSTR pszFormat, ...) __attribute__((format(ms_printf, 2, 3)));
int AppShowMessageEx(UINT nFlags, UINT nIDFormat, ...);
// "Error: 0x..., " and the DirectShow text of a failure code; nothing for S_OK.
void AppShowDShowError(HRESULT hr);

// The application's name as start-up set it ("Kestrova PRO"); empty before.
LPCTSTR AppGetName();

// Without a person to answer (the batch conversion of the command line) the message boxes
// show nothing: they write their text to the log and give the answer that changes least
// (OK, No, Cancel).
void AppSetUnattended(BOOL bUnattended);
BOOL AppIsUnattended();
int AppUnattendedAnswer(UINT nType);

// Windows and input.
// The window to the front, joined for that moment with the input of the foreground
// window's thread; the result is that of the detach (of SetForegroundWindow on 9x).
BOOL AppSetForegroundWindow(HWND hWnd);
void CenterForegroundWindow(CWnd* pParent, CWnd* pWnd);
void EnableChildWindows(HWND hWnd, BOOL bEnable);
void SetEditReadOnly(HWND hEdit);
void SetEditChildReadOnly(HWND hWnd);        // the edit part of a drop-down combo box
void SetComboEditNumeric(CComboBox* pCombo); // the edit part of a drop-down box takes digits only
int FindComboString(CComboBox* pCombo, LPCTSTR pszText);

// While the queue holds messages, runs the message pump; then the idle processing.
// FALSE when the program is quitting (the quit request is posted again).
BOOL PumpMessages();

// The folder picker; empty when the user cancels.
CString GetSHPath(HWND hOwner);
// File dialogs of the note library and its images; the chosen folder is remembered in an
// option for the next time. FALSE, with an empty path, on cancel.
BOOL GetShapeLibPath(CString& strPath, BOOL bOpen);
BOOL GetShapeImagePath(CString& strPath);
// The window of the Notes settings page of the main window's view, or NULL.
HWND GetShapeDialogHwnd();
