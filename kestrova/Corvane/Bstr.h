// Bstr.h: an owned BSTR (NULL when empty) and the conversions between the program's ANSI
// text and BSTRs that the recorder's interface uses.
#pragma once

#include <afx.h>
#include <oleauto.h>

class CBstr
{
public:
    CBstr() : m_bstr(NULL) {}
    // A BSTR of ANSI text (empty, not NULL, for an empty text).
    explicit CBstr(LPCSTR text) : m_bstr(CString(text ? text : "").AllocSysString()) {}
    ~CBstr() { SysFreeString(m_bstr); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;

    // A copy of the text; NULL clears.
    void Set(const OLECHAR* text)
    {
        BSTR copy = text ? SysAllocString(text) : NULL;
        SysFreeString(m_bstr);
        m_bstr = copy;
    }
    void Clear() { Set(NULL); }

    BSTR Get() const { return m_bstr; }
    BOOL IsEmpty() const { return !m_bstr || !*m_bstr; }
    // The text in the ANSI code page.
    CString Ansi() const { return m_bstr ? CString(m_bstr) : CString(); }
    // A new BSTR for a getter's caller (NULL when empty).
    BSTR Copy() const { return m_bstr ? SysAllocString(m_bstr) : NULL; }

private:
    BSTR m_bstr;
};

// A new BSTR of ANSI text; the caller frees it.
inline BSTR NewBstr(LPCSTR text)
{
    return CString(text ? text : "").AllocSysString();
}
