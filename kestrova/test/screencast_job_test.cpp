// The SWF job of the Screencast page: the job file byte for byte for a table of settings,
// the frame-count limit, the movie's rate, the reading method and the progress window's
// caption.
#include "ScreencastJob.h"

#include "Options.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

SwfJobSettings Job()
{
    SwfJobSettings job;
    job.strVideoFile = "C:\\Videos\\demo.avi";
    job.strSwfFile = "c:\\videos\\demo.swf";
    job.strWindow = "Brazzle: demo.swf (1F2E)";
    return job;
}

struct JobCase {
    const char* pszName;
    void (*pfnSet)(SwfJobSettings&);
    const char* pszText;
};

TEST(SwfJob, FileHoldsTheLinesOfItsSettingsInOrder)
{
    const JobCase CASES[] = {
        {"defaults: 32-bit, no title, no logo", [](SwfJobSettings&) {},
         "VIDEOFILE: C:\\Videos\\demo.avi\r\nSWFFILE: c:\\videos\\demo.swf\r\nVIDEOLIB: Vfw\r\nCOLORDEPTH: 32\r\n"
         "FRAMERATE: 15\r\nKEYFRAMETIME: 5.0\r\nOPTIMIZEKEYFRAME: Y\r\nENCODEAUDIO: Y\r\nAUDIOBITRATE: 32\r\n"
         "SAMPLERATE: 22050\r\nPLAYER: 1\r\nAUTOSTART: N\r\nLOOP: N\r\nWINDOW: Brazzle: demo.swf (1F2E)\r\n"},
        {"16-bit with its grid, a title and a logo in capitals",
         [](SwfJobSettings& job) {
             job.bDirectShow = TRUE;
             job.nColorDepth = 16;
             job.nBlockSize = 24;
             job.nFrameRate = 7;
             job.nKeyframe = 10;
             job.bOptimizeKeyframe = FALSE;
             job.bAudio = FALSE;
             job.nAudioBitrate = 160;
             job.nSampleRate = 44100;
             job.nPlayer = 0;
             job.bAutostart = TRUE;
             job.bLoop = TRUE;
             job.strTitle = "Caf\xe9 demo: part 1";
             job.strLogoPath = "D:\\Logos\\LOGO.BMP";
             job.bLogoTransparency = TRUE;
             job.nLogoTransparentColor = 12632256;
             job.nLogoAlpha = 40;
             job.nLogoPosition = 2;
         },
         "VIDEOFILE: C:\\Videos\\demo.avi\r\nSWFFILE: c:\\videos\\demo.swf\r\nVIDEOLIB: DirectShow\r\nCOLORDEPTH: "
         "16\r\n"
         "BLOCKSIZE: 24\r\nFRAMERATE: 7\r\nKEYFRAMETIME: 10.0\r\nOPTIMIZEKEYFRAME: N\r\nENCODEAUDIO: N\r\n"
         "AUDIOBITRATE: 160\r\nSAMPLERATE: 44100\r\nPLAYER: 0\r\nAUTOSTART: Y\r\nLOOP: Y\r\n"
         "TITLE: Caf\xe9 demo: part 1\r\nLOGO: D:\\Logos\\LOGO.BMP\r\nLOGOTRANSPARENCY: Y\r\nLOGOTRANSCOLOR: C0C0C0\r\n"
         "LOGOALPHA: 40\r\nLOGOPOS: 2\r\nWINDOW: Brazzle: demo.swf (1F2E)\r\n"},
        {"a logo of another kind and a colour below six digits",
         [](SwfJobSettings& job) {
             job.strLogoPath = "D:\\Logos\\logo.png";
             job.nLogoTransparentColor = 0xFF;
         },
         "VIDEOFILE: C:\\Videos\\demo.avi\r\nSWFFILE: c:\\videos\\demo.swf\r\nVIDEOLIB: Vfw\r\nCOLORDEPTH: 32\r\n"
         "FRAMERATE: 15\r\nKEYFRAMETIME: 5.0\r\nOPTIMIZEKEYFRAME: Y\r\nENCODEAUDIO: Y\r\nAUDIOBITRATE: 32\r\n"
         "SAMPLERATE: 22050\r\nPLAYER: 1\r\nAUTOSTART: N\r\nLOOP: N\r\nWINDOW: Brazzle: demo.swf (1F2E)\r\n"},
        {"a small colour keeps six digits",
         [](SwfJobSettings& job) {
             job.strLogoPath = "logo.bmp";
             job.nLogoTransparentColor = 0xFF;
         },
         "VIDEOFILE: C:\\Videos\\demo.avi\r\nSWFFILE: c:\\videos\\demo.swf\r\nVIDEOLIB: Vfw\r\nCOLORDEPTH: 32\r\n"
         "FRAMERATE: 15\r\nKEYFRAMETIME: 5.0\r\nOPTIMIZEKEYFRAME: Y\r\nENCODEAUDIO: Y\r\nAUDIOBITRATE: 32\r\n"
         "SAMPLERATE: 22050\r\nPLAYER: 1\r\nAUTOSTART: N\r\nLOOP: N\r\nLOGO: logo.bmp\r\nLOGOTRANSPARENCY: N\r\n"
         "LOGOTRANSCOLOR: 0000FF\r\nLOGOALPHA: 100\r\nLOGOPOS: 0\r\nWINDOW: Brazzle: demo.swf (1F2E)\r\n"},
    };
    CScratchFolder folder;
    for (const JobCase& c : CASES) {
        SCOPED_TRACE(c.pszName);
        SwfJobSettings job = Job();
        c.pfnSet(job);
        CString strPath = folder.File(_T("demo.swf.pdu"));
        folder.Touch(_T("demo.swf.pdu"), std::string(5000, 'x')); // an older, longer job
        ASSERT_TRUE(WriteSwfJobFile(strPath, job));
        EXPECT_EQ(std::string(c.pszText), ReadFileBytes(strPath));
    }
    EXPECT_FALSE(WriteSwfJobFile(folder.File(_T("no such folder\\demo.swf.pdu")), Job()));
}

TEST(SwfJob, OptionsGiveTheSettings)
{
    g_Options.Init();
    g_Options.put_SwfColorDepth(16);
    g_Options.put_SwfBlockSize(20);
    g_Options.put_SwfKeyframe(3);
    g_Options.put_SwfLogoPath(_T("x.bmp"));
    g_Options.put_SwfLogoTransparentColor(0x123456);
    SwfJobSettings job;
    job.LoadOptions();
    EXPECT_EQ(16u, job.nColorDepth);
    EXPECT_EQ(20u, job.nBlockSize);
    EXPECT_EQ(3u, job.nKeyframe);
    EXPECT_EQ(CString("x.bmp"), job.strLogoPath);
    EXPECT_EQ(0x123456u, job.nLogoTransparentColor);
    EXPECT_EQ(22050u, job.nSampleRate);
    EXPECT_TRUE(job.bOptimizeKeyframe);
    g_Options.Init();
}

TEST(SwfJob, FrameCountLimitGivesTheHighestRate)
{
    const LONGLONG SECOND = 10000000;
    EXPECT_EQ(13, SwfAllowedFrameRate(20 * 60 * SECOND)); // 18,000 frames at 15
    EXPECT_EQ(16, SwfAllowedFrameRate(1000 * SECOND));    // exactly 16,000 at 16
    EXPECT_EQ(15, SwfAllowedFrameRate(1000 * SECOND + 1));
    EXPECT_EQ(16000, SwfAllowedFrameRate(SECOND));
    EXPECT_EQ(1, SwfAllowedFrameRate(17000 * SECOND)); // too long for any rate: still one
    EXPECT_EQ(0, SwfAllowedFrameRate(0));              // not known: no limit
    EXPECT_EQ(0, SwfAllowedFrameRate(-5));
}

TEST(SwfJob, MovieRateIsTheVideosRoundedOrTheLowerOptionWithinOneTo25)
{
    struct {
        double dVideo;
        UINT nOption;
        int nRate;
    } CASES[] = {
        {30.0, 30, 25}, {15.0, 15, 15}, {14.5, 25, 15}, {14.49, 25, 14}, {29.97, 10, 10}, {10.0, 0, 1},
        {0.4, 25, 1},   {0.0, 12, 12},  {0.0, 99, 25},  {60.0, 20, 20},  {1e12, 30, 25},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(testing::Message() << c.dVideo << " " << c.nOption);
        EXPECT_EQ(c.nRate, SwfMovieFrameRate(c.dVideo, c.nOption));
    }
}

TEST(SwfJob, OnlyOurOwnCodecWithPlainOrNoSoundIsReadWithVideoForWindows)
{
    EXPECT_FALSE(SwfReadWithDirectShow("QV Screen Capture", FALSE, ""));
    EXPECT_FALSE(SwfReadWithDirectShow("qv screen capture", TRUE, "pcm"));
    EXPECT_FALSE(SwfReadWithDirectShow("QV Screen Capture", FALSE, "MPEG Layer-3"));
    EXPECT_TRUE(SwfReadWithDirectShow("QV Screen Capture", TRUE, "MPEG Layer-3"));
    EXPECT_TRUE(SwfReadWithDirectShow("Microsoft Video 1", FALSE, ""));
    EXPECT_TRUE(SwfReadWithDirectShow("Microsoft Video 1", TRUE, "PCM"));
    EXPECT_TRUE(SwfReadWithDirectShow("", FALSE, ""));
}

TEST(SwfJob, CaptionNamesTheFileAndTheWindowAndFitsWhatBrazzleKeeps)
{
    HWND hWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x2A01C4));
    EXPECT_EQ(CString("Brazzle: demo.swf (2A01C4)"), SwfProgressCaption(_T("c:\\videos\\demo.swf"), hWnd));
    EXPECT_NE(SwfProgressCaption(_T("c:\\a\\demo.swf"), hWnd),
              SwfProgressCaption(_T("c:\\b\\demo.swf"), reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x2A01C6))));
    CString strLong = SwfProgressCaption(CString(_T("c:\\")) + CString('n', 200) + _T(".swf"), hWnd);
    EXPECT_EQ(SWF_MAX_CAPTION, strLong.GetLength());
    EXPECT_EQ(CString("Brazzle: nnn"), strLong.Left(12));
    EXPECT_EQ(CString("... (2A01C4)"), strLong.Right(12));
    CString strFits = SwfProgressCaption(CString(_T("c:\\")) + CString('m', 57) + _T(".swf"), hWnd);
    EXPECT_EQ(SWF_MAX_CAPTION, strFits.GetLength());
    EXPECT_EQ(-1, strFits.Find(_T("...")));
}

} // namespace
