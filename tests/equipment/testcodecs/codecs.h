// The test compressors: filters that pass their samples through unchanged and answer the
// interfaces through which the program configures and saves a codec.
#pragma once

#include <streams.h>

#include <vfw.h>

#include "testcodecs.h"

// Uncompressed video (or PCM sound) in, the same out.
class CPassThroughCodec : public CTransInPlaceFilter
{
public:
    CPassThroughCodec(LPCTSTR name, LPUNKNOWN outer, REFCLSID clsid, bool audio, HRESULT* phr);

    HRESULT CheckInputType(const CMediaType* in) override;
    HRESULT Transform(IMediaSample*) override { return S_OK; }

private:
    const bool m_bAudio;
};

// Saves and loads its quality through IPersistStream; its property page edits it.
class CPersistCodec : public CPassThroughCodec,
                      public IPersistStream,
                      public ISpecifyPropertyPages,
                      public IKvTestCodecSettings
{
public:
    static CUnknown* CALLBACK CreateCodec(LPUNKNOWN outer, HRESULT* phr);
    static CUnknown* CALLBACK CreateTwin(LPUNKNOWN outer, HRESULT* phr);

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IPersist (of IPersistStream and of the filter alike).
    STDMETHODIMP GetClassID(CLSID* clsid) override { return CPassThroughCodec::GetClassID(clsid); }
    // IPersistStream
    STDMETHODIMP IsDirty() override { return m_bDirty ? S_OK : S_FALSE; }
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
    // ISpecifyPropertyPages
    STDMETHODIMP GetPages(CAUUID* pages) override;
    // IKvTestCodecSettings
    STDMETHODIMP GetQuality(LONG* quality) override;
    STDMETHODIMP SetQuality(LONG quality) override;

private:
    CPersistCodec(LPUNKNOWN outer, REFCLSID clsid, HRESULT* phr);

    LONG m_nQuality = KVTEST_DEFAULT_QUALITY;
    bool m_bDirty = false;
};

// A pass-through video codec that answers IAMVfwCompressDialogs.
class CDialogsCodec : public CPassThroughCodec, public IAMVfwCompressDialogs
{
public:
    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

protected:
    CDialogsCodec(LPCTSTR name, LPUNKNOWN outer, REFCLSID clsid, HRESULT* phr)
        : CPassThroughCodec(name, outer, clsid, false, phr)
    {
    }
};

// IAMVfwCompressDialogs over an installed Video for Windows driver of ours, opened for the
// filter's lifetime.
class CVfwCodec : public CDialogsCodec
{
public:
    static CUnknown* CALLBACK CreateSmall(LPUNKNOWN outer, HRESULT* phr);
    static CUnknown* CALLBACK CreateLarge(LPUNKNOWN outer, HRESULT* phr);
    ~CVfwCodec() override;

    STDMETHODIMP ShowDialog(int dialog, HWND window) override;
    STDMETHODIMP GetState(LPVOID state, int* size) override;
    STDMETHODIMP SetState(LPVOID state, int size) override;
    STDMETHODIMP SendDriverMessage(int message, LONG param1, LONG param2) override;

private:
    CVfwCodec(LPUNKNOWN outer, REFCLSID clsid, DWORD handler, HRESULT* phr);

    HIC m_hic;
};

// A codec whose SetState faults with an access violation, as a codec does that cannot
// digest a state; its state is KVTEST_FAULTING_STATE_SIZE bytes of 0xA5.
class CFaultingCodec : public CDialogsCodec
{
public:
    static CUnknown* CALLBACK Create(LPUNKNOWN outer, HRESULT* phr);

    STDMETHODIMP ShowDialog(int dialog, HWND window) override;
    STDMETHODIMP GetState(LPVOID state, int* size) override;
    STDMETHODIMP SetState(LPVOID state, int size) override;
    STDMETHODIMP SendDriverMessage(int message, LONG param1, LONG param2) override;

private:
    CFaultingCodec(LPUNKNOWN outer, HRESULT* phr);
};

CUnknown* CALLBACK CreatePcmCodec(LPUNKNOWN outer, HRESULT* phr);
// Video filters that pass their samples through, under names of well-known codecs.
CUnknown* CALLBACK CreateDivxCodec(LPUNKNOWN outer, HRESULT* phr);
CUnknown* CALLBACK CreateLagarithCodec(LPUNKNOWN outer, HRESULT* phr);
