// The WMV writer as the WMV page runs it, for the tests: an AVI into a WMV with a profile,
// one or two passes, a frame index, author and title; a window of its own takes the
// progress messages, and Cancel can be pressed after a number of them.
//
//     kv_wmvmake <avi> <wmv> <profile> [multipass] [index] [cancel <n>] [author <text>] [title <text>]
//
// Prints "hr=<result> error=<step> states=<list> progress=<count> last=<percent>
// times=<count> indexed=<count>" and ends with 0.
#include <afxwin.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "AppWindows.h"
#include "dbg_util.h"
#include "WmvWriter.h"

namespace
{

int g_nContinue = 1;
int g_nCancelAfter = -1;
int g_nProgress = 0, g_nTimes = 0, g_nLast = -1, g_nIndexProgress = 0;
std::string g_strStates;
BOOL g_bIndexing = FALSE;

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    switch (nMessage) {
    case WM_USER_PROGRESS:
        ++g_nProgress;
        g_nLast = static_cast<int>(wParam);
        if (g_bIndexing)
            ++g_nIndexProgress;
        if (g_nCancelAfter >= 0 && g_nProgress >= g_nCancelAfter)
            g_nContinue = 0;
        return 0;
    case WM_USER_STATE:
        g_strStates += (g_strStates.empty() ? "" : ",") + std::to_string(static_cast<int>(wParam));
        g_bIndexing = g_bIndexing || wParam == WMV_STATE_INDEXING;
        return 0;
    case WM_USER_TIMES:
        ++g_nTimes;
        return 0;
    default:
        return DefWindowProc(hwnd, nMessage, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: kv_wmvmake <avi> <wmv> <profile> [multipass] [index] [cancel <n>] ...\n");
        return 2;
    }
    AppSetUnattended(TRUE);
    // The writer's trace, when the environment names a file for it.
    if (const char* pszLog = getenv("KV_TRACE_FILE")) {
        DbgResetChannels();
        DbgSetChannelFile(-1, pszLog, DBG_FILE_TRUNCATE);
        DbgSetTraceLevel(9);
    }
    CoInitialize(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ProgressProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = "KvWmvProgress";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowA("KvWmvProgress", "progress", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);

    WmvMakerParams params = {};
    params.hwndProgress = hwnd;
    params.pszAviPath = argv[1];
    params.pszWmvPath = argv[2];
    params.pszProfile = argv[3];
    params.pbContinue = &g_nContinue;
    params.dwMaxTimeMs = 0xFFFFFFFF;
    for (int i = 4; i < argc; ++i) {
        if (!strcmp(argv[i], "multipass"))
            params.bMultipass = TRUE;
        else if (!strcmp(argv[i], "index"))
            params.bFrameIndex = TRUE;
        else if (!strcmp(argv[i], "cancel") && i + 1 < argc)
            g_nCancelAfter = atoi(argv[++i]);
        else if (!strcmp(argv[i], "author") && i + 1 < argc)
            params.pszAuthor = argv[++i];
        else if (!strcmp(argv[i], "title") && i + 1 < argc)
            params.pszTitle = argv[++i];
    }
    HRESULT hr = MakeWmvFileSafe(&params);
    DrainMessageQueue();
    printf("hr=0x%08lx error=%d states=%s progress=%d last=%d times=%d indexed=%d\n", static_cast<unsigned long>(hr),
           params.nError, g_strStates.c_str(), g_nProgress, g_nLast, g_nTimes, g_nIndexProgress);
    DestroyWindow(hwnd);
    CoUninitialize();
    return 0;
}
