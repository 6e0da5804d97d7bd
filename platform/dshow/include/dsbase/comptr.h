// ComPtr: an owning COM interface pointer. It holds one reference and releases it when
// it is reset, reassigned or destroyed, so graph code never writes a run of Release calls.
//
//   ComPtr<IGraphBuilder> graph;
//   HRESULT hr = graph.CoCreate(CLSID_FilterGraph);   // or CoCreateInstance(..., graph.OutVoid())
//   ComPtr<IMediaControl> control;
//   hr = graph.QueryInterface(control);              // IID from the interface's declaration
//   IBaseFilter* raw = filter.Get();                  // borrowed, no reference
//   *ppOut = filter.Detach();                         // handed on with its reference
//
// The forms without an IID take it from __uuidof, which knows every interface the system
// headers declare with __CRT_UUID_DECL; our own interfaces declare theirs the same way.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <utility>

template <class T> class ComPtr
{
public:
    ComPtr() : m_p(nullptr) {}
    ComPtr(std::nullptr_t) : m_p(nullptr) {}
    // Takes a reference of its own on the pointer (which stays the caller's).
    ComPtr(T* p) : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.m_p) {}
    ComPtr(ComPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    ~ComPtr() { Reset(); }

    ComPtr& operator=(const ComPtr& other)
    {
        ComPtr copy(other);
        Swap(copy);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        ComPtr moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ComPtr& operator=(T* p)
    {
        ComPtr copy(p);
        Swap(copy);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }

    // A pointer that already carries a reference for us (a creation's result).
    static ComPtr Adopt(T* p)
    {
        ComPtr owner;
        owner.m_p = p;
        return owner;
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    operator T*() const { return m_p; }

    // The slot for an out parameter: what was held is released first.
    T** Out()
    {
        Reset();
        return &m_p;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }

    void Reset()
    {
        if (m_p) {
            T* p = m_p;
            m_p = nullptr;
            p->Release();
        }
    }
    // Hands the reference on; the pointer is empty afterwards.
    T* Detach()
    {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    void Swap(ComPtr& other) noexcept { std::swap(m_p, other.m_p); }

    // Another interface of the same object; the target is emptied on failure.
    template <class U> HRESULT QueryInterface(REFIID iid, ComPtr<U>& target) const
    {
        if (!m_p) {
            target.Reset();
            return E_POINTER;
        }
        return m_p->QueryInterface(iid, target.OutVoid());
    }

    template <class U> HRESULT QueryInterface(ComPtr<U>& target) const { return QueryInterface(__uuidof(U), target); }

    HRESULT CoCreate(REFCLSID clsid, REFIID iid, DWORD context = CLSCTX_INPROC_SERVER)
    {
        return CoCreateInstance(clsid, nullptr, context, iid, OutVoid());
    }
    HRESULT CoCreate(REFCLSID clsid, DWORD context = CLSCTX_INPROC_SERVER)
    {
        return CoCreate(clsid, __uuidof(T), context);
    }

private:
    T* m_p;
};
