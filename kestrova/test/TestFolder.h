// TestFolder.h: a scratch folder of its own for each test, removed with its content.
#pragma once

#include <afx.h>

#include <string>

class CScratchFolder
{
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // The folder, without a trailing backslash.
    const CString& Path() const { return m_strPath; }
    CString File(LPCTSTR pszName) const { return m_strPath + _T("\\") + pszName; }
    // Creates (or overwrites) a file of the folder with that content.
    void Touch(LPCTSTR pszName, const std::string& content = std::string()) const;

private:
    CString m_strPath;
};

// The whole content of a file, or an empty text when it cannot be read.
std::string ReadFileBytes(LPCTSTR pszPath);
void WriteFileBytes(LPCTSTR pszPath, const std::string& content);
bool FileExists(LPCTSTR pszPath);
