// CRecentFileList: the most recently used files and their menu items.
#include "afxstate.h"

// Holds a fixed number of file paths, newest first, and shows them as numbered menu items. Adding
// and removing shift the entries so that used ones stay together at the front, with empty strings
// behind them. Menu building and saving rely on that order: both stop at the first empty entry.
// The list travels to and from the application's profile through its own read and write calls. The
// array has at least one element even for a size of zero, so its first entry can be looked at in
// any case.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : m_nSize(nSize), m_arrNames(new CString[nSize > 0 ? nSize : 1]), m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat), m_nStart(nStart), m_nMaxDisplayLength(nMaxDispLen)
{
}

CRecentFileList::~CRecentFileList()
{
    delete[] m_arrNames;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (m_nSize <= 0 || lpszPathName == NULL || *lpszPathName == '\0')
        return;
    char szFull[MAX_PATH * 2] = "";
    LPSTR lpszFile = NULL;
    DWORD nLen = ::GetFullPathNameA(lpszPathName, sizeof szFull, szFull, &lpszFile);
    // The path is used as given when it cannot be expanded or the full form does not fit the
    // buffer; in the latter case the call returns the size it needs.
    CString strPath = nLen > 0 && nLen < sizeof szFull ? szFull : lpszPathName;
    // An entry already listed moves to the top; the last one falls off otherwise.
    int iMRU;
    // Stops at the last slot even without a match, which makes that slot the one overwritten. With
    // A B C D, adding C gives C A B D, and adding E gives E A B C.
    for (iMRU = 0; iMRU < m_nSize - 1; iMRU++) {
        if (m_arrNames[iMRU].CompareNoCase(strPath) == 0)
            break;
    }
    for (; iMRU > 0; iMRU--)
        m_arrNames[iMRU] = m_arrNames[iMRU - 1];
    m_arrNames[0] = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int iMRU = nIndex; iMRU < m_nSize - 1; iMRU++)
        m_arrNames[iMRU] = m_arrNames[iMRU + 1];
    // The last slot was copied one place up, or is itself the one removed, so it is emptied to
    // avoid a duplicate.
    m_arrNames[m_nSize - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    // lpszCurDir must end in a backslash that nCurDir counts. With "C:\work\" and 8,
    // "C:\work\a.txt" shows as "a.txt", while a file in a folder below keeps its whole path.
    strName = m_arrNames[nIndex];
    // Files in the current folder show without it; long paths are shortened in the middle.
    if (lpszCurDir != NULL && nCurDir > 0 && strName.GetLength() > nCurDir &&
        _strnicmp(strName, lpszCurDir, nCurDir) == 0 && strName.Find('\\', nCurDir) < 0)
        strName = strName.Mid(nCurDir);
    if (m_nMaxDisplayLength > 0 && strName.GetLength() > m_nMaxDisplayLength) {
        int nSlash = strName.ReverseFind('\\');
        CString strFile = strName.Mid(nSlash + 1);
        // The 4 is the length of "...\". If that and the file name already fill the limit, the
        // name stands alone.
        if (bAtLeastName && strFile.GetLength() + 4 >= m_nMaxDisplayLength)
            strName = strFile;
        else {
            // With a limit of 20, "C:\projects\reports\summary.txt" keeps 20 - 11 - 4 = 5
            // characters and becomes "C:\pr...\summary.txt". The part up to the first backslash
            // stays even if nKeep is smaller or negative, so the result can exceed the limit.
            int nKeep = m_nMaxDisplayLength - strFile.GetLength() - 4;
            int nFirstSlash = strName.Find('\\');
            CString strStart = strName.Left(nKeep > nFirstSlash + 1 ? nKeep : nFirstSlash + 1);
            strName = strStart + "...\\" + strFile;
        }
    }
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (pMenu == NULL)
        return;
    // Read once, while the item still has its own text; later the same ID belongs to a file name.
    if (m_strOriginal.IsEmpty())
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_arrNames[0].IsEmpty()) {
        // No files: the placeholder item stays, greyed.
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    // Take out the items of an earlier showing, then put in one item per file.
    for (int iMRU = 0; iMRU < m_nSize; iMRU++)
        pMenu->DeleteMenu(pCmdUI->m_nID + iMRU, MF_BYCOMMAND);
    char szCurDir[MAX_PATH];
    // One byte less than the buffer is offered, which leaves room for the backslash added below.
    DWORD nCurDir = ::GetCurrentDirectoryA(sizeof szCurDir - 1, szCurDir);
    if (nCurDir > 0 && szCurDir[nCurDir - 1] != '\\') {
        szCurDir[nCurDir++] = '\\';
        szCurDir[nCurDir] = '\0';
    }
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        CString strName;
        if (!GetDisplayName(strName, iMRU, szCurDir, (int)nCurDir))
            break;
        // A single "&" in a menu text would underline the next character instead of being shown.
        strName.Replace("&", "&&");
        CString strItem;
        // Only the last digit is the access key: with m_nStart 0 the tenth file gets (9 + 1 + 0) %
        // 10 = 0.
        strItem.Format("&%d %s", (iMRU + 1 + m_nStart) % 10, (LPCTSTR)strName);
        // Position and ID advance together, so the files get consecutive command IDs in list
        // order.
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, strItem);
    }
    // The items added shift the rest of the menu; the caller continues after them.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    // Marks the item as handled, so that the update code does not treat it as a command without a
    // handler.
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, iMRU + 1);
        m_arrNames[iMRU] = pApp->GetProfileString(m_strSectionName, strEntry);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    // A NULL entry name deletes the whole section, so that entries of an earlier, longer list do
    // not remain.
    pApp->WriteProfileString(m_strSectionName, NULL, NULL);
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        if (m_arrNames[iMRU].IsEmpty())
            break;
        CString strEntry;
        strEntry.Format(m_strEntryFormat, iMRU + 1);
        pApp->WriteProfileString(m_strSectionName, strEntry, m_arrNames[iMRU]);
    }
}
