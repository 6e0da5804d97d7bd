// CFileFind: the files that match a wild-card path, one after the other:
//   CFileFind finder; BOOL bMore = finder.FindFile("C:\\dir\\*.log");
//   while (bMore) { bMore = finder.FindNextFile(); ... finder.GetFilePath() ... }
#pragma once
#include "object.h"
#include "time.h"

class CFileFind : public CObject
{
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind();
    ~CFileFind() override;

    // Starts the search (NULL: "*.*"); FALSE when nothing matches.
    virtual BOOL FindFile(LPCTSTR pstrName = NULL, DWORD dwUnused = 0);
    // Steps to the next file; FALSE when the file it stepped to is the last one.
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetRoot() const { return m_strRoot; }
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(CTime& refTime) const;
    BOOL MatchesMask(DWORD dwMask) const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsDots() const;

protected:
    // Ends the search's handle (FindClose here; a search of another kind closes its own).
    virtual void CloseContext();

    HANDLE m_hContext;
    BOOL m_bHasFound; // m_foundInfo describes the current file
    WIN32_FIND_DATAA m_foundInfo;
    WIN32_FIND_DATAA m_nextInfo;
    CString m_strRoot;
    char m_chDirSeparator; // between the root and a name: '\\' here, '/' on FTP servers
};
