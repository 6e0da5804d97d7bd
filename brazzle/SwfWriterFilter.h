// The sink of Brazzle's DirectShow graph: pins "Video" and "Audio" queue what they
// receive; a worker thread reads the queues through CVideoReader, runs the encoder
// and writes the SWF file.
#pragma once

#include <streams.h>

#include <string>

#include "SampleQueuePins.h"
#include "SwfOptions.h"
#include "VideoReader.h"

// {52DECE85-95CA-4F1B-A616-3BBEE4021D26}
extern const CLSID CLSID_SwfWriter;
// {6E2C2694-FF4C-4DBB-93C8-54181A53976C}
extern const IID IID_ISwfWriter;

struct ISwfWriter : public IUnknown {
    // S_OK; *finished tells whether the writer has closed the SWF file (or given up).
    virtual HRESULT STDMETHODCALLTYPE IsFinished(BOOL* finished) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOptions(const SwfOptions* options) = 0;
    // The outcome of the last run: S_OK, or why no movie was made.
    virtual HRESULT STDMETHODCALLTYPE GetResult(HRESULT* result) = 0;
};
__CRT_UUID_DECL(ISwfWriter, 0x6E2C2694, 0xFF4C, 0x4DBB, 0x93, 0xC8, 0x54, 0x18, 0x1A, 0x53, 0x97, 0x6C)

// The encoder's view of the two pins.
class CVideoReader : public CVideoReaderBase
{
public:
    CVideoReader(CAudioInputPin* audio, CVideoInputPin* video);

    bool IsOpen() const override { return m_video != nullptr; }
    long GetSamples(void* buffer, long bytes) override;
    long GetImage(CBitmapEx& picture) override;
    void Close() override;

private:
    CAudioInputPin* m_audio;
    CVideoInputPin* m_video;
};

class CSwfWriterFilter : public CCritSec,
                         public CBaseFilter,
                         public CAMThread,
                         public IFileSinkFilter,
                         public IAMFilterMiscFlags,
                         public IMediaSeeking,
                         public ISwfWriter
{
public:
    explicit CSwfWriterFilter(HRESULT* phr);
    ~CSwfWriterFilter() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    int GetPinCount() override { return 2; }
    CBasePin* GetPin(int n) override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;

    // IFileSinkFilter
    STDMETHODIMP SetFileName(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) override;
    // IAMFilterMiscFlags: a renderer.
    STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }
    // IMediaSeeking: the duration upstream and the position of the newest sample taken.
    STDMETHODIMP GetCapabilities(DWORD* capabilities) override;
    STDMETHODIMP CheckCapabilities(DWORD* capabilities) override;
    STDMETHODIMP IsFormatSupported(const GUID* format) override;
    STDMETHODIMP QueryPreferredFormat(GUID* format) override;
    STDMETHODIMP GetTimeFormat(GUID* format) override;
    STDMETHODIMP IsUsingTimeFormat(const GUID* format) override;
    STDMETHODIMP SetTimeFormat(const GUID* format) override;
    STDMETHODIMP GetDuration(LONGLONG* duration) override;
    STDMETHODIMP GetStopPosition(LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCurrentPosition(LONGLONG* current) override;
    STDMETHODIMP ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP SetPositions(LONGLONG*, DWORD, LONGLONG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetPositions(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetAvailable(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP SetRate(double) override { return E_NOTIMPL; }
    STDMETHODIMP GetRate(double*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPreroll(LONGLONG*) override { return E_NOTIMPL; }
    // ISwfWriter
    STDMETHODIMP IsFinished(BOOL* finished) override;
    STDMETHODIMP SetOptions(const SwfOptions* options) override;
    STDMETHODIMP GetResult(HRESULT* result) override;

    long Width() const { return m_width; }
    long Height() const { return m_height; }

private:
    enum Request : DWORD { RequestEnd = 0, RequestStart = 1 };
    DWORD ThreadProc() override;
    HRESULT WriteMovie();

    CVideoInputPin m_videoPin;
    CAudioInputPin m_audioPin;
    CCritSec m_settingsLock; // the options and the file name, apart from the state lock
    SwfOptions m_options;
    std::wstring m_fileName;
    bool m_haveFileName = false;
    long m_width = 0, m_height = 0;
    volatile LONG m_finished = 0;
    volatile LONG m_result = S_OK;
};
