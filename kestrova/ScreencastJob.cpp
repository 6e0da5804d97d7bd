// ScreencastJob.cpp: the SWF job's settings, its file and the rules around it.
#include "ScreencastJob.h"

#include "AppFiles.h"
#include "AppWindows.h"
#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <math.h>
#include <windows.h>

const char SWF_OWN_CODEC[] = "QV Screen Capture";

namespace
{
const int MAX_MOVIE_RATE = 25;
const char CAPTION_PREFIX[] = "Brazzle: ";

LPCTSTR YesNo(BOOL bValue)
{
    return bValue ? _T("Y") : _T("N");
}

void AddLine(CString& strText, LPCTSTR pszKey, LPCTSTR pszValue)
{
    strText += pszKey;
    strText += pszValue;
    strText += _T("\r\n");
}

void AddNumber(CString& strText, LPCTSTR pszKey, LPCTSTR pszFormat, UINT nValue)
{
    CString strValue;
    strValue.Format(pszFormat, static_cast<int>(nValue));
    AddLine(strText, pszKey, strValue);
}

BOOL IsBitmapPath(const CString& strPath)
{
    return strPath.GetLength() >= 4 && strPath.Right(4).CompareNoCase(_T(".bmp")) == 0;
}

// At most nBytes of the text, never half a double-byte character.
CString CutText(const CString& strText, int nBytes)
{
    if (strText.GetLength() <= nBytes)
        return strText;
    int nCut = 0;
    for (LPCTSTR p = strText; *p;) {
        LPCTSTR pNext = CharNextA(p);
        if (pNext - static_cast<LPCTSTR>(strText) > nBytes)
            break;
        nCut = static_cast<int>(pNext - static_cast<LPCTSTR>(strText));
        p = pNext;
    }
    return strText.Left(nCut);
}

} // namespace

SwfJobSettings::SwfJobSettings()
    : bDirectShow(FALSE), nColorDepth(32), nBlockSize(18), nFrameRate(15), nKeyframe(5), bOptimizeKeyframe(TRUE),
      bAudio(TRUE), nAudioBitrate(32), nSampleRate(22050), nPlayer(1), bAutostart(FALSE), bLoop(FALSE),
      bLogoTransparency(FALSE), nLogoTransparentColor(0), nLogoAlpha(100), nLogoPosition(0)
{
}

void SwfJobSettings::LoadOptions()
{
    nColorDepth = g_Options.get_SwfColorDepth();
    nBlockSize = g_Options.get_SwfBlockSize();
    nKeyframe = g_Options.get_SwfKeyframe();
    bOptimizeKeyframe = g_Options.get_SwfOptimizeKeyframe();
    bAudio = g_Options.get_SwfAudio();
    nAudioBitrate = g_Options.get_SwfAudioBitrate();
    nSampleRate = g_Options.get_SwfSamplerate();
    nPlayer = g_Options.get_SwfPlayer();
    bAutostart = g_Options.get_SwfAutostart();
    bLoop = g_Options.get_SwfLoop();
    strTitle = g_Options.get_SwfTitle();
    strLogoPath = g_Options.get_SwfLogoPath();
    bLogoTransparency = g_Options.get_SwfLogoTransparency();
    nLogoTransparentColor = g_Options.get_SwfLogoTransparentColor();
    nLogoAlpha = g_Options.get_SwfLogoAlpha();
    nLogoPosition = g_Options.get_SwfLogoPosition();
}

CString SwfJobText(const SwfJobSettings& job)
{
    CString strText;
    AddLine(strText, _T("VIDEOFILE: "), job.strVideoFile);
    AddLine(strText, _T("SWFFILE: "), job.strSwfFile);
    AddLine(strText, _T("VIDEOLIB: "), job.bDirectShow ? _T("DirectShow") : _T("Vfw"));
    AddNumber(strText, _T("COLORDEPTH: "), _T("%d"), job.nColorDepth);
    if (job.nColorDepth == 16)
        AddNumber(strText, _T("BLOCKSIZE: "), _T("%d"), job.nBlockSize);
    AddNumber(strText, _T("FRAMERATE: "), _T("%d"), job.nFrameRate);
    AddNumber(strText, _T("KEYFRAMETIME: "), _T("%d.0"), job.nKeyframe);
    AddLine(strText, _T("OPTIMIZEKEYFRAME: "), YesNo(job.bOptimizeKeyframe));
    AddLine(strText, _T("ENCODEAUDIO: "), YesNo(job.bAudio));
    AddNumber(strText, _T("AUDIOBITRATE: "), _T("%d"), job.nAudioBitrate);
    AddNumber(strText, _T("SAMPLERATE: "), _T("%d"), job.nSampleRate);
    AddNumber(strText, _T("PLAYER: "), _T("%d"), job.nPlayer);
    AddLine(strText, _T("AUTOSTART: "), YesNo(job.bAutostart));
    AddLine(strText, _T("LOOP: "), YesNo(job.bLoop));
    if (!job.strTitle.IsEmpty())
        AddLine(strText, _T("TITLE: "), job.strTitle);
    if (IsBitmapPath(job.strLogoPath)) {
        AddLine(strText, _T("LOGO: "), job.strLogoPath);
        AddLine(strText, _T("LOGOTRANSPARENCY: "), YesNo(job.bLogoTransparency));
        AddNumber(strText, _T("LOGOTRANSCOLOR: "), _T("%.6X"), job.nLogoTransparentColor);
        AddNumber(strText, _T("LOGOALPHA: "), _T("%d"), job.nLogoAlpha);
        AddNumber(strText, _T("LOGOPOS: "), _T("%d"), job.nLogoPosition);
    }
    AddLine(strText, _T("WINDOW: "), job.strWindow);
    return strText;
}

BOOL WriteSwfJobFile(LPCTSTR pszPath, const SwfJobSettings& job)
{
    DbgTrace(3, "[WriteSwfJobFile]: %s", pszPath);
    CString strText = SwfJobText(job);
    CFile file;
    CFileException error;
    if (!file.Open(pszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, &error)) {
        DbgTrace(1, "  Error: Could not create the job file, err=0x%08x", static_cast<unsigned>(error.m_lOsError));
        return FALSE;
    }
    try {
        file.Write(static_cast<LPCTSTR>(strText), static_cast<UINT>(strText.GetLength()));
        file.Close();
    } catch (CFileException* e) {
        DbgTrace(1, "  Error: Could not write the job file, err=0x%08x", static_cast<unsigned>(e->m_lOsError));
        e->Delete();
        file.Abort();
        DeleteFile(pszPath);
        return FALSE;
    }
    return TRUE;
}

int SwfAllowedFrameRate(LONGLONG llDuration)
{
    if (llDuration <= 0)
        return 0;
    double dSeconds = static_cast<double>(llDuration) / 10000000.0;
    double dRate = floor(SWF_MAX_FRAMES / dSeconds);
    // A video too long for even one frame a second still gets a movie (Brazzle ends it at
    // the most frames): asking for a rate below 1 would ask again at every try.
    return dRate < 1.0 ? 1 : (dRate > 1000000.0 ? 1000000 : static_cast<int>(dRate));
}

int SwfMovieFrameRate(double dVideoRate, UINT nOptionRate)
{
    // A video whose rate is not known leaves the option's rate.
    double dRounded = dVideoRate > 0 ? floor(dVideoRate + 0.5) : static_cast<double>(MAX_MOVIE_RATE + 1);
    int nRate = dRounded > MAX_MOVIE_RATE ? MAX_MOVIE_RATE + 1 : (dRounded < 0 ? 0 : static_cast<int>(dRounded));
    if (nOptionRate < static_cast<UINT>(nRate))
        nRate = static_cast<int>(nOptionRate);
    if (nRate <= 0)
        return 1;
    return nRate > MAX_MOVIE_RATE ? MAX_MOVIE_RATE : nRate;
}

BOOL SwfReadWithDirectShow(const CString& strCodec, BOOL bHasSound, const CString& strSoundFormat)
{
    BOOL bOwnCodec = strCodec.CompareNoCase(SWF_OWN_CODEC) == 0;
    BOOL bPlainSound = !bHasSound || strSoundFormat.CompareNoCase(_T("PCM")) == 0;
    return !(bOwnCodec && bPlainSound);
}

CString SwfProgressCaption(LPCTSTR pszSwfPath, HWND hProgress)
{
    CString strTag;
    strTag.Format(_T(" (%lX)"), static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hProgress)));
    CString strName = ExtractFileNameFromPath(pszSwfPath);
    int nRoom = SWF_MAX_CAPTION - static_cast<int>(sizeof CAPTION_PREFIX - 1) - strTag.GetLength();
    if (strName.GetLength() > nRoom)
        strName = CutText(strName, nRoom - 3) + _T("...");
    return CAPTION_PREFIX + strName + strTag;
}

BOOL IsBrazzleSuccess(DWORD dwExitCode)
{
    return dwExitCode == static_cast<DWORD>(BrazzleDone) || dwExitCode == static_cast<DWORD>(BrazzleMovieCut);
}

CString BrazzleRunFailure(DWORD dwExitCode, BOOL bEndReported, HRESULT hrFailure)
{
    BOOL bSuccessCode = IsBrazzleSuccess(dwExitCode);
    CString strText;
    if (bSuccessCode && bEndReported && SUCCEEDED(hrFailure))
        return strText;
    UINT nId = 0;
    switch (static_cast<int>(dwExitCode)) {
    case BrazzleJobUnreadable:
        nId = IDS_BRAZZLE_JOB_UNREADABLE;
        break;
    case BrazzleVideoMissing:
        nId = IDS_BRAZZLE_VIDEO_MISSING;
        break;
    case BrazzleEncodeFailed:
        nId = IDS_BRAZZLE_ENCODE_FAILED;
        break;
    }
    if (bSuccessCode && FAILED(hrFailure))
        nId = IDS_BRAZZLE_ENCODE_FAILED;
    if (nId == 0) {
        CString strFormat;
        strFormat.LoadString(IDS_BRAZZLE_ENDED);
        strText.Format(strFormat, static_cast<unsigned>(dwExitCode));
        return strText;
    }
    strText.LoadString(nId);
    if (FAILED(hrFailure))
        strText.AppendFormat(_T(" (error 0x%08x)"), static_cast<unsigned>(hrFailure));
    return strText;
}
