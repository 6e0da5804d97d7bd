// XMLSettings.h: the settings store of the kit kept in a tree in memory and in the file
// user.xml instead of the registry. The application makes CBCGXMLSettings the kit's registry
// class at start-up, so every workspace entry and option lands in the tree; the tree is
// read from the file at start-up and written back at exit.
//
// File layout: one element per key or value, nothing indented, CR LF line ends:
//     <CURRENT_USER>
//     <Software>
//     <name>"value"</name>
//     </Software>
//     </CURRENT_USER>
// Names have their blanks removed. In names and values "&", "<" and ">" are written as
// "&amp;", "&lt;" and "&gt;", and the control characters but the tab by their codes ("&#13;",
// "&#10;", "&#26;" ...), a name's leading "/" as "&#47;", so that no name or value can end
// its element, its line or the file early; files without them read as before.
//
// The file is read in one pass without recursion, keys at most 256 deep. A file that cannot
// be read whole gives the tree what was read whole before the damage, and is kept aside as
// user.xml.bad. It is kept aside before it is parsed, as user.xml.reading, so that even a
// start that ends while reading it leaves the next start a copy to keep aside instead of
// the same file to read again.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "BCGRegistry.h"

// One key or value of the tree. A node owns its children.
class CBCGXMLNode : public CObject
{
    DECLARE_DYNAMIC(CBCGXMLNode)
public:
    CBCGXMLNode();
    ~CBCGXMLNode() override; // deletes the whole subtree; no settings instance keeps it

    // The first child of exactly that name, or null.
    CBCGXMLNode* FindChild(LPCTSTR pszName) const;
    // A new child appended at the end.
    CBCGXMLNode* AddChild(LPCTSTR pszName);
    // Removes and deletes the first child of exactly that name; FALSE when there is none.
    BOOL DeleteChild(LPCTSTR pszName);
    // Removes and deletes this child (with its subtree).
    void DeleteChild(CBCGXMLNode* pChild);
    void DeleteAllChildren();

    // Reads this node (its name, then its value or children) from the element at the start
    // of the text, which is a settings file's lines joined without their ends; what follows
    // the element is not looked at. FALSE when the element is damaged or cut short: the node
    // then holds what was read whole before the damage.
    BOOL Parse(const char* pszText, size_t nLength);
    // The same from the bytes of a settings file: its lines are joined without their ends
    // (LF or CR LF) first; a zero byte ends the text.
    BOOL ParseFile(const char* pBytes, size_t nBytes);
    // Appends this node's element (lines ended by "\n"); a root is always written as a key.
    void Format(CString& strText, BOOL bRoot = FALSE) const;

    CList<CBCGXMLNode*, CBCGXMLNode*> m_lstChildren;
    CBCGXMLNode* m_pParent;
    CString m_strName;
    CString m_strValue;
};

// What LoadXMLSettings found, for the application to trace once its log is open and to know
// whether the exit save may replace the file.
struct XMLSettingsLoad {
    enum Outcome {
        Read,      // the file was read whole
        NotFound,  // there is no file yet
        KeptAside, // damaged: the tree holds what was read whole, the file is kept as strKeptAs
        NotKept,   // damaged or unreadable, and no copy could be made: the save must leave it
    };
    Outcome nOutcome = NotFound;
    CString strKeptAs;
    DWORD nError = 0; // the system's error when the file could not be read or copied

    BOOL MaySave() const { return nOutcome != NotKept; }
};

class CBCGXMLSettings : public CBCGRegistry
{
    DECLARE_DYNCREATE(CBCGXMLSettings)
public:
    CBCGXMLSettings();
    CBCGXMLSettings(BOOL bAdmin, BOOL bReadOnly);
    ~CBCGXMLSettings() override;

    BOOL ReadKeyValues(CStringArray& Values) override;
    BOOL VerifyKey(LPCTSTR pszPath) override;
    BOOL VerifyValue(LPCTSTR pszValue) override;
    BOOL CreateKey(LPCTSTR pszPath) override;
    BOOL Open(LPCTSTR pszPath) override;
    void Close() override;
    BOOL DeleteValue(LPCTSTR pszValue) override;
    BOOL DeleteKey(LPCTSTR pszPath, BOOL bAdmin = FALSE) override;

    BOOL Write(LPCTSTR pszKey, int iVal) override;
    BOOL Write(LPCTSTR pszKey, DWORD dwVal) override;
    BOOL Write(LPCTSTR pszKey, LPCTSTR pszVal) override;
    BOOL Write(LPCTSTR pszKey, CObject* pObj) override;
    BOOL Write(LPCTSTR pszKey, CObject& obj) override;
    BOOL Write(LPCTSTR pszKey, LPBYTE pData, UINT nBytes) override;
    BOOL Write(LPCTSTR pszKey, CPoint& point) override;
    BOOL Write(LPCTSTR pszKey, CRect& rect) override;
    BOOL Write(LPCTSTR pszKey, CWordArray& wcArray) override;
    using CBCGRegistry::Write;

    // Structured values whose bytes do not hold what their form says (a count beyond the
    // bytes, a class record of no class) read as missing: FALSE, the variable unchanged.
    BOOL Read(LPCTSTR pszKey, int& iVal) override;
    BOOL Read(LPCTSTR pszKey, DWORD& dwVal) override;
    BOOL Read(LPCTSTR pszKey, CString& sVal) override;
    BOOL Read(LPCTSTR pszKey, CObject*& pObj) override;
    BOOL Read(LPCTSTR pszKey, CObject& obj) override;
    BOOL Read(LPCTSTR pszKey, BYTE** ppData, UINT* pBytes) override;
    BOOL Read(LPCTSTR pszKey, CRect& rect) override;
    BOOL Read(LPCTSTR pszKey, CPoint& point) override;
    BOOL Read(LPCTSTR pszKey, CWordArray& wcArray) override;
    using CBCGRegistry::Read;

    BOOL ReadSubKeys(CStringArray& SubKeys) override;

    // The root chosen by the administrator flag.
    virtual CBCGXMLNode* GetRootNode() const;

    // The "CURRENT_USER" tree from and to the file. The load tells in pResult (may be NULL)
    // what it found; TRUE only for a file read whole. The save writes <path>.tmp and then
    // replaces the file with it; a file error is reported to the user.
    static BOOL LoadXMLSettings(LPCTSTR pszPath, XMLSettingsLoad* pResult = NULL);
    static BOOL SaveXMLSettings(LPCTSTR pszPath);
    // Deletes the file and the copies of it that loading and saving make.
    static void DeleteXMLSettings(LPCTSTR pszPath);

    static CBCGXMLNode& LocalMachine();
    static CBCGXMLNode& CurrentUser();

protected:
    CBCGXMLNode* m_pCurrentNode;

private:
    friend class CBCGXMLNode;
    // A node goes: every live instance whose current node it was is left without one.
    static void ForgetNode(const CBCGXMLNode* pNode);
    static CString StripBlanks(LPCTSTR pszName);
    CBCGXMLNode* FindValue(LPCTSTR pszKey) const;
    BOOL WriteText(LPCTSTR pszKey, LPCTSTR pszText);

    // The live instances (main thread only).
    static CBCGXMLSettings* s_pFirstInstance;
    CBCGXMLSettings* m_pPrevInstance;
    CBCGXMLSettings* m_pNextInstance;
};

// The "CURRENT_USER" tree from and to user.xml (see CBCGXMLSettings).
inline BOOL LoadXMLSettings(LPCTSTR pszPath, XMLSettingsLoad* pResult = NULL)
{
    return CBCGXMLSettings::LoadXMLSettings(pszPath, pResult);
}
inline BOOL SaveXMLSettings(LPCTSTR pszPath)
{
    return CBCGXMLSettings::SaveXMLSettings(pszPath);
}
