// The video catalogue's configuration: property pages, the dialog of a Video for Windows
// driver, and that dialog over a given state through the installed drivers themselves.
#include "DSVideoCodecs.h"

#include "dbg_util.h"

#include <vfw.h>

#include <vector>

namespace
{

// An opened installable compressor, closed with its owner.
class DriverHandle
{
public:
    DriverHandle(DWORD fccType, DWORD fccHandler) : m_h(ICOpen(fccType, fccHandler, ICMODE_QUERY)) {}
    ~DriverHandle()
    {
        if (m_h)
            ICClose(m_h);
    }
    DriverHandle(const DriverHandle&) = delete;
    DriverHandle& operator=(const DriverHandle&) = delete;

    HIC Get() const { return m_h; }

private:
    HIC m_h;
};

// The driver's description in the multibyte code page; empty when it cannot be read.
CString DriverDescription(HIC hic)
{
    ICINFO info = {};
    info.dwSize = sizeof info;
    if (!ICGetInfo(hic, &info, sizeof info))
        return CString();
    info.szDescription[sizeof info.szDescription / sizeof info.szDescription[0] - 1] = 0;
    return CString(info.szDescription);
}

} // namespace

BOOL CDSVideoCodecs::Configure(int nIndex, HWND hParent)
{
    DbgTrace(3, "[CDSVideoCodecs::Configure]: index=%d", nIndex);
    VideoCodec* pCodec = CodecToConfigure(nIndex, "video");
    if (!pCodec)
        return FALSE;
    VideoCodec& codec = *pCodec;
    ComPtr<ISpecifyPropertyPages> pages;
    ComPtr<IAMVfwCompressDialogs> dialogs;
    if (SUCCEEDED(codec.pFilter.QueryInterface(IID_ISpecifyPropertyPages, pages))) {
        DbgTrace(3, "  ISpecifyPropertyPages interface found.");
        if (ShowPropertyPages(pages, codec.pFilter, hParent))
            codec.bConfigured = TRUE;
    } else if (SUCCEEDED(codec.pFilter.QueryInterface(IID_IAMVfwCompressDialogs, dialogs))) {
        DbgTrace(3, "  IAMVfwCompressDialogs interface found.");
        ConfigureDriver(codec, dialogs, hParent);
    } else {
        DbgTrace(2, "  Could not configure codec (no interfaces)!");
    }
    return TRUE;
}

void CDSVideoCodecs::ConfigureDriver(VideoCodec& codec, IAMVfwCompressDialogs* pDialogs, HWND hParent)
{
    if (pDialogs->ShowDialog(VfwCompressDialog_QueryConfig, NULL) != S_OK)
        return;
    if (!codec.bConfigured) {
        codec.bConfigured = TRUE;
        pDialogs->ShowDialog(VfwCompressDialog_Config, hParent);
        return;
    }
    // A state was set before: the driver's own dialog starts from it, and what the dialog
    // leaves becomes the filter's state.
    LONG nSize = static_cast<LONG>(pDialogs->SendDriverMessage(ICM_GETSTATE, 0, 0));
    if (nSize < 0)
        nSize = 0;
    std::vector<BYTE> state(nSize > 0 ? nSize : 1, 0);
    int cbState = nSize;
    pDialogs->GetState(state.data(), &cbState);
    ConfigureVFW(codec.strName, state.data(), static_cast<DWORD>(nSize), hParent);
    pDialogs->SetState(state.data(), nSize);
}

BOOL CDSVideoCodecs::ConfigureVFW(CString strName, BYTE* pState, DWORD cbState, HWND hParent)
{
    DbgTrace(3, "[CDSVideoCodecs::ConfigureVFW]: \"%s\"", static_cast<LPCTSTR>(strName));
    ICINFO info = {};
    for (DWORD i = 0; ICInfo(ICTYPE_VIDEO, i, &info); ++i) {
        DriverHandle driver(info.fccType, info.fccHandler);
        if (!driver.Get() || DriverDescription(driver.Get()).CompareNoCase(strName) != 0)
            continue;
        ICSendMessage(driver.Get(), ICM_SETSTATE, reinterpret_cast<DWORD_PTR>(pState), cbState);
        ICSendMessage(driver.Get(), ICM_CONFIGURE, reinterpret_cast<DWORD_PTR>(hParent), 0);
        ICSendMessage(driver.Get(), ICM_GETSTATE, reinterpret_cast<DWORD_PTR>(pState), cbState);
        break;
    }
    return TRUE;
}
