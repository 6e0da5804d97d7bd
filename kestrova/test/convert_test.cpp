// The conversion dialog, its AVI+ page and the AVI joiner on real windows, driven by
// control messages: the pages shown and reloaded, help topics, a drop, the page's
// fall-backs and size lock, the compressor kept across a reopen, an output that is a
// clip refused, the joiner's timeline, and an error event of its graph told as a failure.
#include "AppWindows.h"
#include "AviMaster.h"
#include "ConvertDlg.h"
#include "ConvertRun.h"
#include "KrovApp.h"
#include "Options.h"
#include "ShellTestApp.h"
#include "TestFolder.h"
#include "res/resource.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <vfw.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace
{

// An uncompressed AVI of coloured frames (each frame one colour that changes with the frame
// number) and, when asked, a 440 Hz tone of its own length.
// Wine's AVI file writer counts one sample for each write in the header of a stream of
// fixed-size samples; the sound stream's length is set right in the file afterwards.
void SetSoundLength(const CString& strPath, DWORD dwSamples)
{
    CFile file;
    ASSERT_TRUE(file.Open(strPath, CFile::modeReadWrite | CFile::typeBinary));
    std::vector<char> head(4096);
    head.resize(file.Read(head.data(), static_cast<UINT>(head.size())));
    const char tag[] = "strh\x38\0\0\0auds";
    const auto at = std::search(head.begin(), head.end(), tag, tag + sizeof tag - 1);
    ASSERT_NE(head.end(), at) << "the sound stream's header";
    // The length follows the type, handler, flags, priority, language, initial frames,
    // scale, rate and start.
    file.Seek((at - head.begin()) + 8 + 32, CFile::begin);
    file.Write(&dwSamples, sizeof dwSamples);
}

void WriteTestAvi(const CString& strPath, int nWidth, int nHeight, int nFps, int nFrames, double dSoundSeconds)
{
    AVIFileInit();
    PAVIFILE pFile = NULL;
    ASSERT_EQ(0, AVIFileOpenA(&pFile, strPath, OF_CREATE | OF_WRITE, NULL));
    const LONG nStride = (nWidth * 3 + 3) & ~3;
    AVISTREAMINFOA info = {};
    info.fccType = streamtypeVIDEO;
    info.dwScale = 1;
    info.dwRate = static_cast<DWORD>(nFps);
    info.dwSuggestedBufferSize = static_cast<DWORD>(nStride * nHeight);
    SetRect(&info.rcFrame, 0, 0, nWidth, nHeight);
    PAVISTREAM pVideo = NULL;
    ASSERT_EQ(0, AVIFileCreateStreamA(pFile, &pVideo, &info));
    BITMAPINFOHEADER bih = {sizeof bih, nWidth, nHeight, 1, 24, BI_RGB, static_cast<DWORD>(nStride * nHeight),
                            0,          0,      0,       0};
    ASSERT_EQ(0, AVIStreamSetFormat(pVideo, 0, &bih, sizeof bih));
    // Every stream is made before anything is written (the writer takes no stream later).
    PAVISTREAM pSound = NULL;
    if (dSoundSeconds > 0) {
        WAVEFORMATEX wf = {WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
        AVISTREAMINFOA sound = {};
        sound.fccType = streamtypeAUDIO;
        sound.dwScale = 2;
        sound.dwRate = 44100;
        sound.dwSampleSize = 2;
        ASSERT_EQ(0, AVIFileCreateStreamA(pFile, &pSound, &sound));
        ASSERT_EQ(0, AVIStreamSetFormat(pSound, 0, &wf, sizeof wf));
    }
    std::vector<BYTE> frame(nStride * nHeight);
    for (int i = 0; i < nFrames; ++i) {
        for (size_t b = 0; b < frame.size(); ++b)
            frame[b] = static_cast<BYTE>(i * 8 + b % 3 * 80);
        AVIStreamWrite(pVideo, i, 1, frame.data(), static_cast<LONG>(frame.size()), AVIIF_KEYFRAME, NULL, NULL);
    }
    AVIStreamRelease(pVideo);
    if (pSound) {
        std::vector<short> samples(static_cast<size_t>(dSoundSeconds * 22050));
        for (size_t s = 0; s < samples.size(); ++s)
            samples[s] = static_cast<short>(8000 * std::sin(2 * 3.14159265 * 440 * s / 22050.0));
        AVIStreamWrite(pSound, 0, static_cast<LONG>(samples.size()), samples.data(),
                       static_cast<LONG>(samples.size() * 2), AVIIF_KEYFRAME, NULL, NULL);
        AVIStreamRelease(pSound);
    }
    AVIFileRelease(pFile);
    AVIFileExit();
    if (pSound)
        SetSoundLength(strPath, static_cast<DWORD>(dSoundSeconds * 22050));
}

// The document the conversion dialog converts: the main window's active one.
class CTestDoc : public CDocument
{
public:
    void SetPath(LPCTSTR pszPath) { m_strPathName = pszPath; }
};

class CTestFrame : public CFrameWnd
{
public:
    CDocument* GetActiveDocument() override { return &m_doc; }
    CTestDoc m_doc;
};

// The dialog with its help and drop recorded.
class CTestConvertDlg : public CConvertDlg
{
public:
    void HtmlHelp(DWORD_PTR dwData, UINT nCmd) override
    {
        m_helpTopics.push_back(dwData);
        m_nHelpCommand = nCmd;
    }
    CDocument* OpenDroppedFile(LPCTSTR pszFile) override
    {
        m_opened.push_back(pszFile);
        m_pFrame->m_doc.SetPath(pszFile); // as the application makes it the current document
        return NULL;
    }
    std::vector<DWORD_PTR> m_helpTopics;
    UINT m_nHelpCommand = 0;
    std::vector<CString> m_opened;
    CTestFrame* m_pFrame = NULL;
};

// A drop of these files onto a window, as the shell makes one.
HDROP MakeDrop(const std::vector<std::string>& files)
{
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& f : files)
        size += f.size() + 1;
    HGLOBAL hDrop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    DROPFILES* pDrop = static_cast<DROPFILES*>(GlobalLock(hDrop));
    pDrop->pFiles = sizeof(DROPFILES);
    char* p = reinterpret_cast<char*>(pDrop + 1);
    for (const std::string& f : files) {
        memcpy(p, f.c_str(), f.size());
        p += f.size() + 1;
    }
    GlobalUnlock(hDrop);
    return static_cast<HDROP>(hDrop);
}

class ConvertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppSetUnattended(TRUE); // boxes are logged and answered, progress windows do not wait
        g_Options.Init();
        ASSERT_TRUE(m_frame.Create(NULL, _T("Convert Test Main")));
        m_pOldMain = theApp.m_pMainWnd;
        theApp.m_pMainWnd = &m_frame;
        m_strClip = m_folder.File(_T("Clip.avi"));
        WriteTestAvi(m_strClip, 64, 48, 10, 20, 2.0);
        m_frame.m_doc.SetPath(m_strClip);
        m_dlg.m_pFrame = &m_frame;
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd())
            m_dlg.DestroyWindow();
        theApp.m_pMainWnd = m_pOldMain;
        m_frame.DestroyWindow();
        AppSetUnattended(FALSE);
    }
    void Open()
    {
        ASSERT_TRUE(m_dlg.Create(IDD_CONVERT, &m_frame));
        m_dlg.ShowWindow(SW_SHOW);
    }
    CConvertAviPlus& Page() { return m_dlg.m_pageAviPlus; }
    CString Text(CWnd& wnd)
    {
        CString strText;
        wnd.GetWindowText(strText);
        return strText;
    }
    static bool Shown(CWnd& page) { return (page.GetStyle() & WS_VISIBLE) != 0; }

    CScratchFolder m_folder;
    CTestFrame m_frame;
    CWnd* m_pOldMain = NULL;
    CString m_strClip;
    CTestConvertDlg m_dlg;
};

} // namespace

TEST_F(ConvertTest, OpensOnTheAviPlusPageAndLoadsAPageWhenItIsFirstShown)
{
    Open();
    EXPECT_EQ(CString("AVI+"), Text(m_dlg.m_btnAvi));
    EXPECT_EQ(BST_CHECKED, m_dlg.m_btnAvi.GetCheck());
    EXPECT_EQ(&m_dlg.m_pageAviPlus, m_dlg.CurrentPage());
    EXPECT_TRUE(Shown(Page()));
    EXPECT_FALSE(Shown(m_dlg.m_pageWmv));
    EXPECT_FALSE(Page().m_bNewDataPending) << "the AVI+ page loaded in its own initialisation";
    CString strClip = m_strClip;
    strClip.MakeLower();
    ASSERT_EQ(1, Page().m_listFiles.GetCount());
    CString strListed;
    Page().m_listFiles.GetText(0, strListed);
    EXPECT_EQ(strClip, strListed);
    EXPECT_EQ(CConvertAviPlus::OutputNameFor(strClip), Text(Page().m_editOutput));
    EXPECT_EQ(CString("64"), Text(Page().m_editWidth));

    EXPECT_TRUE(m_dlg.m_pageFlvSwf.m_bNewDataPending);
    m_dlg.m_btnFlvSwf.SendMessage(BM_CLICK);
    EXPECT_EQ(BST_UNCHECKED, m_dlg.m_btnAvi.GetCheck());
    EXPECT_EQ(&m_dlg.m_pageFlvSwf, m_dlg.CurrentPage());
    EXPECT_TRUE(Shown(m_dlg.m_pageFlvSwf));
    EXPECT_FALSE(Shown(Page()));
    EXPECT_FALSE(m_dlg.m_pageFlvSwf.m_bNewDataPending) << "loaded when first shown";

    // A new source while the FLV/SWF page shows: it reloads at once, the others owe it.
    m_dlg.NotifyPagesNewData();
    EXPECT_FALSE(m_dlg.m_pageFlvSwf.m_bNewDataPending);
    EXPECT_TRUE(Page().m_bNewDataPending);
    m_dlg.m_btnAvi.SendMessage(BM_CLICK);
    EXPECT_FALSE(Page().m_bNewDataPending);
}

TEST_F(ConvertTest, PagesSitCentredInTheGroupBoxTenPixelsLower)
{
    Open();
    CRect group, page;
    m_dlg.GetDlgItem(IDC_CONVERT_PAGES)->GetWindowRect(&group);
    m_dlg.ScreenToClient(&group);
    for (CConvertPage* pPage :
         {static_cast<CConvertPage*>(&m_dlg.m_pageAviPlus), static_cast<CConvertPage*>(&m_dlg.m_pageFlvSwf),
          static_cast<CConvertPage*>(&m_dlg.m_pageMpeg), static_cast<CConvertPage*>(&m_dlg.m_pageWmv)}) {
        pPage->GetWindowRect(&page);
        m_dlg.ScreenToClient(&page);
        EXPECT_NEAR(group.left - page.left, page.right - group.right, 1);
        EXPECT_EQ(group.bottom - page.bottom + 10, page.top - group.top);
        EXPECT_GE(page.left, group.left);
    }
}

TEST_F(ConvertTest, HelpOpensTheTopicOfThePageShown)
{
    Open();
    struct Case {
        CBCGButton* pButton;
        DWORD_PTR topic;
    } cases[] = {
        {&m_dlg.m_btnWmv, 1160}, {&m_dlg.m_btnMpeg, 1090}, {&m_dlg.m_btnFlvSwf, 1140}, {&m_dlg.m_btnAvi, 1170}};
    HELPINFO info = {sizeof info};
    for (const Case& c : cases) {
        c.pButton->SendMessage(BM_CLICK);
        m_dlg.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        ASSERT_FALSE(m_dlg.m_helpTopics.empty());
        EXPECT_EQ(c.topic, m_dlg.m_helpTopics.back());
    }
    EXPECT_EQ(0x000Fu, m_dlg.m_nHelpCommand) << "a help context";
    m_dlg.CurrentPage()->ShowWindow(SW_HIDE);
    m_dlg.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(1010u, m_dlg.m_helpTopics.back()) << "no page shown: the dialog's own topic";
}

TEST_F(ConvertTest, ADropOpensItsFirstFileAndTheShownPageReloads)
{
    Open();
    const CString strOther = m_folder.File(_T("Other.avi"));
    WriteTestAvi(strOther, 32, 24, 5, 5, 0);
    m_dlg.SendMessage(WM_DROPFILES,
                      reinterpret_cast<WPARAM>(MakeDrop({static_cast<LPCTSTR>(strOther), "C:\\second.avi"})));
    ASSERT_EQ(1u, m_dlg.m_opened.size());
    EXPECT_EQ(strOther, m_dlg.m_opened[0]);
    CString strListed, strExpected = strOther;
    strExpected.MakeLower();
    Page().m_listFiles.GetText(0, strListed);
    EXPECT_EQ(strExpected, strListed);
    EXPECT_EQ(CString("32"), Text(Page().m_editWidth));
    EXPECT_TRUE(m_dlg.m_pageWmv.m_bNewDataPending);

    m_dlg.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({})));
    EXPECT_EQ(1u, m_dlg.m_opened.size()) << "a drop without files opens nothing";
}

TEST(ConvertAviPlus, FallBacksAndTheSamplingRateIndex)
{
    g_Options.Init();
    struct Case {
        const char *width, *height, *rate, *keyframe;
        int nWidth, nHeight;
        double dRate;
        int nKeyFrame;
    } cases[] = {
        {"", "1", "0.5", "0", 320, 240, 15.0, 1},
        {"1", "0", "", "", 320, 240, 15.0, 1},
        {"640", "480", "29.97", "25", 640, 480, 29.97, 25},
        {"2", "2", "1", "1", 2, 2, 1.0, 1},
    };
    for (const Case& c : cases) {
        const AviMasterParams p = CConvertAviPlus::ParamsFrom(c.width, c.height, c.rate, c.keyframe);
        EXPECT_EQ(c.nWidth, p.nWidth) << c.width;
        EXPECT_EQ(c.nHeight, p.nHeight) << c.height;
        EXPECT_DOUBLE_EQ(c.dRate, p.dFrameRate) << c.rate;
        EXPECT_EQ(c.nKeyFrame, p.nKeyFrame) << c.keyframe;
    }
    const int rates[] = {8000, 11025, 22050, 44100, 22050, 22050, 22050, 22050};
    for (UINT i = 0; i < 8; ++i)
        EXPECT_EQ(rates[i], CConvertAviPlus::SampleRateOfIndex(i)) << i;
    // The options as built: 16 bits, mono, 44,100 Hz, interleaving as captured.
    const AviMasterParams p = CConvertAviPlus::ParamsFrom("", "", "", "");
    EXPECT_EQ(16, p.nBitsPerSample);
    EXPECT_EQ(1, p.nChannels);
    EXPECT_EQ(44100, p.nSamplesPerSecond);
    EXPECT_EQ(1, p.nInterleave);
    EXPECT_TRUE(p.bAudioMaster && p.bEncodeAudio);

    EXPECT_EQ(CString("c:\\v\\clip_c.avi"), CConvertAviPlus::OutputNameFor("c:\\v\\clip.avi"));
    EXPECT_EQ(CString("c:\\my_c.avi"), CConvertAviPlus::OutputNameFor("c:\\my.videos\\clip"))
        << "the last dot, even in a folder's name";
    EXPECT_EQ(CString("clip_c.avi"), CConvertAviPlus::OutputNameFor("clip"));
}

TEST_F(ConvertTest, ProportionalSizesFollowEachOther)
{
    const CString strBig = m_folder.File(_T("Big.avi"));
    WriteTestAvi(strBig, 640, 480, 5, 2, 0);
    m_frame.m_doc.SetPath(strBig);
    Open();
    EXPECT_EQ(640, Page().m_nSourceWidth);
    EXPECT_EQ(480, Page().m_nSourceHeight);
    Page().m_editWidth.SetWindowText(_T("320"));
    EXPECT_EQ(CString("240"), Text(Page().m_editHeight));
    Page().m_editHeight.SetWindowText(_T("0"));
    EXPECT_EQ(CString("1"), Text(Page().m_editWidth));
    Page().CheckDlgButton(IDC_AVIPLUS_PROPORTIONAL, BST_UNCHECKED);
    Page().m_editWidth.SetWindowText(_T("100"));
    EXPECT_EQ(CString("0"), Text(Page().m_editHeight)) << "unlocked";
    EXPECT_EQ(301, CConvertAviPlus::ProportionalSize(401, 640, 480)) << "rounded to the nearest";

    // The key frame edit goes straight into its option.
    Page().m_editKeyFrame.SetWindowText(_T("37"));
    EXPECT_EQ(37u, g_Options.get_AviPlusKeyFrame());

    // The last clip removed: no size and no rate.
    Page().m_listFiles.SetCurSel(0);
    Page().SendDlgItemMessage(IDC_AVIPLUS_REMOVE, BM_CLICK);
    EXPECT_EQ(0, Page().m_listFiles.GetCount());
    EXPECT_EQ(CString(""), Text(Page().m_editWidth));
    EXPECT_EQ(CString(""), Text(Page().m_editHeight));
    EXPECT_EQ(CString(""), Text(Page().m_editFrameRate));
}

TEST_F(ConvertTest, TheBuiltInMp3EncoderStaysChosenAcrossAReopen)
{
    Open();
    CComboBox& audio = Page().m_comboAudioCodec;
    CString strLame;
    strLame.LoadString(IDS_LAME_ENCODER);
    const int nLame = audio.FindStringExact(-1, strLame);
    ASSERT_GE(nLame, 0);
    EXPECT_EQ(Page().LameItemData(), static_cast<int>(audio.GetItemData(nLame)));
    EXPECT_EQ(audio.GetCount() - 1, nLame) << "the last entry";
    // A catalogue entry first, then the built-in encoder; each survives a reopen.
    for (int nChoice : {0, nLame}) {
        audio.SetCurSel(nChoice);
        CString strChosen;
        audio.GetLBText(nChoice, strChosen);
        m_dlg.DestroyWindow();
        Open();
        CComboBox& again = Page().m_comboAudioCodec;
        ASSERT_GE(again.GetCurSel(), 0);
        CString strSelected;
        again.GetLBText(again.GetCurSel(), strSelected);
        EXPECT_EQ(strChosen, strSelected);
    }
}

TEST_F(ConvertTest, AnOutputThatIsOneOfTheClipsIsRefusedAndTheClipStays)
{
    Open();
    const std::string before = ReadFileBytes(m_strClip);
    CString strOutput = m_strClip;
    strOutput.MakeUpper();
    Page().m_editOutput.SetWindowText(strOutput);
    Page().SendDlgItemMessage(IDC_AVIPLUS_RUN, BM_CLICK);
    EXPECT_EQ(before, ReadFileBytes(m_strClip));
    CFileFind finder;
    EXPECT_FALSE(finder.FindFile(m_folder.File(_T("kv*.tmp")))) << "no run was started";
    EXPECT_TRUE(IsSameFile(m_strClip, strOutput));
    EXPECT_FALSE(IsSameFile(m_strClip, m_folder.File(_T("Other.avi"))));
}

TEST_F(ConvertTest, TheJoinersTimelineGivesEveryClipTheSpanOfItsLongerStream)
{
    const CString strSecond = m_folder.File(_T("Second.avi"));
    const CString strSilent = m_folder.File(_T("Silent.avi"));
    WriteTestAvi(strSecond, 64, 48, 10, 20, 3.0); // 2 s of video, 3 s of sound
    WriteTestAvi(strSilent, 64, 48, 10, 10, 0);
    AviMasterParams params = CConvertAviPlus::ParamsFrom("64", "48", "10", "1");
    const CString strOutput = m_folder.File(_T("Joined.avi"));
    CAviMaster joiner(strOutput, params);
    ASSERT_EQ(S_OK, joiner.AddInputFile(m_strClip));
    ASSERT_EQ(S_OK, joiner.AddInputFile(strSecond));
    ASSERT_EQ(S_OK, joiner.AddInputFile(strSilent));
    EXPECT_TRUE(FAILED(joiner.AddInputFile(m_folder.File(_T("none.avi"))))) << "left out";
    ASSERT_EQ(3, joiner.Clips().GetSize());
    ASSERT_EQ(S_OK, joiner.Run());
    EXPECT_TRUE(FileExists(strOutput));

    // Video: 0-2, 2-5, 5-6; sound: 0-2, 2-5 (the silent clip has no source there).
    LONG nGroups = 0;
    joiner.Timeline()->GetGroupCount(&nGroups);
    ASSERT_EQ(2, nGroups);
    const std::vector<std::vector<double>> spans[] = {{{0, 2}, {2, 5}, {5, 6}}, {{0, 2}, {2, 5}}};
    for (LONG g = 0; g < nGroups; ++g) {
        ComPtr<IAMTimelineObj> group, track, src, next;
        joiner.Timeline()->GetGroup(group.Out(), g);
        ComPtr<IAMTimelineComp> comp;
        group.QueryInterface(IID_IAMTimelineComp, comp);
        comp->GetVTrack(track.Out(), 0);
        ComPtr<IAMTimelineTrack> t;
        track.QueryInterface(IID_IAMTimelineTrack, t);
        std::vector<std::vector<double>> found;
        while (t->GetNextSrcEx(src, next.Out()) == S_OK) {
            src = next;
            REFTIME a, b;
            src->GetStartStop2(&a, &b);
            found.push_back({std::round(a * 10) / 10, std::round(b * 10) / 10});
        }
        EXPECT_EQ(spans[g], found) << "group " << g;
    }

    // Without sound wanted: one group.
    params.bEncodeAudio = FALSE;
    CAviMaster mute(m_folder.File(_T("Mute.avi")), params);
    mute.AddInputFile(m_strClip);
    ASSERT_EQ(S_OK, mute.Run());
    mute.Timeline()->GetGroupCount(&nGroups);
    EXPECT_EQ(1, nGroups);
}

TEST_F(ConvertTest, AnErrorEventOfTheJoinersGraphIsAFailureAndTheOutputGoes)
{
    // The middle clip goes away once the run has started: its source cannot be read when
    // the timeline reaches it, and the graph reports the error.
    const CString strLong = m_folder.File(_T("Long.avi"));
    const CString strDoomed = m_folder.File(_T("Doomed.avi"));
    WriteTestAvi(strLong, 64, 48, 10, 200, 20.0);
    WriteTestAvi(strDoomed, 64, 48, 10, 10, 1.0);
    const AviMasterParams params = CConvertAviPlus::ParamsFrom("320", "240", "15", "1");
    const CString strOutput = m_folder.File(_T("Failed.avi"));
    CAviMaster joiner(strOutput, params);
    joiner.AddInputFile(strLong);
    joiner.AddInputFile(strDoomed);
    joiner.AddInputFile(m_strClip);
    std::atomic<bool> bDeleted(false);
    std::thread remover([&] {
        for (int i = 0; i < 5000 && !::FindWindowA(NULL, "Encoding"); ++i)
            Sleep(1);
        bDeleted = ::DeleteFileA(strDoomed) != FALSE;
    });
    const HRESULT hr = joiner.Run();
    remover.join();
    ASSERT_TRUE(bDeleted);
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), hr) << std::hex << hr;
    EXPECT_FALSE(FileExists(strOutput)) << "the part written is removed";
}
