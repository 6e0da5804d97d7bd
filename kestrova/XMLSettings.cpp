// XMLSettings.cpp: the settings tree, its key and value operations, structured values
// through archives, and the user.xml file.
#include "XMLSettings.h"

#include <cstring>

#include "AppUtil.h"
#include "dbg_util.h"

IMPLEMENT_DYNAMIC(CBCGXMLNode, CObject)
IMPLEMENT_DYNCREATE(CBCGXMLSettings, CBCGRegistry)

namespace
{

const UINT MEMFILE_GROWTH = 1024;
const UINT ARCHIVE_BUFFER = 4096;

// In values "&", "<" and ">" are written as entities, so that no value can end its element
// early, and the control characters other than the tab as "&#<code>;": a line break would
// end the line, and Ctrl+Z ends a file that is read in text mode.
struct Entity {
    TCHAR ch;
    LPCTSTR pszEntity;
};
const Entity NAMED_ENTITIES[] = {{'&', _T("&amp;")}, {'<', _T("&lt;")}, {'>', _T("&gt;")}};

bool IsEscapedControl(unsigned nChar)
{
    return nChar > 0 && nChar < 0x20 && nChar != '\t';
}

LPCTSTR NamedEntity(TCHAR ch)
{
    for (const Entity& e : NAMED_ENTITIES)
        if (e.ch == ch)
            return e.pszEntity;
    return nullptr;
}

bool NeedsEntity(TCHAR ch)
{
    return NamedEntity(ch) || IsEscapedControl(static_cast<unsigned char>(ch));
}

CString EscapeValue(const CString& strValue)
{
    int nLength = strValue.GetLength(), nPlain = 0;
    while (nPlain < nLength && !NeedsEntity(strValue[nPlain]))
        ++nPlain;
    if (nPlain == nLength)
        return strValue;
    CString strOut = strValue.Left(nPlain);
    for (int i = nPlain; i < nLength; ++i) {
        TCHAR ch = strValue[i];
        if (LPCTSTR pszEntity = NamedEntity(ch))
            strOut += pszEntity;
        else if (IsEscapedControl(static_cast<unsigned char>(ch)))
            strOut.AppendFormat(_T("&#%u;"), static_cast<unsigned>(static_cast<unsigned char>(ch)));
        else
            strOut += ch;
    }
    return strOut;
}

// Reads the entity at p (which points at "&") into ch; its length, or 0 for any other
// "&", which stays as it is, as in files written before values were escaped.
int ReadEntity(LPCTSTR p, TCHAR& ch)
{
    for (const Entity& e : NAMED_ENTITIES) {
        int nLength = static_cast<int>(strlen(e.pszEntity));
        if (strncmp(p, e.pszEntity, nLength) == 0) {
            ch = e.ch;
            return nLength;
        }
    }
    unsigned nChar = 0;
    int nLength = 2;
    if (p[1] != '#')
        return 0;
    for (; nLength < 4 && p[nLength] >= '0' && p[nLength] <= '9'; ++nLength)
        nChar = nChar * 10 + (p[nLength] - '0');
    if (nLength == 2 || p[nLength] != ';' || !IsEscapedControl(nChar))
        return 0;
    ch = static_cast<TCHAR>(nChar);
    return nLength + 1;
}

CString UnescapeValue(const CString& strValue)
{
    if (strValue.Find('&') < 0)
        return strValue;
    CString strOut;
    for (LPCTSTR p = strValue; *p;) {
        TCHAR ch = *p;
        int nLength = *p == '&' ? ReadEntity(p, ch) : 0;
        strOut += ch;
        p += nLength ? nLength : 1;
    }
    return strOut;
}

// Splits a key path at "\" into blank-free components; empty components are skipped.
void SplitPath(LPCTSTR pszPath, CStringArray& components)
{
    CString strPath = pszPath ? pszPath : _T("");
    if (strPath.Right(1) != _T("\\"))
        strPath += _T("\\");
    int nStart = 0;
    for (int nSlash; (nSlash = strPath.Find('\\', nStart)) >= 0; nStart = nSlash + 1) {
        CString strComponent = strPath.Mid(nStart, nSlash - nStart);
        strComponent.Remove(' ');
        if (!strComponent.IsEmpty())
            components.Add(strComponent);
    }
}

CBCGXMLNode* Walk(CBCGXMLNode* pRoot, LPCTSTR pszPath, BOOL bCreate)
{
    CStringArray components;
    SplitPath(pszPath, components);
    CBCGXMLNode* pNode = pRoot;
    for (INT_PTR i = 0; pNode && i < components.GetSize(); ++i) {
        CBCGXMLNode* pChild = pNode->FindChild(components[i]);
        if (!pChild && bCreate)
            pChild = pNode->AddChild(components[i]);
        pNode = pChild;
    }
    return pNode;
}

// Writes what pfnStore puts into a store archive as the value's bytes.
template <typename StoreFn> BOOL WriteArchived(CBCGRegistry& reg, LPCTSTR pszKey, StoreFn store)
{
    BOOL bResult = FALSE;
    TRY
    {
        CMemFile file(MEMFILE_GROWTH);
        {
            CArchive ar(&file, CArchive::store, ARCHIVE_BUFFER);
            store(ar);
            ar.Close();
        }
        UINT nBytes = static_cast<UINT>(file.GetLength());
        BYTE* pData = file.Detach();
        bResult = reg.Write(pszKey, pData, nBytes);
        free(pData);
    }
    CATCH(CMemoryException, e)
    {
        DbgTrace(0, "Memory exception in CBCGXMLSettings::Write ()!\n");
        bResult = FALSE;
    }
    END_CATCH
    return bResult;
}

// Runs pfnLoad over a load archive on the value's bytes.
template <typename LoadFn> BOOL ReadArchived(CBCGRegistry& reg, LPCTSTR pszKey, LoadFn load)
{
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!reg.Read(pszKey, &pData, &nBytes))
        return FALSE;
    BOOL bResult = FALSE;
    TRY
    {
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, ARCHIVE_BUFFER);
        bResult = load(ar);
        ar.Close();
    }
    CATCH(CMemoryException, e)
    {
        DbgTrace(0, "Memory exception in CBCGXMLSettings::Read ()!\n");
        bResult = FALSE;
    }
    AND_CATCH(CArchiveException, e)
    {
        DbgTrace(0, "CArchiveException exception in CBCGXMLSettings::Read ()!\n");
        bResult = FALSE;
    }
    END_CATCH
    delete[] pData;
    return bResult;
}

} // namespace

// ---- CBCGXMLNode ----

CBCGXMLNode::CBCGXMLNode() : m_lstChildren(10), m_pParent(nullptr) {}

CBCGXMLNode::~CBCGXMLNode()
{
    DeleteAllChildren();
    CBCGXMLSettings::ForgetNode(this);
}

CBCGXMLNode* CBCGXMLNode::FindChild(LPCTSTR pszName) const
{
    for (POSITION pos = m_lstChildren.GetHeadPosition(); pos;) {
        CBCGXMLNode* pChild = m_lstChildren.GetNext(pos);
        if (pChild->m_strName == pszName)
            return pChild;
    }
    return nullptr;
}

CBCGXMLNode* CBCGXMLNode::AddChild(LPCTSTR pszName)
{
    CBCGXMLNode* pChild = new CBCGXMLNode;
    pChild->m_strName = pszName;
    pChild->m_pParent = this;
    m_lstChildren.AddTail(pChild);
    return pChild;
}

BOOL CBCGXMLNode::DeleteChild(LPCTSTR pszName)
{
    CBCGXMLNode* pChild = FindChild(pszName);
    if (!pChild)
        return FALSE;
    DeleteChild(pChild);
    return TRUE;
}

void CBCGXMLNode::DeleteChild(CBCGXMLNode* pChild)
{
    if (POSITION pos = m_lstChildren.Find(pChild)) {
        m_lstChildren.RemoveAt(pos);
        delete pChild;
    }
}

void CBCGXMLNode::DeleteAllChildren()
{
    while (!m_lstChildren.IsEmpty())
        delete m_lstChildren.RemoveHead();
}

BOOL CBCGXMLNode::Parse(CString& strText)
{
    m_strValue.Empty();
    DeleteAllChildren();
    if (strText.IsEmpty() || strText[0] != '<')
        return FALSE;
    int nNameEnd = strText.Find('>');
    if (nNameEnd < 0)
        return FALSE;
    m_strName = strText.Mid(1, nNameEnd - 1);

    CString strStartTag = _T("<") + m_strName + _T(">");
    CString strEndTag = _T("</") + m_strName + _T(">");
    int nStart = strText.Find(strStartTag);
    if (nStart < 0)
        return FALSE;
    int nContent = nStart + strStartTag.GetLength();
    int nEnd = -1;
    LPCTSTR pszText = strText;
    for (int i = nContent, nDepth = 1; pszText[i]; ++i) {
        if (pszText[i] != '<')
            continue;
        if (strncmp(pszText + i, strStartTag, strStartTag.GetLength()) == 0) {
            ++nDepth;
        } else if (strncmp(pszText + i, strEndTag, strEndTag.GetLength()) == 0 && --nDepth == 0) {
            nEnd = i;
            break;
        }
    }
    if (nEnd < 0)
        return FALSE;

    CString strContent = strText.Mid(nContent, nEnd - nContent);
    strContent.Trim();
    strText = strText.Left(nStart) + strText.Mid(nEnd + strEndTag.GetLength());

    if (strContent.IsEmpty())
        return TRUE;
    if (strContent[0] == '"') {
        m_strValue = UnescapeValue(strContent.Mid(1, strContent.GetLength() - 2));
        return TRUE;
    }
    if (strContent[0] != '<')
        return FALSE;
    while (!strContent.IsEmpty()) {
        CBCGXMLNode* pChild = new CBCGXMLNode;
        pChild->m_pParent = this;
        if (!pChild->Parse(strContent)) {
            delete pChild;
            return FALSE;
        }
        m_lstChildren.AddTail(pChild);
    }
    return TRUE;
}

void CBCGXMLNode::Format(CString& strText, BOOL bRoot) const
{
    if (bRoot || !m_lstChildren.IsEmpty()) {
        strText += _T("<") + m_strName + _T(">\n");
        for (POSITION pos = m_lstChildren.GetHeadPosition(); pos;)
            m_lstChildren.GetNext(pos)->Format(strText);
        strText += _T("</") + m_strName + _T(">\n");
    } else {
        strText += _T("<") + m_strName + _T(">\"") + EscapeValue(m_strValue) + _T("\"</") + m_strName + _T(">\n");
    }
}

// ---- CBCGXMLSettings ----

CBCGXMLNode& CBCGXMLSettings::LocalMachine()
{
    static CBCGXMLNode s_Root;
    return s_Root;
}

CBCGXMLNode& CBCGXMLSettings::CurrentUser()
{
    static CBCGXMLNode s_Root;
    return s_Root;
}

CBCGXMLSettings::CBCGXMLSettings() : CBCGXMLSettings(FALSE, FALSE) {}

CBCGXMLSettings* CBCGXMLSettings::s_pFirstInstance = nullptr;

CBCGXMLSettings::CBCGXMLSettings(BOOL bAdmin, BOOL bReadOnly)
    : CBCGRegistry(bAdmin, bReadOnly), m_pCurrentNode(nullptr), m_pPrevInstance(nullptr),
      m_pNextInstance(s_pFirstInstance)
{
    if (LocalMachine().m_strName.IsEmpty())
        LocalMachine().m_strName = _T("LOCAL_MACHINE");
    if (CurrentUser().m_strName.IsEmpty())
        CurrentUser().m_strName = _T("CURRENT_USER");
    if (s_pFirstInstance)
        s_pFirstInstance->m_pPrevInstance = this;
    s_pFirstInstance = this;
}

CBCGXMLSettings::~CBCGXMLSettings()
{
    if (m_pPrevInstance)
        m_pPrevInstance->m_pNextInstance = m_pNextInstance;
    else
        s_pFirstInstance = m_pNextInstance;
    if (m_pNextInstance)
        m_pNextInstance->m_pPrevInstance = m_pPrevInstance;
}

void CBCGXMLSettings::ForgetNode(const CBCGXMLNode* pNode)
{
    for (CBCGXMLSettings* pInstance = s_pFirstInstance; pInstance; pInstance = pInstance->m_pNextInstance)
        if (pInstance->m_pCurrentNode == pNode)
            pInstance->m_pCurrentNode = nullptr;
}

CBCGXMLNode* CBCGXMLSettings::GetRootNode() const
{
    return m_bAdmin ? &LocalMachine() : &CurrentUser();
}

CString CBCGXMLSettings::StripBlanks(LPCTSTR pszName)
{
    CString strName = pszName ? pszName : _T("");
    strName.Remove(' ');
    return strName;
}

BOOL CBCGXMLSettings::ReadKeyValues(CStringArray&)
{
    return FALSE;
}

BOOL CBCGXMLSettings::VerifyKey(LPCTSTR)
{
    return TRUE;
}

BOOL CBCGXMLSettings::VerifyValue(LPCTSTR)
{
    return TRUE;
}

BOOL CBCGXMLSettings::CreateKey(LPCTSTR pszPath)
{
    if (m_bReadOnly)
        return FALSE;
    m_pCurrentNode = Walk(GetRootNode(), pszPath, TRUE);
    return TRUE;
}

BOOL CBCGXMLSettings::Open(LPCTSTR pszPath)
{
    m_sPath = pszPath;
    m_pCurrentNode = Walk(GetRootNode(), pszPath, FALSE);
    return m_pCurrentNode != nullptr;
}

void CBCGXMLSettings::Close() {}

BOOL CBCGXMLSettings::DeleteValue(LPCTSTR pszValue)
{
    return m_pCurrentNode && m_pCurrentNode->DeleteChild(pszValue);
}

BOOL CBCGXMLSettings::DeleteKey(LPCTSTR pszPath, BOOL bAdmin)
{
    if (m_bReadOnly)
        return FALSE;
    CStringArray components;
    SplitPath(pszPath, components);
    if (components.GetSize() == 0)
        return FALSE;
    CBCGXMLNode* pNode = Walk(bAdmin ? &LocalMachine() : &CurrentUser(), pszPath, FALSE);
    if (!pNode || !pNode->m_pParent)
        return FALSE;
    pNode->m_pParent->DeleteChild(pNode);
    return TRUE;
}

CBCGXMLNode* CBCGXMLSettings::FindValue(LPCTSTR pszKey) const
{
    return m_pCurrentNode ? m_pCurrentNode->FindChild(StripBlanks(pszKey)) : nullptr;
}

BOOL CBCGXMLSettings::WriteText(LPCTSTR pszKey, LPCTSTR pszText)
{
    if (m_bReadOnly || !m_pCurrentNode)
        return FALSE;
    CString strName = StripBlanks(pszKey);
    CBCGXMLNode* pValue = m_pCurrentNode->FindChild(strName);
    if (!pValue)
        pValue = m_pCurrentNode->AddChild(strName);
    pValue->m_strValue = pszText;
    return TRUE;
}

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, int iVal)
{
    CString strValue;
    strValue.Format(_T("%d"), iVal);
    return WriteText(pszKey, strValue);
}

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, DWORD dwVal)
{
    return Write(pszKey, static_cast<int>(dwVal));
}

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, LPCTSTR pszVal)
{
    return WriteText(pszKey, pszVal ? pszVal : _T(""));
}

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, CObject* pObj)
{
    return WriteArchived(*this, pszKey, [pObj](CArchive& ar) { ar << pObj; });
}

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, CObject& obj)
{
    return WriteArchived(*this, pszKey, [&obj](CArchive& ar) { obj.Serialize(ar); });
}

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, LPBYTE pData, UINT nBytes)
{
    CString strHex;
    BinToHex(strHex, pData, nBytes);
    return WriteText(pszKey, strHex);
}

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, CPoint& point)
{
    CDWordArray values;
    values.SetSize(5);
    values[0] = static_cast<DWORD>(point.x);
    values[1] = static_cast<DWORD>(point.y);
    return WriteArchived(*this, pszKey, [&values](CArchive& ar) { values.Serialize(ar); });
}

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, CRect& rect)
{
    LONG values[4] = {rect.left, rect.top, rect.right, rect.bottom};
    return Write(pszKey, reinterpret_cast<LPBYTE>(values), sizeof values);
}

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, CWordArray& wcArray)
{
    return WriteArchived(*this, pszKey, [&wcArray](CArchive& ar) {
        ar << static_cast<DWORD>(wcArray.GetSize());
        for (INT_PTR i = 0; i < wcArray.GetSize(); ++i)
            ar << wcArray[i];
    });
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, int& iVal)
{
    CBCGXMLNode* pValue = FindValue(pszKey);
    if (!pValue)
        return FALSE;
    iVal = _ttoi(pValue->m_strValue);
    return TRUE;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, DWORD& dwVal)
{
    CBCGXMLNode* pValue = FindValue(pszKey);
    if (!pValue)
        return FALSE;
    dwVal = static_cast<DWORD>(_ttol(pValue->m_strValue));
    return TRUE;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, CString& sVal)
{
    CBCGXMLNode* pValue = FindValue(pszKey);
    if (!pValue) {
        sVal.Empty();
        return FALSE;
    }
    sVal = pValue->m_strValue;
    return TRUE;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, CObject*& pObj)
{
    return ReadArchived(*this, pszKey, [&pObj](CArchive& ar) {
        ar >> pObj;
        return TRUE;
    });
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, CObject& obj)
{
    return ReadArchived(*this, pszKey, [&obj](CArchive& ar) {
        obj.Serialize(ar);
        return TRUE;
    });
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, BYTE** ppData, UINT* pBytes)
{
    CBCGXMLNode* pValue = FindValue(pszKey);
    if (!pValue || !ppData || !pBytes)
        return FALSE;
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!HexToBin(pValue->m_strValue, pData, nBytes))
        return FALSE;
    *ppData = pData;
    *pBytes = nBytes;
    return TRUE;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, CRect& rect)
{
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!Read(pszKey, &pData, &nBytes))
        return FALSE;
    BOOL bResult = nBytes >= 4 * sizeof(LONG);
    if (bResult) {
        LONG values[4];
        memcpy(values, pData, sizeof values);
        rect.SetRect(values[0], values[1], values[2], values[3]);
    }
    delete[] pData;
    return bResult;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, CPoint& point)
{
    CDWordArray values;
    if (!ReadArchived(*this, pszKey, [&values](CArchive& ar) {
            values.Serialize(ar);
            return TRUE;
        }))
        return FALSE;
    if (values.GetSize() < 2)
        return FALSE;
    point.x = static_cast<LONG>(values[0]);
    point.y = static_cast<LONG>(values[1]);
    return TRUE;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, CWordArray& wcArray)
{
    return ReadArchived(*this, pszKey, [&wcArray](CArchive& ar) {
        DWORD nCount = 0;
        ar >> nCount;
        wcArray.SetSize(nCount);
        for (DWORD i = 0; i < nCount; ++i)
            ar >> wcArray[i];
        return TRUE;
    });
}

BOOL CBCGXMLSettings::ReadSubKeys(CStringArray&)
{
    return FALSE;
}

// ---- The file ----

BOOL CBCGXMLSettings::LoadXMLSettings(LPCTSTR pszPath)
{
    CStdioFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText)) {
        DbgTrace(0, "File not found: %s", pszPath);
        return FALSE;
    }
    CString strText, strLine;
    BOOL bRead = TRUE;
    TRY
    {
        while (file.ReadString(strLine))
            strText += strLine;
    }
    CATCH(CFileException, e)
    {
        bRead = FALSE;
    }
    END_CATCH
    file.Close();

    CBCGXMLSettings settings; // names the roots
    CString strRootName = CurrentUser().m_strName;
    if (bRead && CurrentUser().Parse(strText))
        return TRUE;
    // The root keeps its own name: a file that could not be read does not rename it.
    CurrentUser().m_strName = strRootName;

    // What could not be read is kept for the user before the exit save writes over it.
    CString strBad = CString(pszPath) + _T(".bad");
    CopyFile(pszPath, strBad, FALSE);
    DbgTrace(0, "Could not read %s: kept as %s", pszPath, (LPCTSTR)strBad);
    return FALSE;
}

BOOL CBCGXMLSettings::SaveXMLSettings(LPCTSTR pszPath)
{
    CBCGXMLSettings settings; // names the roots
    CString strText;
    CurrentUser().Format(strText, TRUE);
    if (strText.IsEmpty())
        return FALSE;

    // The new file replaces the old one only once it is complete.
    CString strTemp = CString(pszPath) + _T(".tmp");
    TRY
    {
        CStdioFile file(strTemp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeText);
        file.WriteString(strText);
        file.Flush();
        file.Close();
    }
    CATCH(CFileException, e)
    {
        e->ReportError();
        DeleteFile(strTemp);
        return FALSE;
    }
    END_CATCH

    if (!MoveFileEx(strTemp, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Windows 98 and Me have no MoveFileEx.
        if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED ||
            (GetFileAttributes(pszPath) != INVALID_FILE_ATTRIBUTES && !DeleteFile(pszPath)) ||
            !MoveFile(strTemp, pszPath)) {
            DbgTrace(0, "Could not replace %s, error %lu", pszPath, GetLastError());
            DeleteFile(strTemp);
            return FALSE;
        }
    }
    return TRUE;
}
