// What the collection templates do with their elements: compare, hash and serialise. A
// program adds overloads or specialisations for its own element types.
#pragma once
#include "archive.h"
#include "cstring.h"
#include <string.h>
#include <type_traits>

template <class TYPE, class ARG_TYPE> BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// Hash of a key: the value shifted right by 4 (pointers, integers), or a string hash.
template <class ARG_KEY> inline UINT AFXAPI HashKey(ARG_KEY key)
{
    return static_cast<UINT>(((DWORD_PTR)key) >> 4);
}
inline UINT AFXAPI HashKey(LPCSTR key)
{
    UINT nHash = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p != 0; ++p)
        nHash = (nHash << 5) + nHash + *p;
    return nHash;
}
inline UINT AFXAPI HashKey(LPSTR key)
{
    return HashKey(static_cast<LPCSTR>(key));
}
inline UINT AFXAPI HashKey(const CString& key)
{
    return HashKey(static_cast<LPCSTR>(key));
}

// Elements are written as their bytes; strings with their length prefix. Object pointers
// are bytes too here: CObArray, CObList and CMapStringToOb write object records instead.
// Other element types that own memory need a SerializeElements of their own; without one
// serialising them throws CNotSupportedException* rather than writing their pointers.
template <class TYPE> void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0 || pElements == NULL)
        return;
    if constexpr (!std::is_trivially_copyable<TYPE>::value)
        AfxThrowNotSupportedException();
    UINT_PTR nBytes = static_cast<UINT_PTR>(nCount) * sizeof(TYPE);
    if (ar.IsStoring())
        ar.Write(pElements, static_cast<UINT>(nBytes));
    else
        ar.EnsureRead(pElements, static_cast<UINT>(nBytes));
}

template <> inline void AFXAPI SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}
