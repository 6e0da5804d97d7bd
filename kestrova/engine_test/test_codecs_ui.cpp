// The codec catalogues' configuration user interface on the screen: a codec's property
// pages in the system's property frame and a Video for Windows driver's own dialog, driven
// by a second thread; and the Ctrl key that makes the saved state be ignored.
#include "codecs_fixture.h"

#include "UiDriver.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

class ConfigureOnScreen : public ::testing::Test
{
protected:
    ConfigureOnScreen() : m_hParent(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL)) {}
    ~ConfigureOnScreen() override { DestroyWindow(m_hParent); }

    ComScope m_com;
    HWND m_hParent;
};

struct FindControl {
    int nId;
    HWND hFound;
};

BOOL CALLBACK FindById(HWND hChild, LPARAM lParam)
{
    FindControl* pFind = reinterpret_cast<FindControl*>(lParam);
    if (GetDlgCtrlID(hChild) != pFind->nId)
        return TRUE;
    pFind->hFound = hChild;
    return FALSE;
}

// A control of that id anywhere below the window.
HWND FindDescendant(HWND hWnd, int nId)
{
    FindControl find = {nId, NULL};
    EnumChildWindows(hWnd, FindById, reinterpret_cast<LPARAM>(&find));
    return find.hFound;
}

// In the dialog of that caption (any when NULL): the owner, the quality shown, then a new
// quality entered and OK pressed.
struct DialogSeen {
    HWND hOwner = NULL;
    std::string quality;
};

struct DialogSearch {
    const char* pszCaption;
    int nId;
    HWND hDialog;
    HWND hControl;
    std::string seen; // the captions of the visible windows looked at
};

BOOL CALLBACK FindDialogWithControl(HWND hWnd, LPARAM lParam)
{
    DialogSearch* pSearch = reinterpret_cast<DialogSearch*>(lParam);
    DWORD nProcess = 0;
    GetWindowThreadProcessId(hWnd, &nProcess);
    if (nProcess != GetCurrentProcessId() || !IsWindowVisible(hWnd))
        return TRUE;
    std::string caption = WindowText(hWnd);
    pSearch->seen += "\"" + caption + "\" ";
    if (pSearch->pszCaption && caption != pSearch->pszCaption)
        return TRUE;
    HWND hControl = FindDescendant(hWnd, pSearch->nId);
    if (!hControl)
        return TRUE;
    pSearch->hDialog = hWnd;
    pSearch->hControl = hControl;
    return FALSE;
}

BOOL CALLBACK CloseVisibleWindow(HWND hWnd, LPARAM)
{
    DWORD nProcess = 0;
    GetWindowThreadProcessId(hWnd, &nProcess);
    if (nProcess == GetCurrentProcessId() && IsWindowVisible(hWnd))
        PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

void EnterQuality(const char* pszCaption, const char* pszQuality, DialogSeen* pSeen)
{
    // A property frame shows before its page is made, and a busy machine may take long to
    // make it: look at every visible window of this process until one holds the page's edit,
    // saying now and then what is shown. When none ever does, cancel whatever is shown, so
    // that the modal loop ends and the test fails instead of hanging.
    DialogSearch search = {pszCaption, KVTEST_IDC_QUALITY, NULL, NULL, ""};
    DWORD nStart = GetTickCount(), nLastSaid = nStart;
    while (!search.hControl && GetTickCount() - nStart < 90000) {
        search.seen.clear();
        EnumWindows(FindDialogWithControl, reinterpret_cast<LPARAM>(&search));
        if (search.hControl)
            break;
        if (GetTickCount() - nLastSaid > 10000) {
            nLastSaid = GetTickCount();
            fprintf(stderr, "still waiting for the page; windows shown: %s\n", search.seen.c_str());
        }
        Sleep(50);
    }
    if (!search.hControl)
        EnumWindows(CloseVisibleWindow, 0);
    ASSERT_NE(nullptr, search.hControl) << "windows shown: " << search.seen;
    pSeen->hOwner = GetWindow(search.hDialog, GW_OWNER);
    pSeen->quality = WindowText(search.hControl);
    SendMessageTimeoutA(search.hControl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszQuality), 0, 30000, NULL);
    // OK goes through the dialog's queue, as a click does: the property sheet's modal loop
    // looks at its end only when a posted message comes, so an OK sent from this thread ends
    // nothing until some other message happens to arrive. It is pressed until the dialog goes.
    fprintf(stderr, "the page shows \"%s\", OK pressed\n", pSeen->quality.c_str());
    for (int i = 0; i < 60 && IsWindow(search.hDialog) && IsWindowVisible(search.hDialog); ++i) {
        PostMessageA(search.hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(search.hDialog, IDOK)));
        for (int j = 0; j < 20 && IsWindow(search.hDialog) && IsWindowVisible(search.hDialog); ++j)
            Sleep(50);
    }
    fprintf(stderr, IsWindow(search.hDialog) ? "the dialog is still there\n" : "the dialog is gone\n");
}

void PressControl(bool down)
{
    keybd_event(VK_CONTROL, 0, down ? 0 : KEYEVENTF_KEYUP, 0);
    for (int i = 0; i < 100 && ((GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0) != down; ++i)
        Sleep(10);
}

} // namespace

TEST_F(ConfigureOnScreen, PropertyPagesInTheSystemFrame)
{
    CDSVideoCodecs codecs;
    ASSERT_TRUE(codecs.Load());
    int persist = IndexOf(codecs, KVTEST_PERSIST_CODEC);
    ASSERT_GE(persist, 0);
    ASSERT_EQ(S_OK, SetPersistQuality(codecs, persist, 37));
    BOOL bResult = FALSE;
    DialogSeen seen;
    fprintf(stderr, "catalogue loaded, the frame opens\n");
    WhileModal([&] { bResult = codecs.Configure(persist, m_hParent); }, [&] { EnterQuality(nullptr, "12", &seen); });
    EXPECT_TRUE(bResult);
    // The frame showed the page of the catalogue's own filter object. (Wine's frame takes
    // no owner and never asks a page to apply, so neither is looked at here.)
    EXPECT_EQ("37", seen.quality);
    EXPECT_TRUE(codecs.m_codecs[persist].bConfigured);
}

TEST_F(ConfigureOnScreen, DriverDialogFirstOwnAndThenOverTheSavedState)
{
    CDSVideoCodecs codecs;
    ASSERT_TRUE(codecs.Load());
    int vfw = IndexOf(codecs, KVTEST_VFW_CODEC, CODEC_KIND_DSHOW);
    ASSERT_GE(vfw, 0);
    const struct {
        const char* shown;
        const char* quality;
        LONG expected;
    } rounds[] = {
        {"50", "88", 88}, // the filter's driver, with its defaults
        {"88", "9", 9},   // the installed driver, opened anew and given the filter's state
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.quality);
        DialogSeen seen;
        WhileModal([&] { codecs.Configure(vfw, m_hParent); },
                   [&] { EnterQuality(KVTEST_DRIVER_DIALOG_CAPTION, round.quality, &seen); });
        EXPECT_EQ(m_hParent, seen.hOwner);
        EXPECT_EQ(round.shown, seen.quality);
        EXPECT_EQ(NameBlock(KVTEST_VFW_CODEC) + DriverState(KVTEST_SMALL_STATE_SIZE, round.expected),
                  SaveBlock(codecs, vfw));
    }
}

TEST(CodecStateKeys, CtrlHeldChoosesTheDefaultWithoutReading)
{
    // The catalogue is not even loaded: the block is never looked at.
    CDSAudioCodecs codecs;
    codecs.m_nDefault = 5;
    const Bytes block = NameBlock(KVTEST_PCM_CODEC);
    PressControl(true);
    int nHeld = codecs.ReadState(block.data(), static_cast<DWORD>(block.size()));
    PressControl(false);
    EXPECT_EQ(5, nHeld);
    EXPECT_EQ(-1, codecs.ReadState(block.data(), static_cast<DWORD>(block.size())));
}
