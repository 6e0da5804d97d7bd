// The WM ASF Writer filter of the stand-in: a renderer with one input pin per audio and
// video stream of its profile, writing what arrives through the Windows Media writer.
// IConfigAsfWriter2 sets the profile, the time index and the two-pass mode (the first run
// analyses, the second writes); IFileSinkFilter names the file; IServiceProvider hands out
// the writer's own interfaces (header attributes); IMediaSeeking passes seeks upstream and
// reports the time of the last sample written as the current position.
#pragma once

#include <streams.h>

#include <memory>
#include <vector>

#include "ProfileData.h"
#include "dsbase/comptr.h"
#include "dsbase/wmformat.h"

class CWmWriter;
class CAsfWriterFilter;

class CAsfInputPin : public CBaseInputPin
{
public:
    CAsfInputPin(CAsfWriterFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR name, const WmStreamData& stream);

    const WmStreamData& Stream() const { return m_stream; }
    void SetStream(const WmStreamData& stream) { m_stream = stream; }
    bool IsVideo() const { return m_stream.IsVideo(); }
    // The connection's media type as the writer takes it.
    WmStreamData InputType() const;
    REFERENCE_TIME Position() const { return m_position; }
    bool Ended() const { return m_ended; }
    void Restart();

    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
    STDMETHODIMP ReceiveCanBlock() override { return S_OK; }

private:
    CAsfWriterFilter* m_owner;
    WmStreamData m_stream;
    REFERENCE_TIME m_position = 0; // end of the last sample
    bool m_ended = false;
};

class CAsfWriterFilter : public CBaseFilter,
                         public IFileSinkFilter2,
                         public IConfigAsfWriter2,
                         public IServiceProvider,
                         public IAMFilterMiscFlags,
                         public IMediaSeeking
{
    friend class CAsfInputPin;

public:
    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);
    ~CAsfWriterFilter() override;
    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    int GetPinCount() override;
    CBasePin* GetPin(int n) override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;

    // IFileSinkFilter2
    STDMETHODIMP SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type) override;
    STDMETHODIMP SetMode(DWORD flags) override;
    STDMETHODIMP GetMode(DWORD* flags) override;

    // IConfigAsfWriter2
    STDMETHODIMP ConfigureFilterUsingProfileId(DWORD id) override;
    STDMETHODIMP GetCurrentProfileId(DWORD* id) override;
    STDMETHODIMP ConfigureFilterUsingProfileGuid(REFGUID id) override;
    STDMETHODIMP GetCurrentProfileGuid(GUID* id) override;
    STDMETHODIMP ConfigureFilterUsingProfile(IWMProfile* profile) override;
    STDMETHODIMP GetCurrentProfile(IWMProfile** profile) override;
    STDMETHODIMP SetIndexMode(BOOL index) override;
    STDMETHODIMP GetIndexMode(BOOL* index) override;
    STDMETHODIMP StreamNumFromPin(IPin* pin, WORD* number) override;
    STDMETHODIMP SetParam(DWORD param, DWORD value, DWORD unused) override;
    STDMETHODIMP GetParam(DWORD param, DWORD* value, DWORD* unused) override;
    STDMETHODIMP ResetMultiPassState() override;

    // IServiceProvider
    STDMETHODIMP QueryService(REFGUID service, REFIID riid, void** ppv) override;

    // IAMFilterMiscFlags: a renderer, so that the graph reports the end of the run.
    STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

    // IMediaSeeking
    STDMETHODIMP GetCapabilities(DWORD* capabilities) override;
    STDMETHODIMP CheckCapabilities(DWORD* capabilities) override;
    STDMETHODIMP IsFormatSupported(const GUID* format) override;
    STDMETHODIMP QueryPreferredFormat(GUID* format) override;
    STDMETHODIMP GetTimeFormat(GUID* format) override;
    STDMETHODIMP IsUsingTimeFormat(const GUID* format) override;
    STDMETHODIMP SetTimeFormat(const GUID* format) override;
    STDMETHODIMP GetDuration(LONGLONG* duration) override;
    STDMETHODIMP GetStopPosition(LONGLONG* stop) override;
    STDMETHODIMP GetCurrentPosition(LONGLONG* current) override;
    STDMETHODIMP ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                   const GUID* sourceFormat) override;
    STDMETHODIMP SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
    STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG* stop) override;
    STDMETHODIMP GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
    STDMETHODIMP SetRate(double rate) override;
    STDMETHODIMP GetRate(double* rate) override;
    STDMETHODIMP GetPreroll(LONGLONG* preroll) override;

private:
    CAsfWriterFilter(LPUNKNOWN outer, HRESULT* phr);
    HRESULT Deliver(CAsfInputPin* pin, const BYTE* data, long length, REFERENCE_TIME time);
    void PinEnded();
    HRESULT BeginRun();
    void EndRun();
    ComPtr<IMediaSeeking> Upstream() const;

    CCritSec m_stateLock;
    CCritSec m_writeLock; // the writer and the run's state
    CWmWriter* m_writer;  // our own, with one reference
    std::vector<CAsfInputPin*> m_pins;
    WmProfileData m_profile;
    bool m_hasProfile = false;
    std::wstring m_fileName;
    bool m_index = true;
    bool m_multipass = false;
    // The run: 0 idle, 1 analysing (the first of two passes), 2 writing; done when every
    // pin ended.
    int m_pass = 0;
    bool m_analysed = false; // the first pass is behind us: the next run writes
    bool m_runDone = false;
    bool m_completePending = false;
    int m_videoInput = -1;
};
