// ShellUtil.h: small services the whole program shares: message boxes that first bring a
// hidden main window forward, the shell, the folder picker, context help, drawing the mouse
// cursor, the clipboard copy of a picture, popup menus from a table, frames around
// rectangles and tool-bar bitmaps with a transparent colour.
#pragma once
#include <afxwin.h>
#include <commctrl.h>

class CImageObjectEx;

int ShowWarning(LPCTSTR pszText);
void ShowWarningId(UINT nID);
int ShowError(LPCTSTR pszText);
// The string is a printf-style format for the arguments.
void ShowErrorId(UINT nID, ...);
int ShowInfo(LPCTSTR pszText);
int AskYesNo(LPCTSTR pszText);
int AskYesNoId(UINT nID);

// Message boxes of an unattended run (the tests') answer at once: OK, or the given answer.
void SetUnattendedAnswer(int nAnswer);

BOOL ShellOpen(HWND hOwner, LPCTSTR pszFile);
void OpenOnlineHelp();
void OpenOnlineDemo();
void BrowseForFolder(CWnd* pEdit);
void GetModuleFolder(CString& strFolder);

// {control id, topic id} pairs ending with a 0 control id.
struct HelpTopic {
    UINT nControl;
    DWORD nTopic;
};
void ShowHelpPopup(const HELPINFO* pInfo, const HelpTopic* pTable);

HCURSOR GetForeignCursor();
void DrawCursor(HDC hDC, POINT pt, LPCTSTR pszSystemCursor = NULL);
void DrawCursorAtPointer(HDC hDC, LPCTSTR pszSystemCursor = NULL);

int CopyImageToClipboard(CImageObjectEx& image);

// {string id, flags, command id}; a 0 command is a separator.
struct PopupItem {
    UINT nString;
    UINT nFlags;
    UINT nCommand;
};
int ShowPopupMenu(CWnd* pOwner, const PopupItem* pItems, int nCount, const UINT* pToolbars, int nToolbars);
void TranslateSheetButtons(CWnd* pSheet);
void DrawFrameAround(HDC hDC, HBRUSH hBrush, int nWidth, const RECT& rect);

// 24-bit pixels equal to the key colour become the button face (0xE3DFE0 first becomes
// 0xEDEFEF; on a 16-bit screen of the Windows 9x family every part is lowered by 8).
void ReplaceButtonFaceColor(HBITMAP hSection, COLORREF clrKey);
BOOL LoadToolbarImageList(UINT nBitmap, HIMAGELIST* phList, int cx, int cy, int nCount, COLORREF clrKey);
HBITMAP LoadButtonBitmap(UINT nBitmap);
