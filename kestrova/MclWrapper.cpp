// MclWrapper.cpp: the MPEG library's exports, looked up at every call.
#include "MclWrapper.h"

#include "AppFiles.h"
#include "dbg_util.h"

const char MCL_LIBRARY[] = "libmcl-5.2.2.dll";

MclBinding g_Mcl = {0, 0, 0, 0};

namespace
{

HMODULE g_hModule = nullptr;
// The converter handle from MclCreate, passed first to the exports that act on a converter. It is
// a plain DWORD, not a Win32 module handle, and zero means no converter.
DWORD g_hInstance = 0;

template <class T> T Export(const char* pszName)
{
    // Null stands both for an unloaded library and for an absent export, so callers need one test.
    // The cast is unchecked: T must match the export's real signature.
    return g_hModule ? reinterpret_cast<T>(GetProcAddress(g_hModule, pszName)) : nullptr;
}

// The export called with its arguments, or the default when it is missing.
template <class R, class... Args> R Call(const char* pszName, R fallback, Args... args)
{
    // The signature is deduced from the call itself: R from the type of the fallback, Args from
    // the arguments as written. Under WINAPI on x86 the callee pops its arguments, so a wrong
    // count or size would upset the stack; hence the DWORD casts in the wrappers below.
    typedef R(WINAPI * Function)(Args...);
    Function pfn = Export<Function>(pszName);
    return pfn ? pfn(args...) : fallback;
}

} // namespace

// The library is loaded once and stays loaded when the later steps fail, so a second attempt goes
// straight to MclCreate. A zero handle counts as failure.
BOOL _MclCreate()
{
    DbgTrace(3, "[_MclCreate]");
    if (!g_hModule) {
        // By its full path: a library of that name elsewhere on the search path is never taken.
        CString strPath = GetAppFolder() + _T("\\") + MCL_LIBRARY;
        g_hModule = LoadLibrary(strPath);
        if (!g_hModule) {
            DbgTrace(1, "  Error: Could not load %s, error %lu", static_cast<LPCTSTR>(strPath), GetLastError());
            return FALSE;
        }
    }
    typedef DWORD(WINAPI * Create)();
    Create pfn = Export<Create>("MclCreate");
    if (!pfn) {
        DbgTrace(1, "  Error: MclCreate is missing");
        return FALSE;
    }
    g_hInstance = pfn();
    return g_hInstance != 0;
}

void _MclFree()
{
    DbgTrace(3, "[_MclFree]");
    if (g_hModule) {
        // The converter goes first, because MclFree lives in the library that the next line
        // unloads. With both globals cleared below, later wrapper calls return their defaults.
        Call("MclFree", 0, g_hInstance);
        FreeLibrary(g_hModule);
    }
    g_hModule = nullptr;
    g_hInstance = 0;
}

BOOL _MclIsLoaded()
{
    // Both tests are needed: after a failed MclCreate the module is loaded but there is no
    // converter.
    return g_hModule && g_hInstance;
}

int _MclConvert()
{
    DbgTrace(3, "[_MclConvert]");
    // A missing export gives 100 here instead of the usual 0, so it can't be mistaken for a zero
    // result.
    return Call("MclConvert", 100, g_hInstance);
}

int _MclAbort()
{
    DbgTrace(3, "[_MclAbort]");
    return Call("MclAbort", 0, g_hInstance);
}

int _MclGetError()
{
    DbgTrace(3, "[_MclGetError]");
    return Call("MclGetError", -1);
}

int _MclLogStart(const char* pszPath)
{
    DbgTrace(3, "[_MclLogStart]");
    return Call("MclLogStart", 0, pszPath);
}

int _MclLogExtra(int nDetail)
{
    DbgTrace(3, "[_MclLogExtra]");
    return Call("MclLogExtra", 0, nDetail);
}

int _MclLogStop()
{
    DbgTrace(3, "[_MclLogStop]");
    return Call("MclLogStop", 0);
}

int _MclVideoSetFormat(int nWidth, int nHeight)
{
    DbgTrace(3, "[_MclVideoSetFormat]");
    return Call("MclVideoSetFormat", 0, g_hInstance, nWidth, nHeight, 24);
}

int _MclVideoSetFileName(const char* pszPath)
{
    DbgTrace(3, "[_MclVideoSetFileName]: %s", pszPath);
    typedef int(WINAPI * SetName)(DWORD, const char*);
    SetName pfn = Export<SetName>("MclVideoSetFileName");
    // The same outcome as Call with a default of 0, written out so that the trace also shows that
    // the export was found.
    if (!pfn)
        return 0;
    DbgTrace(3, "  func != NULL");
    return pfn(g_hInstance, pszPath);
}

int _MclVideoShowCodecDlg()
{
    DbgTrace(3, "[_MclVideoShowCodecDlg]");
    return Call("MclVideoShowCodecDlg", 0, g_hInstance);
}

int _MclAudioSetFileName(const char* pszPath)
{
    DbgTrace(3, "[_MclAudioSetFileName]");
    return Call("MclAudioSetFileName", 0, g_hInstance, pszPath);
}

int _MclSetFormatPreset(int nFormat, int nNtsc)
{
    DbgTrace(3, "[_MclSetFormatPreset]");
    return Call("MclSetFormatPreset", 0, g_hInstance, nFormat, nNtsc);
}

int _MclGetFileInfo(const char* pszPath, MclFileInfoRecord* pInfo)
{
    DbgTrace(3, "[_MclGetFileInfo]");
    return Call("MclGetFileInfo", 0, pszPath, static_cast<DWORD>(0), static_cast<void*>(pInfo->bytes),
                static_cast<DWORD>(0), static_cast<DWORD>(0));
}

DWORD _MclListCreate()
{
    DbgTrace(3, "[_MclListCreate]");
    // A missing export gives 0xFFFFFFFF, so a test against zero alone doesn't notice it.
    return Call("MclListCreate", static_cast<DWORD>(-1));
}

int _MclListFree(DWORD hList)
{
    DbgTrace(3, "[_MclListFree]");
    return Call("MclListFree", 0, hList);
}

int _MclListAdd(DWORD hList, const char* pszPath, int nKind)
{
    DbgTrace(3, "[_MclListAdd]");
    return Call("MclListAdd", -1, hList, pszPath, nKind, static_cast<DWORD>(0), static_cast<DWORD>(0));
}

int _MclListGetFrameCount()
{
    DbgTrace(3, "[_MclListGetFrameCount]");
    // Reads the list handle at the moment of the call, so g_Mcl must be filled in before. The same
    // holds for the sample count.
    return Call("MclListGetFrameCount", -1, g_Mcl.hVideoList);
}

int _MclListGetSampleCount()
{
    DbgTrace(3, "[_MclListGetSampleCount]");
    return Call("MclListGetSampleCount", -1, g_Mcl.hAudioList);
}

int _MclListGetName(DWORD hList, int nIndex, char* pszName)
{
    DbgTrace(3, "[_MclListGetName]");
    // No buffer size is passed: pszName must already have room for the name the library writes.
    return Call("MclListGetName", 0, hList, nIndex, pszName);
}

int _MclSourceFinished()
{
    DbgTrace(3, "[_MclSourceFinished]");
    return Call("MclSourceFinished", 0, g_hInstance);
}

int _MclSourceSetFile(const char* pszPath)
{
    DbgTrace(3, "[_MclSourceSetFile]");
    return Call("MclSourceSetFile", 0, g_hInstance, pszPath);
}

double _MclGetRemainingTime(int nTotalFrames, int nTotalSamples)
{
    DbgTrace(3, "[_MclGetRemainingTime]");
    // The fallback must be 0.0: a plain 0 would declare the export as returning int and lose the
    // floating-point result.
    return Call("MclGetRemainingTime", 0.0, g_hInstance, nTotalFrames, nTotalSamples);
}

double _MclGetElapsedTime()
{
    DbgTrace(3, "[_MclGetElapsedTime]");
    return Call("MclGetElapsedTime", 0.0, g_hInstance);
}

int _MclImgShowInRect(DWORD hImage, HDC hDC, int nWidth, int nHeight)
{
    DbgTrace(3, "[_MclImgShowInRect]");
    return Call("MclImgShowInRect", 0, hImage, hDC, 0, 0, nWidth, nHeight, static_cast<DWORD>(0));
}

// Defines one wrapper that hands a callback to the converter. The callback type is a parameter, so
// a function with the wrong signature fails to compile instead of failing inside the library.
#define KV_MCL_ASSIGN(wrapper, name, type)                                                                             \
    int wrapper(type pfn)                                                                                              \
    {                                                                                                                  \
        DbgTrace(3, "[" #wrapper "]");                                                                                 \
        return Call(name, 0, g_hInstance, pfn);                                                                        \
    }

KV_MCL_ASSIGN(_MclAssignVideoSource, "MclAssignVideoSource", MCL_SOURCE_CALLBACK)
KV_MCL_ASSIGN(_MclAssignVideoFunc, "MclAssignVideoFunc", MCL_FRAME_CALLBACK)
KV_MCL_ASSIGN(_MclAssignAudioSource, "MclAssignAudioSource", MCL_SOURCE_CALLBACK)
KV_MCL_ASSIGN(_MclAssignAudioFunc, "MclAssignAudioFunc", MCL_SAMPLE_CALLBACK)
KV_MCL_ASSIGN(_MclAssignProgress, "MclAssignProgress", MCL_PROGRESS_CALLBACK)
KV_MCL_ASSIGN(_MclAssignError, "MclAssignError", MCL_ERROR_CALLBACK)
