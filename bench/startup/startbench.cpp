// startbench: the Windows side of the start-up benchmark. It starts a program, notes
// when its main window (a top-level window of the given class, owned by the new process)
// becomes visible, closes that window and waits for the program's end.
//
//   startbench [-d] [-w ms] [-t ms] class "command line"
//
//   -d      start the program as its debugger and report what it writes to the debugger
//           output (one line each, with the program's own time stamps) and every library
//           it loads, each with the moment it arrived
//   -w ms   keep the window that long after it became visible before closing it
//   -t ms   give up after that long (default 60000): the program is ended
//
// Prints, one a line, times in microseconds since local midnight on the clock of the
// program's own trace stamps:
//   created <t>            just before CreateProcess
//   visible <t>            the main window is visible
//   dll <t> <path>         (-d) a library was loaded
//   line <t> <text>        (-d) a line of debugger output
//   exit <code>            the exit code, or "exit timeout"
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

const long long TICKS_PER_SECOND = 10000000;
const long long TICKS_PER_DAY = TICKS_PER_SECOND * 86400;

// The local time of day from the performance counter, tied to the system clock once.
class Clock
{
public:
    Clock()
    {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        m_nFrequency = frequency.QuadPart;
        FILETIME start, utc, local;
        GetSystemTimeAsFileTime(&start);
        do {
            GetSystemTimeAsFileTime(&utc);
        } while (Value(utc) == Value(start));
        long long counter = Counter();
        FileTimeToLocalFileTime(&utc, &local);
        m_nOffset = Value(local) - counter;
    }
    // Microseconds since local midnight.
    long long Now() const { return (Counter() + m_nOffset) % TICKS_PER_DAY / 10; }

private:
    static long long Value(const FILETIME& ft)
    {
        return (static_cast<long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    }
    long long Counter() const
    {
        LARGE_INTEGER counter;
        QueryPerformanceCounter(&counter);
        long long c = counter.QuadPart;
        return c / m_nFrequency * TICKS_PER_SECOND + c % m_nFrequency * TICKS_PER_SECOND / m_nFrequency;
    }
    long long m_nFrequency = 1;
    long long m_nOffset = 0;
};

struct Options {
    bool debug = false;
    DWORD wait = 0;
    DWORD timeout = 60000;
    std::string cls;
    std::string command;
};

bool ReadOptions(int argc, char** argv, Options& opt)
{
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (!std::strcmp(argv[i], "-d"))
            opt.debug = true;
        else if (!std::strcmp(argv[i], "-w") && i + 1 < argc)
            opt.wait = std::strtoul(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "-t") && i + 1 < argc)
            opt.timeout = std::strtoul(argv[++i], nullptr, 10);
        else
            return false;
    }
    if (argc - i != 2)
        return false;
    opt.cls = argv[i];
    opt.command = argv[i + 1];
    return true;
}

// A visible top-level window of the class that belongs to the process.
HWND VisibleWindow(const std::string& cls, DWORD pid)
{
    for (HWND wnd = FindWindowExA(nullptr, nullptr, cls.c_str(), nullptr); wnd;
         wnd = FindWindowExA(nullptr, wnd, cls.c_str(), nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(wnd, &owner);
        if (owner == pid && IsWindowVisible(wnd))
            return wnd;
    }
    return nullptr;
}

std::string ReadRemoteString(HANDLE process, const void* address, size_t length, bool unicode)
{
    if (!address || !length)
        return std::string();
    std::string out;
    if (unicode) {
        std::wstring wide(length, L'\0');
        SIZE_T got = 0;
        ReadProcessMemory(process, address, &wide[0], length * sizeof(wchar_t), &got);
        wide.resize(got / sizeof(wchar_t));
        wide.resize(wcsnlen(wide.c_str(), wide.size()));
        int n =
            WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
        out.resize(n);
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), &out[0], n, nullptr, nullptr);
    } else {
        out.resize(length);
        SIZE_T got = 0;
        ReadProcessMemory(process, address, &out[0], length, &got);
        out.resize(strnlen(out.c_str(), got));
    }
    return out;
}

// The path of a library from the name its load event passes.
std::string LibraryName(HANDLE process, const LOAD_DLL_DEBUG_INFO& info)
{
    std::string name;
    void* pointer = nullptr;
    SIZE_T got = 0;
    if (info.lpImageName && ReadProcessMemory(process, info.lpImageName, &pointer, sizeof pointer, &got) &&
        got == sizeof pointer)
        name = ReadRemoteString(process, pointer, MAX_PATH, info.fUnicode != 0);
    return name.empty() ? "?" : name;
}

void PrintLines(long long now, const std::string& text)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        std::printf("line %lld %s\n", now, line.c_str());
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

class Run
{
public:
    Run(const Options& opt, const Clock& clock) : m_opt(opt), m_clock(clock) {}

    int Go()
    {
        STARTUPINFOA si = {sizeof si};
        std::string command = m_opt.command;
        DWORD flags = m_opt.debug ? DEBUG_ONLY_THIS_PROCESS : 0;
        m_tStart = GetTickCount();
        std::printf("created %lld\n", m_clock.Now());
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, flags, nullptr, nullptr, &si, &m_pi)) {
            std::printf("error: cannot start (%lu)\n", GetLastError());
            return 2;
        }
        bool done = m_opt.debug ? DebugLoop() : PollLoop();
        if (!done) {
            TerminateProcess(m_pi.hProcess, 255);
            std::printf("exit timeout\n");
        } else {
            DWORD code = 0;
            GetExitCodeProcess(m_pi.hProcess, &code);
            std::printf("exit %ld\n", static_cast<long>(code));
        }
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
        return 0;
    }

private:
    bool TimedOut() const { return GetTickCount() - m_tStart >= m_opt.timeout; }

    // Notes the window's coming and closes it once it has been shown long enough.
    void Watch()
    {
        if (m_bClosed)
            return;
        if (!m_wnd) {
            m_wnd = VisibleWindow(m_opt.cls, m_pi.dwProcessId);
            if (!m_wnd)
                return;
            std::printf("visible %lld\n", m_clock.Now());
            std::fflush(stdout);
            m_tVisible = GetTickCount();
        }
        if (GetTickCount() - m_tVisible >= m_opt.wait) {
            PostMessageA(m_wnd, WM_CLOSE, 0, 0);
            m_bClosed = true;
        }
    }

    bool PollLoop()
    {
        while (WaitForSingleObject(m_pi.hProcess, m_bClosed ? 50 : 1) == WAIT_TIMEOUT) {
            if (TimedOut())
                return false;
            Watch();
        }
        return true;
    }

    bool DebugLoop()
    {
        bool first_breakpoint = true;
        for (;;) {
            DEBUG_EVENT ev;
            if (!WaitForDebugEvent(&ev, 1)) {
                if (TimedOut())
                    return false;
                Watch();
                continue;
            }
            long long now = m_clock.Now();
            DWORD status = DBG_CONTINUE;
            switch (ev.dwDebugEventCode) {
            case CREATE_PROCESS_DEBUG_EVENT:
                if (ev.u.CreateProcessInfo.hFile)
                    CloseHandle(ev.u.CreateProcessInfo.hFile);
                break;
            case LOAD_DLL_DEBUG_EVENT:
                std::printf("dll %lld %s\n", now, LibraryName(m_pi.hProcess, ev.u.LoadDll).c_str());
                if (ev.u.LoadDll.hFile)
                    CloseHandle(ev.u.LoadDll.hFile);
                break;
            case OUTPUT_DEBUG_STRING_EVENT:
                PrintLines(now, ReadRemoteString(m_pi.hProcess, ev.u.DebugString.lpDebugStringData,
                                                 ev.u.DebugString.nDebugStringLength, ev.u.DebugString.fUnicode != 0));
                break;
            case EXCEPTION_DEBUG_EVENT:
                // The loader's breakpoint is the debugger's; every other exception is the
                // program's own to handle.
                if (ev.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT && first_breakpoint)
                    first_breakpoint = false;
                else
                    status = DBG_EXCEPTION_NOT_HANDLED;
                break;
            default:
                break;
            }
            bool ended = ev.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT;
            ContinueDebugEvent(ev.dwProcessId, ev.dwThreadId, status);
            if (ended)
                return WaitForSingleObject(m_pi.hProcess, 5000) == WAIT_OBJECT_0;
            if (TimedOut())
                return false;
            Watch();
        }
    }

    const Options& m_opt;
    const Clock& m_clock;
    PROCESS_INFORMATION m_pi = {};
    DWORD m_tStart = 0, m_tVisible = 0;
    HWND m_wnd = nullptr;
    bool m_bClosed = false;
};

} // namespace

int main(int argc, char** argv)
{
    Options opt;
    if (!ReadOptions(argc, argv, opt)) {
        std::printf("usage: startbench [-d] [-w ms] [-t ms] class \"command line\"\n");
        return 1;
    }
    Clock clock;
    int rc = Run(opt, clock).Go();
    std::fflush(stdout);
    return rc;
}
