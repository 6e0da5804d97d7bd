// Small filters built on the base classes that the tests connect to each other and
// to the system's filters: a counting push source, a recording sink, a copying
// transform and an in-place transform.
#pragma once

#include <streams.h>

#include <vector>

// System filters the headers do not declare.
EXTERN_C const CLSID CLSID_NullRenderer;
EXTERN_C const CLSID CLSID_SampleGrabber;

// The media type every peer speaks: 64x4 RGB24 video, fixed-size samples.
void MakeTestType(CMediaType* type, LONG width = 64, LONG height = 4);
extern const CLSID CLSID_TestSource;
extern const CLSID CLSID_TestSink;

class CTestSourcePin : public CSourceStream
{
public:
    CTestSourcePin(HRESULT* phr, CSource* filter);

    HRESULT GetMediaType(CMediaType* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    HRESULT FillBuffer(IMediaSample* sample) override;
    HRESULT OnThreadCreate() override;

    int m_frames = 0;      // samples filled since the thread started
    int m_limit = 1000000; // end of stream after this many
    int m_threadsCreated = 0;
    DWORD m_sleepMs = 1; // pause after each sample
    const LONGLONG m_frameTime = 400000;
};

class CTestSource : public CSource
{
public:
    static CTestSource* Create();
    CTestSourcePin* Pin() { return m_pin; }

private:
    CTestSource(HRESULT* phr);
    CTestSourcePin* m_pin;
};

class CTestSink;

class CTestSinkPin : public CBaseInputPin
{
public:
    CTestSinkPin(CTestSink* filter, HRESULT* phr);

    HRESULT CheckMediaType(const CMediaType* type) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;

private:
    CTestSink* m_sink;
};

class CTestSink : public CBaseFilter, public IAMFilterMiscFlags
{
public:
    static CTestSink* Create();
    ~CTestSink() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int n) override { return n == 0 ? m_pin : nullptr; }
    STDMETHODIMP Run(REFERENCE_TIME start) override;

    CTestSinkPin* Pin() { return m_pin; }

    struct Received {
        REFERENCE_TIME start, stop;
        HRESULT timeResult;
        long length;
        BYTE first;
    };
    // Takes any PCM audio instead of the test video type, and keeps its bytes.
    bool m_audio = false;
    std::vector<BYTE> m_bytes;
    CCritSec m_dataLock;
    std::vector<Received> m_samples;
    int m_endOfStreams = 0;
    int m_beginFlushes = 0;
    int m_endFlushes = 0;
    HANDLE m_gotSample; // set on each sample
    bool m_pendingComplete = false;
    CCritSec m_lock;

private:
    CTestSink(HRESULT* phr);
    CTestSinkPin* m_pin;
};

// Output = 255 - input, into buffers of its own allocator.
class CTestInvert : public CTransformFilter
{
public:
    static CTestInvert* Create();
    HRESULT CheckInputType(const CMediaType* in) override;
    HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;
    HRESULT Transform(IMediaSample* in, IMediaSample* out) override;
    HRESULT StartStreaming() override;
    HRESULT StopStreaming() override;
    int m_starts = 0;
    int m_stops = 0;

private:
    CTestInvert();
};

// Adds one to every byte in place.
class CTestIncrement : public CTransInPlaceFilter
{
public:
    static CTestIncrement* Create();
    HRESULT CheckInputType(const CMediaType* in) override;
    HRESULT Transform(IMediaSample* sample) override;
    int m_transforms = 0;

private:
    CTestIncrement(HRESULT* phr);
};

// Runs COM for the test's thread.
class ComScope
{
public:
    ComScope() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
    ~ComScope() { CoUninitialize(); }
};

// The reference count an object reports after AddRef/Release.
ULONG RefCount(IUnknown* unknown);

// The first reference to a filter of ours, made with new.
template <class T> IBaseFilter* Take(T* object)
{
    IBaseFilter* filter = nullptr;
    object->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter));
    return filter;
}

// The filter's first pin of that direction (with a reference), or NULL.
IPin* PinOf(IBaseFilter* filter, PIN_DIRECTION wanted);
// The capture filter of the audio input device with that friendly name, or NULL.
IBaseFilter* AudioDeviceByName(const wchar_t* name);
// Connected pins hold each other (and so their filters) until they are disconnected.
void DisconnectAll(IBaseFilter* filter);
