// Windows Media Format and WM ASF Writer declarations that the mingw headers lack: the
// indexer, video media properties, the writer filter's configuration and buffer callback,
// the 14-byte time-code record, the format ids under their Windows Media names, and a few
// result codes. The interfaces keep the system's method order and ids, so that the program
// and the system objects (or our stand-ins for them) agree on them. The ids that the
// system headers declare are defined once in the filter layer (src/wmformat.cpp).
#pragma once

#include <windows.h>

#include <dshow.h>
#include <servprov.h>
#include <wmsbuffer.h>
#include <wmsdk.h>

// ---- ids

// A caller's buffer too small for the answer (the ASF error range).
#ifndef ASF_E_BUFFERTOOSMALL
#define ASF_E_BUFFERTOOSMALL static_cast<HRESULT>(0xC00D07D1L)
#endif
// No such attribute or object.
#ifndef ASF_E_NOTFOUND
#define ASF_E_NOTFOUND static_cast<HRESULT>(0xC00D07F0L)
#endif

// The writer filter and its reader twin.
inline constexpr CLSID CLSID_WMAsfWriter = {
    0x7c23220e, 0x55bb, 0x11d3, {0x8b, 0x16, 0x00, 0xc0, 0x4f, 0xb6, 0xbd, 0x3d}};
// The sample extension of SMPTE time codes.
inline constexpr GUID WM_SampleExtensionGUID_Timecode = {
    0x399595ec, 0x8667, 0x4e2d, {0x8f, 0xdb, 0x98, 0x81, 0x4c, 0xe7, 0x6c, 0x1e}};

// Formats and the script stream type: the same ids as DirectShow's.
inline constexpr GUID WMMEDIATYPE_Script = {
    0x73636d64, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
inline constexpr GUID WMFORMAT_VideoInfo = {
    0x05589f80, 0xc356, 0x11ce, {0xbf, 0x01, 0x00, 0xaa, 0x00, 0x55, 0x59, 0x5a}};
inline constexpr GUID WMFORMAT_WaveFormatEx = {
    0x05589f81, 0xc356, 0x11ce, {0xbf, 0x01, 0x00, 0xaa, 0x00, 0x55, 0x59, 0x5a}};
// Subtypes are a four-character code or a wave format tag in the first field.
inline constexpr GUID WmSubtype(DWORD code)
{
    return {code, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
}
inline constexpr DWORD WmFourCC(char a, char b, char c, char d)
{
    return static_cast<DWORD>(static_cast<unsigned char>(a)) | static_cast<DWORD>(static_cast<unsigned char>(b)) << 8 |
           static_cast<DWORD>(static_cast<unsigned char>(c)) << 16 |
           static_cast<DWORD>(static_cast<unsigned char>(d)) << 24;
}

// The writer filter's parameters (IConfigAsfWriter2::SetParam).
enum {
    AM_CONFIGASFWRITER_PARAM_AUTOINDEX = 1,
    AM_CONFIGASFWRITER_PARAM_MULTIPASS = 2,
    AM_CONFIGASFWRITER_PARAM_DONTCOMPRESS = 3,
};

// The indexer's kinds of index and where an entry points.
typedef enum WMT_INDEXER_TYPE {
    WMT_IT_PRESENTATION_TIME = 0,
    WMT_IT_FRAME_NUMBERS = 1,
    WMT_IT_TIMECODE = 2,
} WMT_INDEXER_TYPE;

typedef enum WMT_INDEX_TYPE {
    WMT_IT_NEAREST_DATA_UNIT = 1,
    WMT_IT_NEAREST_OBJECT = 2,
    WMT_IT_NEAREST_CLEAN_POINT = 3,
} WMT_INDEX_TYPE;

// The time code of a sample as the system lays it out: 14 bytes, packed to two.
#pragma pack(push, 2)
struct WmTimecodeExtension {
    WORD wRange;
    DWORD dwTimecode; // BCD hhmmssff
    DWORD dwUserbits;
    DWORD dwAmFlags;
};
#pragma pack(pop)
static_assert(sizeof(WmTimecodeExtension) == 14, "the time-code record is 14 bytes");

// ---- interfaces

MIDL_INTERFACE("6d7cdc71-9888-11d3-8edc-00c04f6109cf")
IWMIndexer : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE StartIndexing(const WCHAR* pwszURL, IWMStatusCallback* pCallback,
                                                    void* pvContext) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
};
__CRT_UUID_DECL(IWMIndexer, 0x6d7cdc71, 0x9888, 0x11d3, 0x8e, 0xdc, 0x00, 0xc0, 0x4f, 0x61, 0x09, 0xcf)

MIDL_INTERFACE("b70f1e42-6255-4df0-a6b9-02b212d9e2bb")
IWMIndexer2 : public IWMIndexer
{
    virtual HRESULT STDMETHODCALLTYPE Configure(WORD wStreamNum, WMT_INDEXER_TYPE nIndexerType, void* pvInterval,
                                                void* pvIndexType) = 0;
};
__CRT_UUID_DECL(IWMIndexer2, 0xb70f1e42, 0x6255, 0x4df0, 0xa6, 0xb9, 0x02, 0xb2, 0x12, 0xd9, 0xe2, 0xbb)

MIDL_INTERFACE("96406bcf-2b2b-11d3-b36b-00c04f6108ff")
IWMVideoMediaProps : public IWMMediaProps
{
    virtual HRESULT STDMETHODCALLTYPE GetMaxKeyFrameSpacing(LONGLONG * pllTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMaxKeyFrameSpacing(LONGLONG llTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetQuality(DWORD * pdwQuality) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetQuality(DWORD dwQuality) = 0;
};
__CRT_UUID_DECL(IWMVideoMediaProps, 0x96406bcf, 0x2b2b, 0x11d3, 0xb3, 0x6b, 0x00, 0xc0, 0x4f, 0x61, 0x08, 0xff)

MIDL_INTERFACE("45086030-f7e4-486a-b504-826bb5792a3b")
IConfigAsfWriter : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE ConfigureFilterUsingProfileId(DWORD dwProfileId) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentProfileId(DWORD * pdwProfileId) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConfigureFilterUsingProfileGuid(REFGUID guidProfile) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentProfileGuid(GUID * pProfileGuid) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConfigureFilterUsingProfile(IWMProfile * pProfile) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentProfile(IWMProfile * *ppProfile) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIndexMode(BOOL bIndexFile) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIndexMode(BOOL * pbIndexFile) = 0;
};
__CRT_UUID_DECL(IConfigAsfWriter, 0x45086030, 0xf7e4, 0x486a, 0xb5, 0x04, 0x82, 0x6b, 0xb5, 0x79, 0x2a, 0x3b)

MIDL_INTERFACE("7989ccaa-53f0-44f0-884a-f3b03f6ae066")
IConfigAsfWriter2 : public IConfigAsfWriter
{
    virtual HRESULT STDMETHODCALLTYPE StreamNumFromPin(IPin * pPin, WORD * pwStreamNum) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetParam(DWORD dwParam, DWORD dwParam1, DWORD dwParam2) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetParam(DWORD dwParam, DWORD * pdwParam1, DWORD * pdwParam2) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResetMultiPassState() = 0;
};
__CRT_UUID_DECL(IConfigAsfWriter2, 0x7989ccaa, 0x53f0, 0x44f0, 0x88, 0x4a, 0xf3, 0xb0, 0x3f, 0x6a, 0xe0, 0x66)

MIDL_INTERFACE("b25b8372-d2d2-44b2-8653-1b8dae332489")
IAMWMBufferPassCallback : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Notify(INSSBuffer3 * pNSSBuffer3, IPin * pPin, REFERENCE_TIME * prtStart,
                                             REFERENCE_TIME * prtEnd) = 0;
};
__CRT_UUID_DECL(IAMWMBufferPassCallback, 0xb25b8372, 0xd2d2, 0x44b2, 0x86, 0x53, 0x1b, 0x8d, 0xae, 0x33, 0x24, 0x89)

MIDL_INTERFACE("6dd816d7-e740-4123-9e24-2444412644d8")
IAMWMBufferPass : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE SetNotify(IAMWMBufferPassCallback * pCallback) = 0;
};
__CRT_UUID_DECL(IAMWMBufferPass, 0x6dd816d7, 0xe740, 0x4123, 0x9e, 0x24, 0x24, 0x44, 0x41, 0x26, 0x44, 0xd8)

// The library's factory functions, as the program looks them up by name.
typedef HRESULT(STDMETHODCALLTYPE* PFN_WMCreateProfileManager)(IWMProfileManager** ppProfileManager);
typedef HRESULT(STDMETHODCALLTYPE* PFN_WMCreateIndexer)(IWMIndexer** ppIndexer);
typedef HRESULT(STDMETHODCALLTYPE* PFN_WMCreateWriter)(IUnknown* pUnkCert, IWMWriter** ppWriter);
