// A fresh folder under the temporary folder for one test, removed with its files afterwards.
#pragma once
#include <afx.h>
#include <gtest/gtest.h>

class TempDir
{
public:
    TempDir()
    {
        char szTemp[MAX_PATH];
        GetTempPathA(MAX_PATH, szTemp);
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_strPath.Format("%skvmfc_%s_%s_%lu", szTemp, info->test_suite_name(), info->name(), GetCurrentProcessId());
        Remove();
        CreateDirectoryA(m_strPath, NULL);
    }
    ~TempDir() { Remove(); }

    CString Path(LPCTSTR lpszName) const { return m_strPath + "\\" + lpszName; }
    const CString& Folder() const { return m_strPath; }

    // The whole content of a file, as bytes.
    static std::string Read(LPCTSTR lpszPath)
    {
        std::string content;
        HANDLE h =
            CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
        if (h == INVALID_HANDLE_VALUE)
            return content;
        char buf[4096];
        DWORD n;
        while (ReadFile(h, buf, sizeof(buf), &n, NULL) && n > 0)
            content.append(buf, n);
        CloseHandle(h);
        return content;
    }
    static void Write(LPCTSTR lpszPath, const std::string& content)
    {
        HANDLE h = CreateFileA(lpszPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        DWORD n;
        WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &n, NULL);
        CloseHandle(h);
    }

private:
    void Remove()
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(m_strPath + "\\*", &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA(Path(fd.cFileName));
            } while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryA(m_strPath);
    }
    CString m_strPath;
};
