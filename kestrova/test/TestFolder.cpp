// TestFolder.cpp: scratch folders and small file helpers of the tests.
#include "TestFolder.h"

#include <fstream>
#include <sstream>

namespace
{

void RemoveTree(const CString& strFolder)
{
    WIN32_FIND_DATA fd;
    HANDLE hFind = FindFirstFile(strFolder + _T("\\*"), &fd);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            CString strName = fd.cFileName;
            if (strName == _T(".") || strName == _T(".."))
                continue;
            CString strPath = strFolder + _T("\\") + strName;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(strPath);
            } else {
                SetFileAttributes(strPath, FILE_ATTRIBUTE_NORMAL);
                DeleteFile(strPath);
            }
        } while (FindNextFile(hFind, &fd));
        FindClose(hFind);
    }
    RemoveDirectory(strFolder);
}

} // namespace

CScratchFolder::CScratchFolder()
{
    static int s_nNext = 0;
    TCHAR szTemp[MAX_PATH];
    GetTempPath(_countof(szTemp), szTemp);
    m_strPath.Format(_T("%skv_test_%lu_%d"), szTemp, GetCurrentProcessId(), ++s_nNext);
    RemoveTree(m_strPath);
    CreateDirectory(m_strPath, nullptr);
}

CScratchFolder::~CScratchFolder()
{
    RemoveTree(m_strPath);
}

void CScratchFolder::Touch(LPCTSTR pszName, const std::string& content) const
{
    WriteFileBytes(File(pszName), content);
}

std::string ReadFileBytes(LPCTSTR pszPath)
{
    std::ifstream in(pszPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFileBytes(LPCTSTR pszPath, const std::string& content)
{
    std::ofstream out(pszPath, std::ios::binary | std::ios::trunc);
    out << content;
}

bool FileExists(LPCTSTR pszPath)
{
    return GetFileAttributes(pszPath) != INVALID_FILE_ATTRIBUTES;
}
