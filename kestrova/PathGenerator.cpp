// PathGenerator.cpp: template correction and the numbered, plain and temporary paths.
#include "PathGenerator.h"

#include "AppFiles.h"
#include "Options.h"
#include "dbg_util.h"

CPathGenerator::CPathGenerator(LPCTSTR pszExt) : m_strExt(pszExt), m_nCounter(1), m_bInitialized(FALSE) {}

CPathGenerator::~CPathGenerator()
{
    DbgTrace(3, "[CPathGenerator: Destructor]");
}

CString CPathGenerator::CorrectTemplate(LPCTSTR pszTemplate, int& nError)
{
    DbgTrace(3, "[CPathGenerator::CorrectTemplate]");
    CString strTemplate = pszTemplate;
    if (strTemplate.IsEmpty())
        strTemplate = GetAppFolder();
    nError = TEMPLATE_OK;
    if (FolderExists(strTemplate)) {
        if (strTemplate.Right(1) != _T("\\"))
            strTemplate += _T("\\");
    } else {
        int nSlash = strTemplate.ReverseFind('\\');
        if (nSlash < 0) {
            nError = TEMPLATE_NO_FOLDER_PART;
            strTemplate.Empty();
        } else if (!FolderExists(strTemplate.Left(nSlash))) {
            nError = TEMPLATE_NO_FOLDER;
            strTemplate.Empty();
        } else {
            CString strLower = strTemplate, strExt = m_strExt;
            strLower.MakeLower();
            strExt.MakeLower();
            int nExt = strLower.Find(strExt);
            if (nExt >= 0)
                strTemplate = strTemplate.Left(nExt);
        }
    }
    switch (nError) {
    case TEMPLATE_OK:
        DbgTrace(3, "  Template: %s", (LPCTSTR)strTemplate);
        break;
    case TEMPLATE_NO_FOLDER:
        DbgTrace(1, "  Folder doesn't exist!");
        break;
    case TEMPLATE_NO_FOLDER_PART:
        DbgTrace(1, "  Unknown symbol!");
        break;
    default:
        DbgTrace(1, "  Unknown error!");
    }
    return strTemplate;
}

int CPathGenerator::Init(LPCTSTR pszTemplate, UINT nCounter)
{
    DbgTrace(3, "[CPathGenerator::Init]");
    int nError;
    m_strTemplate = CorrectTemplate(pszTemplate, nError);
    if (nError != TEMPLATE_OK)
        return nError;
    m_nCounter = nCounter == 0 ? 1 : (nCounter > 9999 ? 9999 : nCounter);
    g_Options.put_FileTemplate(m_strTemplate);
    g_Options.put_FileCount(m_nCounter);
    m_bInitialized = TRUE;
    return TEMPLATE_OK;
}

CString CPathGenerator::GetNextPath()
{
    DbgTrace(3, "[CPathGenerator::GetNextPath]");
    CString strPath;
    if (m_strTemplate.IsEmpty())
        strPath.Format(_T("%s\\%4.4u%s"), (LPCTSTR)GetAppFolder(), m_nCounter, (LPCTSTR)m_strExt);
    else
        strPath.Format(_T("%s%4.4u%s"), (LPCTSTR)m_strTemplate, m_nCounter, (LPCTSTR)m_strExt);
    return strPath;
}

CString CPathGenerator::GetPath()
{
    DbgTrace(3, "[CPathGenerator::GetPath]");
    CString strPath;
    if (m_strTemplate.IsEmpty())
        strPath.Format(_T("%s\\video%s"), (LPCTSTR)GetAppFolder(), (LPCTSTR)m_strExt);
    else if (m_strTemplate.Right(1) == _T("\\"))
        strPath.Format(_T("%svideo%s"), (LPCTSTR)m_strTemplate, (LPCTSTR)m_strExt);
    else
        strPath.Format(_T("%s%s"), (LPCTSTR)m_strTemplate, (LPCTSTR)m_strExt);
    return strPath;
}

CString CPathGenerator::GetTempPath()
{
    DbgTrace(3, "[CPathGenerator::GetTempPath]");
    int nSlash = m_strTemplate.ReverseFind('\\');
    CString strFolder = nSlash >= 0 ? m_strTemplate.Left(nSlash + 1) : GetAppFolder() + _T("\\");
    CString strPath;
    for (UINT n = 1;; ++n) {
        strPath.Format(_T("%s~temp%4.4u%s"), (LPCTSTR)strFolder, n, (LPCTSTR)m_strExt);
        if (GetFileAttributes(strPath) == INVALID_FILE_ATTRIBUTES)
            return strPath;
    }
}

CString CPathGenerator::GetFilePath()
{
    DbgTrace(3, "[CPathGenerator::GetFilePath]");
    return g_Options.get_AddSeqNum() ? GetNextPath() : GetPath();
}

void CPathGenerator::ResetCounter()
{
    DbgTrace(3, "[CPathGenerator::ResetCounter]");
    m_nCounter = 1;
    g_Options.put_FileCount(1);
}
