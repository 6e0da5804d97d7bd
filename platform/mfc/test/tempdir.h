// A fresh folder under the temporary folder for one test, removed with its files afterwards.
#pragma once
#include <afx.h>
#include <gtest/gtest.h>

#include "TestSupport.h"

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
    static std::string Read(LPCTSTR lpszPath) { return kvtest::ReadWholeFile(std::string(lpszPath)); }
    static void Write(LPCTSTR lpszPath, const std::string& content)
    {
        kvtest::WriteWholeFile(std::string(lpszPath), content);
    }

private:
    void Remove() { kvtest::RemoveTree(static_cast<LPCTSTR>(m_strPath)); }
    CString m_strPath;
};
