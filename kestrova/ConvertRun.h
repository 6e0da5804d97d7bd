// ConvertRun.h: what the conversion runs share. The progress bar of their wait dialog, the
// window a run disables for its time, the file dropped on the conversion dialog, the
// current document's path, and the output that a run writes under a temporary name and
// puts in place only when it succeeds.
#pragma once

#include <afxwin.h>

class CWaitDlg;

// The bar (control 1105) of a wait or progress dialog: range 0..100, a position, both
// again from 0. Nothing once the dialog's window is gone.
void WaitDlgInitProgress(CWaitDlg* pDlg);
void WaitDlgSetProgress(CWaitDlg* pDlg, int nPosition);
void WaitDlgResetProgress(CWaitDlg* pDlg);

// Disables a window (the main window or the conversion dialog) for the life of the guard:
// on every way out of a run it is enabled again and brought to the front. NULL holds none.
class CDisableWindowGuard
{
public:
    explicit CDisableWindowGuard(CWnd* pWnd);
    ~CDisableWindowGuard();
    CDisableWindowGuard(const CDisableWindowGuard&) = delete;
    CDisableWindowGuard& operator=(const CDisableWindowGuard&) = delete;

private:
    CWnd* m_pWnd;
};

// The first file of a drop (at most MAX_PATH characters; empty for a drop without files).
// The drop is finished in every case.
CString TakeFirstDroppedFile(HDROP hDrop);

// The path of the main window's active document; empty when no file is open.
CString GetActiveDocumentPath();

// TRUE when two paths name the same file: the same full path (without regard to case), or
// one existing file reached by both.
BOOL IsSameFile(LPCTSTR pszFirst, LPCTSTR pszSecond);

// The text after the first name=" of a small file (a profile, a preset) up to the next
// double quote, at most 255 characters, the file read as UTF-16 text (bWide) or 8-bit text:
// 0 found, 1 the file holds no such text (the name is emptied), -1 it cannot be read.
int ReadNameAttribute(LPCTSTR pszPath, BOOL bWide, CString& strName);

// The output of a run: a new, empty file of a unique name in the target's folder, which
// the run writes; Commit puts it in the target's place. Without a commit the temporary
// file goes with the object and an earlier output stays as it was.
class CTempOutputFile
{
public:
    explicit CTempOutputFile(LPCTSTR pszTarget);
    ~CTempOutputFile();
    CTempOutputFile(const CTempOutputFile&) = delete;
    CTempOutputFile& operator=(const CTempOutputFile&) = delete;

    // FALSE when no temporary file could be made (the folder is missing or read-only).
    BOOL IsValid() const { return !m_strTemp.IsEmpty(); }
    // The error of making it.
    HRESULT Error() const { return m_hrError; }
    const CString& Path() const { return m_strTemp; }
    // Replaces the target with the written file; the move's error, S_OK.
    HRESULT Commit();

private:
    CString m_strTarget;
    CString m_strTemp;
    HRESULT m_hrError;
    BOOL m_bCommitted;
};
