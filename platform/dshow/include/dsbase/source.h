// A push source: a filter whose output pins each run a streaming thread that
// fills samples and delivers them downstream.
#pragma once

#include "dsbase/amthread.h"
#include "dsbase/outpin.h"

class CSourceStream;

class CSource : public CBaseFilter
{
public:
    CSource(LPCTSTR name, LPUNKNOWN outer, CLSID clsid, HRESULT* phr);
    CSource(LPCTSTR name, LPUNKNOWN outer, CLSID clsid);
    // Deletes the pins that are still registered.
    ~CSource() override;

    int GetPinCount() override;
    CBasePin* GetPin(int n) override;
    // Finds a pin by its number ("1" is the first), as its QueryId gives it.
    STDMETHODIMP FindPin(LPCWSTR id, IPin** ppPin) override;

    CCritSec* pStateLock() { return &m_cStateLock; }
    HRESULT AddPin(CSourceStream* stream);
    HRESULT RemovePin(CSourceStream* stream);
    // The pin's position, -1 when it is not ours.
    int FindPinNumber(IPin* pin);

protected:
    int m_iPins;
    CSourceStream** m_paStreams;
    CCritSec m_cStateLock;
};

class CSourceStream : public CAMThread, public CBaseOutputPin
{
public:
    // Registers the pin with the filter; the destructor takes it out again.
    CSourceStream(LPCTSTR objectName, HRESULT* phr, CSource* filter, LPCWSTR pinName);
    ~CSourceStream() override;

    // Commands of the streaming thread.
    enum Command { CMD_INIT, CMD_PAUSE, CMD_RUN, CMD_STOP, CMD_EXIT };
    HRESULT Init() { return static_cast<HRESULT>(CallWorker(CMD_INIT)); }
    HRESULT Exit() { return static_cast<HRESULT>(CallWorker(CMD_EXIT)); }
    HRESULT Run() { return static_cast<HRESULT>(CallWorker(CMD_RUN)); }
    HRESULT Pause() { return static_cast<HRESULT>(CallWorker(CMD_PAUSE)); }
    HRESULT Stop() { return static_cast<HRESULT>(CallWorker(CMD_STOP)); }
    using CBaseOutputPin::Run;

    // Activation commits the allocator, creates the thread and pauses it;
    // deactivation decommits, stops the thread and waits for its end.
    HRESULT Active() override;
    HRESULT Inactive() override;

    STDMETHODIMP QueryId(LPWSTR* id) override;
    STDMETHODIMP Notify(IBaseFilter*, Quality) override { return E_FAIL; }

    // A pin with one type answers GetMediaType(CMediaType*); several types are
    // offered by position.
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;
    virtual HRESULT GetMediaType(CMediaType*) { return E_UNEXPECTED; }

protected:
    DWORD ThreadProc() override;
    virtual HRESULT FillBuffer(IMediaSample* sample) = 0;
    virtual HRESULT OnThreadCreate() { return S_OK; }
    virtual HRESULT OnThreadDestroy() { return S_OK; }
    virtual HRESULT OnThreadStartPlay() { return S_OK; }
    // Fills and delivers samples until a stop command arrives (S_FALSE), the stream
    // ends or downstream refuses.
    virtual HRESULT DoBufferProcessingLoop();
    // After each sample handed downstream, with Deliver's result.
    virtual void OnDelivered(IMediaSample*, HRESULT) {}
    // When the loop ends without a stop command: FillBuffer's S_FALSE (after the end of
    // stream went downstream) or error, or a refused delivery.
    virtual void OnStreamEnded(HRESULT) {}

    Command GetRequest() { return static_cast<Command>(CAMThread::GetRequest()); }
    BOOL CheckRequest(Command* command) { return CAMThread::CheckRequest(reinterpret_cast<DWORD*>(command)); }

    CSource* m_pFilter;
};
