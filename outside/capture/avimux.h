// AVI multiplexer: takes video and sound streams and writes them as one AVI file (in the
// OpenDML layout of CAviWriter) through the IStream of the downstream pin (the file
// writer). One input pin more is offered whenever all are connected.
//
// - Video frames that the time stamps skip (dropped slots) are kept as empty chunks, so
//   every stream keeps its time; untimed frames follow one another at the frame time.
// - A sample that carries a media type changes its stream's format: before the stream's
//   first frame the format itself, later a palette (a palette-change chunk).
// - IConfigInterleaving: INTERLEAVE_CAPTURE (the default) and INTERLEAVE_NONE write the
//   chunks as they come; INTERLEAVE_FULL keeps them back and writes them in time order,
//   the streams' chunks of each interleaving period together (sound first, ahead by the
//   preroll). INTERLEAVE_NONE_BUFFERED writes as they come and marks the file not
//   interleaved, as INTERLEAVE_NONE does.
// - IConfigAviMux: the master stream's length is given to the others when the file is
//   finished (their rates in the header); the legacy index (idx1) is written on request.
// - From the moment Stop begins no sample is taken: a late one cannot reopen the file.
// - The output pin's IMediaSeeking answers for the streams coming in (the longest
//   duration, the position all have reached).
#pragma once

#include <streams.h>

#include "aviwriter.h"

#include <deque>
#include <vector>

class CAviMux;

class CAviMuxInput : public CBaseInputPin
{
public:
    CAviMuxInput(CAviMux* mux, CCritSec* lock, HRESULT* phr, LPCWSTR name);

    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT CompleteConnect(IPin* receivePin) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP ReceiveCanBlock() override { return S_FALSE; }

private:
    CAviMux* m_mux;
};

class CAviMuxOutput : public CBasePin
{
public:
    CAviMuxOutput(CAviMux* mux, CCritSec* lock, HRESULT* phr);

    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;
    // The downstream pin must offer IStream.
    HRESULT CheckConnect(IPin* pin) override;
    HRESULT BreakConnect() override;
    STDMETHODIMP EndOfStream() override { return E_UNEXPECTED; }
    STDMETHODIMP BeginFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP EndFlush() override { return E_UNEXPECTED; }

    IStream* Stream() const { return m_stream; }
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

private:
    ComPtr<IStream> m_stream;
    CSeekingPassThru m_seeking;
};

class CAviMux : public CBaseFilter, public IConfigAviMux, public IConfigInterleaving
{
    friend class CAviMuxInput;

public:
    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);
    ~CAviMux() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    int GetPinCount() override;
    CBasePin* GetPin(int n) override;
    std::vector<IPin*> InputPins();
    // Pause from stopped prepares a new file (written from its first sample); Stop
    // finishes it (indexes and headers).
    STDMETHODIMP Pause() override;
    STDMETHODIMP Stop() override;

    // IConfigAviMux and IConfigInterleaving: the settings take effect at the next start.
    STDMETHODIMP SetMasterStream(LONG stream) override;
    STDMETHODIMP GetMasterStream(LONG* stream) override;
    STDMETHODIMP SetOutputCompatibilityIndex(BOOL oldIndex) override;
    STDMETHODIMP GetOutputCompatibilityIndex(BOOL* oldIndex) override;
    STDMETHODIMP put_Mode(InterleavingMode mode) override;
    STDMETHODIMP get_Mode(InterleavingMode* mode) override;
    STDMETHODIMP put_Interleaving(const REFERENCE_TIME* leave, const REFERENCE_TIME* preroll) override;
    STDMETHODIMP get_Interleaving(REFERENCE_TIME* leave, REFERENCE_TIME* preroll) override;

private:
    CAviMux(LPUNKNOWN outer, HRESULT* phr);

    // A chunk held back for full interleaving.
    struct Packet {
        LONGLONG block; // interleaving period (or time, without periods)
        LONGLONG time;  // 100 ns, sound moved earlier by the preroll
        std::vector<BYTE> data;
        bool key;
        bool palette; // data holds RGBQUAD colours
    };
    // A connected input and the file stream it feeds.
    struct Track {
        CAviMuxInput* pin;
        int stream;
        bool video;
        bool compressed;
        bool ended = false;
        std::vector<BYTE> format; // as it stands now (palette changes included)
        ULONGLONG nextFrame = 0;  // video: the slot of the next frame
        ULONGLONG bytes = 0;      // sound: bytes taken so far
        DWORD bytesPerSecond = 0;
        std::deque<Packet> queue;
    };

    void AddInputPin();
    void PrepareFile();
    Track* TrackOf(CAviMuxInput* pin);
    HRESULT Receive(CAviMuxInput* pin, IMediaSample* sample);
    HRESULT ChangeType(Track& track, const AM_MEDIA_TYPE* type);
    HRESULT VideoFrames(Track& track, IMediaSample* sample, const BYTE* data, DWORD size);
    HRESULT Emit(Track& track, LONGLONG time, const BYTE* data, DWORD size, bool key, bool palette);
    HRESULT Put(Track& track, const BYTE* data, DWORD size, bool key, bool palette);
    HRESULT Drain(bool all);
    HRESULT Failed(HRESULT hr);
    // The end of one input's stream; the end of all of them goes downstream.
    void StreamEnded(CAviMuxInput* pin);

    CCritSec m_stateLock;
    CCritSec m_writeLock; // the file, the tracks and m_accepting
    std::vector<CAviMuxInput*> m_inputs;
    CAviMuxOutput* m_output;
    LONG m_masterStream = -1;
    BOOL m_oldIndex = TRUE;
    InterleavingMode m_mode = INTERLEAVE_CAPTURE;
    REFERENCE_TIME m_leave = 10000000, m_preroll = 0;

    // The file being written, from Pause (from stopped) to Stop.
    CAviWriter m_file;
    std::vector<Track> m_tracks;
    bool m_accepting = false;
    bool m_errorReported = false;
    bool m_endSent = false;
    size_t m_queued = 0; // bytes held back
    InterleavingMode m_fileMode = INTERLEAVE_CAPTURE;
    REFERENCE_TIME m_fileLeave = 0, m_filePreroll = 0;
};
