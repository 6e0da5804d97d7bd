// XMLSettings.cpp: the settings tree, its key and value operations and structured values
// through archives (the file: XMLSettingsFile.cpp).
#include "XMLSettings.h"

#include <cstring>
#include <memory>

#include "HexCoding.h"
#include "dbg_util.h"

// Keeps settings as a tree of named nodes in memory, where keys and values are the same kind of
// node in one list of children. A caller picks a current node with CreateKey or Open, and the
// Write and Read overloads then work on that node's direct children. Numbers and text are stored
// as plain text, while binary data goes through hex text and structured values are first turned
// into bytes by an MFC archive. The two roots are shared by the whole process, so a change made
// through one settings object is seen by the others. Deleting a node clears the current node of
// the live settings objects that stood on it.
IMPLEMENT_DYNAMIC(CBCGXMLNode, CObject)
IMPLEMENT_DYNCREATE(CBCGXMLSettings, CBCGRegistry)

namespace
{

const UINT MEMFILE_GROWTH = 1024;
const UINT ARCHIVE_BUFFER = 4096;

// Splits a key path at "\" into blank-free components; empty components are skipped.
void SplitPath(LPCTSTR pszPath, CStringArray& components)
{
    // A null path counts as empty and gives no components. The added final backslash lets the loop
    // find the last component like the others: "\Software\My App" gives "Software" and "MyApp".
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

// Follows the path one component at a time from pRoot. With bCreate missing nodes are added on the
// way; without it the first missing one ends the walk with null. A path without components returns
// pRoot itself, which DeleteKey has to rule out.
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
    // The archive buffers its output, so it is closed before the file's length is taken. Detach
    // hands over the block that CMemFile allocated with the C runtime, which is why it is released
    // with free and not delete.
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

// Runs load over a load archive on the value's bytes. Bytes that do not hold what load
// reads (too few, a count beyond them, a record of no class) read as no value.
template <typename LoadFn> BOOL ReadArchived(CBCGRegistry& reg, LPCTSTR pszKey, LoadFn load)
{
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!reg.Read(pszKey, &pData, &nBytes))
        return FALSE;
    // CMemFile only reads from this block and does not free it, so the owner releases it on every
    // way out, exceptions included.
    std::unique_ptr<BYTE[]> owner(pData);
    BOOL bResult = FALSE;
    TRY
    {
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, ARCHIVE_BUFFER);
        bResult = load(ar, nBytes);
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
    // Must stay last, since the handlers are tried in order. The stored text may come from an
    // edited file, so an exception of another class also ends as a missing value and not in the
    // caller.
    AND_CATCH_ALL(e)
    {
        // Whatever else the bytes made an object's own reading throw.
        DbgTrace(0, "Exception in CBCGXMLSettings::Read ()!\n");
        bResult = FALSE;
    }
    END_CATCH_ALL
    return bResult;
}

} // namespace

// ---- CBCGXMLNode ----

CBCGXMLNode::CBCGXMLNode() : m_lstChildren(10), m_pParent(nullptr) {}

// The children go first, each clearing itself from the settings objects in turn, so deleting a key
// also resets an object that stands deep inside it.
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

// Does not look for an existing child of that name. A duplicate would stay hidden behind the first
// one, so callers that need unique names call FindChild before.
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

// Compares pointers, not names, and does nothing when pChild is not a direct child of this node.
// The pointer is dead afterwards.
void CBCGXMLNode::DeleteChild(CBCGXMLNode* pChild)
{
    if (POSITION pos = m_lstChildren.Find(pChild)) {
        m_lstChildren.RemoveAt(pos);
        delete pChild;
    }
}

void CBCGXMLNode::DeleteAllChildren()
{
    // Each child leaves the list before it is deleted, so the list never holds a dead pointer.
    // Deleting goes one call deeper per level of the tree.
    while (!m_lstChildren.IsEmpty())
        delete m_lstChildren.RemoveHead();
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
    // Named only while empty, so a later instance does not overwrite a name the root already has.
    if (LocalMachine().m_strName.IsEmpty())
        LocalMachine().m_strName = _T("LOCAL_MACHINE");
    if (CurrentUser().m_strName.IsEmpty())
        CurrentUser().m_strName = _T("CURRENT_USER");
    // New instances go in at the head of the list. ForgetNode walks this list, so an instance has
    // to be linked for as long as it can hold a current node.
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

// Called from the node's destructor; only the address is compared. Instances standing on a
// descendant are handled when that descendant is destroyed.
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

// Existing nodes on the path are reused, so creating a key that is already there just makes it
// current and keeps its contents.
BOOL CBCGXMLSettings::CreateKey(LPCTSTR pszPath)
{
    if (m_bReadOnly)
        return FALSE;
    m_pCurrentNode = Walk(GetRootNode(), pszPath, TRUE);
    return TRUE;
}

// A failed Open leaves no current node, not the earlier one; reads and writes then return FALSE
// until a key is opened or created.
BOOL CBCGXMLSettings::Open(LPCTSTR pszPath)
{
    m_sPath = pszPath;
    m_pCurrentNode = Walk(GetRootNode(), pszPath, FALSE);
    return m_pCurrentNode != nullptr;
}

// The current node stays set, so values can still be reached after Close.
void CBCGXMLSettings::Close() {}

BOOL CBCGXMLSettings::DeleteValue(LPCTSTR pszValue)
{
    return !m_bReadOnly && m_pCurrentNode && m_pCurrentNode->DeleteChild(pszValue);
}

// The tree is chosen by the bAdmin argument, not by the flag this object was made with.
BOOL CBCGXMLSettings::DeleteKey(LPCTSTR pszPath, BOOL bAdmin)
{
    if (m_bReadOnly)
        return FALSE;
    CStringArray components;
    SplitPath(pszPath, components);
    // An empty path would lead to the root, which is a static object and must never be deleted.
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

// Every Write overload ends here, so this one check covers read-only objects and objects without a
// current key. An existing value is overwritten in place and keeps its position among the
// children.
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

// Stored as a signed number: 4294967295 is written as "-1", and reading it back through _ttol and
// the cast gives 4294967295 again.
BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, DWORD dwVal)
{
    return Write(pszKey, static_cast<int>(dwVal));
}

BOOL CBCGXMLSettings::Write(LPCTSTR pszKey, LPCTSTR pszVal)
{
    return WriteText(pszKey, pszVal ? pszVal : _T(""));
}

// Writes the object's class record before its data, so the reader can create the object. The
// overload taking a reference writes the data alone; the two forms cannot be read by each other's
// counterpart.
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
    // Stored as an array of five elements, x and y first and the other three zero. The reader
    // needs only the first two.
    CDWordArray values;
    values.SetSize(5);
    values[0] = static_cast<DWORD>(point.x);
    values[1] = static_cast<DWORD>(point.y);
    return WriteArchived(*this, pszKey, [&values](CArchive& ar) { values.Serialize(ar); });
}

// Stored as the raw bytes of four LONGs without an archive, in the order left, top, right, bottom
// that the reader expects.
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

// Text that is not a number still counts as found and gives 0; FALSE means only that the value is
// missing.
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
    // Unlike the numeric overloads, a missing value clears the caller's string, so a default put
    // there beforehand is lost.
    if (!pValue) {
        sVal.Empty();
        return FALSE;
    }
    sVal = pValue->m_strValue;
    return TRUE;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, CObject*& pObj)
{
    CObject* pRead = nullptr;
    if (!ReadArchived(*this, pszKey, [&pRead](CArchive& ar, UINT) {
            ar >> pRead;
            return TRUE;
        }))
        return FALSE;
    // Set only after the whole read succeeded, so a failure leaves the caller's pointer as it was.
    // The caller owns the new object.
    pObj = pRead;
    return TRUE;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, CObject& obj)
{
    return ReadArchived(*this, pszKey, [&obj](CArchive& ar, UINT) {
        obj.Serialize(ar);
        return TRUE;
    });
}

// On success the caller owns the buffer and releases it with delete[], as the callers here do. On
// failure neither output is touched.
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
    std::unique_ptr<BYTE[]> owner(pData);
    LONG values[4];
    // Guards the copy below against short data; bytes beyond the four LONGs are ignored.
    if (nBytes < sizeof values)
        return FALSE;
    memcpy(values, pData, sizeof values);
    rect.SetRect(values[0], values[1], values[2], values[3]);
    return TRUE;
}

BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, CPoint& point)
{
    CDWordArray values;
    if (!ReadArchived(*this, pszKey, [&values](CArchive& ar, UINT) {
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

// A 32-bit count and that many 16-bit words: a count the bytes cannot hold is no value.
BOOL CBCGXMLSettings::Read(LPCTSTR pszKey, CWordArray& wcArray)
{
    // Filled first and copied to the caller's array only at the end, so a read that fails halfway
    // leaves that array unchanged.
    CWordArray words;
    if (!ReadArchived(*this, pszKey, [&words](CArchive& ar, UINT nBytes) {
            DWORD nCount = 0;
            ar >> nCount;
            // Checked before SetSize so that a damaged count cannot ask for a huge array. With 10
            // bytes, (10 - 4) / 2 allows 3 words. Fewer than 4 bytes make the read of the count
            // throw, so the subtraction cannot wrap.
            if (nCount > (nBytes - sizeof nCount) / sizeof(WORD))
                return FALSE;
            words.SetSize(static_cast<INT_PTR>(nCount));
            for (DWORD i = 0; i < nCount; ++i)
                ar >> words[i];
            return TRUE;
        }))
        return FALSE;
    wcArray.Copy(words);
    return TRUE;
}

BOOL CBCGXMLSettings::ReadSubKeys(CStringArray&)
{
    return FALSE;
}
