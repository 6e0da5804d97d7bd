// CBCGRegistry: the kit's key/value settings access, on the registry by default. The kit never
// constructs one directly: it asks CBCGRegistrySP, which creates an object of the run-time class
// that the application chose (CBCGRegistrySP::SetRuntimeClass), so that a subclass can keep the
// same keys and values somewhere else for the whole process.
//
// A key path is a list of names separated by "\"; a trailing "\" is allowed. An instance works
// on the key it opened or created last. The administrator flag chooses HKEY_LOCAL_MACHINE
// instead of HKEY_CURRENT_USER; a read-only instance refuses to create, delete or write.
//
// Structured values are stored as bytes: objects and containers through a framework archive
// (an object pointer with its class record), a rectangle as four 32-bit values, a point as a
// serialised five-element CDWordArray (x, y, 0, 0, 0), a word array as a 32-bit count and the
// 16-bit words.
#pragma once
#include <afxcoll.h>
#include <afxwin.h>

class CBCGRegistry : public CObject
{
    DECLARE_DYNCREATE(CBCGRegistry)
    friend class CBCGRegistrySP;

public:
    CBCGRegistry(); // current user, read and write
    CBCGRegistry(BOOL bAdmin, BOOL bReadOnly);
    ~CBCGRegistry() override;

    // Keys. Open and CreateKey remember the path; Close forgets the open key.
    virtual BOOL ReadKeyValues(CStringArray& Values);
    virtual BOOL VerifyKey(LPCTSTR pszPath);
    virtual BOOL VerifyValue(LPCTSTR pszValue);
    virtual BOOL CreateKey(LPCTSTR pszPath);
    virtual BOOL Open(LPCTSTR pszPath);
    virtual void Close();
    virtual BOOL DeleteValue(LPCTSTR pszValue);
    virtual BOOL DeleteKey(LPCTSTR pszPath, BOOL bAdmin = FALSE);

    // Writes into the open key.
    virtual BOOL Write(LPCTSTR pszKey, CObject* pObj);
    virtual BOOL Write(LPCTSTR pszKey, CObject& obj);
    virtual BOOL Write(LPCTSTR pszKey, CStringList& scStringList);
    virtual BOOL Write(LPCTSTR pszKey, LPBYTE pData, UINT nBytes);
    virtual BOOL Write(LPCTSTR pszKey, CPoint& point);
    virtual BOOL Write(LPCTSTR pszKey, CRect& rect);
    virtual BOOL Write(LPCTSTR pszKey, CWordArray& wcArray);
    virtual BOOL Write(LPCTSTR pszKey, CStringArray& scArray);
    virtual BOOL Write(LPCTSTR pszKey, CByteArray& bcArray);
    virtual BOOL Write(LPCTSTR pszKey, CDWordArray& dwcArray);
    virtual BOOL Write(LPCTSTR pszKey, CObList& list);
    virtual BOOL Write(LPCTSTR pszKey, CMapStringToString& mpStrings);
    virtual BOOL Write(LPCTSTR pszKey, LPCTSTR pszVal);
    virtual BOOL Write(LPCTSTR pszKey, int iVal);
    virtual BOOL Write(LPCTSTR pszKey, DWORD dwVal);

    // Reads from the open key; FALSE when the value is missing or unreadable. A missing text
    // empties the string; other missing values leave the variable as it was. Container reads
    // empty the container first. Objects read by pointer and byte blocks (new BYTE[], free
    // with delete []) belong to the caller.
    virtual BOOL Read(LPCTSTR pszKey, CObject*& pObj);
    virtual BOOL Read(LPCTSTR pszKey, CObject& obj);
    virtual BOOL Read(LPCTSTR pszKey, CMapStringToString& mpStrings);
    virtual BOOL Read(LPCTSTR pszKey, BYTE** ppData, UINT* pBytes);
    virtual BOOL Read(LPCTSTR pszKey, CRect& rect);
    virtual BOOL Read(LPCTSTR pszKey, CPoint& point);
    virtual BOOL Read(LPCTSTR pszKey, CByteArray& bcArray);
    virtual BOOL Read(LPCTSTR pszKey, CWordArray& wcArray);
    virtual BOOL Read(LPCTSTR pszKey, CStringList& scStringList);
    virtual BOOL Read(LPCTSTR pszKey, CStringArray& scArray);
    virtual BOOL Read(LPCTSTR pszKey, CDWordArray& dwcArray);
    virtual BOOL Read(LPCTSTR pszKey, CObList& list);
    virtual BOOL Read(LPCTSTR pszKey, CString& sVal);
    virtual BOOL Read(LPCTSTR pszKey, DWORD& dwVal);
    virtual BOOL Read(LPCTSTR pszKey, int& iVal);
    virtual BOOL ReadSubKeys(CStringArray& SubKeys);

    BOOL IsAdmin() const { return m_bAdmin; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    const CString& GetPath() const { return m_sPath; }

protected:
    // The registry root of the administrator flag.
    static HKEY RootOf(BOOL bAdmin) { return bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    // A key path as the registry wants it: without a trailing "\".
    static CString RegistryPath(LPCTSTR pszPath);

    BOOL m_bAdmin;
    BOOL m_bReadOnly;
    CString m_sPath; // the key path given to Open or CreateKey
    HKEY m_hKey;     // the open key, NULL when none
};

// Creates the kit's registry objects from the run-time class the application set, and deletes
// the one it made when it goes out of scope.
class CBCGRegistrySP
{
public:
    CBCGRegistrySP() : m_pRegistry(NULL) {}
    ~CBCGRegistrySP() { delete m_pRegistry; }

    // The class of every registry object made from now on: CBCGRegistry or a creatable class
    // derived from it; NULL goes back to CBCGRegistry. FALSE (and nothing changes) for any
    // other class.
    static BOOL SetRuntimeClass(CRuntimeClass* pRTI);
    static CRuntimeClass* GetRuntimeClass();

    CBCGRegistry& Create(BOOL bAdmin, BOOL bReadOnly);

private:
    CBCGRegistrySP(const CBCGRegistrySP&) = delete;
    CBCGRegistrySP& operator=(const CBCGRegistrySP&) = delete;

    CBCGRegistry* m_pRegistry;
    static CRuntimeClass* m_pRTIDefault;
};
