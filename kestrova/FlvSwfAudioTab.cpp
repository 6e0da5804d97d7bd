// FlvSwfAudioTab.cpp: the audio tab (the sound's encoding) and the player tab (the HTML
// page beside the result) of the FLV/SWF page.
#include "FlvSwfTabs.h"

#include "AppUtil.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

const ToolTipEntry AUDIO_TIPS[] = {
    {IDC_FLV_AUDIO, IDS_TIP_FLV_AUDIO},
    {IDC_FLV_MONO, IDS_TIP_FLV_MONO},
    {IDC_FLV_METHOD, IDS_TIP_FLV_METHOD},
    {IDC_FLV_SAMPLE_RATE, IDS_TIP_FLV_SAMPLE_RATE},
    {IDC_FLV_AUDIO_BITRATE, IDS_TIP_FLV_AUDIO_BITRATE},
};

const ToolTipEntry PLAYER_TIPS[] = {
    {IDC_FLV_CREATE_HTML, IDS_TIP_FLV_CREATE_HTML},
    {IDC_FLV_LOOP, IDS_TIP_FLV_LOOP},
    {IDC_FLV_AUTOPLAY, IDS_TIP_FLV_AUTOPLAY},
};

// In thousands of bits per second; CFlvSwfAudioTabUpdateGlobalVars multiplies by 1000.
const int MP3_BITRATES[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
// Bits per sample, passed on unscaled.
const int ADPCM_BITS[] = {2, 3, 4, 5};
const int SAMPLE_RATES[] = {44100, 22050, 11025};

// Fills a list with numbers and selects the one equal to the value (the first when none is).
template <size_t N> void FillNumbers(CComboBox& combo, const int (&numbers)[N], int nValue)
{
    // Emptied first, so a list can be filled again when the method or the options change.
    combo.ResetContent();
    // For MP3_BITRATES a value of 64 selects index 7, while 100 matches nothing and falls back to
    // index 0, the entry 8. The fallback changes only what is shown: setting a selection from code
    // sends no change notification, so the option keeps its value.
    int nSel = 0;
    for (size_t i = 0; i < N; ++i) {
        CString strText;
        strText.Format(_T("%d"), numbers[i]);
        // The array index is later used as the list index, so the box must not sort its entries;
        // sorted as text, 112 would come before 16.
        combo.AddString(strText);
        if (numbers[i] == nValue)
            nSel = static_cast<int>(i);
    }
    combo.SetCurSel(nSel);
}

// The number of the list's selected entry (0 without one).
int SelectedNumber(CComboBox& combo)
{
    const int nSel = combo.GetCurSel();
    if (nSel < 0)
        return 0;
    CString strText;
    // Takes the number from the entry's text, so callers need not know which array filled the
    // list.
    combo.GetLBText(nSel, strText);
    return _ttoi(strText);
}

} // namespace

// ---- CFlvSwfAudioTab

// clang-format off
BEGIN_MESSAGE_MAP(CFlvSwfAudioTab, CGenericPage)
    ON_CBN_SELCHANGE(IDC_FLV_METHOD, OnCbnSelchangeComboEncodingMethod)
    ON_BN_CLICKED(IDC_FLV_AUDIO, OnBnClickedCheckAudio)
    ON_BN_CLICKED(IDC_FLV_MONO, OnBnClickedCheckMono)
    ON_CBN_SELCHANGE(IDC_FLV_SAMPLE_RATE, OnCbnSelchangeComboSampleRate)
    ON_CBN_SELCHANGE(IDC_FLV_AUDIO_BITRATE, OnCbnSelchangeComboBitrate)
END_MESSAGE_MAP()
// clang-format on

CFlvSwfAudioTab::CFlvSwfAudioTab() : CGenericPage(IDD_FLV_AUDIO_TAB), m_bAudio(TRUE), m_bMono(TRUE)
{
    DbgTrace(3, "[CFlvSwfAudioTab: Constructor]");
}

CFlvSwfAudioTab::~CFlvSwfAudioTab()
{
    DbgTrace(3, "[CFlvSwfAudioTab: Destructor]");
}

void CFlvSwfAudioTab::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FLV_AUDIO, m_bAudio);
    DDX_Check(pDX, IDC_FLV_MONO, m_bMono);
    DDX_Control(pDX, IDC_FLV_METHOD, m_comboMethod);
    DDX_Control(pDX, IDC_FLV_SAMPLE_RATE, m_comboSampleRate);
    DDX_Control(pDX, IDC_FLV_AUDIO_BITRATE, m_comboBitrate);
}

void CFlvSwfAudioTab::UpdateToolTips()
{
    // The option is read at each call, so a change of it shows only once this is called again.
    SetToolTips(g_Options.get_ShowToolTips() ? AUDIO_TIPS : NULL,
                g_Options.get_ShowToolTips() ? ToolTipCount(AUDIO_TIPS) : -1);
}

BOOL CFlvSwfAudioTab::OnInitDialog()
{
    DbgTrace(3, "[CFlvSwfAudioTab::OnInitDialog]");
    CGenericPage::OnInitDialog();
    InitControls();
    return TRUE;
}

// Loads the whole tab from the options and can be repeated, as each list is emptied before it is
// filled.
void CFlvSwfAudioTab::InitControls()
{
    DbgTrace(3, "[CFlvSwfAudioTab::InitControls]");
    m_bAudio = g_Options.get_TveAudio();
    m_bMono = g_Options.get_TveAudioMono();
    m_comboMethod.ResetContent();
    m_comboMethod.AddString(_T("ADPCM"));
    m_comboMethod.AddString(_T("MP3"));
    m_comboMethod.SetCurSel(g_Options.get_TveAudioEncodingMethod() ? 1 : 0);
    // Needs the method selected just above, because that decides which of the two number lists and
    // which stored bit rate are used.
    FillBitrateComboBox(m_comboMethod.GetCurSel() == 1);
    FillNumbers(m_comboSampleRate, SAMPLE_RATES, static_cast<int>(g_Options.get_TveAudioSampleRate()));
    // Must come before UpdateState, which reads the audio check box from the window and not from
    // m_bAudio.
    UpdateData(FALSE);
    UpdateState();
}

// Enables in two steps: a source without sound disables all five controls; with sound the audio
// box is available, and the other four follow its check mark.
void CFlvSwfAudioTab::UpdateState()
{
    const BOOL bSound = g_TveVars.bHasAudio != 0;
    const BOOL bEncode = bSound && IsDlgButtonChecked(IDC_FLV_AUDIO);
    static const UINT FOLLOWERS[] = {IDC_FLV_MONO, IDC_FLV_METHOD, IDC_FLV_SAMPLE_RATE, IDC_FLV_AUDIO_BITRATE};
    for (UINT nId : FOLLOWERS)
        GetDlgItem(nId)->EnableWindow(bEncode);
    GetDlgItem(IDC_FLV_AUDIO)->EnableWindow(bSound);
}

// Depends on g_TveVars.bHasAudio, which the video tab's OnNewData fills in, so the video tab has
// to handle a new source before this one.
void CFlvSwfAudioTab::OnNewData()
{
    DbgTrace(3, "[CFlvSwfAudioTab::OnNewData]");
    UpdateState();
}

// Each method has its own bit rate option, so switching from MP3 to ADPCM and back shows the MP3
// rate chosen earlier.
void CFlvSwfAudioTab::FillBitrateComboBox(BOOL bMp3)
{
    DbgTrace(3, "[CFlvSwfAudioTab::FillBitrateComboBox]");
    if (bMp3)
        FillNumbers(m_comboBitrate, MP3_BITRATES, static_cast<int>(g_Options.get_TveAudioMp3Bitrate()));
    else
        FillNumbers(m_comboBitrate, ADPCM_BITS, static_cast<int>(g_Options.get_TveAudioAdpcmBitrate()));
}

// Converts to the unit of the conversion: MP3 with 128 selected gives 128000, ADPCM with 4
// selected gives 4, and no selection gives 0. The method and the other sound settings are not
// copied here; they live in the options.
void CFlvSwfAudioTab::CFlvSwfAudioTabUpdateGlobalVars()
{
    DbgTrace(3, "[CFlvSwfAudioTab::CFlvSwfAudioTabUpdateGlobalVars]");
    const int nNumber = SelectedNumber(m_comboBitrate);
    g_TveVars.nAudioBitrate = m_comboMethod.GetCurSel() == 1 ? nNumber * 1000 : nNumber;
}

void CFlvSwfAudioTab::OnCbnSelchangeComboEncodingMethod()
{
    const int nSel = m_comboMethod.GetCurSel();
    g_Options.put_TveAudioEncodingMethod(static_cast<UINT>(nSel < 0 ? 0 : nSel));
    // Refilled for the new method from that method's stored rate; neither bit rate option is
    // written here.
    FillBitrateComboBox(nSel == 1);
}

void CFlvSwfAudioTab::OnBnClickedCheckAudio()
{
    // Brings the check marks into the members first; without it the old state would be stored.
    UpdateData(TRUE);
    g_Options.put_TveAudio(m_bAudio ? 1 : 0);
    UpdateState();
}

void CFlvSwfAudioTab::OnBnClickedCheckMono()
{
    UpdateData(TRUE);
    g_Options.put_TveAudioMono(m_bMono ? 1 : 0);
}

void CFlvSwfAudioTab::OnCbnSelchangeComboSampleRate()
{
    g_Options.put_TveAudioSampleRate(static_cast<UINT>(SelectedNumber(m_comboSampleRate)));
}

void CFlvSwfAudioTab::OnCbnSelchangeComboBitrate()
{
    const UINT nNumber = static_cast<UINT>(SelectedNumber(m_comboBitrate));
    // The number is stored as displayed, 128 and not 128000, so FillBitrateComboBox can find it in
    // its list again. The method box decides which option receives it.
    if (m_comboMethod.GetCurSel() == 1)
        g_Options.put_TveAudioMp3Bitrate(nNumber);
    else
        g_Options.put_TveAudioAdpcmBitrate(nNumber);
}

// ---- CFlvSwfPlayerTab

// clang-format off
BEGIN_MESSAGE_MAP(CFlvSwfPlayerTab, CGenericPage)
    ON_BN_CLICKED(IDC_FLV_CREATE_HTML, OnBnClickedCheckCreateHtml)
    ON_BN_CLICKED(IDC_FLV_LOOP, OnBnClickedCheckLoop)
    ON_BN_CLICKED(IDC_FLV_AUTOPLAY, OnBnClickedCheckAutoPlay)
    ON_BN_CLICKED(IDC_FLV_LINK, OnBnClickedLink)
END_MESSAGE_MAP()
// clang-format on

CFlvSwfPlayerTab::CFlvSwfPlayerTab()
    : CGenericPage(IDD_FLV_PLAYER_TAB), m_bCreateHtml(TRUE), m_bLoop(FALSE), m_bAutoPlay(TRUE)
{
    DbgTrace(3, "[CFlvSwfPlayerTab: Constructor]");
}

CFlvSwfPlayerTab::~CFlvSwfPlayerTab()
{
    DbgTrace(3, "[CFlvSwfPlayerTab: Destructor]");
}

void CFlvSwfPlayerTab::DoDataExchange(CDataExchange* pDX)
{
    CGenericPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FLV_CREATE_HTML, m_bCreateHtml);
    DDX_Check(pDX, IDC_FLV_LOOP, m_bLoop);
    DDX_Check(pDX, IDC_FLV_AUTOPLAY, m_bAutoPlay);
}

void CFlvSwfPlayerTab::UpdateToolTips()
{
    SetToolTips(g_Options.get_ShowToolTips() ? PLAYER_TIPS : NULL,
                g_Options.get_ShowToolTips() ? ToolTipCount(PLAYER_TIPS) : -1);
}

BOOL CFlvSwfPlayerTab::OnInitDialog()
{
    DbgTrace(3, "[CFlvSwfPlayerTab::OnInitDialog]");
    CGenericPage::OnInitDialog();
    // Runs after the base call, since UpdateData needs the check boxes to exist.
    InitControls();
    CString strAddress;
    strAddress.LoadString(IDS_FLV_PLAYER_ADDRESS);
    SetDlgItemText(IDC_FLV_LINK, strAddress);
    return TRUE;
}

// Copies the options into the members and then to the window; the members are only a transfer
// buffer, and PlayVideo on the video tab reads the options themselves.
void CFlvSwfPlayerTab::InitControls()
{
    DbgTrace(3, "[CFlvSwfPlayerTab::InitControls]");
    m_bCreateHtml = g_Options.get_FlashCreateHTML();
    m_bLoop = g_Options.get_FlashLoop();
    m_bAutoPlay = g_Options.get_FlashAutoPlay();
    UpdateData(FALSE);
}

void CFlvSwfPlayerTab::OnBnClickedCheckCreateHtml()
{
    // Transfers all three check boxes, though only the option of the clicked one is written, as in
    // the two handlers below.
    UpdateData(TRUE);
    g_Options.put_FlashCreateHTML(m_bCreateHtml ? 1 : 0);
}

void CFlvSwfPlayerTab::OnBnClickedCheckLoop()
{
    UpdateData(TRUE);
    g_Options.put_FlashLoop(m_bLoop ? 1 : 0);
}

void CFlvSwfPlayerTab::OnBnClickedCheckAutoPlay()
{
    UpdateData(TRUE);
    g_Options.put_FlashAutoPlay(m_bAutoPlay ? 1 : 0);
}

void CFlvSwfPlayerTab::OnBnClickedLink()
{
    CString strAddress;
    // Loaded from the same resource string as the label, so the address opened is the one shown.
    strAddress.LoadString(IDS_FLV_PLAYER_ADDRESS);
    AppShellExecute(m_hWnd, strAddress);
}
