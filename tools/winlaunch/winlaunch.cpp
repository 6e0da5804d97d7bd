// winlaunch: the Windows-side hand of the end-to-end tests.
//
// Wine passes a process exit code to Unix modulo 256, so negative codes are lost;
// this launcher starts a program, waits and prints its exact code. It also finds
// windows, reads and sets control texts, presses buttons and answers message boxes,
// so tests can drive a real program under Xvfb.
//
//   winlaunch run [-t ms] [-d dir] [-l "raw tail"] program [args...]
//       prints "pid=<n>" at once, then "exit=<signed code>" (or "exit=timeout" after
//       killing the program); the launcher itself ends 0, or 2 when nothing started.
//   winlaunch find [-t ms] [-p pid] [-c class] [-n title] [-h 1]   prints the window handle
//                                                    (-h 1: also of a hidden window)
//   winlaunch windows [-p pid]                      lists visible top-level windows
//   winlaunch children hwnd                          lists child controls
//   winlaunch text hwnd [id]                         prints a window's or control's text
//   winlaunch settext hwnd id text
//   winlaunch click hwnd id                          presses a button (BM_CLICK)
//   winlaunch command hwnd id                        posts WM_COMMAND id
//   winlaunch post hwnd msg [wparam [lparam]]        posts any message (lparam may be negative)
//   winlaunch copydata [-n count] hwnd wparam data (-t text | -x hex bytes | -e)
//       sends WM_COPYDATA with dwData and the argument as text (its zero byte included),
//       raw bytes (no terminator) or nothing (NULL, 0 bytes), count times; prints
//       "result=<n>" with the last answer
//   winlaunch close hwnd                             posts WM_CLOSE
//   winlaunch answer [-t ms] [-p pid] id             finds a message box, prints its
//                                                    text and presses button id
//   winlaunch listen [-t ms] [-m msg] [-c count] [-q wparam] title
//       makes a hidden top-level window with that caption, prints "ready", then
//       "msg=<wParam> <lParam>" for every message msg (default 1139) posted to it;
//       ends (destroying the window) after count messages, on the wParam value, or
//       after ms (default 60000)
//   winlaunch rect hwnd                              prints the window's screen rectangle
//                                                    as "left top right bottom"
//   winlaunch descendant hwnd id                     prints the handle of the first window
//                                                    below hwnd (at any depth) with that id
//   winlaunch state hwnd [id]                        prints "visible=0|1 enabled=0|1 checked=0|1|2"
//   winlaunch tree hwnd [id]                         lists a tree view's items, one a line,
//                                                    indented two blanks per level, "*" after
//                                                    the selected one
//   winlaunch treeselect hwnd id text                selects the tree item with that text
//   winlaunch listed hwnd [id]                       lists a list box's or combo box's items,
//                                                    one a line, "*" after selected ones
//   winlaunch select hwnd id text                    selects the combo or list box entry with
//                                                    that text (below hwnd at any depth) and
//                                                    tells the parent as a user's choice would
//   winlaunch parent hwnd                            prints the handle of the window's parent
//   winlaunch processes                              lists the processes as "<pid> <program path>"
//   winlaunch kill pid code                          ends the process with that id and exit code
// Window handles are printed and read as 0x%08lx. Failures print "error: ..." and end 1.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

struct Args {
    std::vector<std::string> items;
    size_t pos = 0;
    bool more() const { return pos < items.size(); }
    const std::string& next() { return items[pos++]; }
};

int Fail(const char* what)
{
    std::printf("error: %s (%lu)\n", what, GetLastError());
    std::fflush(stdout);
    return 1;
}

HWND ParseHwnd(const std::string& text)
{
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoul(text.c_str(), nullptr, 0)));
}

std::string QuoteArg(const std::string& arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        if (c == '"')
            out.append(slashes * 2 + 1, '\\');
        else
            out.append(slashes, '\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, '\\');
    return out + "\"";
}

std::string WindowText(HWND wnd)
{
    char buffer[4096] = "";
    // WM_GETTEXT reaches windows of other processes; GetWindowText does not for controls.
    SendMessageTimeoutA(wnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000,
                        nullptr);
    return buffer;
}

std::string ClassOf(HWND wnd)
{
    char name[256] = "";
    GetClassNameA(wnd, name, sizeof name);
    return name;
}

struct Filter {
    DWORD pid = 0;
    std::string cls, title;
    bool hidden = false; // hidden windows count too
    bool Matches(HWND wnd) const
    {
        if (!hidden && !IsWindowVisible(wnd))
            return false;
        DWORD owner = 0;
        GetWindowThreadProcessId(wnd, &owner);
        if (pid && owner != pid)
            return false;
        if (!cls.empty() && ClassOf(wnd) != cls)
            return false;
        if (!title.empty() && WindowText(wnd) != title)
            return false;
        return true;
    }
};

std::vector<HWND> TopWindows(const Filter& filter)
{
    struct Ctx {
        const Filter* filter;
        std::vector<HWND> found;
    } ctx{&filter, {}};
    EnumWindows(
        [](HWND wnd, LPARAM param) WINAPI -> BOOL {
            auto* c = reinterpret_cast<Ctx*>(param);
            if (c->filter->Matches(wnd))
                c->found.push_back(wnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

HWND WaitForWindow(const Filter& filter, DWORD timeout)
{
    DWORD start = GetTickCount();
    for (;;) {
        std::vector<HWND> found = TopWindows(filter);
        if (!found.empty())
            return found.front();
        if (GetTickCount() - start >= timeout)
            return nullptr;
        Sleep(50);
    }
}

// Common options: -t timeout, -p pid, -c class, -n title.
void ReadFilter(Args& args, Filter& filter, DWORD& timeout)
{
    while (args.more() && args.items[args.pos].size() == 2 && args.items[args.pos][0] == '-') {
        char opt = args.next()[1];
        if (!args.more())
            break;
        const std::string& value = args.next();
        switch (opt) {
        case 't':
            timeout = std::strtoul(value.c_str(), nullptr, 10);
            break;
        case 'p':
            filter.pid = std::strtoul(value.c_str(), nullptr, 10);
            break;
        case 'h':
            filter.hidden = value == "1";
            break;
        case 'c':
            filter.cls = value;
            break;
        case 'n':
            filter.title = value;
            break;
        default:
            break;
        }
    }
}

int Run(Args& args)
{
    DWORD timeout = INFINITE;
    std::string dir, rawTail;
    bool raw = false;
    while (args.more() && args.items[args.pos].size() == 2 && args.items[args.pos][0] == '-') {
        char opt = args.next()[1];
        if (!args.more())
            return Fail("option without value");
        const std::string& value = args.next();
        if (opt == 't')
            timeout = std::strtoul(value.c_str(), nullptr, 10);
        else if (opt == 'd')
            dir = value;
        else if (opt == 'l') {
            raw = true;
            rawTail = value;
        }
    }
    if (!args.more())
        return Fail("no program");
    std::string program = args.next();
    std::string line = QuoteArg(program);
    if (raw) {
        line += " " + rawTail;
    } else {
        while (args.more())
            line += " " + QuoteArg(args.next());
    }

    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    if (!CreateProcessA(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        dir.empty() ? nullptr : dir.c_str(), &si, &pi)) {
        Fail("cannot start program");
        return 2;
    }
    std::printf("pid=%lu\n", pi.dwProcessId);
    std::fflush(stdout);
    if (WaitForSingleObject(pi.hProcess, timeout) == WAIT_TIMEOUT) {
        TerminateProcess(pi.hProcess, 259);
        WaitForSingleObject(pi.hProcess, 5000);
        std::printf("exit=timeout\n");
    } else {
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        std::printf("exit=%ld\n", static_cast<long>(code));
    }
    std::fflush(stdout);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}

int Find(Args& args)
{
    Filter filter;
    DWORD timeout = 10000;
    ReadFilter(args, filter, timeout);
    HWND wnd = WaitForWindow(filter, timeout);
    if (!wnd)
        return Fail("no such window");
    std::printf("0x%08lx\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(wnd)));
    return 0;
}

int Windows(Args& args)
{
    Filter filter;
    DWORD timeout = 0;
    ReadFilter(args, filter, timeout);
    for (HWND wnd : TopWindows(filter)) {
        std::printf("0x%08lx %s \"%s\"\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(wnd)),
                    ClassOf(wnd).c_str(), WindowText(wnd).c_str());
    }
    return 0;
}

int Children(Args& args)
{
    if (!args.more())
        return Fail("no window");
    HWND parent = ParseHwnd(args.next());
    EnumChildWindows(
        parent,
        [](HWND wnd, LPARAM) WINAPI -> BOOL {
            std::printf("%d %s \"%s\"%s\n", GetDlgCtrlID(wnd), ClassOf(wnd).c_str(), WindowText(wnd).c_str(),
                        IsWindowVisible(wnd) ? "" : " hidden");
            return TRUE;
        },
        0);
    return 0;
}

HWND Target(Args& args)
{
    HWND wnd = ParseHwnd(args.next());
    if (args.more())
        wnd = GetDlgItem(wnd, std::atoi(args.next().c_str()));
    return wnd;
}

int Text(Args& args)
{
    if (!args.more())
        return Fail("no window");
    HWND wnd = Target(args);
    if (!wnd)
        return Fail("no such control");
    std::printf("%s\n", WindowText(wnd).c_str());
    return 0;
}

int SetText(Args& args)
{
    if (args.items.size() - args.pos < 3)
        return Fail("usage: settext hwnd id text");
    HWND parent = ParseHwnd(args.next());
    HWND wnd = GetDlgItem(parent, std::atoi(args.next().c_str()));
    if (!wnd)
        return Fail("no such control");
    std::string text = args.next();
    SendMessageA(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return 0;
}

int Click(Args& args)
{
    if (args.items.size() - args.pos < 2)
        return Fail("usage: click hwnd id");
    HWND parent = ParseHwnd(args.next());
    HWND wnd = GetDlgItem(parent, std::atoi(args.next().c_str()));
    if (!wnd)
        return Fail("no such control");
    PostMessageA(wnd, BM_CLICK, 0, 0);
    return 0;
}

int Command(Args& args)
{
    if (args.items.size() - args.pos < 2)
        return Fail("usage: command hwnd id");
    HWND wnd = ParseHwnd(args.next());
    WPARAM id = static_cast<WPARAM>(std::strtoul(args.next().c_str(), nullptr, 0));
    return PostMessageA(wnd, WM_COMMAND, id, 0) ? 0 : Fail("cannot post");
}

int Post(Args& args)
{
    if (args.items.size() - args.pos < 2)
        return Fail("usage: post hwnd msg [wparam [lparam]]");
    HWND wnd = ParseHwnd(args.next());
    UINT msg = static_cast<UINT>(std::strtoul(args.next().c_str(), nullptr, 0));
    WPARAM wParam = args.more() ? static_cast<WPARAM>(std::strtoul(args.next().c_str(), nullptr, 0)) : 0;
    LPARAM lParam = args.more() ? static_cast<LPARAM>(std::strtol(args.next().c_str(), nullptr, 0)) : 0;
    return PostMessageA(wnd, msg, wParam, lParam) ? 0 : Fail("cannot post");
}

int CopyData(Args& args)
{
    long count = 1;
    if (args.more() && args.items[args.pos] == "-n") {
        args.next();
        count = std::strtol(args.next().c_str(), nullptr, 0);
    }
    if (args.items.size() - args.pos < 4)
        return Fail("usage: copydata [-n count] hwnd wparam data -t text|-x hex|-e");
    HWND wnd = ParseHwnd(args.next());
    WPARAM wParam = static_cast<WPARAM>(std::strtoul(args.next().c_str(), nullptr, 0));
    ULONG_PTR data = static_cast<ULONG_PTR>(std::strtoul(args.next().c_str(), nullptr, 0));
    const std::string kind = args.next();
    std::string bytes;
    if (kind == "-t" && args.more()) {
        bytes = args.next();
        bytes.push_back('\0');
    } else if (kind == "-x" && args.more()) {
        const std::string hex = args.next();
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
    } else if (kind != "-e") {
        return Fail("usage: copydata [-n count] hwnd wparam data -t text|-x hex|-e");
    }
    COPYDATASTRUCT cds = {data, static_cast<DWORD>(bytes.size()), bytes.empty() ? nullptr : &bytes[0]};
    DWORD_PTR result = 0;
    for (long i = 0; i < count; ++i) {
        if (!SendMessageTimeoutA(wnd, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 30000, &result))
            return Fail("no answer");
    }
    std::printf("result=%lu\n", static_cast<unsigned long>(result));
    return 0;
}

int Close(Args& args)
{
    if (!args.more())
        return Fail("no window");
    return PostMessageA(ParseHwnd(args.next()), WM_CLOSE, 0, 0) ? 0 : Fail("cannot post");
}

int Answer(Args& args)
{
    Filter filter;
    filter.cls = "#32770";
    DWORD timeout = 10000;
    ReadFilter(args, filter, timeout);
    if (!args.more())
        return Fail("no button id");
    int button = std::atoi(args.next().c_str());
    DWORD start = GetTickCount();
    for (;;) {
        for (HWND box : TopWindows(filter)) {
            HWND btn = GetDlgItem(box, button);
            if (!btn)
                continue;
            // The message text is the static control 65535 of a standard message box; the box
            // may be there a moment before its text is.
            HWND text = GetDlgItem(box, 0xFFFF);
            if (text && WindowText(text).empty() && GetTickCount() - start < timeout)
                continue;
            std::printf("%s\n", text ? WindowText(text).c_str() : WindowText(box).c_str());
            std::fflush(stdout);
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(btn));
            return 0;
        }
        if (GetTickCount() - start >= timeout)
            return Fail("no message box");
        Sleep(50);
    }
}

} // namespace

int Listen(Args& args)
{
    DWORD timeout = 60000;
    UINT message = 1139;
    long count = -1;
    long quitOn = -1;
    bool quitSet = false;
    while (args.more() && args.items[args.pos].size() == 2 && args.items[args.pos][0] == '-') {
        char opt = args.next()[1];
        if (!args.more())
            return Fail("option without value");
        const std::string& value = args.next();
        if (opt == 't')
            timeout = std::strtoul(value.c_str(), nullptr, 10);
        else if (opt == 'm')
            message = std::strtoul(value.c_str(), nullptr, 0);
        else if (opt == 'c')
            count = std::strtol(value.c_str(), nullptr, 10);
        else if (opt == 'q') {
            quitOn = std::strtol(value.c_str(), nullptr, 10);
            quitSet = true;
        }
    }
    if (!args.more())
        return Fail("no title");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KvListenWindow";
    RegisterClassA(&wc);
    HWND wnd = CreateWindowExA(0, wc.lpszClassName, args.next().c_str(), WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               wc.hInstance, nullptr);
    if (!wnd)
        return Fail("cannot create window");
    std::printf("ready\n");
    std::fflush(stdout);
    DWORD start = GetTickCount();
    long received = 0;
    bool done = false;
    while (!done && GetTickCount() - start < timeout) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (!done && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == wnd && msg.message == message) {
                std::printf("msg=%ld %ld\n", static_cast<long>(msg.wParam), static_cast<long>(msg.lParam));
                std::fflush(stdout);
                ++received;
                done = (count >= 0 && received >= count) || (quitSet && static_cast<long>(msg.wParam) == quitOn);
                continue;
            }
            DispatchMessageA(&msg);
        }
    }
    DestroyWindow(wnd);
    std::printf("closed\n");
    return 0;
}

// ---- controls of other processes --------------------------------------------------------------

namespace
{

// The window named by "hwnd [id]": hwnd itself, or its child (at any depth) with the id.
HWND DescendantById(HWND parent, int id)
{
    struct Ctx {
        int id;
        HWND found;
    } ctx{id, nullptr};
    EnumChildWindows(
        parent,
        [](HWND wnd, LPARAM param) WINAPI -> BOOL {
            auto* c = reinterpret_cast<Ctx*>(param);
            if (GetDlgCtrlID(wnd) == c->id) {
                c->found = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

HWND DeepTarget(Args& args)
{
    HWND wnd = ParseHwnd(args.next());
    if (args.more())
        wnd = DescendantById(wnd, std::atoi(args.next().c_str()));
    return wnd;
}

// Memory in the process that owns a window, for messages that carry pointers.
class RemoteBuffer
{
public:
    RemoteBuffer(HWND wnd, size_t size) : size_(size)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(wnd, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_)
            address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    ~RemoteBuffer()
    {
        if (address_)
            VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_)
            CloseHandle(process_);
    }
    bool ok() const { return address_ != nullptr; }
    char* address() const { return static_cast<char*>(address_); }
    bool Write(size_t offset, const void* data, size_t size)
    {
        return WriteProcessMemory(process_, address() + offset, data, size, nullptr);
    }
    bool Read(size_t offset, void* data, size_t size)
    {
        return ReadProcessMemory(process_, address() + offset, data, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    size_t size_;
};

std::string TreeItemText(HWND tree, HTREEITEM item, RemoteBuffer& remote)
{
    const size_t textOffset = 256;
    TVITEMA tvi = {};
    tvi.mask = TVIF_TEXT | TVIF_HANDLE;
    tvi.hItem = item;
    tvi.pszText = remote.address() + textOffset;
    tvi.cchTextMax = 1024;
    remote.Write(0, &tvi, sizeof tvi);
    SendMessageTimeoutA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote.address()), SMTO_ABORTIFHUNG, 5000,
                        nullptr);
    char text[1025] = "";
    remote.Read(textOffset, text, 1024);
    return text;
}

HTREEITEM TreeNext(HWND tree, HTREEITEM item, UINT code)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item), SMTO_ABORTIFHUNG, 5000, &result);
    return reinterpret_cast<HTREEITEM>(result);
}

// Every item in display order with its depth.
void WalkTree(HWND tree, HTREEITEM first, int depth, std::vector<std::pair<HTREEITEM, int>>& out)
{
    for (HTREEITEM item = first; item; item = TreeNext(tree, item, TVGN_NEXT)) {
        out.emplace_back(item, depth);
        WalkTree(tree, TreeNext(tree, item, TVGN_CHILD), depth + 1, out);
    }
}

} // namespace

int Rect(Args& args)
{
    if (!args.more())
        return Fail("no window");
    RECT rect;
    if (!GetWindowRect(ParseHwnd(args.next()), &rect))
        return Fail("no such window");
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
    return 0;
}

int Descendant(Args& args)
{
    if (args.items.size() - args.pos < 2)
        return Fail("usage: descendant hwnd id");
    HWND wnd = DeepTarget(args);
    if (!wnd)
        return Fail("no such control");
    std::printf("0x%08lx\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(wnd)));
    return 0;
}

int State(Args& args)
{
    if (!args.more())
        return Fail("no window");
    HWND wnd = DeepTarget(args);
    if (!wnd)
        return Fail("no such control");
    DWORD_PTR checked = 0;
    SendMessageTimeoutA(wnd, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &checked);
    std::printf("visible=%d enabled=%d checked=%d\n", IsWindowVisible(wnd) ? 1 : 0, IsWindowEnabled(wnd) ? 1 : 0,
                static_cast<int>(checked));
    return 0;
}

int Tree(Args& args)
{
    if (!args.more())
        return Fail("no window");
    HWND tree = DeepTarget(args);
    if (!tree)
        return Fail("no such control");
    RemoteBuffer remote(tree, 4096);
    if (!remote.ok())
        return Fail("cannot reach the process");
    HTREEITEM selected = TreeNext(tree, nullptr, TVGN_CARET);
    std::vector<std::pair<HTREEITEM, int>> items;
    WalkTree(tree, TreeNext(tree, nullptr, TVGN_ROOT), 0, items);
    for (auto& entry : items) {
        std::printf("%s%s%s\n", std::string(entry.second * 2, ' ').c_str(),
                    TreeItemText(tree, entry.first, remote).c_str(), entry.first == selected ? " *" : "");
    }
    return 0;
}

int TreeSelect(Args& args)
{
    if (args.items.size() - args.pos < 3)
        return Fail("usage: treeselect hwnd id text");
    HWND parent = ParseHwnd(args.next());
    HWND tree = DescendantById(parent, std::atoi(args.next().c_str()));
    std::string text = args.next();
    if (!tree)
        return Fail("no such control");
    RemoteBuffer remote(tree, 4096);
    if (!remote.ok())
        return Fail("cannot reach the process");
    std::vector<std::pair<HTREEITEM, int>> items;
    WalkTree(tree, TreeNext(tree, nullptr, TVGN_ROOT), 0, items);
    for (auto& entry : items) {
        if (TreeItemText(tree, entry.first, remote) == text) {
            DWORD_PTR result = 0;
            SendMessageTimeoutA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(entry.first),
                                SMTO_ABORTIFHUNG, 5000, &result);
            return result ? 0 : Fail("not selected");
        }
    }
    return Fail("no such item");
}

int Listed(Args& args)
{
    if (!args.more())
        return Fail("no window");
    HWND list = DeepTarget(args);
    if (!list)
        return Fail("no such control");
    char klass[32] = "";
    GetClassNameA(list, klass, sizeof klass);
    bool combo = lstrcmpiA(klass, "ComboBox") == 0;
    UINT getCount = combo ? CB_GETCOUNT : LB_GETCOUNT, getLength = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    UINT getText = combo ? CB_GETLBTEXT : LB_GETTEXT;
    DWORD_PTR count = 0, current = static_cast<DWORD_PTR>(-1);
    SendMessageTimeoutA(list, getCount, 0, 0, SMTO_ABORTIFHUNG, 5000, &count);
    SendMessageTimeoutA(list, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &current);
    for (DWORD_PTR i = 0; i < count && i < 100000; ++i) {
        DWORD_PTR length = 0, selected = 0;
        SendMessageTimeoutA(list, getLength, i, 0, SMTO_ABORTIFHUNG, 5000, &length);
        // The system carries the text of a list's item across processes (in its wide form:
        // the narrow one arrives cut to its first character under Wine).
        std::vector<WCHAR> wide(length + 1 < 4096 ? 4096 : length + 1, L'\0');
        SendMessageTimeoutW(list, getText, i, reinterpret_cast<LPARAM>(wide.data()), SMTO_ABORTIFHUNG, 5000, nullptr);
        std::vector<char> text(wide.size() * 2, '\0');
        WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
        if (!combo)
            SendMessageTimeoutA(list, LB_GETSEL, i, 0, SMTO_ABORTIFHUNG, 5000, &selected);
        bool mark = combo ? i == current : static_cast<LONG_PTR>(selected) > 0;
        std::printf("%s%s\n", text.data(), mark ? " *" : "");
    }
    return 0;
}

int Select(Args& args)
{
    if (args.items.size() - args.pos < 3)
        return Fail("usage: select hwnd id text");
    HWND parent = ParseHwnd(args.next());
    const int id = std::atoi(args.next().c_str());
    HWND box = DescendantById(parent, id);
    std::string text = args.next();
    if (!box)
        return Fail("no such control");
    char cls[32] = "";
    GetClassNameA(box, cls, sizeof cls);
    const bool combo = _stricmp(cls, "ComboBox") == 0;
    DWORD_PTR index = 0;
    SendMessageTimeoutA(box, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000, &index);
    if (static_cast<LRESULT>(index) < 0)
        return Fail("no such entry");
    DWORD_PTR result = 0;
    SendMessageTimeoutA(box, combo ? CB_SETCURSEL : LB_SETCURSEL, index, 0, SMTO_ABORTIFHUNG, 5000, &result);
    const WPARAM notice = MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE);
    SendMessageTimeoutA(GetParent(box), WM_COMMAND, notice, reinterpret_cast<LPARAM>(box), SMTO_ABORTIFHUNG, 5000,
                        &result);
    return 0;
}

// The entries of a combo or list box below a window, one a line.
int Items(Args& args)
{
    if (args.items.size() - args.pos < 2)
        return Fail("usage: items hwnd id");
    HWND parent = ParseHwnd(args.next());
    HWND box = DescendantById(parent, std::atoi(args.next().c_str()));
    if (!box)
        return Fail("no such control");
    char cls[32] = "";
    GetClassNameA(box, cls, sizeof cls);
    const bool combo = _stricmp(cls, "ComboBox") == 0;
    DWORD_PTR count = 0;
    SendMessageTimeoutA(box, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count);
    // The entries travel as wide text: the ANSI form of the message loses all but the
    // first character between processes under Wine.
    for (int i = 0; i < static_cast<int>(count); ++i) {
        wchar_t wide[1024] = L"";
        DWORD_PTR length = 0;
        SendMessageTimeoutW(box, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, 5000, &length);
        if (length < sizeof wide / sizeof wide[0]) {
            DWORD_PTR done = 0;
            SendMessageTimeoutW(box, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide),
                                SMTO_ABORTIFHUNG, 5000, &done);
        }
        char text[2048] = "";
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        std::printf("%s\n", text);
    }
    return 0;
}

int Parent(Args& args)
{
    if (!args.more())
        return Fail("usage: parent hwnd");
    HWND parent = GetParent(ParseHwnd(args.next()));
    if (!parent)
        return Fail("no parent");
    std::printf("0x%08lx\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(parent)));
    return 0;
}

int Processes(Args&)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return Fail("no process list");
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        char path[MAX_PATH] = "";
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, entry.th32ProcessID);
        if (process) {
            GetModuleFileNameExA(process, nullptr, path, MAX_PATH);
            CloseHandle(process);
        }
        std::printf("%lu %s\n", static_cast<unsigned long>(entry.th32ProcessID), path[0] ? path : entry.szExeFile);
    }
    CloseHandle(snapshot);
    return 0;
}

int Kill(Args& args)
{
    if (args.items.size() - args.pos < 2)
        return Fail("usage: kill pid code");
    DWORD pid = std::strtoul(args.next().c_str(), nullptr, 0);
    UINT code = static_cast<UINT>(std::strtoul(args.next().c_str(), nullptr, 0));
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
    if (!process)
        return Fail("no such process");
    BOOL ended = TerminateProcess(process, code);
    CloseHandle(process);
    return ended ? 0 : Fail("not ended");
}

int main(int argc, char** argv)
{
    Args args;
    for (int i = 1; i < argc; ++i)
        args.items.emplace_back(argv[i]);
    if (!args.more()) {
        std::printf("usage: winlaunch "
                    "run|find|windows|children|text|settext|click|command|post|copydata|close|answer|listen|rect|"
                    "descendant|state|tree|treeselect|select|parent|items|listed|processes|kill ...\n");
        return 1;
    }
    static const struct {
        const char* name;
        int (*run)(Args&);
    } VERBS[] = {
        {"run", Run},
        {"find", Find},
        {"windows", Windows},
        {"children", Children},
        {"text", Text},
        {"settext", SetText},
        {"click", Click},
        {"command", Command},
        {"post", Post},
        {"copydata", CopyData},
        {"close", Close},
        {"answer", Answer},
        {"rect", Rect},
        {"descendant", Descendant},
        {"state", State},
        {"tree", Tree},
        {"treeselect", TreeSelect},
        {"listen", Listen},
        {"select", Select},
        {"parent", Parent},
        {"items", Items},
        {"listed", Listed},
        {"processes", Processes},
        {"kill", Kill},
    };
    const std::string verb = args.next();
    int rc = 0;
    bool known = false;
    for (const auto& entry : VERBS) {
        if (verb == entry.name) {
            rc = entry.run(args);
            known = true;
        }
    }
    if (!known)
        rc = Fail("unknown verb");
    std::fflush(stdout);
    return rc;
}
