// The FLV/SWF engine of the stand-in: the TVE object behind ITVE. It keeps the settings, tells
// what a file holds, and encodes an AVI in the background into FLV (Sorenson H.263 or Screen
// Video, MP3 or ADPCM sound) or a SWF movie, with a rising percentage, abort, and a result
// with its text. Its dispatch interface is answered from the type library it carries.
#pragma once

#include <streams.h>

#include <memory>
#include <string>

#include "AviSource.h"
#include "MediaWriter.h"
#include "Presets.h"
#include "tve3com.h"

// Results of EncodeAsyncResult.
enum {
    TVE_OK = 0,
    TVE_ERROR_SOURCE = 1,   // the source cannot be read
    TVE_ERROR_NO_VIDEO = 2, // the source has no video to encode
    TVE_ERROR_OUTPUT = 3,   // the output cannot be written
    TVE_ERROR_ENCODER = 4,  // an encoder failed
    TVE_ERROR_ABORTED = 5,  // EncodeAsyncAbort
    TVE_ERROR_SETTINGS = 6, // settings the format refuses
};

class CTve : public CUnknown, public ITVE
{
public:
    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);
    ~CTve() override;
    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argument) override;

    // ITVE
    STDMETHODIMP Reset() override;
    STDMETHODIMP LoadSettings(BSTR filename, BSTR referenceFilename, LONG mask) override;
    STDMETHODIMP SetOutputFile(BSTR filename) override;
    STDMETHODIMP EncodeAsync(BSTR filename, LONG sourceBeginMs, LONG sourceEndMs, LONG isLastSequence, LONG encodeVideo,
                             LONG encodeAudio) override;
    STDMETHODIMP get_EncodeAsyncIsEncoding(LONG* value) override;
    STDMETHODIMP get_EncodeAsyncPercentage(float* value) override;
    STDMETHODIMP get_EncodeAsyncResult(LONG* value) override;
    STDMETHODIMP get_EncodeAsyncResultString(BSTR* value) override;
    STDMETHODIMP EncodeAsyncAbort() override;
    STDMETHODIMP EncodeFlush() override;
    STDMETHODIMP InfoOpen(BSTR filename) override;
    STDMETHODIMP get_InfoGet(BSTR propertyName, double* value) override;
    STDMETHODIMP InfoClose() override;
    STDMETHODIMP get_VideoMethod(BSTR* value) override;
    STDMETHODIMP put_VideoMethod(BSTR value) override;
    STDMETHODIMP get_OutputFormat(BSTR* value) override;
    STDMETHODIMP put_OutputFormat(BSTR value) override;
    STDMETHODIMP get_VideoFrameRate(float* value) override;
    STDMETHODIMP put_VideoFrameRate(float value) override;
    STDMETHODIMP get_VideoRelativeFrameRate(float* value) override;
    STDMETHODIMP put_VideoRelativeFrameRate(float value) override;
    STDMETHODIMP get_VideoRelativeSize(float* value) override;
    STDMETHODIMP put_VideoRelativeSize(float value) override;
    STDMETHODIMP get_VideoWidth(LONG* value) override;
    STDMETHODIMP put_VideoWidth(LONG value) override;
    STDMETHODIMP get_VideoHeight(LONG* value) override;
    STDMETHODIMP put_VideoHeight(LONG value) override;
    STDMETHODIMP get_VideoBitRate(LONG* value) override;
    STDMETHODIMP put_VideoBitRate(LONG value) override;
    STDMETHODIMP get_VideoRelativeIntraFramePeriod(float* value) override;
    STDMETHODIMP put_VideoRelativeIntraFramePeriod(float value) override;
    STDMETHODIMP get_AudioEncoder(BSTR* value) override;
    STDMETHODIMP put_AudioEncoder(BSTR value) override;
    STDMETHODIMP get_AudioChannels(LONG* value) override;
    STDMETHODIMP put_AudioChannels(LONG value) override;
    STDMETHODIMP get_AudioSamplingRate(LONG* value) override;
    STDMETHODIMP put_AudioSamplingRate(LONG value) override;
    STDMETHODIMP get_AudioADPCMBits(LONG* value) override;
    STDMETHODIMP put_AudioADPCMBits(LONG value) override;
    STDMETHODIMP get_AudioMP3BitRate(LONG* value) override;
    STDMETHODIMP put_AudioMP3BitRate(LONG value) override;

private:
    CTve(LPUNKNOWN outer, HRESULT* phr);
    struct Job;
    static DWORD WINAPI EncodeThread(void* job);
    void Encode(Job& job);
    void Finish(long result, const std::string& text);
    bool Busy() const { return m_encoding != 0; }
    void Join();
    template <class T> HRESULT Set(T& field, T value);
    HRESULT SetText(std::wstring& field, BSTR value);

    CCritSec m_lock;
    ITypeInfo* m_typeInfo = nullptr;
    TveSettings m_settings;
    std::wstring m_output;
    std::unique_ptr<mw::AviSource> m_info;
    // The encoding: its thread, state and outcome.
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
    volatile LONG m_encoding = 0;
    volatile LONG m_abort = 0;
    volatile LONG m_percentHundredths = 0;
    long m_result = TVE_OK;
    std::wstring m_resultText;
    // A file whose last sequence is still to come.
    std::unique_ptr<mw::MediaWriter> m_writer;
    mw::OutputSettings m_writing;
    std::wstring m_writingPath;
    int64_t m_sequenceOffset = 0;
};
