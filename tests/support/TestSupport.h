// TestSupport.h: what the C++ tests share: a temporary folder of their own, whole files
// read and written, and waiting for a condition while the thread's messages are handled.
// Every test program made with kv_add_gtest links it (library kvtestsupport).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kvtest
{

// A fresh folder under the temporary folder, removed with everything in it at the end.
class TempFolder
{
public:
    explicit TempFolder(const char* pszPrefix = "kv_test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing backslash.
    const std::string& Path() const { return m_strPath; }
    std::string File(const char* pszName) const { return m_strPath + "\\" + pszName; }

private:
    std::string m_strPath;
};

// Removes a folder with its files and folders (read-only ones too).
void RemoveTree(const std::string& strFolder);

// The path of a file of that name directly in the temporary folder.
std::string TempFilePath(const char* pszName);
std::wstring TempFilePath(const wchar_t* pszName);

// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& strPath);
std::vector<uint8_t> ReadWholeFile(const std::wstring& strPath);
// Creates or overwrites the file with exactly that content; false when it cannot.
bool WriteWholeFile(const std::string& strPath, const std::string& content);
bool WriteWholeFile(const std::wstring& strPath, const std::vector<uint8_t>& content);

bool FileExists(const std::string& strPath);

// Handles the thread's messages for that long.
void PumpFor(DWORD nMs);
// Handles the thread's messages until the condition holds (true) or nTimeoutMs have passed
// (false; the condition is asked once more at the end).
bool WaitUntil(const std::function<bool()>& condition, DWORD nTimeoutMs = 5000);

} // namespace kvtest
