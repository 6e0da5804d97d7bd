// Test helper: prints the raw command line it received, then ends with the exit code
// given as its first argument, after sleeping for the milliseconds of the second.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    std::printf("%s\n", GetCommandLineA());
    std::fflush(stdout);
    if (argc > 2)
        Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    return argc > 1 ? std::atoi(argv[1]) : 0;
}
