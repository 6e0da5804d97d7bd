// FlvSwfTabs.h: the settings tabs of the FLV/SWF page: a tab control with three child pages,
// video (output file, type, format, bit rate, key frames, frame size and rate, playback),
// audio (sound encoding) and player (the HTML page beside the result). The tabs edit the
// options of the FLV/SWF conversion at once; the sliders and the output path are read into
// g_TveVars only right before a conversion or a playback.
#pragma once

#include <afxcmn.h>

#include "BCGCB.h"
#include "GenericPage.h"

// The source's properties and the values of the conversion, shared by the page and its tabs.
struct TveVars {
    int nVideoFrameRate; // the source's, truncated
    int nVideoWidth;
    int nVideoHeight;
    int bHasAudio;
    CString strSourcePath;
    CString strOutputPath;
    UINT nOutFrameRate;
    int nOutWidth;
    int nOutHeight;
    int nAudioBitrate; // bits per ADPCM sample, or MP3 bits per second
};
extern TveVars g_TveVars;

class CFlvSwfVideoTab : public CGenericPage
{
public:
    CFlvSwfVideoTab();
    ~CFlvSwfVideoTab() override;

    void UpdateToolTips() override;
    void InitControls();
    void UpdateState();
    // A new source: the output path and the source's properties through the engine.
    void OnNewData();
    // The path up to its last dot with the extension of the chosen format.
    void UpdateOutput(const CString& strPath);
    void UpdateGlobalVars();
    // Opens the HTML page (written again) or the result itself.
    void PlayVideo();
    // The output path for a path and a format (0 FLV, else SWF).
    static CString OutputNameFor(const CString& strPath, int nFormat);
    // The frame size of a slider position (percent) for a source of that size.
    static CSize ScaledSize(int nPercent, int nWidth, int nHeight);

    CBCGButton m_btnBrowse;
    CBCGButton m_btnPlay;
    CComboBox m_comboType;
    CComboBox m_comboFormat;
    CComboBox m_comboBitrate;
    CSliderCtrl m_sliderSize;
    CSliderCtrl m_sliderRate;
    CSpinButtonCtrl m_spinKeyframe;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnBnClickedBtnBrowse();
    void OnBnClickedBtnPlay();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnCbnSelchangeComboVideoType();
    void OnCbnSelchangeComboOutputFormat();
    void OnEnChangeEditKeyframe();
    void OnCbnEditchangeComboBitrate();
    void OnCbnSelendcancelComboBitrate();
    void OnCbnSelchangeComboVideoBitrate();
    DECLARE_MESSAGE_MAP()

private:
    void StoreBitrate(const CString& strText);
    void ShowSizeLabel();
};

class CFlvSwfAudioTab : public CGenericPage
{
public:
    CFlvSwfAudioTab();
    ~CFlvSwfAudioTab() override;

    void UpdateToolTips() override;
    void InitControls();
    void UpdateState();
    void OnNewData();
    void FillBitrateComboBox(BOOL bMp3);
    void CFlvSwfAudioTabUpdateGlobalVars();

    BOOL m_bAudio;
    BOOL m_bMono;
    CComboBox m_comboMethod;
    CComboBox m_comboSampleRate;
    CComboBox m_comboBitrate;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCbnSelchangeComboEncodingMethod();
    void OnBnClickedCheckAudio();
    void OnBnClickedCheckMono();
    void OnCbnSelchangeComboSampleRate();
    void OnCbnSelchangeComboBitrate();
    DECLARE_MESSAGE_MAP()
};

class CFlvSwfPlayerTab : public CGenericPage
{
public:
    CFlvSwfPlayerTab();
    ~CFlvSwfPlayerTab() override;

    void UpdateToolTips() override;
    void InitControls();

    BOOL m_bCreateHtml;
    BOOL m_bLoop;
    BOOL m_bAutoPlay;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnBnClickedCheckCreateHtml();
    void OnBnClickedCheckLoop();
    void OnBnClickedCheckAutoPlay();
    void OnBnClickedLink();
    DECLARE_MESSAGE_MAP()
};

class CFlvSwfTabCtrl : public CWnd
{
public:
    CFlvSwfTabCtrl();
    ~CFlvSwfTabCtrl() override;

    void Init();
    void SetRectangle();
    // Every child control of each page that exists enabled or disabled.
    void EnablePages(BOOL bEnable);
    // Shows the page of a tab (and selects the tab).
    void ShowPage(int nPage);

    CFlvSwfVideoTab* VideoTab() const { return m_pVideo; }
    CFlvSwfAudioTab* AudioTab() const { return m_pAudio; }
    CFlvSwfPlayerTab* PlayerTab() const { return m_pPlayer; }
    // The page's window, when it exists.
    static BOOL Exists(CWnd* pPage) { return pPage && ::IsWindow(pPage->GetSafeHwnd()); }

    static const int PAGE_COUNT = 3;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CFlvSwfVideoTab* m_pVideo;
    CFlvSwfAudioTab* m_pAudio;
    CFlvSwfPlayerTab* m_pPlayer;
    CGenericPage* m_pages[PAGE_COUNT];
    int m_nCurrent;
};
