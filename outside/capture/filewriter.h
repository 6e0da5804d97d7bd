// File writer: a sink whose input pin writes each byte-stream sample at the file
// position its start time gives, and offers IStream over the file so that a
// multiplexer can write and patch its headers itself.
//
// The file is opened once, when it is named, and never created again behind the
// caller's back: without a file every write fails. A write that fails or writes less
// than asked is an error (STG_E_MEDIUMFULL when the disk is full): IStream callers get
// it back, and a sample the pin cannot write ends the stream with EC_ERRORABORT.
#pragma once

#include <streams.h>

#include <string>

class CFileWriter;

class CFileWriterPin : public CBaseInputPin, public IStream
{
public:
    CFileWriterPin(CFileWriter* filter, CCritSec* lock, HRESULT* phr);

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    HRESULT CheckMediaType(const CMediaType* type) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP ReceiveCanBlock() override { return S_FALSE; }
    // A multiplexer that writes through IStream gives the pin no allocator.
    HRESULT Inactive() override;

    // IStream over the open file.
    STDMETHODIMP Read(void* data, ULONG size, ULONG* done) override;
    STDMETHODIMP Write(const void* data, ULONG size, ULONG* done) override;
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    STDMETHODIMP SetSize(ULARGE_INTEGER size) override;
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Commit(DWORD) override;
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP Stat(STATSTG* stat, DWORD flags) override;
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

private:
    CFileWriter* m_writer;
};

class CFileWriter : public CBaseFilter, public IFileSinkFilter, public IAMFilterMiscFlags
{
    friend class CFileWriterPin;

public:
    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);
    ~CFileWriter() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override { return n == 0 ? m_pin : nullptr; }
    // The file is opened (emptied) by SetFileName, and emptied again by each run from
    // stopped; it stays open after a stop and a disconnection, so that the multiplexer
    // can finish its index and headers, until the filter goes or another name is set.
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;

    // IFileSinkFilter
    STDMETHODIMP SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type) override;

    // IMediaSeeking answers for the stream written (the multiplexer's), so that the graph
    // knows the duration of what is written.
    // IAMFilterMiscFlags: a renderer, so the graph reports the end of the stream.
    STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

private:
    CFileWriter(LPUNKNOWN outer, HRESULT* phr);
    HRESULT OpenFile(LPCWSTR name);
    // A run from stopped starts with an empty file.
    HRESULT StartFile();
    void CloseFile();
    // Under the file lock: the write at the current position, how much of it was done.
    HRESULT WriteHere(const void* data, ULONG size, ULONG* done);
    HRESULT WriteAt(ULONGLONG position, const void* data, ULONG size);
    // A sample that cannot be written ends the stream, once a run.
    HRESULT SampleFailed(HRESULT hr);

    CCritSec m_stateLock;
    CCritSec m_fileLock; // the file handle and its position
    CFileWriterPin* m_pin;
    std::wstring m_fileName;
    HANDLE m_file;
    bool m_completePending;
    bool m_errorReported;
    CSeekingPassThru m_seeking;
};
