// TestFolder.cpp: the scratch folder of a test and the file helpers, in the program's
// string type, over the tests' shared support.
#include "TestFolder.h"

#include "TestSupport.h"

CScratchFolder::CScratchFolder()
{
    static int s_nNext = 0;
    TCHAR szTemp[MAX_PATH];
    GetTempPath(_countof(szTemp), szTemp);
    m_strPath.Format(_T("%skv_test_%lu_%d"), szTemp, GetCurrentProcessId(), ++s_nNext);
    kvtest::RemoveTree(static_cast<LPCTSTR>(m_strPath));
    CreateDirectory(m_strPath, nullptr);
}

CScratchFolder::~CScratchFolder()
{
    kvtest::RemoveTree(static_cast<LPCTSTR>(m_strPath));
}

void CScratchFolder::Touch(LPCTSTR pszName, const std::string& content) const
{
    WriteFileBytes(File(pszName), content);
}

std::string ReadFileBytes(LPCTSTR pszPath)
{
    return kvtest::ReadWholeFile(std::string(pszPath));
}

void WriteFileBytes(LPCTSTR pszPath, const std::string& content)
{
    kvtest::WriteWholeFile(std::string(pszPath), content);
}

bool FileExists(LPCTSTR pszPath)
{
    return kvtest::FileExists(pszPath);
}
