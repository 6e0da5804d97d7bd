// The entry points of an in-process server of filters. The DLL defines its class
// table (g_Templates, g_cTemplates) and RegisterServerExtras, links kvdshow_server
// and exports DllGetClassObject, DllCanUnloadNow, DllRegisterServer and
// DllUnregisterServer by its .def file.
#include "dsbase/factory.h"

HMODULE g_hInst = nullptr;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_hInst = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return GetClassObjectFromTemplates(g_Templates, g_cTemplates, clsid, riid, ppv);
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    return CanUnloadServer();
}

namespace
{

HRESULT RegisterAll(BOOL registerIt)
{
    for (int i = 0; i < g_cTemplates; ++i) {
        HRESULT hr = RegisterServerClass(g_hInst, g_Templates[i], registerIt);
        if (FAILED(hr))
            return hr;
    }
    return RegisterServerExtras(registerIt);
}

} // namespace

extern "C" HRESULT WINAPI DllRegisterServer()
{
    return RegisterAll(TRUE);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return RegisterAll(FALSE);
}
