// TestSupport.cpp: temporary folders, whole files and waiting, for the C++ tests.
#include "TestSupport.h"

#include <cstdio>

namespace kvtest
{

namespace
{

// Reads or writes a whole file through one handle.
template <typename Bytes> bool ReadInto(HANDLE hFile, Bytes* pContent)
{
    // Callers pass the result of CreateFile straight in, so a failed open is caught here and
    // leaves their container empty. From here on the handle belongs to this function, which closes
    // it.
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    char buffer[64 * 1024];
    DWORD nRead = 0;
    // A read that succeeds with zero bytes marks the end: a file of 150000 bytes arrives as 65536,
    // 65536 and 18928, then 0.
    while (ReadFile(hFile, buffer, sizeof buffer, &nRead, nullptr) && nRead > 0)
        pContent->insert(pContent->end(), buffer, buffer + nRead);
    CloseHandle(hFile);
    return true;
}

bool WriteFrom(HANDLE hFile, const void* pData, size_t nSize)
{
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD nWritten = 0;
    const BOOL bWritten = WriteFile(hFile, pData, static_cast<DWORD>(nSize), &nWritten, nullptr);
    CloseHandle(hFile);
    // A write that succeeds but stores fewer bytes than asked counts as a failure.
    return bWritten && nWritten == nSize;
}

// Lets a file be read while another handle still has it open for writing or deleting.
const DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

TempFolder::TempFolder(const char* pszPrefix)
{
    static int s_nNext = 0;
    char szName[MAX_PATH];
    // The process id keeps apart test programs running at once, the counter the folders within
    // one: kv_test_1234_1, then kv_test_1234_2.
    std::snprintf(szName, sizeof szName, "%s_%lu_%d", pszPrefix, GetCurrentProcessId(), ++s_nNext);
    m_strPath = TempFilePath(szName);
    // Process ids are reused, so a folder left by an earlier run may bear this name; its files
    // would otherwise show up in the new one.
    RemoveTree(m_strPath);
    CreateDirectoryA(m_strPath.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    RemoveTree(m_strPath);
}

void RemoveTree(const std::string& strFolder)
{
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA((strFolder + "\\*").c_str(), &fd);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            const std::string strName = fd.cFileName;
            // Following these two would recurse into the same folder again or climb into its
            // parent.
            if (strName == "." || strName == "..")
                continue;
            const std::string strPath = strFolder + "\\" + strName;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(strPath);
            } else {
                // DeleteFile refuses a read-only file.
                SetFileAttributesA(strPath.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(strPath.c_str());
            }
        } while (FindNextFileA(hFind, &fd));
        // An open search handle would keep the folder from being removed below.
        FindClose(hFind);
    }
    RemoveDirectoryA(strFolder.c_str());
}

std::string TempFilePath(const char* pszName)
{
    char szFolder[MAX_PATH];
    GetTempPathA(MAX_PATH, szFolder);
    // GetTempPath ends its result with a backslash, so the name follows directly.
    return std::string(szFolder) + pszName;
}

std::wstring TempFilePath(const wchar_t* pszName)
{
    wchar_t szFolder[MAX_PATH];
    GetTempPathW(MAX_PATH, szFolder);
    return std::wstring(szFolder) + pszName;
}

std::string ReadWholeFile(const std::string& strPath)
{
    std::string content;
    ReadInto(CreateFileA(strPath.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING, 0, nullptr), &content);
    return content;
}

std::vector<uint8_t> ReadWholeFile(const std::wstring& strPath)
{
    std::vector<uint8_t> content;
    ReadInto(CreateFileW(strPath.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING, 0, nullptr), &content);
    return content;
}

bool WriteWholeFile(const std::string& strPath, const std::string& content)
{
    return WriteFrom(CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), content.data(),
                     content.size());
}

bool WriteWholeFile(const std::wstring& strPath, const std::vector<uint8_t>& content)
{
    return WriteFrom(CreateFileW(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), content.data(),
                     content.size());
}

bool FileExists(const std::string& strPath)
{
    // True for a folder as well.
    return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void PumpFor(DWORD nMs)
{
    WaitUntil([] { return false; }, nMs);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD nTimeoutMs)
{
    const DWORD nUntil = GetTickCount() + nTimeoutMs;
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Asked after the messages are handled, so it sees their effects, and at least once even
        // with a timeout of 0.
        if (condition())
            return true;
        // The signed difference survives the tick count's wrap: from 0xFFFFFFF0 with 100 ms,
        // nUntil is 0x54, and at tick 0x10 68 ms remain. Timeouts must stay below 2^31 ms.
        if (static_cast<LONG>(nUntil - GetTickCount()) <= 0)
            return condition();
        Sleep(5);
    }
}

} // namespace kvtest
