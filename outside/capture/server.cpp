// The in-process server of the capture objects Wine lacks: the file writer and the
// capture graph builders, registered under the system's class ids.
#include "capturebuilder.h"
#include "filewriter.h"

namespace
{

HMODULE g_module = nullptr;

const CFactoryTemplate g_templates[] = {
    {L"File writer", &CLSID_FileWriter, CFileWriter::CreateInstance},
    {L"Capture Graph Builder", &CLSID_CaptureGraphBuilder, CCaptureBuilder::CreateInstance},
    {L"Capture Graph Builder 2", &CLSID_CaptureGraphBuilder2, CCaptureBuilder::CreateInstance},
};
const int g_templateCount = sizeof g_templates / sizeof g_templates[0];

HRESULT RegisterAll(BOOL registerIt)
{
    for (const CFactoryTemplate& entry : g_templates) {
        HRESULT hr = RegisterServerClass(g_module, entry, registerIt);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return GetClassObjectFromTemplates(g_templates, g_templateCount, clsid, riid, ppv);
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    return CanUnloadServer();
}

extern "C" HRESULT WINAPI DllRegisterServer()
{
    return RegisterAll(TRUE);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return RegisterAll(FALSE);
}
