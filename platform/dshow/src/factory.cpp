#include "dsbase/factory.h"

#include <cstdio>
#include <new>
#include <shlwapi.h>

namespace
{

volatile LONG g_serverLocks = 0;

class CClassFactory : public CSingleInterface<IClassFactory, IID_IClassFactory>
{
public:
    explicit CClassFactory(const CFactoryTemplate* entry) : m_entry(entry) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        // An aggregating object can only ask for the inner IUnknown.
        if (outer && !IsEqualIID(riid, IID_IUnknown))
            return E_NOINTERFACE;
        HRESULT hr = S_OK;
        CUnknown* object = m_entry->m_lpfnNew(outer, &hr);
        if (!object)
            return FAILED(hr) ? hr : E_OUTOFMEMORY;
        if (FAILED(hr)) {
            delete object;
            return hr;
        }
        object->NonDelegatingAddRef();
        hr = object->NonDelegatingQueryInterface(riid, ppv);
        object->NonDelegatingRelease();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            InterlockedIncrement(&g_serverLocks);
        else
            InterlockedDecrement(&g_serverLocks);
        return S_OK;
    }

private:
    const CFactoryTemplate* m_entry;
};

void ClsidText(REFCLSID clsid, char* text, size_t size)
{
    std::snprintf(text, size, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", clsid.Data1, clsid.Data2,
                  clsid.Data3, clsid.Data4[0], clsid.Data4[1], clsid.Data4[2], clsid.Data4[3], clsid.Data4[4],
                  clsid.Data4[5], clsid.Data4[6], clsid.Data4[7]);
}

LONG SetValue(HKEY root, const char* path, const char* name, const char* value)
{
    HKEY key;
    LONG status = RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    status = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(lstrlenA(value) + 1));
    RegCloseKey(key);
    return status;
}

} // namespace

HRESULT WINAPI GetClassObjectFromTemplates(const CFactoryTemplate* templates, int count, REFCLSID clsid, REFIID riid,
                                           void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IClassFactory))
        return E_NOINTERFACE;
    for (int i = 0; i < count; ++i) {
        if (!IsEqualCLSID(*templates[i].m_ClsID, clsid))
            continue;
        CClassFactory* factory = new (std::nothrow) CClassFactory(&templates[i]);
        if (!factory)
            return E_OUTOFMEMORY;
        *ppv = static_cast<IClassFactory*>(factory);
        return S_OK;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT WINAPI CanUnloadServer()
{
    return (g_serverLocks == 0 && CBaseObject::ObjectsActive() == 0) ? S_OK : S_FALSE;
}

HRESULT WINAPI RegisterServerClass(HMODULE module, const CFactoryTemplate& entry, BOOL registerIt)
{
    char clsid[64];
    ClsidText(*entry.m_ClsID, clsid, sizeof clsid);
    char key[128];
    std::snprintf(key, sizeof key, "CLSID\\%s", clsid);
    if (!registerIt) {
        LONG status = SHDeleteKeyA(HKEY_CLASSES_ROOT, key);
        return (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) ? S_OK : HRESULT_FROM_WIN32(status);
    }
    char name[MAX_PATH];
    WideCharToMultiByte(CP_ACP, 0, entry.m_Name, -1, name, sizeof name, nullptr, nullptr);
    char path[MAX_PATH];
    if (!GetModuleFileNameA(module, path, sizeof path))
        return HRESULT_FROM_WIN32(GetLastError());
    char server[160];
    std::snprintf(server, sizeof server, "%s\\InprocServer32", key);
    LONG status = SetValue(HKEY_CLASSES_ROOT, key, nullptr, name);
    if (status == ERROR_SUCCESS)
        status = SetValue(HKEY_CLASSES_ROOT, server, nullptr, path);
    if (status == ERROR_SUCCESS)
        status = SetValue(HKEY_CLASSES_ROOT, server, "ThreadingModel", "Both");
    return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}
