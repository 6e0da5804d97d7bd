/*
 * Implements COM reference counting and identity for objects that may be aggregated, plus a
 * process-wide count of live objects. Outside calls go through m_pUnknown, the outer object if
 * there is one, while the non-delegating methods act on the object's own count.
 */
#include "dsbase/unknown.h"

#include <cwchar>

volatile LONG CBaseObject::s_cActiveObjects = 0;

CBaseObject::CBaseObject(LPCTSTR name) : m_pName(name)
{
    InterlockedIncrement(&s_cActiveObjects);
}

CBaseObject::~CBaseObject()
{
    InterlockedDecrement(&s_cActiveObjects);
}

// The count starts at 0, so the first QueryInterface makes the first reference. The cast relies on
// the non-delegating interface having its three methods in IUnknown's order.
CUnknown::CUnknown(LPCTSTR name, LPUNKNOWN outer)
    : CBaseObject(name), m_cRef(0),
      m_pUnknown(outer ? outer : reinterpret_cast<LPUNKNOWN>(static_cast<PNDUNKNOWN>(this)))
{
}

CUnknown::CUnknown(LPCTSTR name, LPUNKNOWN outer, HRESULT*) : CUnknown(name, outer) {}

HRESULT STDMETHODCALLTYPE CUnknown::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown))
        return GetInterface(reinterpret_cast<LPUNKNOWN>(static_cast<PNDUNKNOWN>(this)), ppv);
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingAddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_cRef));
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingRelease()
{
    LONG count = InterlockedDecrement(&m_cRef);
    if (count == 0) {
        // Guards against a destructor that takes and drops a reference of its own.
        m_cRef++;
        delete this;
        return 0;
    }
    return static_cast<ULONG>(count);
}

HRESULT WINAPI GetInterface(LPUNKNOWN unk, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = unk;
    unk->AddRef();
    return S_OK;
}

HRESULT WINAPI AMGetWideString(LPCWSTR source, LPWSTR* copy)
{
    if (!copy)
        return E_POINTER;
    // Includes the terminator: "Out" takes (3 + 1) * 2 = 8 bytes. The caller frees the copy with
    // CoTaskMemFree.
    size_t bytes = (std::wcslen(source) + 1) * sizeof(WCHAR);
    *copy = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*copy)
        return E_OUTOFMEMORY;
    CopyMemory(*copy, source, bytes);
    return S_OK;
}
