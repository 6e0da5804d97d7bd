// AviFrameRate.cpp: measuring a recorded file and patching its video frame rate in place.
#include "AviFrameRate.h"

#include "dbg_util.h"

#include <cmath>

#include <streams.h>

#include <qedit.h>

namespace
{

// Makes the signed HRESULT fit the unsigned %x of the trace texts.
unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

// The offsets hold for the plain AVI layout: RIFF header 12 bytes, hdrl list header 12, avih chunk
// 8 + 56, strl list header 12 and strh chunk header 8 make 108. Within the stream header dwScale
// lies at 20 and dwRate at 24, giving 128 and 132.
const LONG STREAM_TYPE_AT = 108;  // fccType of the first stream header
const LONG STREAM_SCALE_AT = 128; // its dwScale
const LONG STREAM_RATE_AT = 132;  // its dwRate

// Closes the file handle at the end of the scope.
struct FileHandle {
    HANDLE h;
    ~FileHandle()
    {
        // CreateFile reports failure with INVALID_HANDLE_VALUE, not NULL.
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

// A read that stops short at the end of the file succeeds in ReadFile, so the byte count is
// compared too.
BOOL ReadAt(HANDLE h, LONG offset, void* data, DWORD size)
{
    DWORD done = 0;
    return SetFilePointer(h, offset, NULL, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
           ReadFile(h, data, size, &done, NULL) && done == size;
}

// Stores the value low byte first, as RIFF files require: 1000 (0x3E8) becomes E8 03 00 00.
BOOL WriteAt(HANDLE h, LONG offset, DWORD value)
{
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                           static_cast<BYTE>(value >> 24)};
    DWORD done = 0;
    return SetFilePointer(h, offset, NULL, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
           WriteFile(h, bytes, 4, &done, NULL) && done == 4;
}

// One stream of the detector: its major type decides what is read.
HRESULT MeasureStream(IMediaDet* detector, long stream, VideoProperties* properties)
{
    // The detector's stream getters answer for the current stream, so this has to come first.
    HRESULT hr = detector->put_CurrentStream(stream);
    if (FAILED(hr)) {
        DbgTrace(1, "  put_CurrentStream() error, hr=0x%08x\n", Hr(hr));
        return hr;
    }
    AM_MEDIA_TYPE mt = {};
    hr = detector->get_StreamMediaType(&mt);
    if (FAILED(hr)) {
        DbgTrace(1, "  get_StreamMediaType() error, hr=0x%08x\n", Hr(hr));
        return hr;
    }
    // A stream of another type leaves the properties alone and counts as success. If a file has
    // several video or audio streams, the last one measured wins.
    if (mt.majortype == MEDIATYPE_Video) {
        hr = detector->get_FrameRate(&properties->dFrameRate);
        if (FAILED(hr))
            DbgTrace(1, "  get_FrameRate() error, hr=0x%08x\n", Hr(hr));
        else if (FAILED(hr = detector->get_StreamLength(&properties->dVideoLength)))
            DbgTrace(1, "  Video: get_StreamLength() error, hr=0x%08x\n", Hr(hr));
    } else if (mt.majortype == MEDIATYPE_Audio) {
        hr = detector->get_StreamLength(&properties->dAudioLength);
        if (FAILED(hr))
            DbgTrace(1, "  Audio: get_StreamLength() error, hr=0x%08x\n", Hr(hr));
    }
    // Releases the format block that get_StreamMediaType allocated; the getter failures above fall
    // through to here for that reason.
    FreeMediaType(mt);
    return hr;
}

} // namespace

// A missing file leaves *properties untouched; after that check it is reset to zeros. Measuring
// stops at the first stream that fails, so on an error the properties may be partly filled.
HRESULT GetVideoProperties(LPCTSTR pszFile, VideoProperties* properties)
{
    DbgTrace(0, "[GetVideoProperties]: %s\n", pszFile);
    if (GetFileAttributes(pszFile) == INVALID_FILE_ATTRIBUTES) {
        DbgTrace(1, "  File doesn't exist!\n");
        return E_INVALIDARG;
    }
    *properties = VideoProperties();
    ComPtr<IMediaDet> detector;
    HRESULT hr = detector.CoCreate(CLSID_MediaDet, IID_IMediaDet, CLSCTX_ALL);
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not create CLSID_MediaDet, hr=0x%08x\n", Hr(hr));
        return hr;
    }
    BSTR file = CString(pszFile).AllocSysString();
    hr = detector->put_Filename(file);
    // Freed before hr is tested, so both outcomes release the string.
    SysFreeString(file);
    if (FAILED(hr)) {
        DbgTrace(1, "  put_Filename() error, hr=0x%08x\n", Hr(hr));
        return hr;
    }
    long streams = 0;
    hr = detector->get_OutputStreams(&streams);
    if (FAILED(hr)) {
        DbgTrace(1, "  get_OutputStreams() error, hr=0x%08x\n", Hr(hr));
        return hr;
    }
    for (long i = 0; i < streams && SUCCEEDED(hr); ++i)
        hr = MeasureStream(detector, i, properties);
    return hr;
}

BOOL SetFrameRate(LPCTSTR pszFile, double dFramesPerSecond)
{
    DbgTrace(0, "[SetFrameRate]\n");
    FileHandle file = {CreateFile(pszFile, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL)};
    if (file.h == INVALID_HANDLE_VALUE) {
        DbgTrace(1, "  Could not open a video file!\n");
        return FALSE;
    }
    // AVI expresses the rate as dwRate / dwScale; with a scale of 1000 three decimals survive, so
    // 18.75 fps is stored as 18750 / 1000.
    const DWORD rate = static_cast<DWORD>(static_cast<LONGLONG>(dFramesPerSecond * 1000.0));
    char type[4];
    if (!ReadAt(file.h, STREAM_TYPE_AT, type, 4)) {
        DbgTrace(1, "  ReadFile() error!");
        return FALSE;
    }
    // Checked before anything is written, so a file with a different layout or another first
    // stream is left unchanged. The comparison ignores case.
    if (_strnicmp(type, "vids", 4) != 0) {
        DbgTrace(1, "  Could not find the 'vids' marker!\n");
        return FALSE;
    }
    if (!WriteAt(file.h, STREAM_SCALE_AT, 1000) || !WriteAt(file.h, STREAM_RATE_AT, rate)) {
        DbgTrace(1, "  ReadFile() error!\n");
        return FALSE;
    }
    return TRUE;
}

double FittedFrameRate(const VideoProperties& properties)
{
    // Keeps the division away from a missing or practically empty sound track.
    if (properties.dAudioLength <= 0.0001)
        return 0;
    // Rate times length is the number of frames. For example, 15 fps over 60 s is 900 frames; with
    // 48 s of sound they must play at 900 / 48 = 18.75 fps.
    return properties.dFrameRate * properties.dVideoLength / properties.dAudioLength;
}

HRESULT FitFrameRate(LPCTSTR pszFile, const VideoProperties& properties, double dRequested)
{
    if (properties.dAudioLength <= 0.0001)
        DbgTrace(2, "  No Audio!\n");
    const double fitted = FittedFrameRate(properties);
    // A fitted rate near 0 means there is no sound or no measured video. A difference below 0.001
    // is finer than one step of the stored rate, so rewriting the header would gain nothing.
    if (fitted < 0.001 || fabs(fitted - dRequested) < 0.001) {
        DbgTrace(2, "  Warning: Nothing to change! FixedFPS: %0.3f, FramesPerSecond: %0.3f\n", fitted, dRequested);
        return S_OK;
    }
    DbgTrace(4, " FixefFPS: %0.3f\n", fitted);
    return SetFrameRate(pszFile, fitted) ? S_OK : E_UNEXPECTED;
}
