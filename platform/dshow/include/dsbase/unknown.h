// COM object plumbing of the filter classes: an inner (non-delegating) IUnknown,
// the owner that outer calls are forwarded to, and a count of live objects for
// DllCanUnloadNow.
#pragma once

#include <windows.h>
#include <objbase.h>

// Same slot layout as IUnknown, so an object can be its own owner.
struct INonDelegatingUnknown {
    virtual HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingAddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingRelease() = 0;
};
typedef INonDelegatingUnknown* PNDUNKNOWN;

// Names an object for debugging and counts the live ones.
class CBaseObject
{
public:
    explicit CBaseObject(LPCTSTR name);
    virtual ~CBaseObject();
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    static LONG ObjectsActive() { return s_cActiveObjects; }
    LPCTSTR ObjectName() const { return m_pName; }

private:
    LPCTSTR m_pName;
    static volatile LONG s_cActiveObjects;
};

// Reference counting starts at 0: the creator takes its first reference through
// NonDelegatingQueryInterface (or AddRef) and the last Release deletes the object.
class CUnknown : public INonDelegatingUnknown, public CBaseObject
{
public:
    CUnknown(LPCTSTR name, LPUNKNOWN outer);
    CUnknown(LPCTSTR name, LPUNKNOWN outer, HRESULT* phr);

    LPUNKNOWN GetOwner() const { return m_pUnknown; }

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

protected:
    volatile LONG m_cRef;

private:
    const LPUNKNOWN m_pUnknown;
};

// Hands out an interface with a reference.
HRESULT WINAPI GetInterface(LPUNKNOWN unk, void** ppv);

// The outer IUnknown of a class built on CUnknown: every call goes to the owner.
#define DECLARE_IUNKNOWN                                                                                               \
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override                                                      \
    {                                                                                                                  \
        return GetOwner()->QueryInterface(riid, ppv);                                                                  \
    }                                                                                                                  \
    STDMETHODIMP_(ULONG) AddRef() override                                                                             \
    {                                                                                                                  \
        return GetOwner()->AddRef();                                                                                   \
    }                                                                                                                  \
    STDMETHODIMP_(ULONG) Release() override                                                                            \
    {                                                                                                                  \
        return GetOwner()->Release();                                                                                  \
    }

// The IUnknown of a small object with one interface (an enumerator, a class
// factory): a count of its own, starting at 1 for its creator.
template <class Interface, const IID& iid> class CSingleInterface : public Interface
{
public:
    virtual ~CSingleInterface() = default;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, iid) || IsEqualIID(riid, IID_IUnknown)) {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_cRef)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG count = InterlockedDecrement(&m_cRef);
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

private:
    volatile LONG m_cRef = 1;
};

// A task-memory copy of a wide string (QueryId and friends).
HRESULT WINAPI AMGetWideString(LPCWSTR source, LPWSTR* copy);
