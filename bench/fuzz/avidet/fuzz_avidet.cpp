// Mutation driver of the media detector on AVI files: the input is written as an AVI file,
// which the detector opens (when Video for Windows can open it at all); every stream's type, media type, length and
// frame rate are read, and a small picture of each video stream at its start and in its middle.
#include "mediadet.h"

#include "FuzzDriver.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

IMediaDet* g_pDet = nullptr; // the detector of the input being read

void ReadPicture(double time)
{
    const LONG width = 16, height = 12;
    LONG cbBuffer = 0;
    if (FAILED(g_pDet->GetBitmapBits(time, &cbBuffer, nullptr, width, height)))
        return;
    FuzzCheck(cbBuffer == static_cast<LONG>(sizeof(BITMAPINFOHEADER) + 48 * height), "the size of the picture asked");
    std::vector<char> buffer(cbBuffer);
    if (SUCCEEDED(g_pDet->GetBitmapBits(time, &cbBuffer, buffer.data(), width, height))) {
        const BITMAPINFOHEADER* h = reinterpret_cast<const BITMAPINFOHEADER*>(buffer.data());
        FuzzCheck(h->biWidth == width && h->biHeight == height && h->biBitCount == 24, "the picture as asked");
    }
}

// A new detector for each input: the last one lets its file go when it is released.
IMediaDet* NewDetector()
{
    HRESULT hr = S_OK;
    CUnknown* pUnknown = CMediaDet::CreateInstance(nullptr, &hr);
    IMediaDet* pDet = nullptr;
    if (pUnknown && FAILED(pUnknown->NonDelegatingQueryInterface(IID_IMediaDet, reinterpret_cast<void**>(&pDet))))
        delete pUnknown;
    return pDet;
}

void ReadStreams()
{
    LONG nStreams = 0;
    if (FAILED(g_pDet->get_OutputStreams(&nStreams)))
        return;
    FuzzCheck(nStreams >= 0, "a count of streams");
    for (LONG i = 0; i < nStreams && i < 8; ++i) {
        if (FAILED(g_pDet->put_CurrentStream(i)))
            continue;
        GUID type = GUID_NULL;
        g_pDet->get_StreamType(&type);
        AM_MEDIA_TYPE mt = {};
        if (SUCCEEDED(g_pDet->get_StreamMediaType(&mt))) {
            FuzzCheck(IsEqualGUID(mt.majortype, type), "the media type of the stream's type");
            FuzzCheck((mt.cbFormat == 0) == (mt.pbFormat == nullptr), "a format block of its size");
            FreeMediaType(mt);
        }
        double dLength = 0, dFps = 0;
        g_pDet->get_StreamLength(&dLength);
        g_pDet->get_FrameRate(&dFps);
        if (IsEqualGUID(type, MEDIATYPE_Video)) {
            ReadPicture(0);
            if (std::isfinite(dLength) && dLength > 0)
                ReadPicture(dLength / 2);
        }
    }
}

std::wstring Wide(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

} // namespace

void FuzzSetUp(FuzzSettings& settings)
{
    CoInitialize(nullptr);
    AVIFileInit();
    settings.nMaxSize = 256 * 1024;
    settings.tokens = {"RIFF", "AVI ", "LIST", "hdrl", "avih", "strl", "strh", "strf", "movi", "idx1", "vids",
                       "auds", "00dc", "00db", "01wb", "JUNK", "CRAM", "cvid", "DIB ", "odml", "indx", "ix00"};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    const std::string path = FuzzScratchFile("clip.avi", pData, nSize);
    g_pDet = NewDetector();
    FuzzCheck(g_pDet != nullptr, "the detector is made");
    if (path.empty() || !g_pDet)
        return;
    const std::wstring name = Wide(path);
    // A file that Video for Windows cannot open the detector hands to the system's own
    // (Wine's, over GStreamer), which is not ours to run here: it can hang on such a file.
    PAVIFILE pFile = nullptr;
    if (!RiffFileNests(name) || AVIFileOpenW(&pFile, name.c_str(), OF_READ | OF_SHARE_DENY_NONE, nullptr) != 0) {
        g_pDet->Release();
        g_pDet = nullptr;
        return;
    }
    AVIFileRelease(pFile);
    BSTR bstrName = SysAllocStringLen(name.c_str(), static_cast<UINT>(name.size()));
    if (SUCCEEDED(g_pDet->put_Filename(bstrName)))
        ReadStreams();
    SysFreeString(bstrName);
    g_pDet->Release();
    g_pDet = nullptr;
}
