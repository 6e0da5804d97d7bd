// In-process COM servers made of filters: a table of the classes a DLL serves, the
// class factory that makes them, and their registration under HKCR\CLSID.
#pragma once

#include "dsbase/unknown.h"

typedef CUnknown*(CALLBACK* LPFNNewCOMObject)(LPUNKNOWN outer, HRESULT* phr);

struct CFactoryTemplate {
    const WCHAR* m_Name;
    const CLSID* m_ClsID;
    LPFNNewCOMObject m_lpfnNew;
};

// DllGetClassObject for the classes of the table.
HRESULT WINAPI GetClassObjectFromTemplates(const CFactoryTemplate* templates, int count, REFCLSID clsid, REFIID riid,
                                           void** ppv);
// DllCanUnloadNow: S_OK when no object and no factory lock is left.
HRESULT WINAPI CanUnloadServer();
// Writes (or removes) HKCR\CLSID\{clsid} with the module as its in-process server.
HRESULT WINAPI RegisterServerClass(HMODULE module, const CFactoryTemplate& entry, BOOL registerIt);

// What a server DLL built with kvdshow_server defines: its classes and anything it
// registers beyond HKCR\CLSID (a device category, say); S_OK when nothing.
extern const CFactoryTemplate g_Templates[];
extern const int g_cTemplates;
HRESULT RegisterServerExtras(BOOL registerIt);
// The server DLL's module handle.
extern HMODULE g_hInst;
