// The Windows Media writer of the stand-in: a profile's audio and video streams become the
// writer's inputs, whose uncompressed samples are encoded through the media-writer core into
// an ASF file (Windows Media Video 7/8 and Audio 1/2: a profile asking for a codec beyond
// them is written with the nearest of these). It carries the file's header attributes, an
// optional preprocessing pass for two-pass video, and the file's time index.
#pragma once

#include <streams.h>

#include <memory>
#include <string>
#include <vector>

#include "MediaWriter.h"
#include "ProfileData.h"
#include "dsbase/wmformat.h"

// One header attribute.
struct WmAttribute {
    WORD stream = 0;
    std::wstring name;
    WMT_ATTR_DATATYPE type = WMT_TYPE_STRING;
    WORD language = 0;
    std::vector<BYTE> value;
};

// The encoding of a profile's streams for given input formats (the inputs' media types
// in profile order of the audio and video streams). False, with the reason, when the
// profile or an input cannot be written.
bool EncodingForProfile(const WmProfileData& profile, const std::vector<WmStreamData>& inputs,
                        mw::OutputSettings& settings, std::string& why);

class CWmWriter : public CUnknown,
                  public IWMWriter,
                  public IWMWriterAdvanced2,
                  public IWMHeaderInfo3,
                  public IWMWriterPreprocess
{
public:
    CWmWriter();
    ~CWmWriter() override;
    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // Whether EndWriting leaves the time index in the file (the default) or none.
    void SetAutoIndex(bool index) { m_autoIndex = index; }
    // The input of a profile stream, or -1.
    int InputOfStream(WORD number) const;
    const std::string& LastError() const { return m_error; }

    // IWMWriter
    STDMETHODIMP SetProfileByID(REFGUID id) override;
    STDMETHODIMP SetProfile(IWMProfile* profile) override;
    STDMETHODIMP SetOutputFilename(const WCHAR* name) override;
    STDMETHODIMP GetInputCount(DWORD* count) override;
    STDMETHODIMP GetInputProps(DWORD input, IWMInputMediaProps** props) override;
    STDMETHODIMP SetInputProps(DWORD input, IWMInputMediaProps* props) override;
    STDMETHODIMP GetInputFormatCount(DWORD input, DWORD* count) override;
    STDMETHODIMP GetInputFormat(DWORD input, DWORD number, IWMInputMediaProps** props) override;
    STDMETHODIMP BeginWriting() override;
    STDMETHODIMP EndWriting() override;
    STDMETHODIMP AllocateSample(DWORD size, INSSBuffer** sample) override;
    STDMETHODIMP WriteSample(DWORD input, QWORD time, DWORD flags, INSSBuffer* sample) override;
    STDMETHODIMP Flush() override;

    // IWMWriterAdvanced2
    STDMETHODIMP GetSinkCount(DWORD* count) override;
    STDMETHODIMP GetSink(DWORD number, IWMWriterSink** sink) override;
    STDMETHODIMP AddSink(IWMWriterSink* sink) override;
    STDMETHODIMP RemoveSink(IWMWriterSink* sink) override;
    STDMETHODIMP WriteStreamSample(WORD stream, QWORD time, DWORD sendTime, QWORD duration, DWORD flags,
                                   INSSBuffer* sample) override;
    STDMETHODIMP SetLiveSource(BOOL live) override;
    STDMETHODIMP IsRealTime(BOOL* realTime) override;
    STDMETHODIMP GetWriterTime(QWORD* time) override;
    STDMETHODIMP GetStatistics(WORD stream, WM_WRITER_STATISTICS* statistics) override;
    STDMETHODIMP SetSyncTolerance(DWORD window) override;
    STDMETHODIMP GetSyncTolerance(DWORD* window) override;
    STDMETHODIMP GetInputSetting(DWORD input, LPCWSTR name, WMT_ATTR_DATATYPE* type, BYTE* value,
                                 WORD* length) override;
    STDMETHODIMP SetInputSetting(DWORD input, LPCWSTR name, WMT_ATTR_DATATYPE type, const BYTE* value,
                                 WORD length) override;

    // IWMHeaderInfo3
    STDMETHODIMP GetAttributeCount(WORD stream, WORD* count) override;
    STDMETHODIMP GetAttributeByIndex(WORD index, WORD* stream, WCHAR* name, WORD* nameLength, WMT_ATTR_DATATYPE* type,
                                     BYTE* value, WORD* length) override;
    STDMETHODIMP GetAttributeByName(WORD* stream, LPCWSTR name, WMT_ATTR_DATATYPE* type, BYTE* value,
                                    WORD* length) override;
    STDMETHODIMP SetAttribute(WORD stream, LPCWSTR name, WMT_ATTR_DATATYPE type, const BYTE* value,
                              WORD length) override;
    STDMETHODIMP GetMarkerCount(WORD* count) override;
    STDMETHODIMP GetMarker(WORD index, WCHAR* name, WORD* nameLength, QWORD* time) override;
    STDMETHODIMP AddMarker(LPCWSTR name, QWORD time) override;
    STDMETHODIMP RemoveMarker(WORD index) override;
    STDMETHODIMP GetScriptCount(WORD* count) override;
    STDMETHODIMP GetScript(WORD index, WCHAR* type, WORD* typeLength, WCHAR* command, WORD* commandLength,
                           QWORD* time) override;
    STDMETHODIMP AddScript(LPCWSTR type, LPCWSTR command, QWORD time) override;
    STDMETHODIMP RemoveScript(WORD index) override;
    STDMETHODIMP GetCodecInfoCount(DWORD* count) override;
    STDMETHODIMP GetCodecInfo(DWORD index, WORD* nameLength, WCHAR* name, WORD* descriptionLength, WCHAR* description,
                              WMT_CODEC_INFO_TYPE* type, WORD* infoLength, BYTE* info) override;
    STDMETHODIMP GetAttributeCountEx(WORD stream, WORD* count) override;
    STDMETHODIMP GetAttributeIndices(WORD stream, LPCWSTR name, WORD* language, WORD* indices, WORD* count) override;
    STDMETHODIMP GetAttributeByIndexEx(WORD stream, WORD index, LPWSTR name, WORD* nameLength, WMT_ATTR_DATATYPE* type,
                                       WORD* language, BYTE* value, DWORD* length) override;
    STDMETHODIMP ModifyAttribute(WORD stream, WORD index, WMT_ATTR_DATATYPE type, WORD language, const BYTE* value,
                                 DWORD length) override;
    STDMETHODIMP AddAttribute(WORD stream, LPCWSTR name, WORD* index, WMT_ATTR_DATATYPE type, WORD language,
                              const BYTE* value, DWORD length) override;
    STDMETHODIMP DeleteAttribute(WORD stream, WORD index) override;
    STDMETHODIMP AddCodecInfo(LPCWSTR name, LPCWSTR description, WMT_CODEC_INFO_TYPE type, WORD infoLength,
                              BYTE* info) override;

    // IWMWriterPreprocess
    STDMETHODIMP GetMaxPreprocessingPasses(DWORD input, DWORD flags, DWORD* passes) override;
    STDMETHODIMP SetNumPreprocessingPasses(DWORD input, DWORD flags, DWORD passes) override;
    STDMETHODIMP BeginPreprocessingPass(DWORD input, DWORD flags) override;
    STDMETHODIMP PreprocessSample(DWORD input, QWORD time, DWORD flags, INSSBuffer* sample) override;
    STDMETHODIMP EndPreprocessingPass(DWORD input, DWORD flags) override;

private:
    struct Input {
        size_t stream;     // index in the profile
        WmStreamData type; // the uncompressed media type written to it
        DWORD passes = 0;  // preprocessing passes asked for
    };
    HRESULT Fail(HRESULT hr, const std::string& why);
    HRESULT OpenFile(int pass);
    HRESULT Write(DWORD input, QWORD time, INSSBuffer* sample, mw::MediaWriter& writer);
    HRESULT AttributeAt(WORD stream, WORD index, WmAttribute*& attribute);
    void SetOutputMetadata(mw::OutputSettings& settings) const;

    CCritSec m_lock;
    WmProfileData m_profile;
    bool m_hasProfile = false;
    std::vector<Input> m_inputs;
    std::wstring m_fileName;
    std::vector<WmAttribute> m_attributes;
    bool m_writing = false; // between BeginWriting and EndWriting
    bool m_fileOpen = false;
    bool m_preprocessing = false;
    bool m_preprocessed = false;
    bool m_autoIndex = true;
    mw::OutputSettings m_settings;
    std::string m_passLog;
    std::unique_ptr<mw::MediaWriter> m_writer;
    QWORD m_lastTime = 0;
    std::string m_error;
};
