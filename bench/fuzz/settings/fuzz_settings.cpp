// Mutation driver of the settings store. Each input is read twice: as the bytes of a
// user.xml (parsed into the tree, every value then read as every kind of value the kit
// asks for, the options loaded from the tree, the tree written out and read again, which
// must give the same text), and as the bytes of one structured value read every way.
// Some inputs also take the whole road through a file: loaded, kept aside when damaged,
// and saved.
#include <afxwin.h>

#include <set>
#include <vector>

#include "BCGWorkspace.h"
#include "FuzzDriver.h"
#include "Options.h"
#include "XMLSettings.h"
#include "dbg_util.h"

namespace
{

// The application object whose workspace the options read, named like the program's.
class CFuzzApp : public CWinApp, public CBCGWorkspace
{
public:
    CFuzzApp() : CWinApp(_T("Kestrova PRO")) { SetRegistryKey(_T("Quorvel")); }
};

// A settings instance placed on any node of the tree.
class CNodeReader : public CBCGXMLSettings
{
public:
    CNodeReader() : CBCGXMLSettings(FALSE, FALSE) {}
    void At(CBCGXMLNode* pNode) { m_pCurrentNode = pNode; }
};

// Objects read from an archive may be shared, and may hold each other (a list can hold
// itself): each one is deleted once.
void DeleteObjects(std::vector<CObject*> open)
{
    std::set<CObject*> found;
    while (!open.empty()) {
        CObject* pObject = open.back();
        open.pop_back();
        if (!pObject || !found.insert(pObject).second)
            continue;
        if (pObject->IsKindOf(RUNTIME_CLASS(CObList))) {
            CObList* pList = static_cast<CObList*>(pObject);
            for (POSITION pos = pList->GetHeadPosition(); pos;)
                open.push_back(pList->GetNext(pos));
        } else if (pObject->IsKindOf(RUNTIME_CLASS(CObArray))) {
            CObArray* pArray = static_cast<CObArray*>(pObject);
            for (INT_PTR i = 0; i < pArray->GetSize(); ++i)
                open.push_back(pArray->GetAt(i));
        } else if (pObject->IsKindOf(RUNTIME_CLASS(CMapStringToOb))) {
            CMapStringToOb* pMap = static_cast<CMapStringToOb*>(pObject);
            for (POSITION pos = pMap->GetStartPosition(); pos;) {
                CString strKey;
                CObject* pValue = nullptr;
                pMap->GetNextAssoc(pos, strKey, pValue);
                open.push_back(pValue);
            }
        }
    }
    for (CObject* pObject : found)
        delete pObject;
}

// Every read the kit and the options make, of one value.
void ReadEveryWay(CNodeReader& reg, LPCTSTR pszName)
{
    int nValue;
    DWORD dwValue;
    CString strValue;
    reg.Read(pszName, nValue);
    reg.Read(pszName, dwValue);
    reg.Read(pszName, strValue);
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (reg.Read(pszName, &pData, &nBytes))
        delete[] pData;
    CRect rect;
    reg.Read(pszName, rect);
    CPoint point;
    reg.Read(pszName, point);
    CWordArray words;
    reg.Read(pszName, words);
    CStringList strings;
    reg.Read(pszName, strings);
    CStringArray stringArray;
    reg.Read(pszName, stringArray);
    CByteArray byteArray;
    reg.Read(pszName, byteArray);
    CDWordArray dwordArray;
    reg.Read(pszName, dwordArray);
    CMapStringToString map;
    reg.Read(pszName, map);
    CObList objects;
    reg.Read(pszName, objects);
    std::vector<CObject*> read;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        read.push_back(objects.GetNext(pos));
    CObject* pObject = nullptr;
    if (reg.Read(pszName, pObject))
        read.push_back(pObject);
    DeleteObjects(read);
    CStringList reference;
    reg.Read(pszName, static_cast<CObject&>(reference));
}

// Every value of the tree, read every way (the first few dozen).
void ReadTree(CBCGXMLNode& root)
{
    CNodeReader reg;
    std::vector<CBCGXMLNode*> open(1, &root);
    int nLeft = 64;
    while (!open.empty() && nLeft > 0) {
        CBCGXMLNode* pNode = open.back();
        open.pop_back();
        for (POSITION pos = pNode->m_lstChildren.GetHeadPosition(); pos && nLeft > 0; --nLeft) {
            CBCGXMLNode* pChild = pNode->m_lstChildren.GetNext(pos);
            reg.At(pNode);
            ReadEveryWay(reg, pChild->m_strName);
            open.push_back(pChild);
        }
    }
}

CString Formatted(const CBCGXMLNode& root)
{
    CString strText;
    root.Format(strText, TRUE);
    return strText;
}

void ParseAsFile(const uint8_t* pData, size_t nSize, bool bOptions)
{
    CBCGXMLNode& root = CBCGXMLSettings::CurrentUser();
    root.ParseFile(reinterpret_cast<const char*>(pData), nSize);
    ReadTree(root);
    if (bOptions)
        g_Options.Load();

    // What is written reads back as the same tree.
    CString strWritten = Formatted(root);
    CBCGXMLNode again;
    FuzzCheck(again.ParseFile(strWritten, strWritten.GetLength()), "the written tree parses");
    FuzzCheck(Formatted(again) == strWritten, "the written tree reads back as itself");
    root.DeleteAllChildren();
    root.m_strName = _T("CURRENT_USER");
}

void ReadAsValue(const uint8_t* pData, size_t nSize)
{
    CNodeReader reg;
    reg.CreateKey(_T("Fuzz"));
    reg.Write(_T("value"), const_cast<LPBYTE>(pData), static_cast<UINT>(nSize));
    ReadEveryWay(reg, _T("value"));
    CBCGXMLSettings::CurrentUser().DeleteAllChildren();
}

void LoadAndSaveFile(const uint8_t* pData, size_t nSize)
{
    CString strPath = FuzzScratchFile("user.xml", pData, nSize).c_str();
    if (strPath.IsEmpty())
        return;
    LoadXMLSettings(strPath);
    g_Options.Load();
    g_Options.Save();
    SaveXMLSettings(strPath);
    CBCGXMLSettings::CurrentUser().DeleteAllChildren();
    CBCGXMLSettings::CurrentUser().m_strName = _T("CURRENT_USER");
}

// A token that may hold zero bytes.
template <size_t N> std::string Bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

} // namespace

void FuzzSetUp(FuzzSettings& settings)
{
    DbgSetTraceLevel(DBG_CRASH_CHANNEL);
    CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CBCGXMLSettings));
    new CFuzzApp; // lives as long as the process, like the program's
    settings.nMaxSize = 16 * 1024;
    settings.tokens = {"<", ">", "</", "\"", "\"</", "&amp;", "&lt;", "&gt;", "&#13;", "&#10;", "&#26;", "&#1;", "\r\n",
                       "<CURRENT_USER>", "</CURRENT_USER>", "<Software>", "<Quorvel>", "<KestrovaPRO>", "ffff",
                       "ffffffff", "0500", "7fffffff", "\xff\xff", "\xff\xff\xff\xff",
                       // class records of the archives: new class, schema 0, name length, name
                       Bytes("\xff\xff\x00\x00\x0b\x00"
                             "CStringList"),
                       Bytes("\xff\xff\x00\x00\x07\x00"
                             "CObList"),
                       Bytes("\xff\xff\x00\x00\x08\x00"
                             "CObArray"),
                       Bytes("\xff\xff\x00\x00\x0b\x00"
                             "CDWordArray"),
                       Bytes("\xff\xff\x00\x00\x0e\x00"
                             "CMapStringToOb"),
                       Bytes("\xff\xff\x00\x00\x0c\x00"
                             "CStringArray"),
                       Bytes("\x01\x80"), Bytes("\x02\x80"), Bytes("\x00\x00"), Bytes("\xff\x00")};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    // The options (slow to load: a settings instance and a path each) from every eighth
    // input, the whole road through a file with every 64th.
    static unsigned s_nInputs;
    ++s_nInputs;
    const uint8_t* pGuarded = FuzzGuardedCopy(pData, nSize);
    ParseAsFile(pGuarded, nSize, s_nInputs % 8 == 0);
    ReadAsValue(pGuarded, nSize);
    if (s_nInputs % 64 == 0)
        LoadAndSaveFile(pGuarded, nSize);
}
