// PageAudio.cpp: the Audio page.
#include "PageAudio.h"

#include <vfwmsgs.h>

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "SysQueries.h"
#include "AudioMoreDlg.h"
#include "KrovMessages.h"
#include "MessageBoxDialog.h"
#include "Options.h"
#include "PageVideo.h"
#include "SettingsSite.h"
#include "VideoRecorder.h"
#include "dbg_util.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPageAudio, CGenericPage)

BEGIN_MESSAGE_MAP(CPageAudio, CGenericPage)
    ON_BN_CLICKED(IDC_RECORD_SOUND, OnBnClickedCheckRecordSound)
    ON_BN_CLICKED(IDC_AUDIO_8BITS, OnBnClickedBytesPerSample)
    ON_BN_CLICKED(IDC_AUDIO_16BITS, OnBnClickedBytesPerSample)
    ON_BN_CLICKED(IDC_AUDIO_MONO, OnBnClickedChannels)
    ON_BN_CLICKED(IDC_AUDIO_STEREO, OnBnClickedChannels)
    ON_BN_CLICKED(IDC_AUDIO_8000, OnBnClickedSamplesPerSecond)
    ON_BN_CLICKED(IDC_AUDIO_11025, OnBnClickedSamplesPerSecond)
    ON_BN_CLICKED(IDC_AUDIO_22050, OnBnClickedSamplesPerSecond)
    ON_BN_CLICKED(IDC_AUDIO_44100, OnBnClickedSamplesPerSecond)
    ON_CBN_SELCHANGE(IDC_AUDIO_DEVICE, OnCbnSelchangeComboAudioDevices)
    ON_CBN_SELCHANGE(IDC_AUDIO_INPUT, OnCbnSelchangeComboAudioInputs)
    ON_CBN_SELCHANGE(IDC_AUDIO_CODEC, OnCbnSelchangeComboAudioCodecs)
    ON_BN_CLICKED(IDC_AUDIO_MORE, OnBnClickedBtnSoundMore)
    ON_WM_VSCROLL()
    ON_BN_CLICKED(IDC_AUDIO_TOOLS, OnBnClickedBtnTools)
END_MESSAGE_MAP()

namespace
{

const ToolTipEntry TOOL_TIPS[] = {
    {IDC_RECORD_SOUND, IDS_TIP_RECORD_SOUND},    {IDC_AUDIO_8BITS, IDS_TIP_AUDIO_FORMAT},
    {IDC_AUDIO_16BITS, IDS_TIP_AUDIO_FORMAT},    {IDC_AUDIO_MONO, IDS_TIP_AUDIO_FORMAT},
    {IDC_AUDIO_STEREO, IDS_TIP_AUDIO_FORMAT},    {IDC_AUDIO_8000, IDS_TIP_AUDIO_FORMAT},
    {IDC_AUDIO_11025, IDS_TIP_AUDIO_FORMAT},     {IDC_AUDIO_22050, IDS_TIP_AUDIO_FORMAT},
    {IDC_AUDIO_44100, IDS_TIP_AUDIO_FORMAT},     {IDC_AUDIO_MORE, IDS_TIP_AUDIO_MORE},
    {IDC_AUDIO_DEVICE, IDS_TIP_AUDIO_DEVICE},    {IDC_AUDIO_INPUT, IDS_TIP_AUDIO_INPUT},
    {IDC_AUDIO_CODEC, IDS_TIP_PAGE_AUDIO_CODEC}, {IDC_AUDIO_TOOLS, IDS_TIP_SOUND_CONTROL_PANEL},
};

const int VOLUME_MAX = 100, VOLUME_TICKS = 10;
const char PCM_CODEC[] = "PCM";

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

// Fills a list from the recorder's names: item data the position, enabled only with two
// entries or more.
template <class GetName> void FillNames(CComboBox& combo, int nCount, GetName getName)
{
    combo.ResetContent();
    for (int i = 0; i < nCount; ++i) {
        CString strName;
        getName(i, strName);
        const int nItem = combo.AddString(strName);
        combo.SetItemData(nItem, static_cast<DWORD_PTR>(i));
    }
    combo.EnableWindow(combo.GetCount() > 1);
}

} // namespace

CPageAudio::CPageAudio()
    : CGenericPage(IDD_PAGE_AUDIO), m_bRecordSound(FALSE), m_nBytesPerSample(1), m_nChannels(0), m_nSamplesPerSecond(2),
      m_pSite(NULL)
{
    DbgTrace(3, "[CPageAudio: Constructor]");
}

CPageAudio::~CPageAudio()
{
    DbgTrace(3, "[CPageAudio: Destructor]");
}

void CPageAudio::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_RECORD_SOUND, m_bRecordSound);
    DDX_Radio(pDX, IDC_AUDIO_8BITS, m_nBytesPerSample);
    DDX_Radio(pDX, IDC_AUDIO_MONO, m_nChannels);
    DDX_Radio(pDX, IDC_AUDIO_8000, m_nSamplesPerSecond);
    DDX_Control(pDX, IDC_AUDIO_DEVICE, m_comboDevices);
    DDX_Control(pDX, IDC_AUDIO_INPUT, m_comboInputs);
    DDX_Control(pDX, IDC_AUDIO_CODEC, m_comboCodecs);
    DDX_Control(pDX, IDC_AUDIO_VOLUME, m_sliderVolume);
    DDX_Control(pDX, IDC_AUDIO_TOOLS, m_btnTools);
}

BOOL CPageAudio::OnInitDialog()
{
    DbgTrace(3, "[CPageAudio::OnInitDialog]");
    CGenericPage::OnInitDialog();
    m_bRecordSound = g_Options.get_RecordSound();
    m_nBytesPerSample = static_cast<int>(g_Options.get_BytesPerSample()) - 1;
    m_nChannels = static_cast<int>(g_Options.get_Channels()) - 1;
    m_nSamplesPerSecond = static_cast<int>(g_Options.get_SamplesPerSecond());
    UpdateData(FALSE);

    m_comboDevices.ResetContent();
    if (FAILED(EnumAudioDevices())) {
        // Nothing to record from: the view turns sound recording off and tells the user.
        EnableChildWindows(m_hWnd, FALSE);
        if (CWnd* pView = m_pSite ? m_pSite->GetSettingsView() : NULL)
            pView->PostMessage(WM_AUDIODEVICEERROR, 0, 0);
    } else {
        SelectComboBoxItem(m_comboDevices, g_Options.get_AudioDevice());
        OnCbnSelchangeComboAudioDevices();
        FillAudioCodecsComboBox();
    }
    m_sliderVolume.SetRange(0, VOLUME_MAX);
    m_sliderVolume.SetTicFreq(VOLUME_TICKS);
    m_sliderVolume.SetPos(VOLUME_MAX - static_cast<int>(g_Options.get_AudioVolume()));
    return TRUE;
}

void CPageAudio::UpdateToolTips()
{
    ApplyToolTipsOption(this, TOOL_TIPS);
}

// ---- the lists

HRESULT CPageAudio::EnumAudioDevices()
{
    DbgTrace(3, "[CPageAudio::EnumAudioDevices]");
    m_comboDevices.ResetContent();
    CVideoRecorder* pRecorder = m_pSite ? m_pSite->GetRecorder() : NULL;
    const int nCount = pRecorder ? pRecorder->GetAudioDeviceCount() : 0;
    if (nCount <= 0)
        return VFW_E_NO_CAPTURE_HARDWARE;
    FillNames(m_comboDevices, nCount, [pRecorder](int i, CString& s) { pRecorder->GetAudioDeviceNameByIndex(i, s); });
    m_comboDevices.SetCurSel(0);
    return S_OK;
}

HRESULT CPageAudio::EnumAudioInputs(int nDevice)
{
    DbgTrace(3, "[CPageAudio::EnumAudioInputs]: %d", nDevice);
    CVideoRecorder* pRecorder = m_pSite ? m_pSite->GetRecorder() : NULL;
    const int nCount = pRecorder && nDevice >= 0 ? pRecorder->GetAudioInputCount(nDevice) : 0;
    FillNames(m_comboInputs, nCount,
              [pRecorder, nDevice](int i, CString& s) { pRecorder->GetAudioInputNameByIndex(nDevice, i, s); });
    if (m_comboInputs.GetCount() > 0)
        m_comboInputs.SetCurSel(0);
    return S_OK;
}

HRESULT CPageAudio::FillAudioCodecsComboBox()
{
    DbgTrace(3, "[CPageAudio::FillAudioCodecsComboBox]");
    CVideoRecorder* pRecorder = m_pSite ? m_pSite->GetRecorder() : NULL;
    if (!pRecorder)
        return E_POINTER;
    CString strCurrent;
    HRESULT hr = pRecorder->GetAudioCodecName(strCurrent);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: GetAudioCodecName(), hr=0x%08x", Hr(hr));
        return hr;
    }
    FillNames(m_comboCodecs, pRecorder->GetAudioCodecCount(),
              [pRecorder](int i, CString& s) { pRecorder->GetAudioCodecNameByIndex(i, s); });
    int nCurrent = -1;
    for (int i = 0; i < m_comboCodecs.GetCount(); ++i) {
        CString strName;
        m_comboCodecs.GetLBText(i, strName);
        if (strName.CompareNoCase(strCurrent) == 0)
            nCurrent = i;
    }
    // A recorder whose compressor is none of the list records PCM: no entry is then shown
    // as chosen.
    m_comboCodecs.SetCurSel(nCurrent);
    return S_OK;
}

void CPageAudio::SelectComboBoxItem(CComboBox& combo, LPCTSTR pszText)
{
    if (combo.GetCount() <= 0)
        return;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString strItem;
        combo.GetLBText(i, strItem);
        if (strItem.CompareNoCase(pszText) == 0) {
            combo.SetCurSel(i);
            return;
        }
    }
    combo.SetCurSel(0);
}

int CPageAudio::SelectEveryMatch(CComboBox& combo, LPCTSTR pszName, void (CPageAudio::*pfnChanged)())
{
    const int nCount = combo.GetCount();
    for (int i = 0; i < nCount; ++i) {
        CString strItem;
        combo.GetLBText(i, strItem);
        if (strItem.CompareNoCase(pszName) != 0)
            continue;
        combo.SetCurSel(i);
        (this->*pfnChanged)();
    }
    return nCount;
}

int CPageAudio::SelectAudioDevice(LPCTSTR pszName)
{
    DbgTrace(3, "[CPageAudio::SelectAudioDevice]: %s", pszName);
    return SelectEveryMatch(m_comboDevices, pszName, &CPageAudio::OnCbnSelchangeComboAudioDevices);
}

int CPageAudio::SelectAudioInput(LPCTSTR pszName)
{
    DbgTrace(3, "[CPageAudio::SelectAudioInput]: %s", pszName);
    return SelectEveryMatch(m_comboInputs, pszName, &CPageAudio::OnCbnSelchangeComboAudioInputs);
}

// ---- the handlers

void CPageAudio::OnBnClickedCheckRecordSound()
{
    DbgTrace(3, "[CPageAudio::OnBnClickedCheckRecordSound]");
    UpdateData(TRUE);
    if (CPageVideo* pVideo = m_pSite ? m_pSite->GetVideoPage() : NULL) {
        pVideo->m_bRecordSound = m_bRecordSound;
        if (pVideo->GetSafeHwnd())
            pVideo->UpdateData(FALSE);
    }
    UpdateData(FALSE);
    g_Options.put_RecordSound(m_bRecordSound);
}

void CPageAudio::OnBnClickedBytesPerSample()
{
    DbgTrace(3, "[CPageAudio::OnBnClickedBytesPerSample]");
    UpdateData(TRUE);
    g_Options.put_BytesPerSample(static_cast<UINT>(m_nBytesPerSample + 1));
}

void CPageAudio::OnBnClickedChannels()
{
    DbgTrace(3, "[CPageAudio::OnBnClickedChannels]");
    UpdateData(TRUE);
    g_Options.put_Channels(static_cast<UINT>(m_nChannels + 1));
}

void CPageAudio::OnBnClickedSamplesPerSecond()
{
    DbgTrace(3, "[CPageAudio::OnBnClickedSamplesPerSecond]");
    UpdateData(TRUE);
    g_Options.put_SamplesPerSecond(static_cast<UINT>(m_nSamplesPerSecond));
}

void CPageAudio::OnCbnSelchangeComboAudioDevices()
{
    DbgTrace(3, "[CPageAudio::OnCbnSelchangeComboAudioDevices]");
    const int nItem = m_comboDevices.GetCurSel();
    if (nItem < 0)
        return;
    CString strDevice;
    m_comboDevices.GetLBText(nItem, strDevice);
    g_Options.put_AudioDevice(strDevice);
    DbgTrace(3, "  strDevice: %s", (LPCTSTR)strDevice);
    EnumAudioInputs(static_cast<int>(m_comboDevices.GetItemData(nItem)));
    SelectComboBoxItem(m_comboInputs, g_Options.get_AudioInput());
    OnCbnSelchangeComboAudioInputs();
}

void CPageAudio::OnCbnSelchangeComboAudioInputs()
{
    DbgTrace(3, "[CPageAudio::OnCbnSelchangeComboAudioInputs]");
    const int nItem = m_comboInputs.GetCurSel();
    if (nItem < 0)
        return;
    CString strInput;
    m_comboInputs.GetLBText(nItem, strInput);
    g_Options.put_AudioInput(strInput);
}

void CPageAudio::OnCbnSelchangeComboAudioCodecs()
{
    DbgTrace(3, "[CPageAudio::OnCbnSelchangeComboAudioCodecs]");
    CVideoRecorder* pRecorder = m_pSite ? m_pSite->GetRecorder() : NULL;
    const int nItem = m_comboCodecs.GetCurSel();
    if (!pRecorder || nItem < 0)
        return;
    CString strCodec;
    m_comboCodecs.GetLBText(nItem, strCodec);
    HRESULT hr = pRecorder->SetAudioCodecName(strCodec);
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: SetAudioCodecName(), hr=0x%08x", Hr(hr));
        AppShowDShowError(hr);
        return;
    }
    if (strCodec.CompareNoCase(PCM_CODEC) != 0)
        AppShowMessageEx(MB_ICONEXCLAMATION | MB_DONT_DISPLAY_AGAIN, IDS_AUDIO_CODEC_WARNING);
}

void CPageAudio::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar && pScrollBar->GetSafeHwnd() == m_sliderVolume.GetSafeHwnd())
        g_Options.put_AudioVolume(static_cast<UINT>(VOLUME_MAX - m_sliderVolume.GetPos()));
    CGenericPage::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CPageAudio::OnBnClickedBtnSoundMore()
{
    DbgTrace(3, "[CPageAudio::OnBnClickedBtnSoundMore]");
    CAudioMoreDlg dialog;
    dialog.DoModal();
}

void CPageAudio::OnBnClickedBtnTools()
{
    DbgTrace(3, "[CPageAudio::OnBnClickedBtnTools]");
    OpenSoundControlPanel();
}
