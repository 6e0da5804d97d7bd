// ConvertAviPlus.h: the AVI+ page of the conversion dialog. It joins a list of clips (the
// current document first) into one AVI file (CAviMaster), with a video and a sound
// compressor from the system's catalogues or the built-in MP3 encoder, at an output size
// (optionally locked to the source's proportions), frame rate and key-frame interval. The
// chosen compressors and their settings are kept in the settings store between runs; the
// sound format and the interleaving come from the options through "More...".
//
// A run validates first (an output that is one of the clips is refused), writes under a
// temporary name beside the output and puts it in place only when the graph completed, and
// keeps the conversion dialog disabled while it pumps messages.
#pragma once

#include "AviMaster.h"
#include "BCGCB.h"
#include "ConvertPage.h"
#include "DSAudioCodecs.h"
#include "DSVideoCodecs.h"
#include "NumericEdit.h"

class CConvertAviPlus : public CConvertPage
{
    DECLARE_DYNAMIC(CConvertAviPlus)
public:
    CConvertAviPlus();
    ~CConvertAviPlus() override;

    void OnNewData() override;
    void UpdateToolTips() override;

    // The output name for a clip: everything from its last dot on becomes "_c.avi" (the dot
    // may lie in a folder's name), or "_c.avi" is appended.
    static CString OutputNameFor(const CString& strClip);
    // The sampling rate of the option's index: 0 8000, 1 11025, 3 44100, any other 22050.
    static int SampleRateOfIndex(UINT nIndex);
    // The joiner's parameters from the edits' texts and the options, with their fall-backs:
    // width 320 and height 240 for 0 or 1, 15 frames a second below 1, a key frame every
    // frame for 0.
    static AviMasterParams ParamsFrom(LPCTSTR pszWidth, LPCTSTR pszHeight, LPCTSTR pszFrameRate, LPCTSTR pszKeyFrame);
    // The other side of the proportional size lock: the height for a width (bWidth) or the
    // width for a height, at least 1.
    static int ProportionalSize(UINT nEntered, UINT nSourceThis, UINT nSourceOther);

    // The combo entry of the built-in MP3 encoder: its item data is the catalogue's size.
    int LameItemData() const { return static_cast<int>(m_AudioCodecs.m_codecs.GetSize()); }

    int m_nSourceWidth;
    int m_nSourceHeight;
    CDSVideoCodecs m_VideoCodecs;
    CDSAudioCodecs m_AudioCodecs;
    CBCGButton m_btnAdd;
    CBCGButton m_btnRemove;
    CBCGButton m_btnUp;
    CBCGButton m_btnDown;
    CBCGButton m_btnBrowse;
    CBCGButton m_btnPlay;
    CBCGButton m_btnConfigure;
    CBCGButton m_btnMore;
    CBCGButton m_btnRefresh;
    CBCGButton m_btnRun;
    CListBox m_listFiles;
    CComboBox m_comboVideoCodec;
    CComboBox m_comboAudioCodec;
    CEdit m_editOutput;
    CNumericEdit m_editWidth;
    CNumericEdit m_editHeight;
    CEdit m_editFrameRate;
    CNumericEdit m_editKeyFrame;
    BOOL m_bProportional;
    BOOL m_bSizeUpdating;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void GetVideoInfo();

    void OnBnClickedBtnAdd();
    void OnBnClickedBtnRemove();
    void OnBnClickedBtnUp();
    void OnBnClickedBtnDown();
    void OnBnClickedBtnBrowseOutput();
    void OnBnClickedBtnPlay();
    void OnBnClickedBtnVideoCodecConfigure();
    void OnBnClickedBtnMore();
    void OnBnClickedBtnRefresh();
    void OnBnClickedBtnRun();
    void OnEnChangeEditKeyFrame();
    void OnEnChangeEditWidth();
    void OnEnChangeEditHeight();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The compressors' choices in the settings store; nKind 0 video, 1 audio.
    BOOL LoadCodecsParameters(int nKind);
    void SaveCodecsParameters(int nKind);

private:
    // Moves the selected clip by one place (-1 up, +1 down).
    void MoveSelection(int nStep);
    // The other size edit follows the one changed, when the lock is on.
    void LockSize(CEdit& changed, CEdit& other, int nSourceThis, int nSourceOther);
    // The compressors of the run; FALSE (after telling the user) when one cannot be had.
    BOOL GetCompressors(ComPtr<IBaseFilter>* pVideo, ComPtr<IBaseFilter>* pAudio);
    // The run itself, once the output is known to be none of the clips.
    void RunJoiner(const CString& strOutput);
};
