// Test equipment: holds a file open so that others may write and delete it but not read it,
// until a second file appears (or two minutes pass).
//   kv_hold_file.exe <file> <release file>
#include <windows.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    HANDLE hFile = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return 1;
    for (int i = 0; i < 1200 && GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(100);
    CloseHandle(hFile);
    return 0;
}
