// ConvertFlvSwf.cpp: the FLV/SWF page: its tabs, the engine's presets and the conversion.
#include "ConvertFlvSwf.h"

#include "AppFiles.h"
#include "AppWindows.h"
#include "ConvertRun.h"
#include "GenericProgress.h"
#include "Options.h"
#include "TurbineVideoEncoder.h"
#include "TveSettingsDlg.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

const long ALL_SETTINGS = 0x7FFFFFFF;

// The getter is passed as a member pointer, so one helper serves all the engine's text properties.
// The BSTR starts as NULL, so a getter that fails without setting it does not leave a random
// pointer.
CString EngineText(HRESULT (STDMETHODCALLTYPE ITVE::*pfnGet)(BSTR*), ITVE* pTve)
{
    BSTR bstr = NULL;
    (pTve->*pfnGet)(&bstr);
    return TextOf(bstr);
}

// A getter that fails without setting its value reads as 0.
long EngineLong(HRESULT (STDMETHODCALLTYPE ITVE::*pfnGet)(long*), ITVE* pTve)
{
    long nValue = 0;
    (pTve->*pfnGet)(&nValue);
    return nValue;
}

} // namespace

IMPLEMENT_DYNAMIC(CConvertFlvSwf, CConvertPage)

// clang-format off
BEGIN_MESSAGE_MAP(CConvertFlvSwf, CConvertPage)
    ON_BN_CLICKED(IDC_FLV_SETTINGS, OnBnClickedBtnSettings)
    ON_BN_CLICKED(IDC_FLV_CONVERT, OnBnClickedBtnConverts)
    ON_BN_CLICKED(IDC_FLV_PLAY_FINISHED, OnBnClickedCheckPlayVideo)
    ON_NOTIFY(TCN_SELCHANGE, IDC_FLV_TABS, OnTcnSelchangeTab)
END_MESSAGE_MAP()
// clang-format on

CConvertFlvSwf::CConvertFlvSwf() : CConvertPage(IDD_CONVERT_FLVSWF), m_bPlayVideo(TRUE)
{
    DbgTrace(3, "[CConvertFlvSwf: Constructor]");
}

CConvertFlvSwf::~CConvertFlvSwf()
{
    DbgTrace(3, "[CConvertFlvSwf: Destructor]");
}

void CConvertFlvSwf::DoDataExchange(CDataExchange* pDX)
{
    CConvertPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FLV_TABS, m_TabCtrl);
    DDX_Check(pDX, IDC_FLV_PLAY_FINISHED, m_bPlayVideo);
}

// The engine is created on first use and then shared through the application's encoder object.
// When creation fails the result is NULL and the next call tries again, so each caller tests it.
// Callers do not release the pointer.
ITVE* CConvertFlvSwf::Engine()
{
    CTurbineVideoEncoder& encoder = AppTurbineVideoEncoder();
    if (!encoder.m_pTve)
        encoder.CreateObject();
    return encoder.m_pTve;
}

BOOL CConvertFlvSwf::OnInitDialog()
{
    DbgTrace(3, "[CConvertFlvSwf::OnInitDialog]");
    CConvertPage::OnInitDialog();
    // The tabs are set up before the engine is looked for, because EnablePages has to act on them
    // when there is none.
    m_TabCtrl.Init();
    ITVE* pTve = Engine();
    if (!pTve) {
        DbgTrace(1, "  Could not get TVE3COM object!");
        m_TabCtrl.EnablePages(FALSE);
        GetDlgItem(IDC_FLV_SETTINGS)->EnableWindow(FALSE);
        GetDlgItem(IDC_FLV_CONVERT)->EnableWindow(FALSE);
        AppShowError(IDS_TVE_NO_ENGINE, MB_OK);
        return TRUE;
    }
    // Only the engine gets the default preset here. OnNewSettings is not called, so the options
    // keep the values of the user's last session instead of taking the preset's.
    pTve->LoadSettings(CBstr(GetAppFolder() + _T("\\TVE\\Default.settings")).Get(), NULL, ALL_SETTINGS);
    // Replaces the constructor's TRUE by the stored option; UpdateData then carries it to the
    // check box.
    m_bPlayVideo = g_Options.get_FlashPlayAfterConversion();
    UpdateData(FALSE);
    return TRUE;
}

void CConvertFlvSwf::OnNewData()
{
    DbgTrace(3, "[CConvertFlvSwf::OnNewData]");
    if (CFlvSwfTabCtrl::Exists(m_TabCtrl.VideoTab()))
        m_TabCtrl.VideoTab()->OnNewData();
    if (CFlvSwfTabCtrl::Exists(m_TabCtrl.AudioTab()))
        m_TabCtrl.AudioTab()->OnNewData();
}

// Copies the engine's settings into the options, the opposite direction to SetUpEngine, and then
// lets the tabs show them. It is meant to follow a LoadSettings.
void CConvertFlvSwf::OnNewSettings()
{
    DbgTrace(3, "[CConvertFlvSwf::OnNewSettings]");
    ITVE* pTve = Engine();
    if (!pTve)
        return;
    const CString strMethod = EngineText(&ITVE::get_VideoMethod, pTve);
    DbgTrace(6, "  VideoMethod: %s\n", static_cast<LPCTSTR>(strMethod));
    // Any method but Screen1 becomes 1, which SetUpEngine writes back as CBR; a preset's other
    // method name is therefore not preserved through a conversion.
    g_Options.put_TveVideoType(strMethod.CompareNoCase(_T("Screen1")) == 0 ? 0 : 1);
    const CString strFormat = EngineText(&ITVE::get_OutputFormat, pTve);
    DbgTrace(6, "  OutputFormat: %s\n", static_cast<LPCTSTR>(strFormat));
    g_Options.put_TveOutputFormat(strFormat.CompareNoCase(_T("FLV")) == 0 ? 0 : 1);
    float fPeriod = 0;
    pTve->get_VideoRelativeIntraFramePeriod(&fPeriod);
    DbgTrace(6, "  VideoRelativeIntraFramePeriod: %.2f\n", static_cast<double>(fPeriod));
    // The cast drops the fraction: a period of 2.9 is kept as 2.
    g_Options.put_TveVideoKeyframe(static_cast<UINT>(fPeriod));
    const long nVideoRate = EngineLong(&ITVE::get_VideoBitRate, pTve);
    DbgTrace(6, "  VideoBitRate: %ld\n", nVideoRate);
    // The option holds thousands: 400000 is stored as 400, and SetUpEngine multiplies it back. A
    // remainder is lost, so 400500 returns as 400000.
    g_Options.put_TveVideoBitrate(static_cast<UINT>(nVideoRate / 1000));
    const CString strEncoder = EngineText(&ITVE::get_AudioEncoder, pTve);
    DbgTrace(6, "  AudioEncoder: %s\n", static_cast<LPCTSTR>(strEncoder));
    // Everything but ADPCM counts as MP3, "none" included. Whether sound is encoded at all is a
    // separate option, which is not changed here.
    g_Options.put_TveAudioEncodingMethod(strEncoder.CompareNoCase(_T("ADPCM")) == 0 ? 0 : 1);
    const long nChannels = EngineLong(&ITVE::get_AudioChannels, pTve);
    DbgTrace(6, "  AudioChannels: %ld\n", nChannels);
    // Exactly one channel means mono; any other count, 0 included, is treated as stereo.
    g_Options.put_TveAudioMono(nChannels == 1);
    const long nSampleRate = EngineLong(&ITVE::get_AudioSamplingRate, pTve);
    DbgTrace(6, "  AudioSamplingRate: %ld\n", nSampleRate);
    g_Options.put_TveAudioSampleRate(static_cast<UINT>(nSampleRate));
    const long nBits = EngineLong(&ITVE::get_AudioADPCMBits, pTve);
    DbgTrace(6, "  AudioADPCMBits: %ld\n", nBits);
    // Kept unscaled, unlike the MP3 rate below, which is stored in thousands.
    g_Options.put_TveAudioAdpcmBitrate(static_cast<UINT>(nBits));
    const long nMp3Rate = EngineLong(&ITVE::get_AudioMP3BitRate, pTve);
    DbgTrace(6, "  AudioMP3BitRate: %ld\n", nMp3Rate);
    g_Options.put_TveAudioMp3Bitrate(static_cast<UINT>(nMp3Rate / 1000));
    // The tabs are refreshed last, once all the options above hold the new values.
    if (CFlvSwfTabCtrl::Exists(m_TabCtrl.VideoTab()))
        m_TabCtrl.VideoTab()->InitControls();
    if (CFlvSwfTabCtrl::Exists(m_TabCtrl.AudioTab()))
        m_TabCtrl.AudioTab()->InitControls();
}

void CConvertFlvSwf::OnBnClickedBtnSettings()
{
    DbgTrace(3, "[CConvertFlvSwf::OnBnClickedBtnSettings]");
    CTveSettingsDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    ITVE* pTve = Engine();
    if (!pTve)
        return;
    // The preset goes into the engine first, as OnNewSettings reads it back from there. Cancelling
    // the dialog returns earlier and changes neither the engine nor the options.
    pTve->LoadSettings(CBstr(dialog.m_strSettingsPath).Get(), NULL, ALL_SETTINGS);
    OnNewSettings();
}

// Half of these values come from the options and half from g_TveVars, which the tabs fill; the
// trace is therefore right only after both tabs have updated them.
void CConvertFlvSwf::TraceSettings()
{
    DbgTrace(3, "  Input File : %s\n", static_cast<LPCTSTR>(g_TveVars.strSourcePath));
    DbgTrace(3, "  Output File: %s\n", static_cast<LPCTSTR>(g_TveVars.strOutputPath));
    DbgTrace(3, "  Video Type: %s\n", g_Options.get_TveVideoType() ? "Movie" : "Demo");
    DbgTrace(3, "  Output Format: %s\n", g_Options.get_TveOutputFormat() ? "SWF" : "FLV");
    DbgTrace(3, "  Video Keyrame: %d\n", static_cast<int>(g_Options.get_TveVideoKeyframe()));
    DbgTrace(3, "  Video Bitrate: %d\n", static_cast<int>(g_Options.get_TveVideoBitrate()));
    DbgTrace(3, "  Video Size: %dx%d\n", g_TveVars.nOutWidth, g_TveVars.nOutHeight);
    DbgTrace(3, "  Video Frame Rate: %d\n", static_cast<int>(g_TveVars.nOutFrameRate));
    DbgTrace(3, "  Encode Audio: %s\n", g_Options.get_TveAudio() ? "Y" : "N");
    DbgTrace(3, "  Audio Encoding Method: %s", g_Options.get_TveAudioEncodingMethod() ? "MP3" : "ADPCM");
    DbgTrace(3, "  Convert to Mono: %s\n", g_Options.get_TveAudioMono() ? "Y" : "N");
    DbgTrace(3, "  Audio Sample Rate: %d\n", static_cast<int>(g_Options.get_TveAudioSampleRate()));
    // For ADPCM this is a number of bits, for MP3 a bit rate.
    DbgTrace(3, "  Audio Bitrate: %d\n", g_TveVars.nAudioBitrate);
}

void CConvertFlvSwf::OnBnClickedBtnConverts()
{
    DbgTrace(3, "[CConvertFlvSwf::OnBnClickedBtnConverts]");
    ITVE* pTve = Engine();
    if (!pTve) {
        AppShowError(IDS_TVE_NO_ENGINE, MB_OK);
        return;
    }
    // The tabs' entries must reach g_TveVars before the checks below, which would otherwise judge
    // the paths of an earlier run.
    if (CFlvSwfTabCtrl::Exists(m_TabCtrl.VideoTab()))
        m_TabCtrl.VideoTab()->UpdateGlobalVars();
    if (CFlvSwfTabCtrl::Exists(m_TabCtrl.AudioTab()))
        m_TabCtrl.AudioTab()->CFlvSwfAudioTabUpdateGlobalVars();
    if (g_TveVars.strSourcePath.IsEmpty()) {
        AppShowError(IDS_NOTHING_TO_CONVERT, MB_OK);
        return;
    }
    // Writing the source over itself would destroy it.
    if (IsSameFile(g_TveVars.strOutputPath, g_TveVars.strSourcePath)) {
        DbgTrace(1, "  Error: the output is the source %s", static_cast<LPCTSTR>(g_TveVars.strSourcePath));
        AppShowError(IDS_OUTPUT_IS_INPUT, MB_OK);
        return;
    }
    TraceSettings();
    // A conversion that failed or was stopped ends here: no HTML page is written and nothing is
    // played.
    if (!Convert(pTve))
        return;
    // Comes after Convert because the output has its final name only then. For a video 240 high
    // the last two values are 260 and 240.
    if (g_Options.get_FlashCreateHTML())
        CreateHTML(g_TveVars.strOutputPath, g_Options.get_FlashAutoPlay(), g_Options.get_FlashLoop(),
                   g_TveVars.nOutWidth, g_TveVars.nOutHeight + 20, g_TveVars.nOutHeight);
    // Reads the option, not m_bPlayVideo; OnBnClickedCheckPlayVideo keeps the two equal.
    if (g_Options.get_FlashPlayAfterConversion() && CFlvSwfTabCtrl::Exists(m_TabCtrl.VideoTab()))
        m_TabCtrl.VideoTab()->PlayVideo();
}

// Hands the options and g_TveVars to the engine for one run. The output is given as a parameter
// because it is the temporary path, not the name the user chose.
void CConvertFlvSwf::SetUpEngine(ITVE* pTve, const CString& strOutput)
{
    const BOOL bMp3 = g_Options.get_TveAudioEncodingMethod() != 0;
    // Called before anything is set, so that it cannot undo the values that follow.
    pTve->Reset();
    pTve->put_VideoMethod(CBstr(g_Options.get_TveVideoType() ? _T("CBR") : _T("Screen1")).Get());
    pTve->SetOutputFile(CBstr(strOutput).Get());
    pTve->put_OutputFormat(CBstr(g_Options.get_TveOutputFormat() ? _T("swf") : _T("flv")).Get());
    pTve->put_VideoRelativeFrameRate(0);
    pTve->put_VideoFrameRate(static_cast<float>(g_TveVars.nOutFrameRate));
    pTve->put_VideoRelativeIntraFramePeriod(static_cast<float>(g_Options.get_TveVideoKeyframe()));
    // From the option's thousands back to the engine's unit: 400 becomes 400000.
    pTve->put_VideoBitRate(static_cast<long>(g_Options.get_TveVideoBitrate()) * 1000);
    pTve->put_VideoRelativeSize(0);
    pTve->put_VideoWidth(g_TveVars.nOutWidth);
    pTve->put_VideoHeight(g_TveVars.nOutHeight);
    // Switched-off sound wins over the chosen method. The channels, the sampling rate and the bit
    // rate are still set in that case.
    pTve->put_AudioEncoder(CBstr(!g_Options.get_TveAudio() ? _T("none") : bMp3 ? _T("MP3") : _T("ADPCM")).Get());
    pTve->put_AudioChannels(g_Options.get_TveAudioMono() ? 1 : 2);
    pTve->put_AudioSamplingRate(static_cast<long>(g_Options.get_TveAudioSampleRate()));
    // One variable serves both methods with different meanings. It is passed without scaling,
    // unlike the video rate, so the audio tab must have stored it in the unit the method expects.
    if (bMp3)
        pTve->put_AudioMP3BitRate(g_TveVars.nAudioBitrate);
    else
        pTve->put_AudioADPCMBits(g_TveVars.nAudioBitrate);
}

// TRUE only when the encoding succeeded and the file took the output's place. The temporary output
// is declared first and so is destroyed last, after the progress window and the guard.
BOOL CConvertFlvSwf::Convert(ITVE* pTve)
{
    DbgTrace(3, "[CConvertFlvSwf::Convert]");
    CTempOutputFile output(g_TveVars.strOutputPath);
    if (!output.IsValid()) {
        AppShowError(IDS_OUTPUT_NOT_WRITABLE, MB_OK, static_cast<LPCTSTR>(g_TveVars.strOutputPath));
        return FALSE;
    }
    // Holds until the function returns, so the conversion dialog stays disabled during the
    // encoding and while a commit error is shown.
    CDisableWindowGuard guard(GetParent());
    // Shared by address between the progress window and the encoding loop, so it is declared
    // before the window and outlives it.
    int nContinue = 1;
    CGenericProgress progress(IDD_PROGRESS, &nContinue, this, this);
    WaitDlgInitProgress(&progress);
    WaitDlgSetProgress(&progress, 0);
    SetUpEngine(pTve, output.Path());
    // The sound switch is passed here as well as through the engine's "none" encoder set in
    // SetUpEngine.
    const int nResult = CTurbineVideoEncoder::RunEncoding(pTve, CBstr(g_TveVars.strSourcePath).Get(),
                                                          g_Options.get_TveAudio() ? 1 : 0, progress, &nContinue);
    BOOL bDone = FALSE;
    // Any result but 0 skips the commit, so an earlier output remains; no message is shown from
    // here in that case.
    if (nResult == 0) {
        // The encoding worked but the finished file could not be put in place; bDone stays FALSE,
        // so the caller neither writes the HTML page nor plays an old output.
        if (FAILED(output.Commit()))
            AppShowError(IDS_OUTPUT_NOT_REPLACED, MB_OK, static_cast<LPCTSTR>(g_TveVars.strOutputPath));
        else
            bDone = TRUE;
    }
    // Finish is for a completed run alone, while the window is destroyed on either outcome.
    if (bDone)
        progress.Finish();
    progress.DestroyWindow();
    return bDone;
}

// The choice goes into the options at once, without waiting for a conversion, and OnInitDialog
// reads it back the next time the page is created.
void CConvertFlvSwf::OnBnClickedCheckPlayVideo()
{
    UpdateData(TRUE);
    g_Options.put_FlashPlayAfterConversion(m_bPlayVideo ? 1 : 0);
}

// Only answers the notification; no tab page is switched here.
void CConvertFlvSwf::OnTcnSelchangeTab(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}
