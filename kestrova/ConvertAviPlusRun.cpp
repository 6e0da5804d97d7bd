// ConvertAviPlusRun.cpp: the AVI+ page's run: the joiner's parameters, its compressors and
// the output written under a temporary name.
#include "ConvertAviPlus.h"

#include "AppUtil.h"
#include "AppWindows.h"
#include "ConvertRun.h"
#include "MpegAudEnc.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

int CConvertAviPlus::SampleRateOfIndex(UINT nIndex)
{
    switch (nIndex) {
    case 0:
        return 8000;
    case 1:
        return 11025;
    case 3:
        return 44100;
    default:
        return 22050;
    }
}

// Each text falls back by itself: a width of "640" with an empty height gives 640 by 240. The
// sound and interleaving values are taken from the options at the time of the call, not from the
// page.
AviMasterParams CConvertAviPlus::ParamsFrom(LPCTSTR pszWidth, LPCTSTR pszHeight, LPCTSTR pszFrameRate,
                                            LPCTSTR pszKeyFrame)
{
    AviMasterParams params = {};
    // _ttoi returns 0 for an empty or non-numeric text, so such a text takes the fall-back as
    // well; "2" is the smallest positive size kept.
    params.nWidth = _ttoi(pszWidth);
    if (params.nWidth == 0 || params.nWidth == 1)
        params.nWidth = 320;
    params.nHeight = _ttoi(pszHeight);
    if (params.nHeight == 0 || params.nHeight == 1)
        params.nHeight = 240;
    // Fractions are kept, so "29.97" stays as entered, while "0.5" and an empty text both become
    // 15.
    params.dFrameRate = _ttof(pszFrameRate);
    if (params.dFrameRate < 1.0)
        params.dFrameRate = 15.0;
    params.nKeyFrame = _ttoi(pszKeyFrame);
    if (params.nKeyFrame == 0)
        params.nKeyFrame = 1;
    // The option counts bytes and the joiner bits: 2 becomes 16.
    params.nBitsPerSample = static_cast<int>(g_Options.get_AviPlusBytesPerSample()) * 8;
    params.nChannels = static_cast<int>(g_Options.get_AviPlusChannels());
    params.nSamplesPerSecond = SampleRateOfIndex(g_Options.get_AviPlusSamplesPerSecond());
    params.nInterleave = static_cast<int>(g_Options.get_AviPlusInterleave());
    params.bAudioMaster = g_Options.get_AviPlusAudioMaster();
    params.bEncodeAudio = g_Options.get_AviPlusEncodeAudio();
    return params;
}

// A combo without a selection is no failure: its pointer is left as it came and the run goes on.
// The two kinds are handled in turn, so on FALSE the video pointer may already be filled.
BOOL CConvertAviPlus::GetCompressors(ComPtr<IBaseFilter>* pVideo, ComPtr<IBaseFilter>* pAudio)
{
    int nSel = m_comboVideoCodec.GetCurSel();
    const int nVideo = nSel >= 0 ? static_cast<int>(m_comboVideoCodec.GetItemData(nSel)) : -1;
    if (nVideo >= 0 && FAILED(m_VideoCodecs.GetCodec(nVideo, pVideo->Out()))) {
        DbgTrace(1, "Could not get video codec!");
        AppShowError(IDS_NO_VIDEO_COMPRESSOR, MB_OK);
        return FALSE;
    }
    nSel = m_comboAudioCodec.GetCurSel();
    const int nAudio = nSel >= 0 ? static_cast<int>(m_comboAudioCodec.GetItemData(nSel)) : -1;
    DbgTrace(6, "iAudioCodec: %d, m_AudioCodecs.GetCount(): %d\n", nAudio, LameItemData());
    // Must come before the catalogue branch: the encoder's number equals the catalogue's size and
    // is no valid index there.
    if (nAudio == LameItemData()) {
        HRESULT hr = S_OK;
        CMpegAudEnc* pLame = CMpegAudEnc::Create(&hr);
        // Create can report an error through hr and still return an object. No one holds a
        // reference to it at this point, so it is deleted directly.
        if (!pLame || FAILED(hr)) {
            delete pLame;
            DbgTrace(1, "Could not create Lame Filter!\n");
            AppShowError(IDS_NO_AUDIO_COMPRESSOR, MB_OK);
            return FALSE;
        }
        *pAudio = static_cast<IBaseFilter*>(pLame);
        DbgTrace(3, "  Lame Filter created\n");
    } else if (nAudio >= 0 && FAILED(m_AudioCodecs.GetCodec(nAudio, pAudio->Out()))) {
        DbgTrace(1, "Could not get audio codec!\n");
        AppShowError(IDS_NO_AUDIO_COMPRESSOR, MB_OK);
        return FALSE;
    }
    return TRUE;
}

// The whole list is compared before RunJoiner starts, so a refused run has touched no file.
void CConvertAviPlus::OnBnClickedBtnRun()
{
    DbgTrace(3, "[CConvertAviPlus::OnBnClickedBtnRun]");
    UpdateData(TRUE);
    CString strOutput;
    m_editOutput.GetWindowText(strOutput);
    // The output may not be one of the clips: writing it would destroy that clip.
    for (int i = 0; i < m_listFiles.GetCount(); ++i) {
        CString strClip;
        m_listFiles.GetText(i, strClip);
        if (IsSameFile(strOutput, strClip)) {
            DbgTrace(1, "  Error: the output is the input clip %s", static_cast<LPCTSTR>(strClip));
            AppShowError(IDS_OUTPUT_IS_INPUT, MB_OK);
            return;
        }
    }
    RunJoiner(strOutput);
}

// Any return before Commit leaves an earlier output as it was. The compressors are fetched last
// because they go straight into the joiner's members, which Run then uses.
void CConvertAviPlus::RunJoiner(const CString& strOutput)
{
    CString strWidth, strHeight, strFrameRate, strKeyFrame;
    m_editWidth.GetWindowText(strWidth);
    m_editHeight.GetWindowText(strHeight);
    m_editFrameRate.GetWindowText(strFrameRate);
    m_editKeyFrame.GetWindowText(strKeyFrame);
    const AviMasterParams params = ParamsFrom(strWidth, strHeight, strFrameRate, strKeyFrame);

    // The file is written under a name of its own and takes the output's place only when
    // the run succeeds: an earlier output stays until then.
    CTempOutputFile output(strOutput);
    if (!output.IsValid()) {
        const CString strError = GetDShowErrorText(output.Error());
        DbgTrace(1, "  Error: %s\n", static_cast<LPCTSTR>(strError));
        AppShowError(_T("Error: %s"), MB_OK, static_cast<LPCTSTR>(strError));
        return;
    }
    // Declared after the temporary output, and so destroyed before it on every way out.
    CAviMaster joiner(output.Path(), params);
    // The clips are joined in the order of the list, which the Up and Down buttons change.
    for (int i = 0; i < m_listFiles.GetCount(); ++i) {
        CString strClip;
        m_listFiles.GetText(i, strClip);
        joiner.AddInputFile(strClip); // a clip that cannot be probed is left out
    }
    if (!GetCompressors(&joiner.m_pVideoCodec, &joiner.m_pAudioCodec))
        return;

    HRESULT hr = S_OK;
    {
        // No second run, page switch or close while this one pumps messages.
        CDisableWindowGuard guard(GetParent());
        // The guard ends with this block, so the dialog is enabled again before the commit and
        // before an error box appears.
        hr = joiner.Run();
    }
    // Tests for S_OK exactly. Another success code, such as S_FALSE, neither replaces the output
    // nor shows an error.
    if (hr == S_OK)
        hr = output.Commit();
    if (FAILED(hr)) {
        const CString strError = GetDShowErrorText(hr);
        DbgTrace(1, "  Error: %s\n", static_cast<LPCTSTR>(strError));
        AppShowError(_T("Error: %s"), MB_OK, static_cast<LPCTSTR>(strError));
    }
}
