// AVI multiplexer: interleaves video and sound streams, in the order their samples
// arrive, into an AVI file that it writes through the IStream of the downstream pin
// (the file writer). One input pin more is offered whenever all are connected. Video
// frames missing from the time stamps (dropped slots) are kept as empty chunks, so
// every stream keeps its time. IConfigAviMux and IConfigInterleaving are answered;
// the file is laid out the same in every mode. The output pin's IMediaSeeking answers
// for the streams coming in (the longest duration, the position all have reached).
#pragma once

#include <streams.h>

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

    bool m_ended = false;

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
    IStream* m_stream = nullptr;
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
    // Pause from stopped starts the file; stop finishes it (index and headers).
    STDMETHODIMP Pause() override;
    STDMETHODIMP Stop() override;

    // IConfigAviMux
    STDMETHODIMP SetMasterStream(LONG stream) override;
    STDMETHODIMP GetMasterStream(LONG* stream) override;
    STDMETHODIMP SetOutputCompatibilityIndex(BOOL oldIndex) override;
    STDMETHODIMP GetOutputCompatibilityIndex(BOOL* oldIndex) override;

    // IConfigInterleaving
    STDMETHODIMP put_Mode(InterleavingMode mode) override;
    STDMETHODIMP get_Mode(InterleavingMode* mode) override;
    STDMETHODIMP put_Interleaving(const REFERENCE_TIME* leave, const REFERENCE_TIME* preroll) override;
    STDMETHODIMP get_Interleaving(REFERENCE_TIME* leave, REFERENCE_TIME* preroll) override;

private:
    CAviMux(LPUNKNOWN outer, HRESULT* phr);

    struct Stream {
        CAviMuxInput* pin;
        bool video;
        bool compressed;
        std::vector<BYTE> format; // BITMAPINFOHEADER (with colours or masks) or WAVEFORMATEX
        LONGLONG frameTime = 0;   // video: 100 ns a frame
        DWORD chunks = 0;         // video: frames written (empty ones too); sound: chunks
        ULONGLONG bytes = 0;      // sound: bytes written
        DWORD largest = 0;
        char id[4];
    };
    struct IndexEntry {
        char id[4];
        DWORD flags, offset, size;
    };

    void AddInputPin();
    HRESULT StartFile();
    HRESULT FinishFile();
    HRESULT Write(ULONGLONG position, const void* data, ULONG size);
    HRESULT WriteChunk(Stream& stream, const BYTE* data, DWORD size, DWORD flags);
    std::vector<BYTE> Header() const;
    HRESULT Deliver(CAviMuxInput* pin, IMediaSample* sample);
    void StreamEnded();

    CCritSec m_stateLock;
    CCritSec m_writeLock;
    std::vector<CAviMuxInput*> m_inputs;
    CAviMuxOutput* m_output;
    LONG m_masterStream = -1;
    BOOL m_oldIndex = TRUE;
    InterleavingMode m_mode = INTERLEAVE_CAPTURE;
    REFERENCE_TIME m_leave = 10000000, m_preroll = 0;

    // The file being written.
    std::vector<Stream> m_streams;
    std::vector<IndexEntry> m_index;
    bool m_writing = false;
    bool m_failed = false;
    ULONGLONG m_moviStart = 0; // position of "movi"
    ULONGLONG m_end = 0;       // where the next chunk goes
};
