// The document's title, the open dialog's folder and filters, the splash picture, the SWF
// name of the screencast page, the batch job of the encoder wrapper and its exit codes, the
// media types a document may be and the framework's view of the command line.
#include "AppWindows.h"
#include "DocManagerEx.h"
#include "KrovApp.h"
#include "KrovDoc.h"
#include "PageScreencast.h"
#include "Shapes/Picture.h"
#include "SplashWnd.h"
#include "TestFolder.h"
#include "TurbineVideoEncoder.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{

class CTitledDoc : public CKrovDoc
{
public:
    CString Title(LPCTSTR pszPath, LPCTSTR pszDisplayName)
    {
        m_strPathName = pszPath;
        SetTitle(pszDisplayName);
        return GetTitle();
    }
};

TEST(KrovDoc, TitleIsTheNameWithTheExtensionOfTheRealPath)
{
    CTitledDoc doc;
    EXPECT_EQ(CString(""), doc.Title(_T(""), _T("Untitled")));
    EXPECT_EQ(CString("demo.avi"), doc.Title(_T("C:\\Videos\\demo.avi"), _T("demo")));
    EXPECT_EQ(CString("demo.AVI"), doc.Title(_T("C:\\Videos\\demo.AVI"), _T("demo.AVI")));
    EXPECT_EQ(CString("clip.wmv"), doc.Title(_T("C:\\Videos\\clip.wmv"), _T("clip.tmp")));
    EXPECT_EQ(CString("clip"), doc.Title(_T("C:\\My.Videos\\clip"), _T("clip")));
    EXPECT_EQ(CString("untitled.avi"), doc.Title(_T("C:\\untitled.avi"), _T("untitled")));
}

TEST(DocManagerEx, OpenDialogStartsInTheTemplatesFolder)
{
    EXPECT_EQ(CString("C:\\Videos"), CDocManagerEx::InitialFolder(_T("C:\\Videos\\capture")));
    EXPECT_EQ(CString("C:\\Videos"), CDocManagerEx::InitialFolder(_T("C:\\Videos\\")));
    EXPECT_EQ(CString("capture"), CDocManagerEx::InitialFolder(_T("capture")));
    TCHAR szModule[MAX_PATH];
    GetModuleFileName(NULL, szModule, MAX_PATH);
    CString strFolder = szModule;
    strFolder = strFolder.Left(strFolder.ReverseFind('\\'));
    EXPECT_EQ(strFolder, CDocManagerEx::InitialFolder(_T("")));
}

TEST(DocManagerEx, TheTemplatesFilterIsOfferedAndSelected)
{
    CSingleDocTemplate docTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CKrovDoc), RUNTIME_CLASS(CFrameWnd),
                                   RUNTIME_CLASS(CView));
    CString strFilter, strDefault;
    OPENFILENAME ofn = {};
    MyAppendFilterSuffix(strFilter, ofn, &docTemplate, &strDefault);
    EXPECT_EQ(std::string("AVI (*.avi)\0*.avi\0", 18), std::string(strFilter, strFilter.GetLength()));
    EXPECT_EQ(CString("avi"), strDefault);
    EXPECT_STREQ("avi", ofn.lpstrDefExt);
    EXPECT_EQ(1u, ofn.nFilterIndex);
    EXPECT_EQ(1u, ofn.nMaxCustFilter);
}

TEST(PageScreencast, SwfFileNameIsTheVideosInLowerCaseWithTheExtensionSwf)
{
    EXPECT_EQ(CString("c:\\videos\\demo.swf"), CPageScreencast::SwfFileName(_T("C:\\Videos\\Demo.AVI")));
    EXPECT_EQ(CString("c:\\videos\\demo.x.swf"), CPageScreencast::SwfFileName(_T("C:\\Videos\\demo.x.avi")));
    // Without an extension the movie still gets its own name, never the video's.
    EXPECT_EQ(CString("c:\\my.videos\\demo.swf"), CPageScreencast::SwfFileName(_T("C:\\My.Videos\\demo")));
}

// A 24-bit bitmap file of w x h pixels, all of one colour.
std::string BitmapFile(int w, int h, BYTE r, BYTE g, BYTE b)
{
    int nRow = (w * 3 + 3) / 4 * 4;
    std::string pixels(nRow * h, '\0');
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            pixels[y * nRow + x * 3] = static_cast<char>(b);
            pixels[y * nRow + x * 3 + 1] = static_cast<char>(g);
            pixels[y * nRow + x * 3 + 2] = static_cast<char>(r);
        }
    BITMAPINFOHEADER info = {sizeof info, w, h, 1, 24, BI_RGB, static_cast<DWORD>(pixels.size()), 0, 0, 0, 0};
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(sizeof file + sizeof info + pixels.size()), 0, 0,
                             sizeof file + sizeof info};
    return std::string(reinterpret_cast<char*>(&file), sizeof file) +
           std::string(reinterpret_cast<char*>(&info), sizeof info) + pixels;
}

TEST(Picture, LoadsSizesAndDrawsStretched)
{
    CScratchFolder folder;
    folder.Touch(_T("splash.bmp"), BitmapFile(40, 20, 200, 30, 30));
    folder.Touch(_T("bad.jpg"), "no picture in here");
    CPicture picture;
    // A missing file is told in a box (only logged while nobody answers); no picture, none.
    AppSetUnattended(TRUE);
    EXPECT_FALSE(picture.Load(folder.File(_T("none.jpg"))));
    AppSetUnattended(FALSE);
    EXPECT_FALSE(picture.Load(folder.File(_T("bad.jpg"))));
    EXPECT_EQ(nullptr, picture.m_pPicture);
    EXPECT_EQ(0, picture.m_nWidth);

    ASSERT_TRUE(picture.Load(folder.File(_T("splash.bmp"))));
    EXPECT_EQ(40, picture.m_nWidth);
    EXPECT_EQ(20, picture.m_nHeight);

    CClientDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 80, 40);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 80, 40, RGB(255, 255, 255));
    picture.UpdateSizeForDC(&dc);
    EXPECT_EQ(40, picture.m_nWidth); // 96 pixels per inch here too
    picture.Draw(&dc, CRect(0, 0, 80, 40));
    EXPECT_EQ(RGB(200, 30, 30), dc.GetPixel(2, 2));
    EXPECT_EQ(RGB(200, 30, 30), dc.GetPixel(77, 37));
    dc.SelectObject(pOld);
}

TEST(SplashWnd, PopUpOfThePicturesSizeCentredAndPainted)
{
    CScratchFolder folder;
    folder.Touch(_T("splash.bmp"), BitmapFile(120, 60, 20, 160, 40));
    CSplashWnd splash;
    ASSERT_TRUE(splash.m_Picture.Load(folder.File(_T("splash.bmp"))));
    ASSERT_TRUE(splash.Create());
    EXPECT_TRUE(splash.IsWindowVisible());
    EXPECT_EQ(WS_POPUP, splash.GetStyle() & (WS_POPUP | WS_CAPTION | WS_BORDER));
    CRect rc;
    splash.GetWindowRect(&rc);
    EXPECT_EQ(120, rc.Width());
    EXPECT_EQ(60, rc.Height());
    EXPECT_NEAR(GetSystemMetrics(SM_CXSCREEN) / 2, rc.CenterPoint().x, 1);
    EXPECT_NEAR(GetSystemMetrics(SM_CYSCREEN) / 2, rc.CenterPoint().y, 1);

    // The picture fills the window: its pixels on the screen.
    ::SetWindowPos(splash.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    splash.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC screen(NULL);
    EXPECT_EQ(RGB(20, 160, 40), screen.GetPixel(rc.left + 1, rc.top + 1));
    EXPECT_EQ(RGB(20, 160, 40), screen.GetPixel(rc.right - 2, rc.bottom - 2));
    splash.DestroyWindow();

    // A picture that could not be loaded shows nothing.
    CSplashWnd empty;
    AppSetUnattended(TRUE);
    EXPECT_FALSE(empty.m_Picture.Load(folder.File(_T("missing.jpg"))));
    AppSetUnattended(FALSE);
    if (empty.Create()) {
        empty.GetWindowRect(&rc);
        EXPECT_TRUE(rc.IsRectEmpty());
    }
}

TEST(TurbineVideoEncoder, JobFileLinesKeysAndValues)
{
    CTurbineVideoEncoder encoder;
    EXPECT_EQ(-1, encoder.ProcessLine(_T("")));
    EXPECT_EQ(0, encoder.ProcessLine(_T("  inputfile:\t C:\\Videos\\in put.avi \t")));
    EXPECT_EQ(CString("C:\\Videos\\in put.avi"), encoder.m_Job.strInputFile);
    EXPECT_EQ(0, encoder.ProcessLine(_T("OUTPUTFORMAT: flv")));
    EXPECT_EQ(0, encoder.m_Job.nOutputFormat);
    EXPECT_EQ(0, encoder.ProcessLine(_T("OUTPUTFORMAT: swf")));
    EXPECT_EQ(1, encoder.m_Job.nOutputFormat);
    EXPECT_EQ(0, encoder.ProcessLine(_T("FRAMERATE: 12fps")));
    EXPECT_EQ(12, encoder.m_Job.nFrameRate);
    EXPECT_EQ(0, encoder.ProcessLine(_T("RELATIVESIZE: 50")));
    EXPECT_FLOAT_EQ(0.5f, encoder.m_Job.dRelativeSize);
    EXPECT_EQ(0, encoder.ProcessLine(_T("QUALITY: medium")));
    EXPECT_EQ(CString("MediumQuality.settings"), encoder.m_Job.strSettingsFile);
    EXPECT_EQ(0, encoder.ProcessLine(_T("VIDEOTYPE: Demo")));
    EXPECT_EQ(0, encoder.m_Job.nVideoType);
    EXPECT_EQ(0, encoder.ProcessLine(_T("OUTPUTFILE : C:\\ignored.flv"))); // a blank before the colon: another key
    EXPECT_EQ(CString(""), encoder.m_Job.strOutputFile);
    EXPECT_EQ(0, encoder.ProcessLine(_T("OUTPUTFILE"))); // no colon: an empty value
    EXPECT_EQ(0, encoder.ProcessLine(_T("OUTPUTFILE: D:\\out\\movie.flv")));
    EXPECT_EQ(CString("D:\\out\\movie.flv"), encoder.m_Job.strOutputFile);
}

TEST(TurbineVideoEncoder, LoadAndEncodeResults)
{
    CScratchFolder folder;
    folder.Touch(_T("in.avi"), "RIFF");
    folder.Touch(_T("good.job"), "INPUTFILE: " + std::string(folder.File(_T("in.avi"))) +
                                     "\nOUTPUTFILE: " + std::string(folder.File(_T("out.flv"))) + "\n");
    folder.Touch(_T("blank.job"), "INPUTFILE: x\n\nOUTPUTFILE: y\n");
    folder.Touch(_T("noinput.job"), "INPUTFILE: " + std::string(folder.File(_T("none.avi"))) + "\n");
    folder.Touch(_T("nooutput.job"), "INPUTFILE: " + std::string(folder.File(_T("in.avi"))) + "\n");

    struct {
        LPCTSTR pszJob;
        int nLoad;
        int nEncode;
    } cases[] = {{_T("missing.job"), -1, 0},
                 {_T("blank.job"), -2, 0},
                 {_T("noinput.job"), 0, -3},
                 {_T("nooutput.job"), 0, -4},
                 {_T("good.job"), 0, -7}};
    // The engine in the program folder refuses the source that is no AVI; its message is
    // answered by nobody.
    AppSetUnattended(TRUE);
    for (auto& c : cases) {
        CTurbineVideoEncoder encoder;
        EXPECT_EQ(c.nLoad, encoder.LoadJobFromFile(folder.File(c.pszJob))) << c.pszJob;
        if (c.nLoad == 0) {
            EXPECT_EQ(c.nEncode, encoder.Encode()) << c.pszJob;
        }
    }
    AppSetUnattended(FALSE);
    EXPECT_FALSE(FileExists(folder.File(_T("out.flv")))) << "no output from a failed encoding";
}

TEST(KrovApp, BatchExitCodeKeepsTheKnownFailures)
{
    struct {
        int nLoad, nEncode, nExit;
    } cases[] = {{-1, 0, -1}, {-2, 0, -2}, {-9, 0, -2}, {0, 0, 0},    {0, 5, 0},    {0, -3, -3},  {0, -4, -4},
                 {0, -5, -5}, {0, -6, -6}, {0, -7, -7}, {0, -2, -99}, {0, -8, -99}, {0, -1, -99}, {0, -100, -99}};
    for (auto& c : cases)
        EXPECT_EQ(c.nExit, CKrovApp::BatchExitCode(c.nLoad, c.nEncode)) << c.nLoad << " " << c.nEncode;
}

TEST(KrovApp, MediaExtensionsAreWholeListItems)
{
    for (LPCTSTR psz : {_T("avi"), _T("mpeg"), _T("wmv"), _T("wav"), _T("qt"), _T("aiff"), _T("3g2"), _T("mp3")})
        EXPECT_TRUE(CKrovApp::IsMediaExtension(psz)) << psz;
    // Pieces of the list's text are no extensions of their own; the caller lower-cases.
    for (LPCTSTR psz : {_T("av"), _T("mp"), _T("pg"), _T("a"), _T("wm"), _T("3g"), _T("AVI"), _T("avi;mpg"), _T("")})
        EXPECT_FALSE(CKrovApp::IsMediaExtension(psz)) << psz;
}

TEST(KrovCmdLine, OwnKeywordsAreNoFileToOpen)
{
    struct {
        BOOL bOwnKeywords;
        std::vector<std::pair<LPCTSTR, BOOL>> params; // text (without its switch character), switch
        int nShellCommand;
        LPCTSTR pszFile;
    } cases[] = {
        {TRUE, {{_T("min"), FALSE}}, CCommandLineInfo::FileNew, _T("")},
        {TRUE, {{_T("min"), TRUE}}, CCommandLineInfo::FileNew, _T("")},
        {TRUE, {{_T("flash"), FALSE}, {_T("C:\\jobs\\a.txt"), FALSE}}, CCommandLineInfo::FileNew, _T("")},
        {TRUE, {{_T("crash"), FALSE}, {_T("0"), FALSE}}, CCommandLineInfo::FileNew, _T("")},
        {FALSE, {{_T("demo.avi"), FALSE}}, CCommandLineInfo::FileOpen, _T("demo.avi")},
        {FALSE, {{_T("u"), TRUE}, {_T("now"), FALSE}}, CCommandLineInfo::FileOpen, _T("now")},
        {FALSE, {{_T("min"), FALSE}, {_T("flash"), FALSE}}, CCommandLineInfo::FileOpen, _T("min")},
    };
    for (auto& c : cases) {
        CKrovCmdLine info;
        info.m_bOwnKeywords = c.bOwnKeywords;
        for (size_t i = 0; i < c.params.size(); ++i)
            info.ParseParam(c.params[i].first, c.params[i].second, i + 1 == c.params.size());
        EXPECT_EQ(c.nShellCommand, info.m_nShellCommand) << c.params[0].first;
        EXPECT_EQ(CString(c.pszFile), info.m_strFileName) << c.params[0].first;
        EXPECT_EQ(static_cast<int>(c.params.size()), info.m_nParams);
    }
}

} // namespace
