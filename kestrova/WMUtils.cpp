// WMUtils.cpp: the Windows Media utilities of the WMV export.
#include <afxwin.h>

#include "WMUtils.h"

#include <dvdmedia.h>
#include <qedit.h>

#include "EngineResources.h"
#include "MediaTypeEx.h"
#include "dbg_util.h"
#include "dsbase/comptr.h"

namespace
{

HMODULE g_hWmvCore = nullptr;
char g_szProfile[MAX_PATH];
WmUtilsReporter g_pReporter = nullptr;

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

void TraceMediaType(int nLevel, LPCTSTR pszLabel, const AM_MEDIA_TYPE* pmt)
{
    DbgTrace(nLevel, "%s%s", pszLabel, (LPCTSTR)DescribeMediaType(*pmt, nullptr));
}

HRESULT LastError()
{
    DWORD nError = GetLastError();
    return nError ? HRESULT_FROM_WIN32(nError) : E_FAIL;
}

FARPROC WmvCoreFunction(const char* pszName)
{
    if (FAILED(InitWmvCoreLib()))
        DbgTrace(1, "  InitWmvCoreLib() failed.");
    return g_hWmvCore ? GetProcAddress(g_hWmvCore, pszName) : nullptr;
}

// The video size of a media type whose format is a video info header (either form).
BOOL VideoSizeOf(const AM_MEDIA_TYPE& mt, long& nWidth, long& nHeight)
{
    const BITMAPINFOHEADER* pHeader = nullptr;
    if (IsEqualGUID(mt.formattype, FORMAT_VideoInfo) && mt.cbFormat >= sizeof(VIDEOINFOHEADER)) {
        pHeader = &reinterpret_cast<const VIDEOINFOHEADER*>(mt.pbFormat)->bmiHeader;
        TraceMediaType(6, "  Video Media Type: ", &mt);
        DbgTrace(7, "  FORMAT_VideoInfo, BITMAPINFOHEADER: Width: %d, Height: %d", static_cast<int>(pHeader->biWidth),
                 static_cast<int>(pHeader->biHeight));
    } else if (IsEqualGUID(mt.formattype, FORMAT_VideoInfo2) && mt.cbFormat >= sizeof(VIDEOINFOHEADER2)) {
        pHeader = &reinterpret_cast<const VIDEOINFOHEADER2*>(mt.pbFormat)->bmiHeader;
        TraceMediaType(6, "  Video Media Type: ", &mt);
        DbgTrace(7, "  FORMAT_VideoInfo2, BITMAPINFOHEADER: Width: %d, Height: %d", static_cast<int>(pHeader->biWidth),
                 static_cast<int>(pHeader->biHeight));
    }
    if (!pHeader)
        return FALSE;
    nWidth = pHeader->biWidth;
    nHeight = pHeader->biHeight;
    return TRUE;
}

// One video stream of a profile given the frame size. S_OK also when the stream was left
// as it is; hrLast takes the result of the last call made.
HRESULT SizeVideoStream(IWMProfile* pProfile, IWMStreamConfig* pStream, long nWidth, long nHeight, HRESULT& hrLast)
{
    ComPtr<IWMMediaProps> pProps;
    HRESULT hr = pStream->QueryInterface(IID_IWMMediaProps, pProps.OutVoid());
    if (FAILED(hr)) {
        DbgTrace(1, "  Failed to QI for IWMMediaProps, hr=0x%08x", Hr(hr));
        return hr;
    }
    DWORD cbType = 0;
    hrLast = hr = pProps->GetMediaType(nullptr, &cbType);
    if (FAILED(hr)) {
        DbgTrace(1, "  GetMediaType(NULL, ...), hr=0x%08x", Hr(hr));
        return hr;
    }
    BYTE* pData = new (std::nothrow) BYTE[cbType];
    if (!pData) {
        hrLast = E_OUTOFMEMORY;
        DbgTrace(1, "  Out of memory, hr=0x%08x", Hr(E_OUTOFMEMORY));
        return S_OK;
    }
    memset(pData, 0, cbType);
    WM_MEDIA_TYPE* pType = reinterpret_cast<WM_MEDIA_TYPE*>(pData);
    hrLast = hr = pProps->GetMediaType(pType, &cbType);
    if (FAILED(hr)) {
        DbgTrace(1, "  GetMediaType(pData, ...), hr=0x%08x", Hr(hr));
    } else if (IsEqualGUID(pType->formattype, WMFORMAT_VideoInfo) && pType->cbFormat >= sizeof(VIDEOINFOHEADER)) {
        VIDEOINFOHEADER* pVih = reinterpret_cast<VIDEOINFOHEADER*>(pType->pbFormat);
        pVih->bmiHeader.biWidth = nWidth;
        pVih->bmiHeader.biHeight = nHeight;
        hrLast = hr = pProps->SetMediaType(pType);
        if (FAILED(hr)) {
            DbgTrace(1, " SetMediaType() failed, hr=0x%08x", Hr(hr));
            TraceMediaType(6, "Video Media Type: ", reinterpret_cast<const AM_MEDIA_TYPE*>(pType));
        } else {
            hrLast = hr = pProfile->ReconfigStream(pStream);
            if (FAILED(hr))
                DbgTrace(1, "  ReconfigStream() failed, hr=0x%08x", Hr(hr));
        }
    } else {
        DbgTrace(3, "  Video Media Type is not WMFORMAT_VideoInfo");
    }
    delete[] pData;
    return S_OK;
}

} // namespace

void SetWmUtilsReporter(WmUtilsReporter reporter)
{
    g_pReporter = reporter;
}

HRESULT InitWmvCoreLib()
{
    DbgTrace(3, "[InitWmvCoreLib]");
    if (g_hWmvCore) {
        DbgTrace(3, "  WMVCORE.DLL is already loaded !");
        return S_OK;
    }
    // From the system folder only: a library of that name in the current or the document's
    // folder is never taken for it.
    TCHAR szPath[MAX_PATH];
    const UINT nLength = GetSystemDirectory(szPath, MAX_PATH);
    if (nLength > 0 && nLength + 13 < MAX_PATH) {
        lstrcat(szPath, _T("\\WMVCORE.DLL"));
        g_hWmvCore = LoadLibrary(szPath);
    }
    if (!g_hWmvCore) {
        HRESULT hr = LastError();
        DbgTrace(1, " Could not load WMVCORE.DLL, hr=0x%08x", Hr(hr));
        if (g_pReporter)
            g_pReporter(IDS_WMVCORE_MISSING);
        return hr;
    }
    return S_OK;
}

extern "C" HRESULT WINAPI WMCreateProfileManager(IWMProfileManager** ppManager)
{
    DbgTrace(3, "[WMCreateProfileManager]");
    auto pfn = reinterpret_cast<PFN_WMCreateProfileManager>(WmvCoreFunction("WMCreateProfileManager"));
    if (!pfn) {
        DbgTrace(1, "  Could not get WMCreateProfileManager() address !");
        return E_INVALIDARG;
    }
    return pfn(ppManager);
}

extern "C" HRESULT WINAPI WMCreateIndexer(IWMIndexer** ppIndexer)
{
    DbgTrace(3, "[WMCreateIndexer]");
    auto pfn = reinterpret_cast<PFN_WMCreateIndexer>(WmvCoreFunction("WMCreateIndexer"));
    if (!pfn) {
        DbgTrace(1, "  Could not get WMCreateIndexer() address !");
        return E_INVALIDARG;
    }
    return pfn(ppIndexer);
}

HRESULT CreateProfileManager(IWMProfileManager** ppManager)
{
    DbgTrace(3, "[CreateProfileManager]");
    HRESULT hr = WMCreateProfileManager(ppManager);
    if (FAILED(hr))
        DbgTrace(1, "  WMCreateProfileManager() failed, hr=0x%08x", Hr(hr));
    return hr;
}

HRESULT LoadCustomProfile(LPCSTR pszPath, IWMProfile** ppProfile, BOOL* pbSizeFromSource)
{
    DbgTrace(3, "[LoadCustomProfile]");
    if (!pszPath) {
        DbgTrace(1, "  Profile Name == NULL");
        return E_POINTER;
    }
    DbgTrace(3, "  Profile: %s", pszPath);
    ComPtr<IWMProfileManager> pManager;
    HRESULT hr = CreateProfileManager(pManager.Out());
    if (FAILED(hr)) {
        DbgTrace(1, "  CreateProfileManager() failed, hr=0x%08x", Hr(hr));
        return hr;
    }
    HANDLE hFile =
        CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        hr = LastError();
        DbgTrace(1, "  CreateFile() failed, hr=0x%08x", Hr(hr));
        return hr;
    }
    if (GetFileType(hFile) != FILE_TYPE_DISK) {
        CloseHandle(hFile);
        hr = static_cast<HRESULT>(0xC00D001CL);
        DbgTrace(1, "  Invalid File Type, hr=0x%08x", Hr(hr));
        return hr;
    }
    DWORD cbSize = GetFileSize(hFile, nullptr);
    if (cbSize == INVALID_FILE_SIZE) {
        hr = LastError();
        DbgTrace(1, "  GetFileSize() failed, hr=0x%08x", Hr(hr));
        CloseHandle(hFile);
        return hr;
    }
    BYTE* pBuffer = new (std::nothrow) BYTE[cbSize + 2];
    if (!pBuffer) {
        DbgTrace(1, "  Could not allocate memory for profile, hr=0x%08x", Hr(E_OUTOFMEMORY));
        CloseHandle(hFile);
        return E_OUTOFMEMORY;
    }
    memset(pBuffer, 0, cbSize + 2);
    DWORD cbRead = 0;
    if (!ReadFile(hFile, pBuffer, cbSize, &cbRead, nullptr) || cbRead != cbSize) {
        hr = LastError();
        DbgTrace(1, "  ReadFile() failed, hr=0x%08x", Hr(hr));
    } else {
        // UTF-16 text; the two zero bytes end it.
        const WCHAR* pszText = reinterpret_cast<const WCHAR*>(pBuffer);
        hr = pManager->LoadProfileByData(pszText, ppProfile);
        if (FAILED(hr))
            DbgTrace(1, "  LoadProfileByData() failed, hr=0x%08x", Hr(hr));
        if (pbSizeFromSource && (wcsstr(pszText, L"biwidth=\"0\"") || wcsstr(pszText, L"biheight=\"0\"")))
            *pbSizeFromSource = TRUE;
    }
    delete[] pBuffer;
    CloseHandle(hFile);
    return hr;
}

LPCSTR GetValidProfile(LPCSTR pszPath, BOOL bFileHasAudio)
{
    DbgTrace(3, "[GetValidProfile]: Profile: %s, Audio: %s", pszPath ? pszPath : "NULL", bFileHasAudio ? "Y" : "N");
    if (!pszPath)
        return nullptr;
    // The corrected name gains a character: it must fit the buffer too.
    if (strlen(pszPath) + 2 > sizeof g_szProfile) {
        DbgTrace(1, "  Error: the profile path does not fit %u characters", static_cast<unsigned>(MAX_PATH));
        return pszPath;
    }
    strcpy(g_szProfile, pszPath);
    ComPtr<IWMProfile> pProfile;
    HRESULT hr = LoadCustomProfile(pszPath, pProfile.Out(), nullptr);
    if (FAILED(hr)) {
        DbgTrace(1, "  LoadCustomProfile() failed, hr=0x%08x", Hr(hr));
        return pszPath;
    }
    DWORD nStreams = 0;
    hr = pProfile->GetStreamCount(&nStreams);
    if (FAILED(hr)) {
        DbgTrace(1, "  GetStreamCount() failed, hr=0x%08x", Hr(hr));
        return pszPath;
    }
    BOOL bAudio = FALSE, bVideo = FALSE;
    for (DWORD i = 1; i <= nStreams; ++i) {
        ComPtr<IWMStreamConfig> pStream;
        hr = pProfile->GetStreamByNumber(static_cast<WORD>(i), pStream.Out());
        if (FAILED(hr)) {
            DbgTrace(1, "  GetStreamByNumber(%d) failed, hr=0x%08x", static_cast<int>(i), Hr(hr));
            return pszPath;
        }
        GUID type;
        hr = pStream->GetStreamType(&type);
        if (FAILED(hr)) {
            DbgTrace(1, "  GetStreamType() failed, hr=0x%08x", Hr(hr));
            return pszPath;
        }
        bAudio = bAudio || IsEqualGUID(type, WMMEDIATYPE_Audio);
        bVideo = bVideo || IsEqualGUID(type, WMMEDIATYPE_Video);
    }
    DbgTrace(3, "  Audio Stream: %s, Video Stream: %s", bAudio ? "Y" : "N", bVideo ? "Y" : "N");
    if (!bAudio == !bFileHasAudio)
        return pszPath;
    DbgTrace(3, "  Profile name is invalid. Trying to correct profile name ...");
    if (bFileHasAudio && !strstr(g_szProfile, "a.prx")) {
        if (char* p = strstr(g_szProfile, ".prx"))
            strcpy(p, "a.prx");
    } else if (!bFileHasAudio) {
        if (char* p = strstr(g_szProfile, "a.prx"))
            strcpy(p, ".prx");
    }
    DbgTrace(3, "Corrected Profile: %s", g_szProfile);
    return g_szProfile;
}

void GetVideoSizeFromPin(IBaseFilter* pFilter, long& nWidth, long& nHeight)
{
    DbgTrace(3, "[GetVideoSizeFromPin]");
    nWidth = nHeight = 0;
    ComPtr<IEnumPins> pPins;
    HRESULT hr = pFilter ? pFilter->EnumPins(pPins.Out()) : E_POINTER;
    if (FAILED(hr)) {
        DbgTrace(1, "  EnumPins() failed, hr=0x%08x", Hr(hr));
        return;
    }
    for (ComPtr<IPin> pPin; pPins->Next(1, pPin.Out(), nullptr) == S_OK;) {
        AM_MEDIA_TYPE mt = {};
        if (FAILED(pPin->ConnectionMediaType(&mt)))
            continue;
        BOOL bFound = VideoSizeOf(mt, nWidth, nHeight);
        FreeMediaType(mt);
        if (bFound)
            return;
    }
}

HRESULT SetNativeVideoSize(IBaseFilter* pFilter, IWMProfile* pProfile, int nMode)
{
    DbgTrace(3, "[SetNativeVideoSize]");
    if (!pProfile)
        return E_POINTER;
    long nWidth = 640, nHeight = 480;
    if (nMode != 1)
        GetVideoSizeFromPin(pFilter, nWidth, nHeight);
    DWORD nStreams = 0;
    HRESULT hr = pProfile->GetStreamCount(&nStreams);
    if (FAILED(hr)) {
        DbgTrace(1, "  GetStreamCount() failed, hr=0x%08x", Hr(hr));
        return hr;
    }
    for (WORD n = 1; n <= nStreams; ++n) {
        ComPtr<IWMStreamConfig> pStream;
        hr = pProfile->GetStreamByNumber(n, pStream.Out());
        if (FAILED(hr)) {
            DbgTrace(1, "  GetStreamByNumber(%d, ...) failed, hr=0x%08x", n, Hr(hr));
            return hr;
        }
        GUID type;
        hr = pStream->GetStreamType(&type);
        if (FAILED(hr)) {
            DbgTrace(1, "  GetStreamType() failed, hr=0x%08x", Hr(hr));
            return hr;
        }
        if (!IsEqualGUID(type, WMMEDIATYPE_Video))
            continue;
        HRESULT hrStream = SizeVideoStream(pProfile, pStream, nWidth, nHeight, hr);
        if (FAILED(hrStream))
            return hrStream;
    }
    return hr;
}

HRESULT CreateFilterGraph(IGraphBuilder** ppGraph)
{
    DbgTrace(3, "[CreateFilterGraph]");
    if (!ppGraph)
        return E_POINTER;
    HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                  reinterpret_cast<void**>(ppGraph));
    if (FAILED(hr)) {
        DbgTrace(1, "  CreateFilterGraph() failed, hr=0x%08x", Hr(hr));
        *ppGraph = nullptr;
    }
    return hr;
}

HRESULT CreateFilter(REFCLSID clsid, IBaseFilter** ppFilter)
{
    DbgTrace(3, "[CreateFilter]");
    if (!ppFilter)
        return E_POINTER;
    HRESULT hr =
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, reinterpret_cast<void**>(ppFilter));
    if (FAILED(hr)) {
        DbgTrace(1, "  CreateFilter() failed, hr=0x%08x", Hr(hr));
        *ppFilter = nullptr;
    }
    return hr;
}

HRESULT SetNoClock(IGraphBuilder* pGraph)
{
    DbgTrace(3, "[SetNoClock]");
    if (!pGraph)
        return E_POINTER;
    ComPtr<IMediaFilter> pFilter;
    HRESULT hr = pGraph->QueryInterface(IID_IMediaFilter, pFilter.OutVoid());
    if (FAILED(hr)) {
        DbgTrace(1, "  QueryInterface(IID_IMediaFilter, ...) failed, hr=0x%08x", Hr(hr));
        return hr;
    }
    hr = pFilter->SetSyncSource(nullptr);
    if (FAILED(hr))
        DbgTrace(1, "  SetSyncSource() failed, hr=0x%08x", Hr(hr));
    return hr;
}

HRESULT GetPinMajorType(IPin* pPin, int* pnKind)
{
    ComPtr<IAMStreamConfig> pConfig;
    if (!pPin || FAILED(pPin->QueryInterface(IID_IAMStreamConfig, pConfig.OutVoid())))
        return S_OK;
    AM_MEDIA_TYPE* pmt = nullptr;
    HRESULT hr = pConfig->GetFormat(&pmt);
    if (FAILED(hr)) {
        DbgTrace(1, "  GetFormat() failed, hr=0x%08x", Hr(hr));
        *pnKind = PIN_KIND_UNKNOWN;
        return hr;
    }
    if (IsEqualGUID(pmt->majortype, MEDIATYPE_Audio))
        *pnKind = PIN_KIND_AUDIO;
    else if (IsEqualGUID(pmt->majortype, MEDIATYPE_Video))
        *pnKind = PIN_KIND_VIDEO;
    DeleteMediaType(pmt);
    return S_OK;
}

HRESULT VerifyInputsConnected(IBaseFilter* pWriter)
{
    DbgTrace(3, "[VerifyInputsConnected]");
    if (!pWriter)
        return E_POINTER;
    ComPtr<IEnumPins> pPins;
    HRESULT hr = pWriter->EnumPins(pPins.Out());
    if (FAILED(hr))
        return hr;
    int nPins = 0;
    ComPtr<IPin> pPin;
    while ((hr = pPins->Next(1, pPin.Out(), nullptr)) == S_OK) {
        ++nPins;
        if (!ConnectedPin(pPin)) {
            int nKind = PIN_KIND_AUDIO;
            GetPinMajorType(pPin, &nKind);
            DbgTrace(1, nKind == PIN_KIND_AUDIO   ? "  Unconnected audio pin!"
                        : nKind == PIN_KIND_VIDEO ? "  Unconnected video pin!"
                                                  : "  Unconnected pin unknown type!");
            return E_FAIL;
        }
    }
    DbgTrace(3, "  WM ASF Writer has %d pins", nPins);
    return hr;
}

HRESULT AddMetadata(IBaseFilter* pWriter, LPCWSTR pszAuthor, LPCWSTR pszTitle)
{
    DbgTrace(3, "[AddMetadata]");
    ComPtr<IServiceProvider> pProvider;
    if (!pWriter || FAILED(pWriter->QueryInterface(IID_IServiceProvider, pProvider.OutVoid()))) {
        DbgTrace(1, "  pServiceProvider == NULL");
        return E_FAIL;
    }
    ComPtr<IWMWriterAdvanced2> pAdvanced;
    HRESULT hr = pProvider->QueryService(IID_IWMWriterAdvanced2, IID_IWMWriterAdvanced2, pAdvanced.OutVoid());
    if (FAILED(hr)) {
        DbgTrace(1, "  QueryService() failed, hr=0x%08x", Hr(hr));
        return hr;
    }
    ComPtr<IWMHeaderInfo3> pHeader;
    if (FAILED(pAdvanced.QueryInterface(pHeader)) || !pHeader) {
        DbgTrace(1, "  pWMHeaderInfo3 == NULL");
        return E_FAIL;
    }
    const WCHAR* pszAuthorText = pszAuthor ? pszAuthor : L"";
    const WCHAR* pszTitleText = pszTitle ? pszTitle : L"";
    WORD nIndex = 0;
    hr = pHeader->AddAttribute(0, L"Author", &nIndex, WMT_TYPE_STRING, 0, reinterpret_cast<const BYTE*>(pszAuthorText),
                               static_cast<DWORD>(wcslen(pszAuthorText) * sizeof(WCHAR)));
    if (FAILED(hr)) {
        DbgTrace(1, "  AddAttribute(..., Author, ...) failed, hr=0x%08x", Hr(hr));
        return hr;
    }
    hr = pHeader->AddAttribute(0, L"Title", &nIndex, WMT_TYPE_STRING, 0, reinterpret_cast<const BYTE*>(pszTitleText),
                               static_cast<DWORD>(wcslen(pszTitleText) * sizeof(WCHAR)));
    if (FAILED(hr))
        DbgTrace(1, "  AddAttribute(..., Title, ...) failed, hr=0x%08x", Hr(hr));
    return hr;
}

HRESULT FileHasAudioStream(LPCWSTR pszFile)
{
    DbgTrace(3, "[FileHasAudioStream]");
    ComPtr<IMediaDet> pDet;
    HRESULT hr = pDet.CoCreate(CLSID_MediaDet, IID_IMediaDet);
    if (FAILED(hr))
        return hr;
    BSTR bstrFile = SysAllocString(pszFile);
    hr = pDet->put_Filename(bstrFile);
    SysFreeString(bstrFile);
    if (FAILED(hr)) {
        DbgTrace(1, "  put_Filename() failed, hr=0x%08x", Hr(hr));
        return hr;
    }
    long nStreams = 0;
    hr = pDet->get_OutputStreams(&nStreams);
    if (FAILED(hr)) {
        DbgTrace(1, "  get_OutputStreams() failed, hr=0x%08x", Hr(hr));
        return hr;
    }
    BOOL bAudio = FALSE;
    for (long i = 0; i < nStreams && !bAudio; ++i) {
        hr = pDet->put_CurrentStream(i);
        if (FAILED(hr)) {
            DbgTrace(1, "  put_CurrentStream() failed, hr=0x%08x", Hr(hr));
            return hr;
        }
        GUID type;
        hr = pDet->get_StreamType(&type);
        if (FAILED(hr)) {
            DbgTrace(1, "  get_StreamType() failed, hr=0x%08x", Hr(hr));
            return hr;
        }
        bAudio = IsEqualGUID(type, MEDIATYPE_Audio);
    }
    DbgTrace(3, "  Audio Stream: %s", bAudio ? "Y" : "N");
    return bAudio ? S_OK : E_FAIL;
}

HRESULT TraceAllGraphFilters(IFilterGraph* pGraph)
{
    DbgTrace(3, "[TraceAllGraphFilters]");
    ComPtr<IEnumFilters> pFilters;
    if (!pGraph || FAILED(pGraph->EnumFilters(pFilters.Out()))) {
        DbgTrace(1, "  Error: the graph's filters cannot be listed");
        return S_OK;
    }
    for (ComPtr<IBaseFilter> pFilter; pFilters->Next(1, pFilter.Out(), nullptr) == S_OK;) {
        FILTER_INFO info = {};
        if (SUCCEEDED(pFilter->QueryFilterInfo(&info))) {
            DbgTrace(3, "  Filter: %S", info.achName);
            if (info.pGraph)
                info.pGraph->Release();
        }
    }
    DbgTrace(3, "  ---");
    return S_OK;
}
