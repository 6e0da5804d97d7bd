// The AVI splitter (CLSID_AviSplitter): an input pin that pulls the file through the file
// source's IAsyncReader, and one output pin per stream of pictures or sound, each with a
// streaming thread of its own that reads the stream's chunks by the file's index. Every
// thread ends on its own when the graph stops, whatever the others are doing, so that a
// run stopped in the middle ends at once. The output pins seek together: a new start
// flushes every stream and starts each again from its chunk at that time (pictures from
// the key picture before it, as pre-roll).
#pragma once

#include "aviindex.h"

#include <streams.h>

#include <memory>

class CAviSplitter;

class CAviInputPin : public CBasePin
{
public:
    CAviInputPin(CAviSplitter* filter, CCritSec* lock, HRESULT* phr);

    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT CheckConnect(IPin* pin) override;
    HRESULT CompleteConnect(IPin* pin) override;
    HRESULT BreakConnect() override;
    STDMETHODIMP BeginFlush() override { return S_OK; }
    STDMETHODIMP EndFlush() override { return S_OK; }
    STDMETHODIMP EndOfStream() override { return S_OK; }

private:
    CAviSplitter* m_splitter;
};

class CAviStreamPin : public CSourceStream, public CMediaTimeSeeking
{
public:
    CAviStreamPin(CAviSplitter* filter, const avisplit::Stream& stream, const CMediaType& type, HRESULT* phr);

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    HRESULT GetMediaType(CMediaType* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

    // A seek: the thread is held and the peer flushed, then the stream starts again.
    void BeginSeek();
    void EndSeek();

    // IMediaSeeking: what the filter's position is, for all of its streams.
    STDMETHODIMP GetCapabilities(DWORD* capabilities) override;
    STDMETHODIMP GetDuration(LONGLONG* duration) override;
    STDMETHODIMP GetStopPosition(LONGLONG* stop) override;
    STDMETHODIMP GetCurrentPosition(LONGLONG* current) override;
    STDMETHODIMP SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
    STDMETHODIMP GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
    STDMETHODIMP SetRate(double rate) override;
    STDMETHODIMP GetRate(double* rate) override;
    STDMETHODIMP GetPreroll(LONGLONG* preroll) override;

protected:
    HRESULT FillBuffer(IMediaSample* sample) override;
    HRESULT OnThreadStartPlay() override;

private:
    CAviSplitter* m_splitter;
    const avisplit::Stream& m_stream;
    CMediaType m_type;
    size_t m_next;        // the chunk that comes next
    bool m_discontinuity; // the next sample is the first after a start
    LONGLONG m_start;     // of the segment being played
    LONGLONG m_delivered; // the end of the last sample handed on, in the file's time
};

class CAviSplitter : public CSource
{
    friend class CAviInputPin;
    friend class CAviStreamPin;

public:
    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);
    ~CAviSplitter() override;

    // The input pin comes first, then the streams' pins.
    int GetPinCount() override;
    CBasePin* GetPin(int n) override;
    STDMETHODIMP FindPin(LPCWSTR id, IPin** ppPin) override;

private:
    explicit CAviSplitter(LPUNKNOWN outer);

    // The file's streams and their pins, from the reader the input pin is connected to.
    HRESULT Open(IAsyncReader* reader);
    void Close();
    // A new start and stop for every stream (a start is taken only when startChanged).
    HRESULT Seek(LONGLONG start, LONGLONG stop, bool startChanged);
    LONGLONG Duration() const;
    HRESULT ReadChunk(const avisplit::Chunk& chunk, BYTE* buffer);

    CAviInputPin m_input;
    ComPtr<IAsyncReader> m_reader;
    std::vector<avisplit::Stream> m_streams;
    std::vector<CAviStreamPin*> m_pins;
    CCritSec m_positionLock; // the positions below
    LONGLONG m_start;
    LONGLONG m_stop;
};
