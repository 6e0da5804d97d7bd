/*
 * Builds DirectShow filters that hand samples on untouched and differ in how their settings are
 * reached: a property stream and quality interface, the Video for Windows dialogs interface, or
 * neither. The creation functions allocate a filter and pass it through Made, which turns the
 * constructor's HRESULT into either a live object or null. The persist codec holds its quality and
 * dirty flag itself and guards them with the filter lock. The VfW codec holds only a driver handle
 * and forwards its calls to the driver, while the faulting codec answers from constants.
 */
#include "codecs.h"

#include <new>

namespace
{

// 'K' sits in the lowest byte and PutDword writes the lowest byte first, so a saved stream begins
// with the letters K, V, P, Q in that order.
const DWORD QUALITY_TAG = 'K' | ('V' << 8) | ('P' << 16) | ('Q' << 24);
// Four bytes of tag, then four bytes of quality. Load, Save and GetSizeMax all depend on this
// size.
const ULONG PERSISTED_SIZE = 8;

// Writes the low byte first whatever the machine's own order: 75 becomes 4B 00 00 00.
void PutDword(BYTE* p, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(value >> (8 * i));
}

DWORD GetDword(const BYTE* p)
{
    // Only the top byte needs the cast: as an int, a byte of 0x80 or more shifted by 24 would run
    // into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// Shared end of the creation functions. The caller gets an object only if the allocation and the
// constructors, which can report errors only through phr, succeeded.
template <class Codec> CUnknown* Made(Codec* codec, HRESULT* phr)
{
    if (!codec) {
        *phr = E_OUTOFMEMORY;
        return nullptr;
    }
    // The object exists although its construction reported an error, and nobody else holds it yet,
    // so it has to be deleted here.
    if (FAILED(*phr)) {
        delete codec;
        return nullptr;
    }
    return codec;
}

} // namespace

// The last argument tells CTransInPlaceFilter that Transform does not modify the data, so samples
// from a read-only allocator need not be copied first.
CPassThroughCodec::CPassThroughCodec(LPCTSTR name, LPUNKNOWN outer, REFCLSID clsid, bool audio, HRESULT* phr)
    : CTransInPlaceFilter(name, outer, clsid, phr, false), m_bAudio(audio)
{
}

HRESULT CPassThroughCodec::CheckInputType(const CMediaType* in)
{
    if (m_bAudio) {
        const WAVEFORMATEX* format = reinterpret_cast<const WAVEFORMATEX*>(in->pbFormat);
        // The order matters: the format tag is read only once the block is known to exist and to
        // be large enough. PCMWAVEFORMAT (16 bytes) is the minimum because plain PCM may omit the
        // cbSize field that makes WAVEFORMATEX 18 bytes.
        bool pcm = IsEqualGUID(*in->Type(), MEDIATYPE_Audio) && IsEqualGUID(*in->FormatType(), FORMAT_WaveFormatEx) &&
                   format && in->cbFormat >= sizeof(PCMWAVEFORMAT) && format->wFormatTag == WAVE_FORMAT_PCM;
        return pcm ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
    }
    bool video = IsEqualGUID(*in->Type(), MEDIATYPE_Video) && IsEqualGUID(*in->FormatType(), FORMAT_VideoInfo) &&
                 in->pbFormat && in->cbFormat >= sizeof(VIDEOINFOHEADER);
    return video ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

CUnknown* CALLBACK CreatePcmCodec(LPUNKNOWN outer, HRESULT* phr)
{
    return Made(new (std::nothrow) CPassThroughCodec(TEXT("test PCM codec"), outer, CLSID_KvTestPcmCodec, true, phr),
                phr);
}

CUnknown* CALLBACK CreateDivxCodec(LPUNKNOWN outer, HRESULT* phr)
{
    return Made(new (std::nothrow) CPassThroughCodec(TEXT("test DivX codec"), outer, CLSID_KvTestDivxCodec, false, phr),
                phr);
}

CUnknown* CALLBACK CreateLagarithCodec(LPUNKNOWN outer, HRESULT* phr)
{
    return Made(new (std::nothrow)
                    CPassThroughCodec(TEXT("test Lagarith codec"), outer, CLSID_KvTestLagarithCodec, false, phr),
                phr);
}

// --- the persist codec

CPersistCodec::CPersistCodec(LPUNKNOWN outer, REFCLSID clsid, HRESULT* phr)
    : CPassThroughCodec(TEXT("test persist codec"), outer, clsid, false, phr)
{
}

CUnknown* CALLBACK CPersistCodec::CreateCodec(LPUNKNOWN outer, HRESULT* phr)
{
    return Made(new (std::nothrow) CPersistCodec(outer, CLSID_KvTestPersistCodec, phr), phr);
}

// The same class under a second CLSID. Both write the same stream layout, so only the class id
// that GetClassID reports tells the two apart.
CUnknown* CALLBACK CPersistCodec::CreateTwin(LPUNKNOWN outer, HRESULT* phr)
{
    return Made(new (std::nothrow) CPersistCodec(outer, CLSID_KvTestPersistTwin, phr), phr);
}

STDMETHODIMP CPersistCodec::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    // The casts choose the base whose vtable is handed out. IPersist is inherited twice, through
    // the filter and through IPersistStream; a request for it falls through to the base class, and
    // both routes end in the one GetClassID override.
    if (IsEqualIID(riid, IID_IPersistStream))
        return GetInterface(static_cast<IPersistStream*>(this), ppv);
    if (IsEqualIID(riid, IID_ISpecifyPropertyPages))
        return GetInterface(static_cast<ISpecifyPropertyPages*>(this), ppv);
    if (IsEqualIID(riid, IID_IKvTestCodecSettings))
        return GetInterface(static_cast<IKvTestCodecSettings*>(this), ppv);
    return CPassThroughCodec::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CPersistCodec::Load(IStream* stream)
{
    if (!stream)
        return E_POINTER;
    BYTE data[PERSISTED_SIZE];
    ULONG read = 0;
    HRESULT hr = stream->Read(data, sizeof data, &read);
    if (FAILED(hr))
        return hr;
    LONG quality = static_cast<LONG>(GetDword(data + 4));
    // A read can succeed and still deliver fewer bytes, so the count has to be compared as well.
    // The quality is taken as signed: FF FF FF FF gives -1 and is refused. The members stay
    // untouched until all the tests pass.
    if (read != sizeof data || GetDword(data) != QUALITY_TAG || quality < 0 || quality > 100)
        return E_FAIL;
    CAutoLock lock(&m_csFilter);
    m_nQuality = quality;
    m_bDirty = false;
    return S_OK;
}

STDMETHODIMP CPersistCodec::Save(IStream* stream, BOOL clearDirty)
{
    if (!stream)
        return E_POINTER;
    BYTE data[PERSISTED_SIZE];
    {
        // The lock covers only the snapshot of the members; the stream, which is foreign code, is
        // called after it is released. A quality of 75 gives 4B 56 50 51 4B 00 00 00.
        CAutoLock lock(&m_csFilter);
        PutDword(data, QUALITY_TAG);
        PutDword(data + 4, static_cast<DWORD>(m_nQuality));
        if (clearDirty)
            m_bDirty = false;
    }
    return stream->Write(data, sizeof data, nullptr);
}

STDMETHODIMP CPersistCodec::GetSizeMax(ULARGE_INTEGER* size)
{
    if (!size)
        return E_POINTER;
    size->QuadPart = PERSISTED_SIZE;
    return S_OK;
}

STDMETHODIMP CPersistCodec::GetPages(CAUUID* pages)
{
    if (!pages)
        return E_POINTER;
    // The array passes to the caller, who frees it with CoTaskMemFree, so it must come from the
    // COM allocator.
    pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
    if (!pages->pElems) {
        pages->cElems = 0;
        return E_OUTOFMEMORY;
    }
    pages->cElems = 1;
    pages->pElems[0] = CLSID_KvTestPersistPage;
    return S_OK;
}

STDMETHODIMP CPersistCodec::GetQuality(LONG* quality)
{
    if (!quality)
        return E_POINTER;
    CAutoLock lock(&m_csFilter);
    *quality = m_nQuality;
    return S_OK;
}

STDMETHODIMP CPersistCodec::SetQuality(LONG quality)
{
    // Both ends, 0 and 100, are allowed. A refused value changes neither the quality nor the dirty
    // flag, while an accepted one sets the flag even if it equals the old quality.
    if (quality < 0 || quality > 100)
        return E_INVALIDARG;
    CAutoLock lock(&m_csFilter);
    m_nQuality = quality;
    m_bDirty = true;
    return S_OK;
}

// --- the codecs with IAMVfwCompressDialogs

STDMETHODIMP CDialogsCodec::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IAMVfwCompressDialogs))
        return GetInterface(static_cast<IAMVfwCompressDialogs*>(this), ppv);
    return CPassThroughCodec::NonDelegatingQueryInterface(riid, ppv);
}

CVfwCodec::CVfwCodec(LPUNKNOWN outer, REFCLSID clsid, DWORD handler, HRESULT* phr)
    : CDialogsCodec(TEXT("test VfW codec"), outer, clsid, phr), m_hic(ICOpen(ICTYPE_VIDEO, handler, ICMODE_COMPRESS))
{
    // An error already reported by the base class is kept. With E_FAIL set, Made deletes the
    // filter, so a codec without a driver never reaches a caller.
    if (!m_hic && SUCCEEDED(*phr))
        *phr = E_FAIL;
}

CVfwCodec::~CVfwCodec()
{
    // Also runs for a filter whose driver failed to open, when there is no handle to close.
    if (m_hic)
        ICClose(m_hic);
}

CUnknown* CALLBACK CVfwCodec::CreateSmall(LPUNKNOWN outer, HRESULT* phr)
{
    return Made(new (std::nothrow) CVfwCodec(outer, CLSID_KvTestVfwCodec, KVTEST_DRIVER_SMALL, phr), phr);
}

CUnknown* CALLBACK CVfwCodec::CreateLarge(LPUNKNOWN outer, HRESULT* phr)
{
    return Made(new (std::nothrow) CVfwCodec(outer, CLSID_KvTestVfwLargeCodec, KVTEST_DRIVER_LARGE, phr), phr);
}

STDMETHODIMP CVfwCodec::ShowDialog(int dialog, HWND window)
{
    switch (dialog) {
    case VfwCompressDialog_QueryConfig:
        // The query sends ICM_CONFIGURE with -1 in place of a window. Our driver answers ICERR_OK
        // to that and ICERR_UNSUPPORTED to the About query, so these two cases give S_OK and
        // S_FALSE.
        return ICQueryConfigure(m_hic) ? S_OK : S_FALSE;
    case VfwCompressDialog_QueryAbout:
        return ICQueryAbout(m_hic) ? S_OK : S_FALSE;
    case VfwCompressDialog_Config:
        // The state may be edited only while the filter is stopped; the About case has no such
        // condition.
        if (!IsStopped())
            return VFW_E_NOT_STOPPED;
        return ICConfigure(m_hic, window) == ICERR_OK ? S_OK : E_FAIL;
    case VfwCompressDialog_About:
        return ICAbout(m_hic, window) == ICERR_OK ? S_OK : E_FAIL;
    default:
        return E_INVALIDARG;
    }
}

STDMETHODIMP CVfwCodec::GetState(LPVOID state, int* size)
{
    if (!size)
        return E_POINTER;
    int needed = static_cast<int>(ICGetStateSize(m_hic));
    // A null buffer is a question about the size, so callers can ask first, allocate, and call
    // again.
    if (!state) {
        *size = needed;
        return S_OK;
    }
    // On entry size holds the buffer's capacity, on success the bytes written. A larger buffer is
    // accepted, and the driver is still told the exact size.
    if (*size < needed)
        return E_INVALIDARG;
    if (ICGetState(m_hic, state, needed) != ICERR_OK)
        return E_FAIL;
    *size = needed;
    return S_OK;
}

STDMETHODIMP CVfwCodec::SetState(LPVOID state, int size)
{
    if (!state || size <= 0)
        return E_POINTER;
    // ICSetState returns the number of bytes the driver used, with zero meaning refusal. A null
    // state is stopped above because the driver would take it as a reset to its default.
    return ICSetState(m_hic, state, size) != 0 ? S_OK : E_FAIL;
}

STDMETHODIMP CVfwCodec::SendDriverMessage(int message, LONG param1, LONG param2)
{
    // The driver's raw answer is passed back, not a real HRESULT: ICM_GETSTATE with zero
    // parameters returns the state's size in bytes.
    return static_cast<HRESULT>(ICSendMessage(m_hic, message, param1, param2));
}

// --- the faulting codec

CFaultingCodec::CFaultingCodec(LPUNKNOWN outer, HRESULT* phr)
    : CDialogsCodec(TEXT("test faulting codec"), outer, CLSID_KvTestFaultingCodec, phr)
{
}

CUnknown* CALLBACK CFaultingCodec::Create(LPUNKNOWN outer, HRESULT* phr)
{
    return Made(new (std::nothrow) CFaultingCodec(outer, phr), phr);
}

STDMETHODIMP CFaultingCodec::ShowDialog(int dialog, HWND)
{
    // Claims to have a configuration dialog and reports success at once without opening a window.
    return dialog == VfwCompressDialog_QueryConfig || dialog == VfwCompressDialog_Config ? S_OK : S_FALSE;
}

STDMETHODIMP CFaultingCodec::GetState(LPVOID state, int* size)
{
    if (!size)
        return E_POINTER;
    if (state) {
        if (*size < static_cast<int>(KVTEST_FAULTING_STATE_SIZE))
            return E_INVALIDARG;
        memset(state, 0xA5, KVTEST_FAULTING_STATE_SIZE);
    }
    *size = KVTEST_FAULTING_STATE_SIZE;
    return S_OK;
}

STDMETHODIMP CFaultingCodec::SetState(LPVOID, int)
{
    // An address in the first page, which no process maps, held in a volatile so that the
    // compiler writes it instead of treating the fault as impossible.
    volatile UINT_PTR address = 0x10;
    *reinterpret_cast<volatile int*>(address) = 1;
    return S_OK;
}

STDMETHODIMP CFaultingCodec::SendDriverMessage(int message, LONG param1, LONG)
{
    // Gives a size query sent as a driver message the same answer as GetState with a null buffer.
    return message == ICM_GETSTATE && param1 == 0 ? static_cast<HRESULT>(KVTEST_FAULTING_STATE_SIZE) : 0;
}
