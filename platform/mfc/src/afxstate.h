// The framework's per-thread state: the handle maps that bind windows (and temporary
// wrappers of GDI objects, DCs and menus) to their C++ objects, the window being created,
// and the message being handled.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <memory>
#include <unordered_map>

struct AFX_THREAD_STATE {
    std::unordered_map<HWND, CWnd*> mapPermanentWnd;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> mapTempWnd;
    std::unordered_map<HDC, std::unique_ptr<CDC>> mapTempDC;
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> mapTempGdi;
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> mapTempMenu;
    std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>> mapTempImageList;

    CWnd* pWndInit = NULL; // the object that the next created window binds to
    HHOOK hHookCbt = NULL; // the creation hook while pWndInit is set
    MSG lastSentMsg = {};  // the message WindowProc is handling (for Default)
    int nTempMapLock = 0;  // temporary objects are kept while > 0

    ~AFX_THREAD_STATE();
};

AFX_THREAD_STATE* AFXAPI AfxGetThreadState();
// Frees the temporary objects of this thread (at idle time).
void AFXAPI AfxDeleteTempMaps();
