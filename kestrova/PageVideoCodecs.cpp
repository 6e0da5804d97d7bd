// PageVideoCodecs.cpp: the Video page's compressor list. Each item carries as its data the
// codec's index in the recorder's catalogue; the list is unsorted, so after a full fill the
// position is that index, and after filtering the data still names the catalogue entry.
#include "PageVideo.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "Options.h"
#include "SettingsSite.h"
#include "VideoRecorder.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

// The compressors known to record screens well, in order of preference; an item is approved
// when its text begins with one of these names, in any letter case.
const LPCTSTR APPROVED_CODECS[] = {
    _T("QV Screen Capture Codec"),
    _T("XviD MPEG-4 Codec"),
    _T("Microsoft Video 1"),
    _T("Cinepak Codec by Radius"),
    _T("DivX"),
    _T("CamStudio Lossless"),
    _T("Lagarith Lossless"),
    _T("MSU Lossless"),
    _T("ffdshow Video Codec"),
};
// The choice when the one before was filtered out.
const LPCTSTR PREFERRED_APPROVED_CODEC = APPROVED_CODECS[0];

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

} // namespace

BOOL CPageVideo::IsApprovedCodec(LPCTSTR pszName)
{
    for (LPCTSTR pszApproved : APPROVED_CODECS) {
        const size_t nLength = _tcslen(pszApproved);
        if (_tcslen(pszName) >= nLength && _strnicmp(pszName, pszApproved, nLength) == 0)
            return TRUE;
    }
    return FALSE;
}

HRESULT CPageVideo::FillVideoCodecsComboBox()
{
    DbgTrace(3, "[CPageVideo::FillVideoCodecsComboBox]");
    CVideoRecorder* pRecorder = m_pSite ? m_pSite->GetRecorder() : NULL;
    if (!pRecorder)
        return E_POINTER;
    m_comboCompressor.ResetContent();
    const int nCount = pRecorder->GetVideoCodecCount();
    if (nCount <= 0)
        return E_INVALIDARG;
    CString strCurrent;
    HRESULT hr = pRecorder->GetVideoCodecName(strCurrent);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: GetVideoCodecName(), hr=0x%08x", Hr(hr));
        return hr;
    }
    int nCurrent = -1;
    for (int i = 0; i < nCount; ++i) {
        CString strName;
        hr = pRecorder->GetVideoCodecNameByIndex(i, strName);
        if (FAILED(hr)) {
            DbgTrace(1, "  Error: GetVideoCodecNameByIndex(), hr=0x%08x", Hr(hr));
            strName.Empty();
        }
        if (strName.CompareNoCase(strCurrent) == 0)
            nCurrent = i;
        const int nItem = m_comboCompressor.AddString(strName);
        m_comboCompressor.SetItemData(nItem, static_cast<DWORD_PTR>(i));
    }
    m_comboCompressor.EnableWindow(m_comboCompressor.GetCount() > 1);
    // A recorder without a codec of the list records uncompressed: the list then shows no
    // codec rather than one that would not be used.
    m_comboCompressor.SetCurSel(nCurrent);
    return S_OK;
}

void CPageVideo::ShowOnlyApprovedCodecs()
{
    DbgTrace(3, "[CPageVideo::ShowOnlyApprovedCodecs]");
    const int nSelected = m_comboCompressor.GetCurSel();
    const DWORD_PTR nSelectedData =
        nSelected >= 0 ? m_comboCompressor.GetItemData(nSelected) : static_cast<DWORD_PTR>(-1);
    for (int i = 0; i < m_comboCompressor.GetCount();) {
        CString strName;
        m_comboCompressor.GetLBText(i, strName);
        if (IsApprovedCodec(strName)) {
            DbgTrace(3, "  \"%s\"", (LPCTSTR)strName);
            ++i;
        } else {
            m_comboCompressor.DeleteString(i);
        }
    }
    // Nothing approved: the recorder keeps the codec it had.
    if (m_comboCompressor.GetCount() == 0)
        return;
    int nChoice = -1;
    for (int i = 0; i < m_comboCompressor.GetCount() && nChoice < 0; ++i)
        if (m_comboCompressor.GetItemData(i) == nSelectedData)
            nChoice = i;
    for (int i = 0; i < m_comboCompressor.GetCount() && nChoice < 0; ++i) {
        CString strName;
        m_comboCompressor.GetLBText(i, strName);
        if (strName.CompareNoCase(PREFERRED_APPROVED_CODEC) == 0)
            nChoice = i;
    }
    if (nChoice < 0)
        nChoice = 0;
    ApplyCompressor(nChoice);
    m_comboCompressor.SetCurSel(nChoice);
}

BOOL CPageVideo::ApplyCompressor(int nItem)
{
    CVideoRecorder* pRecorder = m_pSite ? m_pSite->GetRecorder() : NULL;
    if (!pRecorder || nItem < 0 || nItem >= m_comboCompressor.GetCount())
        return FALSE;
    CString strName;
    m_comboCompressor.GetLBText(nItem, strName);
    HRESULT hr = pRecorder->SetVideoCodecName(strName);
    if (SUCCEEDED(hr))
        return TRUE;
    DbgTrace(1, "  Error: SetVideoCodecName(), hr=0x%08x", Hr(hr));
    AppShowDShowError(hr);
    return FALSE;
}

void CPageVideo::OnCbnSelchangeComboCompressor()
{
    DbgTrace(3, "[CPageVideo::OnCbnSelchangeComboCompressor]");
    ApplyCompressor(m_comboCompressor.GetCurSel());
}

void CPageVideo::OnBnClickedCheckOnlyApproved()
{
    DbgTrace(3, "[CPageVideo::OnBnClickedCheckOnlyApproved]");
    UpdateData(TRUE);
    g_Options.put_OnlyApprovedCodecs(m_bOnlyApproved);
    if (m_bOnlyApproved) {
        ShowOnlyApprovedCodecs();
    } else {
        FillVideoCodecsComboBox();
    }
}

void CPageVideo::OnBnClickedBtnConfigure()
{
    DbgTrace(3, "[CPageVideo::OnBnClickedBtnConfigure]");
    CVideoRecorder* pRecorder = m_pSite ? m_pSite->GetRecorder() : NULL;
    const int nItem = m_comboCompressor.GetCurSel();
    if (!pRecorder || nItem < 0)
        return;
    pRecorder->ConfigureVideoCodec(static_cast<int>(m_comboCompressor.GetItemData(nItem)), m_hWnd);
}
