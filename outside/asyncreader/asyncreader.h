// File source: IFileSourceFilter over a file and one byte-stream output pin that
// hands the file out through IAsyncReader. The pin completes a connection only to a
// pin that asked for IAsyncReader while connecting: a downstream pin that cannot
// pull bytes (a renderer) is refused with VFW_E_NO_TRANSPORT, so that the graph
// builder puts the file's demultiplexer between the two.
#pragma once

#include "asyncio.h"

class CAsyncFileReader;

class CAsyncOutputPin : public CBasePin, public IAsyncReader
{
public:
    CAsyncOutputPin(CAsyncFileReader* filter, CCritSec* lock, HRESULT* phr);

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    HRESULT CheckConnect(IPin* pin) override;
    HRESULT CompleteConnect(IPin* pin) override;
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;

    // IAsyncReader
    STDMETHODIMP RequestAllocator(IMemAllocator* preferred, ALLOCATOR_PROPERTIES* props,
                                  IMemAllocator** actual) override;
    STDMETHODIMP Request(IMediaSample* sample, DWORD_PTR user) override;
    STDMETHODIMP WaitForNext(DWORD timeoutMs, IMediaSample** sample, DWORD_PTR* user) override;
    STDMETHODIMP SyncReadAligned(IMediaSample* sample) override;
    STDMETHODIMP SyncRead(LONGLONG position, LONG length, BYTE* buffer) override;
    STDMETHODIMP Length(LONGLONG* total, LONGLONG* available) override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;

private:
    CAsyncFileReader* m_reader;
    // Whether the pin being connected asked for IAsyncReader.
    volatile bool m_readerQueried;
};

class CAsyncFileReader : public CBaseFilter, public IFileSourceFilter
{
    friend class CAsyncOutputPin;

public:
    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);
    ~CAsyncFileReader() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // The pin is there once a file is loaded.
    int GetPinCount() override { return m_fileName ? 1 : 0; }
    CBasePin* GetPin(int n) override { return n == 0 && m_fileName ? m_pin : nullptr; }

    // IFileSourceFilter. Without a media type the file's own is found from the
    // registered byte patterns and extensions.
    STDMETHODIMP Load(LPCOLESTR name, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type) override;

private:
    CAsyncFileReader(LPUNKNOWN outer, HRESULT* phr);

    CCritSec m_stateLock;
    CAsyncOutputPin* m_pin;
    WCHAR* m_fileName;
    CMediaType m_type;
    CAsyncFileIo m_io;
};
