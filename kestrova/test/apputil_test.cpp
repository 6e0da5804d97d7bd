// The shared utilities that need no window: conversions, system and version queries, COM
// and DirectShow helpers, and the overlay switch.
#include "AppFiles.h"
#include "AppUtil.h"
#include "HexCoding.h"
#include "SysQueries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>
#include <dshow.h>
#include <vfw.h>

#include "TestFolder.h"
#include "dbg_util.h"

namespace
{

// Parsing stops at the first character that is neither a digit nor a point, and no sign, leading
// blank or exponent is accepted. So "7,5" gives 7 and "1e3" gives 1, while "-3.5" and " 4" give 0
// because they stop before any digit.
TEST(AppUtil, TextToDoubleReadsDigitsPointDigitsOnly)
{
    struct {
        const char* pszText;
        double dValue;
    } cases[] = {
        {"12.50", 12.5}, {"-3.5", 0.0}, {".5", 0.5},  {"7,5", 7.0},    {"15.000000", 15.0},  {"3.", 3.0},
        {"", 0.0},       {" 4", 0.0},   {"1e3", 1.0}, {"0.25x", 0.25}, {"29.970000", 29.97},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(_ttof(c.pszText), c.dValue, 1e-12) << c.pszText;
    EXPECT_EQ(_ttof(nullptr), 0.0);
}

// HexToBin hands back a new[] buffer through its reference argument, and the caller frees it with
// delete[]. BinToHex replaces the whole string it is given.
TEST(AppUtil, HexCodecTwoLowerCaseDigitsPerByte)
{
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(HexToBin(_T("0aFF"), pData, nBytes));
    ASSERT_EQ(nBytes, 2u);
    EXPECT_EQ(pData[0], 0x0a);
    EXPECT_EQ(pData[1], 0xff);
    delete[] pData;

    // Cleared because the pointer still holds the address just freed; only then does the null
    // check below prove that a text of odd length leaves no buffer behind.
    pData = nullptr;
    EXPECT_FALSE(HexToBin(_T("abc"), pData, nBytes));
    EXPECT_EQ(pData, nullptr);

    ASSERT_TRUE(HexToBin(_T("zz1g"), pData, nBytes)); // pairs that are not hex: what "%x" reads
    EXPECT_EQ(pData[0], 0);
    EXPECT_EQ(pData[1], 1);
    delete[] pData;

    // An empty text is a success with zero bytes, unlike an odd length; delete[] is valid here
    // whether the pointer is null or a zero-length array.
    ASSERT_TRUE(HexToBin(_T(""), pData, nBytes));
    EXPECT_EQ(nBytes, 0u);
    delete[] pData;

    // Every byte value goes to text and back once, 256 bytes as 512 digits, so a lost leading zero
    // or a sign-extended byte above 7f would show.
    std::vector<BYTE> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<BYTE>(i);
    CString strHex;
    EXPECT_TRUE(BinToHex(strHex, all.data(), 256));
    EXPECT_EQ(strHex.GetLength(), 512);
    EXPECT_STREQ(strHex.Left(8), "00010203");
    EXPECT_STREQ(strHex.Right(8), "fcfdfeff");
    ASSERT_TRUE(HexToBin(strHex, pData, nBytes));
    EXPECT_EQ(std::vector<BYTE>(pData, pData + nBytes), all);
    delete[] pData;

    // strHex still holds the 512 digits here, so this also shows that zero bytes empty the string
    // instead of leaving it alone.
    EXPECT_TRUE(BinToHex(strHex, nullptr, 0));
    EXPECT_TRUE(strHex.IsEmpty());
}

TEST(AppUtil, SystemQueries)
{
    // Wine presents a Windows of the NT family newer than Vista: family 1.
    EXPECT_EQ(GetWin32Type(), 1);
    EXPECT_STREQ(AppGetModuleName(), "kestrova_core_test");
}

TEST(AppUtil, AppInfoComesFromTheVersionResource)
{
    CString strName, strVersion, strLegal;
    ASSERT_TRUE(GetAppInfo(strName, strVersion, strLegal));
    // The test program's resource says 2, 5, 0, 17; the date is the build's in short form.
    ASSERT_EQ(strVersion.Left(11), CString("2.5.0.17 [ "));
    EXPECT_EQ(strVersion.Right(2), CString(" ]"));
    // The fixed parts take 13 characters, 11 in front and 2 behind, so a length above 14 means at
    // least two characters of date between them.
    EXPECT_GT(strVersion.GetLength(), 14);
    EXPECT_STREQ(strLegal, "Copyright (C) Test Maker");
}

TEST(AppUtil, DirectShowErrorTexts)
{
    CString strKnown = GetDShowErrorText(0x80040209); // VFW_E_NOT_CONNECTED
    EXPECT_FALSE(strKnown.IsEmpty());
    EXPECT_LT(strKnown.GetLength(), 160);
    EXPECT_EQ(strKnown.Find(_T("Unknown Error")), -1) << (LPCTSTR)strKnown;
    // Without a text of the system's the code itself is shown (Wine has a text of its own).
    CString strUnknown = GetDShowErrorText(0x12345678);
    EXPECT_TRUE(strUnknown == _T("Unknown Error: 0x12345678") || strUnknown.Find(_T("12345678")) >= 0)
        << (LPCTSTR)strUnknown;
}

TEST(AppUtil, ComObjectFromDllReportsWhatIsMissing)
{
    void* pObject = reinterpret_cast<void*>(0x1234);
    // kernel32.dll is no COM server and has no class factory entry point, which is reported as
    // E_POINTER. quartz.dll below is one, so there the call has to fail at a later step.
    EXPECT_EQ(CreateComObjectFromDll(GetModuleHandleA("kernel32.dll"), &pObject), E_POINTER);
    HMODULE hQuartz = LoadLibraryA("quartz.dll");
    ASSERT_NE(hQuartz, nullptr);
    HRESULT hr = CreateComObjectFromDll(hQuartz, &pObject);
    EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
    // Balances LoadLibraryA; the kernel32 handle came from GetModuleHandleA, which takes no
    // reference, and must not be freed.
    FreeLibrary(hQuartz);
}

// A small uncompressed AVI written through Video for Windows.
void WriteTestAvi(LPCTSTR pszPath, int nWidth, int nHeight, DWORD nRate, int nFrames)
{
    AVIFileInit();
    PAVIFILE pFile = nullptr;
    ASSERT_EQ(AVIFileOpen(&pFile, pszPath, OF_CREATE | OF_WRITE, nullptr), 0);
    AVISTREAMINFO info = {};
    info.fccType = streamtypeVIDEO;
    // The frame rate is dwRate divided by dwScale, so with a scale of 1 the rate passed in is
    // directly frames per second.
    info.dwScale = 1;
    info.dwRate = nRate;
    info.dwSuggestedBufferSize = nWidth * nHeight * 3;
    SetRect(&info.rcFrame, 0, 0, nWidth, nHeight);
    PAVISTREAM pStream = nullptr;
    ASSERT_EQ(AVIFileCreateStream(pFile, &pStream, &info), 0);
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = nWidth;
    bih.biHeight = nHeight;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    // Rows of a bitmap are padded to a multiple of four bytes, so this size is right only when
    // nWidth * 3 is such a multiple: 64 pixels give 192 bytes a row and 9216 for 48 rows.
    bih.biSizeImage = nWidth * nHeight * 3;
    ASSERT_EQ(AVIStreamSetFormat(pStream, 0, &bih, sizeof bih), 0);
    std::vector<BYTE> frame(bih.biSizeImage, 0x80);
    for (int i = 0; i < nFrames; ++i)
        AVIStreamWrite(pStream, i, 1, frame.data(), bih.biSizeImage, AVIIF_KEYFRAME, nullptr, nullptr);
    // The stream is released before the file that holds it, and the library is closed last.
    AVIStreamRelease(pStream);
    AVIFileRelease(pFile);
    AVIFileExit();
}

TEST(AppUtil, VideoFileParamsFromTheMediaDetector)
{
    CScratchFolder folder;
    CString strAvi = folder.File(_T("clip.avi"));
    WriteTestAvi(strAvi, 64, 48, 10, 5);
    // The media detector is a COM object, so COM has to run on this thread before the query and
    // until the last one is done.
    CoInitialize(nullptr);
    long nWidth = 0, nHeight = 0;
    double dRate = 0;
    EXPECT_EQ(GetVideoFileParams(strAvi, nWidth, nHeight, dRate), S_OK);
    EXPECT_EQ(nWidth, 64);
    EXPECT_EQ(nHeight, 48);
    EXPECT_NEAR(dRate, 10.0, 1e-6);
    EXPECT_TRUE(FAILED(GetVideoFileParams(folder.File(_T("missing.avi")), nWidth, nHeight, dRate)));
    CoUninitialize();
}

// The message parts of the lines of a log written with the default channel flags.
std::vector<std::string> LogMessages(LPCTSTR pszLog)
{
    std::vector<std::string> lines;
    std::string text = ReadFileBytes(pszLog);
    // The condition sets end before the body uses it. Text after the last line break is not
    // returned, so an unfinished line is left out.
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        std::string line = text.substr(start, end - start);
        size_t at = line.find("] : ");
        // The prefix ends with the four characters searched for, hence the 4; a line without them
        // is kept whole.
        lines.push_back(at == std::string::npos ? line : line.substr(at + 4));
    }
    return lines;
}

TEST(AppUtil, MediaTypeDescriptionInTheLog)
{
    CScratchFolder folder;
    CString strLog = folder.File(_T("types.log"));
    DbgSetChannelFile(5, strLog, DBG_FILE_TRUNCATE);

    VIDEOINFOHEADER vih = {};
    SetRect(&vih.rcSource, 0, 0, 320, 240);
    vih.bmiHeader.biSize = sizeof vih.bmiHeader;
    vih.bmiHeader.biWidth = 320;
    vih.bmiHeader.biHeight = 240;
    vih.bmiHeader.biPlanes = 1;
    vih.bmiHeader.biBitCount = 24;
    // Deliberately at odds with the RGB24 subtype: the expected lines show both, so each must come
    // from its own field.
    vih.bmiHeader.biCompression = mmioFOURCC('M', 'J', 'P', 'G');
    vih.bmiHeader.biSizeImage = 320 * 240 * 3;
    AM_MEDIA_TYPE video = {};
    video.majortype = MEDIATYPE_Video;
    video.subtype = MEDIASUBTYPE_RGB24;
    video.bFixedSizeSamples = TRUE;
    video.lSampleSize = 230400;
    video.formattype = FORMAT_VideoInfo;
    video.cbFormat = sizeof vih;
    video.pbFormat = reinterpret_cast<BYTE*>(&vih);
    TraceMediaType(5, _T("Output"), &video);

    // The numbers agree with each other: 2 channels of 16 bits make a block of 4 bytes, and 22050
    // blocks a second make 88200 bytes.
    WAVEFORMATEX wfx = {WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
    AM_MEDIA_TYPE audio = {};
    audio.majortype = MEDIATYPE_Audio;
    audio.subtype = MEDIASUBTYPE_PCM;
    audio.bTemporalCompression = TRUE;
    audio.formattype = FORMAT_WaveFormatEx;
    // Sixteen bytes is the plain PCM form without the trailing cbSize field, shorter than sizeof
    // wfx, and it must still be described in full.
    audio.cbFormat = 16;
    audio.pbFormat = reinterpret_cast<BYTE*>(&wfx);
    TraceMediaType(5, _T("Input"), &audio);
    TraceMediaType(6, _T("Elsewhere"), &audio); // the channel of level 6 has no file here
    DbgSetChannelFile(5, _T(""), 0);            // closes the file: the folder can go

    // The list is complete and in order, so a line from the level 6 call would fail the comparison
    // too.
    std::vector<std::string> expected = {
        "[TraceMediaType]",
        "  Output  M type MEDIATYPE_Video  S type MEDIASUBTYPE_RGB24",
        "  Subtype description RGB24",
        "  Not temporally compressed",
        "  Sample size 230400",
        "  Source rectangle (Left 0, Top 0, Right 320, Bottom 240)",
        "  Target rectangle (Left 0, Top 0, Right 0, Bottom 0)",
        "  Size of BITMAPINFO structure 40",
        "  biWidth: 320, biHeight: 240, biBitCount: 24, biCompression: 'MJPG'",
        "  Image size 230400",
        "  Planes 1",
        "  X Pels per metre 0",
        "  Y Pels per metre 0",
        "  Colors used 0",
        "[TraceMediaType]",
        "  Input  M type MEDIATYPE_Audio  S type MEDIASUBTYPE_PCM",
        "  Subtype description PCM",
        "  Temporally compressed",
        "  Variable size samples",
        "   Format type FORMAT_WaveFormatEx",
        "   Subtype MEDIASUBTYPE_PCM",
        "  wFormatTag 1",
        "  nChannels 2",
        "  nSamplesPerSec 22050",
        "  nAvgBytesPerSec 88200",
        "  nBlockAlign 4",
        "  wBitsPerSample 16",
    };
    EXPECT_EQ(LogMessages(strLog), expected);
}

// What a program started beside the test writes into a file, once it is there: a command
// interpreter started on a busy machine may take several seconds to come up.
std::string ReadWhenWritten(const CString& strPath)
{
    // Waits at most 600 times 50 ms, about 30 seconds; after that the result is empty and the
    // caller's comparison fails instead of the test hanging.
    for (int i = 0; i < 600 && ReadFileBytes(strPath).empty(); ++i)
        Sleep(50);
    return ReadFileBytes(strPath);
}

TEST(AppUtil, SystemProgramsStartByTheirFullPath)
{
    char szSystem[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryA(szSystem, sizeof szSystem), 0u);
    EXPECT_EQ(CString("\"") + szSystem + "\\control.exe\" mmsys.cpl sounds",
              SystemProgramCommandLine("control.exe", "mmsys.cpl sounds"));
    // Without arguments the line ends at the closing quote, with no trailing blank.
    EXPECT_EQ(CString("\"") + szSystem + "\\cmd.exe\"", SystemProgramCommandLine("cmd.exe", NULL));

    // From a folder of its own the program of the system folder runs all the same.
    CScratchFolder folder;
    char szCurrent[MAX_PATH];
    GetCurrentDirectoryA(sizeof szCurrent, szCurrent);
    SetCurrentDirectoryA(folder.Path());
    CString strMarker = folder.File("ran.txt");
    // There is no blank before the redirection, since echo would write it into the file and "ran"
    // would no longer match.
    EXPECT_NE(0u, RunSystemProgram("cmd.exe", "/c echo ran>\"" + strMarker + "\"", FALSE));
    // Windows does not remove a folder that is a process's current directory, so the old one is
    // restored before the scratch folder goes out of scope.
    SetCurrentDirectoryA(szCurrent);
    EXPECT_EQ("ran\r\n", ReadWhenWritten(strMarker));
    EXPECT_EQ(0u, RunSystemProgram("no-such-program.exe", NULL, FALSE));
}

TEST(AppUtil, RestoreComponentsRunsTheProgramsOwnScript)
{
    char szCurrent[MAX_PATH];
    GetCurrentDirectoryA(sizeof szCurrent, szCurrent);
    CString strScript = GetAppFolder() + "\\reg.bat";
    // A script left by an earlier run would make the first call succeed, so it is removed to test
    // the case without one.
    DeleteFileA(strScript);
    EXPECT_FALSE(RestoreCOMObjects());

    CScratchFolder folder;
    CString strMarker = folder.File("registered.txt");
    WriteFileBytes(strScript, "@echo registered>\"" + std::string(strMarker) + "\"\r\n");
    EXPECT_TRUE(RestoreCOMObjects());
    EXPECT_EQ("registered\r\n", ReadWhenWritten(strMarker));
    // Deleted only after the marker was read, because the command interpreter reads a batch file
    // while running it.
    DeleteFileA(strScript);
    char szAfter[MAX_PATH];
    GetCurrentDirectoryA(sizeof szAfter, szAfter);
    EXPECT_STREQ(szCurrent, szAfter);
}

// Records WM_CLOSE as a window property instead of passing it on: the default handling would
// destroy the window, and the test could no longer ask it.
LRESULT CALLBACK LockWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_CLOSE) {
        SetPropA(hWnd, "closed", reinterpret_cast<HANDLE>(1));
        return 0;
    }
    return DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

TEST(AppUtil, OverlaySwitchClosesTheOverlayProgramAndItsAutostart)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = LockWindowProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = "DXLOCK";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND hLock = CreateWindowA("DXLOCK", "dxlock", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hLock, nullptr);
    HKEY hRun;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", &hRun), 0);
    // The size counts the terminating null: ten characters and one more.
    RegSetValueExA(hRun, "dxlock", 0, REG_SZ, reinterpret_cast<const BYTE*>("dxlock.exe"), 11);

    EXPECT_TRUE(AppSwitchOverlayMode(0));
    // The test runs no message loop of its own, so the close must have been handled by the time
    // the switch returns.
    EXPECT_EQ(GetPropA(hLock, "closed"), reinterpret_cast<HANDLE>(1));
    EXPECT_NE(RegQueryValueExA(hRun, "dxlock", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // Lowering the acceleration on a system without its settings changes nothing else.
    EXPECT_TRUE(AppSwitchOverlayMode(1));
    EXPECT_TRUE(AppSwitchOverlayMode(7));

    RegCloseKey(hRun);
    // The window goes first, as a class cannot be unregistered while a window of it exists.
    DestroyWindow(hLock);
    UnregisterClassA("DXLOCK", wc.hInstance);
}

} // namespace
