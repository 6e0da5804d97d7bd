// The media detector: AVI files through Video for Windows, the rest by the system's.
#include "mediadet.h"

#include "pixels.h"

#include <cstddef>
#include <cstring>
#include <cwctype>
#include <new>

namespace
{

// The signature of a COM library's DllGetClassObject, through which System reaches the class
// factory without the registry.
typedef HRESULT(WINAPI* PFNGETCLASSOBJECT)(REFCLSID, REFIID, void**);

// The media subtype of a FOURCC or format tag.
GUID SubtypeOf(DWORD code)
{
    // Subtypes made from a FOURCC or a format tag share all but their first field, and PCM's is
    // one of them. So tag 1 gives MEDIASUBTYPE_PCM itself, and tag 0x55 the same GUID with 0x55 in
    // front.
    GUID subtype = MEDIASUBTYPE_PCM;
    subtype.Data1 = code;
    return subtype;
}

// Null for a bit count not listed here; OpenAvi then makes the subtype from the compression code.
const GUID* RgbSubtype(const BITMAPINFOHEADER& h, const BYTE* pAfter, ULONG cbAfter)
{
    switch (h.biBitCount) {
    case 8:
        return &MEDIASUBTYPE_RGB8;
    case 16:
        // The second mask is the green one: 0x07E0 has six bits and means 565. Plain BI_RGB with
        // 16 bits is 555 by definition. The masks are read only when both of the first two are
        // there.
        return h.biCompression == BI_BITFIELDS && cbAfter >= 8 && reinterpret_cast<const DWORD*>(pAfter)[1] == 0x07E0
                   ? &MEDIASUBTYPE_RGB565
                   : &MEDIASUBTYPE_RGB555;
    case 24:
        return &MEDIASUBTYPE_RGB24;
    case 32:
        return &MEDIASUBTYPE_RGB32;
    default:
        return nullptr;
    }
}

// TRUE when the file's RIFF chunks nest: every chunk lies within the list that holds it
// (and within the file), lists to 16 levels. Video for Windows trusts the sizes it reads:
// Wine's copies memory with a size read from a chunk that does not fit, so a file whose
// chunks do not nest is not given to it.
bool RiffChunksNest(HANDLE hFile, ULONGLONG nStart, ULONGLONG nEnd, int nDepth)
{
    if (nDepth > 16)
        return false;
    ULONGLONG nAt = nStart;
    // nAt never passes nEnd, so the unsigned difference cannot wrap. A rest of fewer than 8 bytes
    // cannot hold a chunk header and is let pass.
    while (nEnd - nAt >= 8) {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(nAt);
        DWORD header[3] = {}, nRead = 0;
        // Twelve bytes take in a list's type as well, but an empty chunk at the very end of the
        // file has just 8, so 8 are enough.
        if (!SetFilePointerEx(hFile, at, nullptr, FILE_BEGIN) || !ReadFile(hFile, header, 12, &nRead, nullptr) ||
            nRead < 8)
            return false;
        // Chunks are padded to an even length: one at 100 with 5 bytes of data ends at 113, and
        // the next starts at 114. The sums are made in 64 bits, so a 32-bit size cannot overflow
        // them.
        const ULONGLONG nSize = header[1], nNext = nAt + 8 + nSize + (nSize & 1);
        if (nAt + 8 + nSize > nEnd)
            return false;
        const bool bList = header[0] == mmioFOURCC('R', 'I', 'F', 'F') || header[0] == mmioFOURCC('L', 'I', 'S', 'T');
        // A list's size counts its four-byte type, so a smaller one is malformed. Its chunks start
        // after id, size and type, 12 bytes in, and must end where the list's own data ends.
        if (bList && (nSize < 4 || !RiffChunksNest(hFile, nAt + 12, nAt + 8 + nSize, nDepth + 1)))
            return false;
        // The pad byte may be missing after the last chunk; without this bound nAt would step past
        // nEnd and the loop's subtraction would wrap.
        nAt = nNext < nEnd ? nNext : nEnd;
    }
    return true;
}

bool IsAviName(const std::wstring& name)
{
    // A dot in a folder's name does no harm: for "a.avi\clip" the part after the last dot is
    // "avi\clip", which does not match.
    const size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos)
        return false;
    std::wstring extension = name.substr(dot);
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(c));
    return extension == L".avi";
}

} // namespace

bool RiffFileNests(const std::wstring& name, ULONGLONG* pSize)
{
    // Shares reading, writing and deleting, so that a file another program has open can still be
    // examined.
    HANDLE hFile = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    const bool bNests =
        GetFileSizeEx(hFile, &size) && RiffChunksNest(hFile, 0, static_cast<ULONGLONG>(size.QuadPart), 0);
    CloseHandle(hFile);
    // Given whether or not the chunks nest, but left alone when the file could not be opened.
    // GrabPicture later measures frame sizes against it.
    if (pSize)
        *pSize = static_cast<ULONGLONG>(size.QuadPart);
    return bNests;
}

CMediaDet::CMediaDet(LPUNKNOWN outer, HRESULT* phr)
    : CUnknown(TEXT("media detector"), outer, phr), m_hSystemModule(nullptr), m_bAvi(false), m_nCurrent(0),
      m_pFile(nullptr), m_pGrabStream(nullptr), m_nGrabbed(-1), m_pGetFrame(nullptr)
{
    // Counted by Video for Windows and balanced by AVIFileExit in the destructor.
    AVIFileInit();
}

CMediaDet::~CMediaDet()
{
    // The order matters: streams and file are released while Video for Windows is still
    // initialized, and the system's detector goes before the library that holds its code is
    // unloaded.
    CloseAvi();
    AVIFileExit();
    m_system = nullptr;
    if (m_hSystemModule)
        FreeLibrary(m_hSystemModule);
}

CUnknown* CALLBACK CMediaDet::CreateInstance(LPUNKNOWN outer, HRESULT* phr)
{
    CMediaDet* pDet = new (std::nothrow) CMediaDet(outer, phr);
    if (!pDet && phr)
        *phr = E_OUTOFMEMORY;
    return pDet;
}

HRESULT STDMETHODCALLTYPE CMediaDet::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IMediaDet))
        return GetInterface(static_cast<IMediaDet*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// Made at first need and kept. The pointer is lent, not counted for the caller, and is null when
// the library or its class cannot be had, so callers test it. After a failure the next call tries
// again.
IMediaDet* CMediaDet::System()
{
    if (m_system)
        return m_system;
    // The system's own detector, straight from its library (our class id is taken).
    if (!m_hSystemModule)
        m_hSystemModule = LoadLibraryW(L"qedit.dll");
    PFNGETCLASSOBJECT pfnGet =
        m_hSystemModule ? reinterpret_cast<PFNGETCLASSOBJECT>(GetProcAddress(m_hSystemModule, "DllGetClassObject"))
                        : nullptr;
    ComPtr<IClassFactory> factory;
    if (pfnGet && SUCCEEDED(pfnGet(CLSID_MediaDet, IID_IClassFactory, factory.OutVoid())))
        factory->CreateInstance(nullptr, IID_IMediaDet, m_system.OutVoid());
    return m_system;
}

// Releases in the reverse order of opening: frame reader, stream, file. Can be called with nothing
// open. With m_bAvi cleared, the interface's methods go to the system's detector until another AVI
// file is opened.
void CMediaDet::CloseAvi()
{
    if (m_pGetFrame)
        AVIStreamGetFrameClose(m_pGetFrame);
    if (m_pGrabStream)
        AVIStreamRelease(m_pGrabStream);
    if (m_pFile)
        AVIFileRelease(m_pFile);
    m_pGetFrame = nullptr;
    m_pGrabStream = nullptr;
    m_pFile = nullptr;
    m_streams.clear();
    m_bAvi = false;
}

// The tests run from cheap to costly, and the chunks are checked before Video for Windows gets to
// see the file. FALSE sends put_Filename on to the system's detector.
BOOL CMediaDet::OpenAvi(const std::wstring& strName)
{
    if (!IsAviName(strName) || !RiffFileNests(strName, &m_nFileSize) ||
        AVIFileOpenW(&m_pFile, strName.c_str(), OF_READ | OF_SHARE_DENY_NONE, nullptr) != 0)
        return FALSE;
    // The number of streams is not asked for; the first index without a stream ends the loop.
    for (LONG i = 0;; ++i) {
        PAVISTREAM pStream = nullptr;
        if (AVIFileGetStream(m_pFile, &pStream, 0, i) != 0)
            break;
        AVISTREAMINFOW info = {};
        AVIStreamInfoW(pStream, &info, sizeof info);
        LONG cbFormat = 0;
        AVIStreamFormatSize(pStream, AVIStreamStart(pStream), &cbFormat);
        std::vector<BYTE> format(cbFormat > 0 ? cbFormat : 0);
        if (cbFormat > 0)
            AVIStreamReadFormat(pStream, AVIStreamStart(pStream), format.data(), &cbFormat);
        Stream s;
        // Seconds per sample: a scale of 1001 and a rate of 30000 give about 0.03337 s, so 300
        // frames last 10.01 s. A rate of 0 gives 0 and with it a length and frame rate of 0, not a
        // division by zero.
        const double unit = info.dwRate ? static_cast<double>(info.dwScale) / info.dwRate : 0;
        s.dLength = AVIStreamLength(pStream) * unit;
        if (info.fccType == streamtypeVIDEO && format.size() >= sizeof(BITMAPINFOHEADER)) {
            const BITMAPINFOHEADER& h = *reinterpret_cast<const BITMAPINFOHEADER*>(format.data());
            const BYTE* pAfter = format.data() + h.biSize;
            // What follows the header: the colour table or the masks. A biSize larger than the
            // format itself gives 0, and pAfter is then not read.
            const ULONG cbAfter = static_cast<ULONG>(format.size() > h.biSize ? format.size() - h.biSize : 0);
            const bool rgb = h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
            const GUID* pRgb = rgb ? RgbSubtype(h, pAfter, cbAfter) : nullptr;
            const GUID subtype = pRgb ? *pRgb : SubtypeOf(h.biCompression);
            s.type.SetType(&MEDIATYPE_Video);
            s.type.SetSubtype(&subtype);
            s.type.SetFormatType(&FORMAT_VideoInfo);
            VIDEOINFOHEADER* vih =
                reinterpret_cast<VIDEOINFOHEADER*>(s.type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER) + cbAfter));
            // Without memory the type stays without a format block, which GrabPicture tests for.
            if (vih) {
                vih->AvgTimePerFrame = static_cast<REFERENCE_TIME>(unit * 10000000.0 + 0.5);
                vih->bmiHeader = h;
                // Only the basic header is copied, so its size must say so even if the stored one
                // was longer; the colours or masks then follow directly behind it.
                vih->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
                if (cbAfter)
                    CopyMemory(vih + 1, pAfter, cbAfter);
            }
            s.type.SetTemporalCompression(!rgb);
            if (rgb)
                s.type.SetSampleSize(h.biSizeImage);
            s.dFps = unit > 0 ? 1.0 / unit : 0;
        } else if (info.fccType == streamtypeAUDIO && format.size() >= sizeof(WAVEFORMAT)) {
            const WAVEFORMATEX& wf = *reinterpret_cast<const WAVEFORMATEX*>(format.data());
            const GUID subtype = SubtypeOf(wf.wFormatTag);
            s.type.SetType(&MEDIATYPE_Audio);
            s.type.SetSubtype(&subtype);
            s.type.SetFormatType(&FORMAT_WaveFormatEx);
            s.type.SetFormat(format.data(), static_cast<ULONG>(format.size()));
        } else {
            // Streams of other kinds are listed too, so that the numbers match those in the file.
            // A video or audio stream whose format is too short also ends up here, as
            // MEDIATYPE_NULL.
            s.type.SetType(info.fccType == streamtypeTEXT   ? &MEDIATYPE_Text
                           : info.fccType == streamtypeMIDI ? &MEDIATYPE_Midi
                                                            : &MEDIATYPE_NULL);
        }
        m_streams.push_back(s);
        // Only the description is kept; GrabPicture opens the stream again by its number.
        AVIStreamRelease(pStream);
    }
    m_bAvi = true;
    return TRUE;
}

// Null when the file has no streams, since m_nCurrent is then 0 in an empty list.
const CMediaDet::Stream* CMediaDet::Current() const
{
    return m_nCurrent >= 0 && m_nCurrent < static_cast<LONG>(m_streams.size()) ? &m_streams[m_nCurrent] : nullptr;
}

STDMETHODIMP CMediaDet::put_Filename(BSTR name)
{
    if (!name)
        return E_POINTER;
    // The old file is closed first, so if the new one does not open nothing of the old one is left
    // to answer for it.
    CloseAvi();
    m_nCurrent = 0;
    // Takes the length from the BSTR and does not look for a terminator.
    m_strName.assign(name, SysStringLen(name));
    if (OpenAvi(m_strName))
        return S_OK;
    IMediaDet* pSystem = System();
    return pSystem ? pSystem->put_Filename(name) : REGDB_E_CLASSNOTREG;
}

STDMETHODIMP CMediaDet::get_Filename(BSTR* pName)
{
    if (!pName)
        return E_POINTER;
    if (!m_bAvi)
        return System() ? System()->get_Filename(pName) : E_UNEXPECTED;
    *pName = SysAllocStringLen(m_strName.c_str(), static_cast<UINT>(m_strName.size()));
    return *pName ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CMediaDet::get_Filter(IUnknown** ppFilter)
{
    if (!ppFilter)
        return E_POINTER;
    if (m_bAvi) {
        *ppFilter = nullptr;
        return S_FALSE; // an AVI file is read without a source filter
    }
    return System() ? System()->get_Filter(ppFilter) : E_UNEXPECTED;
}

STDMETHODIMP CMediaDet::put_Filter(IUnknown* pFilter)
{
    // A filter is the system detector's business alone, so an open AVI file is given up first;
    // otherwise m_bAvi would keep the later calls away from it.
    CloseAvi();
    m_nCurrent = 0;
    m_strName.clear();
    return System() ? System()->put_Filter(pFilter) : REGDB_E_CLASSNOTREG;
}

STDMETHODIMP CMediaDet::get_OutputStreams(LONG* pCount)
{
    if (!pCount)
        return E_POINTER;
    if (!m_bAvi)
        return System() ? System()->get_OutputStreams(pCount) : E_UNEXPECTED;
    *pCount = static_cast<LONG>(m_streams.size());
    return S_OK;
}

STDMETHODIMP CMediaDet::get_CurrentStream(LONG* pStream)
{
    if (!pStream)
        return E_POINTER;
    if (!m_bAvi)
        return System() ? System()->get_CurrentStream(pStream) : E_UNEXPECTED;
    *pStream = m_nCurrent;
    return S_OK;
}

STDMETHODIMP CMediaDet::put_CurrentStream(LONG stream)
{
    if (!m_bAvi)
        return System() ? System()->put_CurrentStream(stream) : E_UNEXPECTED;
    if (stream < 0 || stream >= static_cast<LONG>(m_streams.size()))
        return E_INVALIDARG;
    // An open grabbing stream is left as it is; GrabPicture sees by m_nGrabbed that the number has
    // changed.
    m_nCurrent = stream;
    return S_OK;
}

STDMETHODIMP CMediaDet::get_StreamType(GUID* pType)
{
    if (!pType)
        return E_POINTER;
    if (!m_bAvi)
        return System() ? System()->get_StreamType(pType) : E_UNEXPECTED;
    const Stream* s = Current();
    if (!s)
        return E_INVALIDARG;
    *pType = *s->type.Type();
    return S_OK;
}

STDMETHODIMP CMediaDet::get_StreamTypeB(BSTR* pType)
{
    if (!pType)
        return E_POINTER;
    if (!m_bAvi)
        return System() ? System()->get_StreamTypeB(pType) : E_UNEXPECTED;
    GUID type;
    HRESULT hr = get_StreamType(&type);
    if (FAILED(hr))
        return hr;
    // The text of a GUID has 32 digits, 4 hyphens and 2 braces, 39 characters with the terminator.
    WCHAR text[40];
    StringFromGUID2(type, text, 40);
    *pType = SysAllocString(text);
    return *pType ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CMediaDet::get_StreamLength(double* pLength)
{
    if (!pLength)
        return E_POINTER;
    if (!m_bAvi)
        return System() ? System()->get_StreamLength(pLength) : E_UNEXPECTED;
    const Stream* s = Current();
    if (!s)
        return E_INVALIDARG;
    *pLength = s->dLength;
    return S_OK;
}

STDMETHODIMP CMediaDet::get_StreamMediaType(AM_MEDIA_TYPE* pType)
{
    if (!pType)
        return E_POINTER;
    if (!m_bAvi)
        return System() ? System()->get_StreamMediaType(pType) : E_UNEXPECTED;
    const Stream* s = Current();
    if (!s)
        return E_INVALIDARG;
    // Copies the format block as well; the copy belongs to the caller, who frees it.
    return CopyMediaType(pType, &s->type);
}

STDMETHODIMP CMediaDet::get_FrameRate(double* pFps)
{
    if (!pFps)
        return E_POINTER;
    if (!m_bAvi)
        return System() ? System()->get_FrameRate(pFps) : E_UNEXPECTED;
    const Stream* s = Current();
    if (!s)
        return E_INVALIDARG;
    if (!IsEqualGUID(*s->type.Type(), MEDIATYPE_Video))
        return VFW_E_INVALIDMEDIATYPE;
    *pFps = s->dFps;
    return S_OK;
}

STDMETHODIMP CMediaDet::GetSampleGrabber(ISampleGrabber** ppGrabber)
{
    if (!ppGrabber)
        return E_POINTER;
    if (!m_bAvi)
        return System() ? System()->GetSampleGrabber(ppGrabber) : E_UNEXPECTED;
    *ppGrabber = nullptr;
    return E_NOINTERFACE; // an AVI file's pictures come without a grabber
}

STDMETHODIMP CMediaDet::EnterBitmapGrabMode(double seekTime)
{
    // For an AVI file there is no mode to enter: this just tells whether the current stream has
    // pictures, and GrabPicture opens what it needs when the first one is asked for.
    if (!m_bAvi)
        return System() ? System()->EnterBitmapGrabMode(seekTime) : E_UNEXPECTED;
    const Stream* s = Current();
    return s && IsEqualGUID(*s->type.Type(), MEDIATYPE_Video) ? S_OK : VFW_E_INVALIDMEDIATYPE;
}

HRESULT CMediaDet::GrabPictureNoThrow(double streamTime, LONG width, LONG height, std::vector<BYTE>* pDib)
{
    // No exception leaves a COM call: a picture the memory cannot hold is E_OUTOFMEMORY.
    try {
        return GrabPicture(streamTime, width, height, pDib);
    } catch (const std::bad_alloc&) {
        pDib->clear();
        return E_OUTOFMEMORY;
    }
}

// Finds the frame for the time, gets it as a DIB, decoded by the frame reader or as stored, and
// scales it. Stream and frame reader stay open between calls, so a row of pictures from one stream
// opens them once.
HRESULT CMediaDet::GrabPicture(double streamTime, LONG width, LONG height, std::vector<BYTE>* pDib)
{
    const Stream* s = Current();
    if (!s || !IsEqualGUID(*s->type.Type(), MEDIATYPE_Video))
        return VFW_E_INVALIDMEDIATYPE;
    const VIDEOINFOHEADER* vih = reinterpret_cast<const VIDEOINFOHEADER*>(s->type.Format());
    // The length test also covers the subtraction further down, where the header's offset is taken
    // from the format's length.
    if (!vih || s->type.FormatLength() < sizeof(VIDEOINFOHEADER))
        return VFW_E_INVALIDMEDIATYPE;
    const bool bUncompressed = vih->bmiHeader.biCompression == BI_RGB || vih->bmiHeader.biCompression == BI_BITFIELDS;
    // The open stream belongs to another stream number; its frame reader is closed before the
    // stream it reads from.
    if (m_pGrabStream && m_nGrabbed != m_nCurrent) {
        if (m_pGetFrame)
            AVIStreamGetFrameClose(m_pGetFrame);
        AVIStreamRelease(m_pGrabStream);
        m_pGetFrame = nullptr;
        m_pGrabStream = nullptr;
    }
    if (!m_pGrabStream) {
        if (AVIFileGetStream(m_pFile, &m_pGrabStream, 0, m_nCurrent) != 0)
            return E_FAIL;
        m_nGrabbed = m_nCurrent;
        // Uncompressed pictures are read as they are stored: Wine's frame reader hands out
        // the first picture of such a stream for every frame asked after it.
        if (!bUncompressed) {
            m_pGetFrame = AVIStreamGetFrameOpen(m_pGrabStream, nullptr);
            if (!m_pGetFrame)
                return VFW_E_CANNOT_CONNECT;
        }
    }
    // The small addition below makes up for rounding: at 10 pictures a second, 0.3 / 0.1 comes out
    // just under 3 and would be cut to frame 2. A stream without a frame rate gives its first
    // frame.
    const double frameTime = s->dFps > 0 ? 1.0 / s->dFps : 0;
    LONG frame = AVIStreamStart(m_pGrabStream) + (frameTime > 0 ? static_cast<LONG>(streamTime / frameTime + 1e-6) : 0);
    // The end is one past the last frame, so a time beyond the stream shows the last one.
    if (frame >= AVIStreamEnd(m_pGrabStream))
        frame = AVIStreamEnd(m_pGrabStream) - 1;
    // The last frame with data at or before it: beyond the frames the file's index holds,
    // Video for Windows would read past its index (Wine ends the process there), and an
    // empty chunk stands for a dropped frame, for which the one before it shows.
    frame = AVIStreamFindSample(m_pGrabStream, frame, FIND_ANY | FIND_PREV);
    if (frame < 0)
        return E_FAIL;
    Picture picture, scaled;
    if (m_pGetFrame) {
        const BITMAPINFOHEADER* pHeader = static_cast<const BITMAPINFOHEADER*>(AVIStreamGetFrame(m_pGetFrame, frame));
        // The frame reader hands out a header with the picture behind it but no length, so the
        // length is worked out from the header.
        if (!pHeader || !PictureFromDib(*pHeader, PackedDibSize(*pHeader), &picture))
            return E_FAIL;
    } else {
        // The stored header with its colours or masks, then the picture.
        std::vector<BYTE> dib(s->type.FormatLength() - offsetof(VIDEOINFOHEADER, bmiHeader));
        // The format block from bmiHeader on has the layout of a packed DIB without its picture,
        // so header and colours are copied in one piece.
        std::memcpy(dib.data(), &vih->bmiHeader, dib.size());
        // The size comes from the file's index: one larger than the file is a damaged entry.
        LONG cbFrame = 0;
        // Without a buffer the call gives just the frame's size. It is tested before memory is
        // taken for it.
        if (AVIStreamRead(m_pGrabStream, frame, 1, nullptr, 0, &cbFrame, nullptr) != 0 || cbFrame <= 0 ||
            static_cast<ULONGLONG>(cbFrame) > m_nFileSize)
            return E_FAIL;
        const size_t cbHeader = dib.size();
        dib.resize(cbHeader + static_cast<size_t>(cbFrame));
        if (AVIStreamRead(m_pGrabStream, frame, 1, dib.data() + cbHeader, cbFrame, &cbFrame, nullptr) != 0)
            return E_FAIL;
        if (!PictureFromDib(*reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()), dib.size(), &picture))
            return E_FAIL;
    }
    // Width and height fall back to the picture's own separately: with 160 and 0, a picture of 320
    // by 240 becomes 160 by 240.
    ScalePicture(picture, width > 0 ? width : picture.nWidth, height > 0 ? height : picture.nHeight, &scaled);
    *pDib = DibFromPicture(scaled);
    return S_OK;
}

STDMETHODIMP CMediaDet::GetBitmapBits(double streamTime, LONG* pBufferSize, char* pBuffer, LONG width, LONG height)
{
    if (!m_bAvi)
        return System() ? System()->GetBitmapBits(streamTime, pBufferSize, pBuffer, width, height) : E_UNEXPECTED;
    // Without a buffer the call asks for the size, and no picture is read. Rows have 3 bytes a
    // pixel and are filled up to a multiple of 4: 322 pixels take 966 bytes, stored as 968, so 240
    // rows and the 40 bytes of the header make 232360.
    if (!pBuffer) {
        if (!pBufferSize)
            return E_POINTER;
        *pBufferSize = static_cast<LONG>(sizeof(BITMAPINFOHEADER) + ((width * 3 + 3) & ~3) * height);
        return S_OK;
    }
    std::vector<BYTE> dib;
    HRESULT hr = GrabPictureNoThrow(streamTime, width, height, &dib);
    if (FAILED(hr))
        return hr;
    if (pBufferSize && *pBufferSize < static_cast<LONG>(dib.size()))
        return E_OUTOFMEMORY;
    CopyMemory(pBuffer, dib.data(), dib.size());
    return S_OK;
}

STDMETHODIMP CMediaDet::WriteBitmapBits(double streamTime, LONG width, LONG height, BSTR name)
{
    if (!m_bAvi)
        return System() ? System()->WriteBitmapBits(streamTime, width, height, name) : E_UNEXPECTED;
    if (!name)
        return E_POINTER;
    std::vector<BYTE> dib;
    HRESULT hr = GrabPictureNoThrow(streamTime, width, height, &dib);
    if (FAILED(hr))
        return hr;
    // The picture's bits start right after the two headers, 14 + 40 = 54 bytes into the file, with
    // no colour table between.
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(sizeof file + dib.size()), 0, 0,
                             sizeof file + sizeof(BITMAPINFOHEADER)};
    // An existing file is replaced. The picture is grabbed before this, so a failed grab leaves
    // that file untouched.
    HANDLE hFile = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return HRESULT_FROM_WIN32(GetLastError());
    DWORD written = 0;
    const BOOL ok = WriteFile(hFile, &file, sizeof file, &written, nullptr) &&
                    WriteFile(hFile, dib.data(), static_cast<DWORD>(dib.size()), &written, nullptr);
    // The error is fetched before CloseHandle, which could overwrite it.
    hr = ok ? S_OK : HRESULT_FROM_WIN32(GetLastError());
    CloseHandle(hFile);
    return hr;
}
