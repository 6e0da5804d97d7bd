// Screenshot.h: still pictures of the capture area through the outside screenshot library
// (Screenshot.dll in the screenshot program's folder below the program's own), named from
// the screenshot options: <folder>\<prefix><yymmdd>\<prefix><yymmdd_hhmmss>.<extension>, the
// day's subfolder only with ScreenshotSubdir, "_01", "_02" ... before the extension when one
// call takes several. A picture never replaces an earlier one: when a file of the name
// exists (two calls within one second), the base name gains "-2", "-3" ...
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CScreenshot
{
public:
    // Loads the library once at start-up; FALSE (only traced) when it is missing, and the
    // program runs on without screenshots.
    static BOOL LoadScreenshotDll();
    // Frees it at the end of the program.
    static void FreeScreenshotDll();
    static BOOL IsLoaded() { return s_hScreenshotDll != NULL; }

    // The path of the next pictures without extension; empty when the folder (or the day's
    // subfolder) neither exists nor can be made.
    static CString GetScreenshotBaseFile();
    static CString GetScreenshotBaseFile(const CTime& tNow);

    // nCount pictures of the screen area, one after the other; FALSE at the first that
    // fails, and without the library. Silent: nothing is shown to the user.
    static BOOL TakeScreenshots(int nCount);

    // "bmp", "jpg", "gif" for the formats 0, 1, 2, "unk" for any other.
    static LPCTSTR GetExtension(UINT nFormat);
    // The files of one call (ext with its dot): base + ext, or base_NN + ext for each of
    // nCount pictures, under the first base ("base", "base-2", "base-3" ...) for which none
    // of them exists; FALSE when every base up to 999 is taken.
    static BOOL GetScreenshotFiles(LPCTSTR pszBase, LPCTSTR pszExt, int nCount, CStringArray& files);

private:
    static HMODULE s_hScreenshotDll;
};
