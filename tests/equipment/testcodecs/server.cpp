// The test codecs' server: the classes, their entries in the compressor categories and the
// drivers in the system's list of installable drivers.
#include "codecs.h"
#include "page.h"

#include <cwchar>

namespace
{

// Each value here maps a name such as vidc.kvt1 to a driver module, and ICOpen looks there for the
// handler it is given.
const WCHAR DRIVERS_KEY[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Drivers32";

struct CategoryEntry {
    const CLSID* clsid;
    const WCHAR* name;
    const CLSID* category;
};

// The classes listed in the compressor categories. The persist codec's twin is absent: it can be
// created by its CLSID but does not appear in a category.
const CategoryEntry g_entries[] = {
    {&CLSID_KvTestPersistCodec, L"" KVTEST_PERSIST_CODEC, &CLSID_VideoCompressorCategory},
    {&CLSID_KvTestVfwCodec, L"" KVTEST_VFW_CODEC, &CLSID_VideoCompressorCategory},
    {&CLSID_KvTestVfwLargeCodec, L"" KVTEST_VFW_LARGE_CODEC, &CLSID_VideoCompressorCategory},
    {&CLSID_KvTestFaultingCodec, L"" KVTEST_FAULTING_CODEC, &CLSID_VideoCompressorCategory},
    {&CLSID_KvTestPcmCodec, L"" KVTEST_PCM_CODEC, &CLSID_AudioCompressorCategory},
    {&CLSID_KvTestDivxCodec, L"" KVTEST_DIVX_CODEC, &CLSID_VideoCompressorCategory},
    {&CLSID_KvTestLagarithCodec, L"" KVTEST_LAGARITH_CODEC, &CLSID_VideoCompressorCategory},
};

const WCHAR* const g_drivers[] = {L"vidc.kvt1", L"vidc.kvt2"};

HRESULT RegisterCategories(BOOL registerIt)
{
    ComPtr<IFilterMapper2> mapper;
    HRESULT hr = mapper.CoCreate(CLSID_FilterMapper2, IID_IFilterMapper2);
    for (const CategoryEntry& entry : g_entries) {
        // A failure to create the mapper is caught here too, before the mapper is used.
        if (FAILED(hr))
            break;
        if (registerIt) {
            REGFILTER2 info = {};
            info.dwVersion = 1;
            // This merit keeps the graph builder from choosing a test codec on its own; it has to
            // be asked for explicitly.
            info.dwMerit = MERIT_DO_NOT_USE;
            hr = mapper->RegisterFilter(*entry.clsid, entry.name, nullptr, entry.category, nullptr, &info);
        } else {
            hr = mapper->UnregisterFilter(entry.category, nullptr, *entry.clsid);
        }
    }
    return hr;
}

HRESULT RegisterDrivers(BOOL registerIt)
{
    WCHAR path[MAX_PATH];
    DWORD length = GetModuleFileNameW(g_hInst, path, MAX_PATH);
    // A truncated path is reported as a length equal to the buffer size, so that case fails along
    // with 0.
    if (length == 0 || length >= MAX_PATH)
        return E_FAIL;
    HKEY key = NULL;
    LONG result =
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, DRIVERS_KEY, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(result);
    for (const WCHAR* driver : g_drivers) {
        // Registering stores the terminating null as well, so a path of 20 characters takes 42
        // bytes. Removing does not record its result, so a value that is already gone does not
        // count as an error.
        if (registerIt)
            result = RegSetValueExW(key, driver, 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                                    (length + 1) * sizeof(WCHAR));
        else
            RegDeleteValueW(key, driver);
        if (result != ERROR_SUCCESS)
            break;
    }
    RegCloseKey(key);
    return HRESULT_FROM_WIN32(result);
}

} // namespace

// The DirectShow base classes look for this table and its count by these exact names when a class
// is requested.
const CFactoryTemplate g_Templates[] = {
    {L"" KVTEST_PERSIST_CODEC, &CLSID_KvTestPersistCodec, CPersistCodec::CreateCodec},
    {L"Kestrova Test Persist Codec (another class)", &CLSID_KvTestPersistTwin, CPersistCodec::CreateTwin},
    {L"" KVTEST_PAGE_TITLE, &CLSID_KvTestPersistPage, CPersistPage::Create},
    {L"" KVTEST_VFW_CODEC, &CLSID_KvTestVfwCodec, CVfwCodec::CreateSmall},
    {L"" KVTEST_VFW_LARGE_CODEC, &CLSID_KvTestVfwLargeCodec, CVfwCodec::CreateLarge},
    {L"" KVTEST_FAULTING_CODEC, &CLSID_KvTestFaultingCodec, CFaultingCodec::Create},
    {L"Kestrova Test PCM Codec", &CLSID_KvTestPcmCodec, CreatePcmCodec},
    {L"" KVTEST_DIVX_CODEC, &CLSID_KvTestDivxCodec, CreateDivxCodec},
    {L"" KVTEST_LAGARITH_CODEC, &CLSID_KvTestLagarithCodec, CreateLagarithCodec},
};
const int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];

HRESULT RegisterServerExtras(BOOL registerIt)
{
    HRESULT hrCom = CoInitialize(nullptr);
    // The mapper is local to this call, so it is gone before COM is shut down below.
    HRESULT hr = RegisterCategories(registerIt);
    // Runs even if the categories failed, so one half's error does not hold back the other; the
    // categories' error is the one returned if both fail.
    HRESULT hrDrivers = RegisterDrivers(registerIt);
    // Only a successful CoInitialize, S_FALSE included, must be balanced. It fails when the thread
    // already uses another threading model, and that COM is not ours to close.
    if (SUCCEEDED(hrCom))
        CoUninitialize();
    return FAILED(hr) ? hr : hrDrivers;
}
