// The media detector: the streams of a media file, their types, lengths and frame rates,
// and pictures of a video stream. Wine's own detector leaves out the video of AVI files
// whose pictures a Video for Windows decompressor decodes (Microsoft Video 1, Cinepak):
// AVI files are read here through Video for Windows, every other file (and a source
// filter given instead of a name) by the system's detector behind this one.
#pragma once

#include <streams.h>

#include <qedit.h>
#include <vfw.h>

#include <string>
#include <vector>

// TRUE when the RIFF chunks of the file nest: each within the list that holds it and within
// the file. The detector gives Video for Windows no other file, since Wine's copies memory
// by the sizes it reads (and leaves a file that does not nest to the system's detector).
bool RiffFileNests(const std::wstring& name, ULONGLONG* pSize = nullptr);

class CMediaDet : public CUnknown, public IMediaDet
{
public:
    static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);
    ~CMediaDet() override;

    DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    STDMETHODIMP get_Filter(IUnknown** ppFilter) override;
    STDMETHODIMP put_Filter(IUnknown* pFilter) override;
    STDMETHODIMP get_OutputStreams(LONG* pCount) override;
    STDMETHODIMP get_CurrentStream(LONG* pStream) override;
    STDMETHODIMP put_CurrentStream(LONG stream) override;
    STDMETHODIMP get_StreamType(GUID* pType) override;
    STDMETHODIMP get_StreamTypeB(BSTR* pType) override;
    STDMETHODIMP get_StreamLength(double* pLength) override;
    STDMETHODIMP get_Filename(BSTR* pName) override;
    STDMETHODIMP put_Filename(BSTR name) override;
    STDMETHODIMP GetBitmapBits(double streamTime, LONG* pBufferSize, char* pBuffer, LONG width, LONG height) override;
    STDMETHODIMP WriteBitmapBits(double streamTime, LONG width, LONG height, BSTR name) override;
    STDMETHODIMP get_StreamMediaType(AM_MEDIA_TYPE* pType) override;
    STDMETHODIMP GetSampleGrabber(ISampleGrabber** ppGrabber) override;
    STDMETHODIMP get_FrameRate(double* pFps) override;
    STDMETHODIMP EnterBitmapGrabMode(double seekTime) override;

private:
    CMediaDet(LPUNKNOWN outer, HRESULT* phr);

    struct Stream {
        CMediaType type;
        double dLength = 0; // seconds
        double dFps = 0;    // video only
    };
    // The system's detector, made on first use; NULL when it cannot be.
    IMediaDet* System();
    // Reads the AVI file's streams; FALSE (and nothing kept) when it is no AVI file.
    BOOL OpenAvi(const std::wstring& strName);
    void CloseAvi();
    const Stream* Current() const;
    // The current video stream's picture at a time, scaled (0: the stream's size) into a
    // packed 24-bit DIB.
    HRESULT GrabPicture(double streamTime, LONG width, LONG height, std::vector<BYTE>* pDib);
    HRESULT GrabPictureNoThrow(double streamTime, LONG width, LONG height, std::vector<BYTE>* pDib);

    HMODULE m_hSystemModule;
    ComPtr<IMediaDet> m_system;
    bool m_bAvi;
    std::wstring m_strName;
    ULONGLONG m_nFileSize = 0; // of the AVI file read
    std::vector<Stream> m_streams;
    LONG m_nCurrent;
    PAVIFILE m_pFile;
    PAVISTREAM m_pGrabStream; // the stream that pictures are taken of
    LONG m_nGrabbed;          // its number
    PGETFRAME m_pGetFrame;    // its decompression; NULL for uncompressed pictures
};
