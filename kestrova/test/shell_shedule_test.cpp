// The schedule, timer and screenshot dialogs on real windows, driven from a second thread as
// a user would: the list filled from a text with its columns, data and colours, timers
// added (with separators in the name), changed and deleted, the timer dialog's defaults and
// its refusal of a stop that is not after the start, and the screenshot settings both ways.
#include "AppUtil.h"
#include "Options.h"
#include "ScreenshotsDlg.h"
#include "Shedule.h"
#include "SheduleDlg.h"
#include "ShellTestApp.h"
#include "TimerRecordDlg.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <cstring>
#include <mmsystem.h>
#include <string>

namespace
{

// A button pressed by a posted command: the handler may run a dialog of its own, which a
// sent click would wait for.
void PostClick(HWND hDlg, int nId)
{
    // The button's own handle goes along as lParam, as it does in the notification a real press
    // sends.
    PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId)));
}

// Polls up to 500 times with 10 ms between, about five seconds in all, until the window is
// destroyed or hidden. It reports nothing when the time runs out, so a window that stays shows up
// only in the checks the caller makes afterwards.
void WaitGone(HWND hWnd)
{
    for (int i = 0; i < 500 && IsWindow(hWnd) && IsWindowVisible(hWnd); ++i)
        Sleep(10);
}

// The row travels in wParam and the column in iSubItem. The control copies into the local buffer,
// so text beyond 255 characters is cut, and a cell that cannot be read gives the empty string the
// buffer starts with.
std::string ItemText(HWND hList, int nRow, int nColumn)
{
    char szText[256] = "";
    LVITEMA item = {};
    item.iSubItem = nColumn;
    item.pszText = szText;
    item.cchTextMax = sizeof szText;
    SendMessageA(hList, LVM_GETITEMTEXTA, nRow, reinterpret_cast<LPARAM>(&item));
    return szText;
}

int RowCount(HWND hList)
{
    return static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
}

// Searching from -1 starts before the first row, so row 0 can be found too. The result is -1 when
// no row is selected.
int SelectedRow(HWND hList)
{
    return static_cast<int>(SendMessageA(hList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Makes nRow the one selected and focused row; with nRow -1 it just clears the selection.
void SelectRow(HWND hList, int nRow)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // An item index of -1 applies the message to all rows, and a zero state under this mask takes
    // both bits away. Without this step a list that allows several selections would keep the
    // earlier ones.
    item.state = 0;
    SendMessageA(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (nRow >= 0)
        SendMessageA(hList, LVM_SETITEMSTATE, nRow, reinterpret_cast<LPARAM>(&item));
}

// The in and out values of one EnumWindows pass, handed to the callback through its lParam.
struct DialogSearch {
    HWND hExcept, hFound;
};

// Returning TRUE lets the enumeration go on, FALSE ends it at the first match. Message boxes have
// the system dialog class "#32770" as well, so the dialog already known has to be left out by its
// handle.
BOOL CALLBACK FindOtherDialog(HWND hWnd, LPARAM lParam)
{
    DialogSearch* pSearch = reinterpret_cast<DialogSearch*>(lParam);
    DWORD nProcess = 0;
    GetWindowThreadProcessId(hWnd, &nProcess);
    // A longer class name is cut to 15 characters, which can still not equal the six of "#32770".
    char szClass[16] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (nProcess != GetCurrentProcessId() || hWnd == pSearch->hExcept || !IsWindowVisible(hWnd) ||
        lstrcmpA(szClass, "#32770") != 0)
        return TRUE;
    pSearch->hFound = hWnd;
    return FALSE;
}

// A visible dialog of this process other than hExcept (a message box over it), or NULL
// after five seconds.
HWND WaitForOtherDialog(HWND hExcept)
{
    // hFound has to start as NULL: the callback writes it on a match and nothing else resets it,
    // and both the loop and the result depend on it.
    DialogSearch search = {hExcept, NULL};
    for (int i = 0; i < 250 && !search.hFound; ++i) {
        EnumWindows(FindOtherDialog, reinterpret_cast<LPARAM>(&search));
        if (!search.hFound)
            Sleep(20);
    }
    return search.hFound;
}

// Gives the local date and time fields that the date and time controls work with.
SYSTEMTIME AsSystemTime(const CTime& time)
{
    SYSTEMTIME st = {};
    time.GetAsSystemTime(st);
    return st;
}

// Both pickers of a time: the date one and the time-of-day one.
void SetPickers(HWND hDlg, int nDate, int nClock, const CTime& time)
{
    // Both controls get the complete date and time, so either one holds the right values whichever
    // part is taken from it. The messages are sent, not posted, because st lives just until this
    // function returns.
    SYSTEMTIME st = AsSystemTime(time);
    SendMessageA(GetDlgItem(hDlg, nDate), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    SendMessageA(GetDlgItem(hDlg, nClock), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

// The control fills in the whole structure; a caller should use the part that this picker is there
// for, the date or the clock.
SYSTEMTIME Picker(HWND hDlg, int nId)
{
    SYSTEMTIME st = {};
    SendMessageA(GetDlgItem(hDlg, nId), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st;
}

// Seconds of the day of a picker.
int DaySeconds(const SYSTEMTIME& st)
{
    return st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
}

// All six fields of START differ, so two swapped fields would change the text. STOP is one hour,
// one minute and one second later: 05:06:07 becomes 06:07:08.
const CTime START(2031, 3, 4, 5, 6, 7);
const CTime STOP(2031, 3, 4, 6, 7, 8);

TEST(SheduleDlg, ListIsFilledFromTheTextWithItsColumnsDataAndColours)
{
    // One reading of the clock serves both the text and the start time expected further down, so
    // the two agree to the second.
    const CTime tNow = CTime::GetCurrentTime();
    // This dialog is created modeless on the test's own thread, so the list has been filled by the
    // time Create returns and no second thread is needed.
    CSheduleDlg dialog(TestMainWindow());
    // Ended, ahead, an end that cannot be read, behind an empty piece.
    dialog.m_strShedule = MakeSheduleEntry("Past", FormatSheduleTime(tNow - CTimeSpan(0, 2, 0, 0)),
                                           FormatSheduleTime(tNow - CTimeSpan(0, 1, 0, 0))) +
                          MakeSheduleEntry("Ahead", FormatSheduleTime(tNow + CTimeSpan(0, 1, 0, 0)),
                                           FormatSheduleTime(tNow + CTimeSpan(0, 2, 0, 0))) +
                          ";" + MakeSheduleEntry("Unreadable", "soon", "later");
    ASSERT_TRUE(dialog.Create(IDD_SHEDULE, TestMainWindow()));
    HWND hList = dialog.GetDlgItem(IDC_SHEDULE_LIST)->m_hWnd;
    // The row count is asserted because the checks below index rows 0 to 2.
    ASSERT_EQ(3, RowCount(hList));
    EXPECT_EQ("Past", ItemText(hList, 0, 0));
    EXPECT_EQ("Ahead", ItemText(hList, 1, 0));
    // A time that cannot be read is still shown as it stands in the text.
    EXPECT_EQ("later", ItemText(hList, 2, 2));
    EXPECT_EQ(FormatSheduleTime(tNow + CTimeSpan(0, 1, 0, 0)), ItemText(hList, 1, 1).c_str());
    // Each row's data is its position in the text, the empty piece counted.
    const LPARAM DATA[] = {0, 1, 3};
    // The text splits into Past (0), Ahead (1), the empty piece (2) and Unreadable (3). The empty
    // piece makes no row but uses up its number, so row 2 carries 3. Code that goes from a row
    // back to the text has to use this data and not the row number.
    for (int nRow = 0; nRow < 3; ++nRow) {
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = nRow;
        SendMessageA(hList, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(DATA[nRow], item.lParam) << nRow;
    }
    EXPECT_EQ(0, SelectedRow(hList));
    // GetFocus answers for the calling thread, which works here because the dialog belongs to this
    // thread.
    EXPECT_EQ(hList, GetFocus());
    DWORD dwExtended = static_cast<DWORD>(SendMessageA(hList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_TRUE(dwExtended & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(dwExtended & LVS_EX_GRIDLINES);
    // FromHandlePermanent gives NULL unless a C++ object is attached to the window, so this also
    // shows that the dialog has bound its list to a control object. The static_cast itself checks
    // nothing.
    CShedListCtrl* pList = static_cast<CShedListCtrl*>(CWnd::FromHandlePermanent(hList));
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(3, pList->GetHeaderCtrl().GetItemCount());
    const char* TITLES[] = {"Name", "Start Time", "End Time"};
    const int WIDTHS[] = {250, 150, 150};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TITLES[i], pList->GetHeaderCtrl().GetItemText(i));
        EXPECT_EQ(WIDTHS[i], static_cast<int>(SendMessageA(hList, LVM_GETCOLUMNWIDTH, i, 0)));
    }

    // Colours on the screen, with nothing selected: grey once the end has passed or cannot be
    // read, lilac while it is ahead.
    SetWindowPos(dialog.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // Row 0 is selected when the dialog opens and would be painted in the selection colour instead
    // of its own.
    SelectRow(hList, -1);
    // RDW_UPDATENOW has the list painted before the call returns; otherwise the pixels below could
    // be read before the paint message was handled.
    RedrawWindow(hList, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // A COLORREF holds blue, green, red from the high byte down: 0xF9F1FD is red FD, green F1,
    // blue F9.
    const COLORREF EXPECTED[] = {0xC0C0C0, 0xF9F1FD, 0xC0C0C0};
    HDC hScreen = GetDC(NULL);
    for (int nRow = 0; nRow < 3; ++nRow) {
        RECT rc = {};
        // LVM_GETSUBITEMRECT takes its input in the rectangle it fills: the column in top and the
        // kind of rectangle in left. Both are overwritten by the answer, so they are set anew for
        // each row.
        rc.top = 2; // the subitem
        rc.left = LVIR_BOUNDS;
        SendMessageA(hList, LVM_GETSUBITEMRECT, nRow, reinterpret_cast<LPARAM>(&rc));
        // A point six pixels inside the right edge of the last column, half way down the row,
        // clear of the grid line at the edge.
        POINT pt = {rc.right - 6, (rc.top + rc.bottom) / 2};
        ClientToScreen(hList, &pt);
        EXPECT_EQ(EXPECTED[nRow], GetPixel(hScreen, pt.x, pt.y)) << "row " << nRow;
    }
    ReleaseDC(NULL, hScreen);
    dialog.DestroyWindow();
}

TEST(SheduleDlg, AddedTimerLosesTheSeparatorsOfItsNameAndJoinsTheText)
{
    CSheduleDlg dialog(TestMainWindow());
    dialog.m_strShedule = "Old,2030-01-01 10:00:00,2030-01-01 11:00:00;";
    // The driver lambda copies what it sees into these locals, and they are compared after the
    // dialog has closed, when its controls can no longer be asked. A failed ASSERT inside the
    // lambda leaves just the lambda; nResult then still holds 0, which is not IDOK.
    INT_PTR nResult = 0;
    std::string strName, strDefaultName, strRowName;
    int nRows = 0, nSelected = -1;
    WhileModal([&] { nResult = dialog.DoModal(); },
               [&] {
                   HWND hDlg = WaitForWindow("Sheduler");
                   ASSERT_NE(nullptr, hDlg);
                   HWND hList = GetDlgItem(hDlg, IDC_SHEDULE_LIST);
                   PostClick(hDlg, IDC_SHEDULE_ADD);
                   HWND hTimer = WaitForWindow("Add Timer");
                   ASSERT_NE(nullptr, hTimer);
                   strDefaultName = WindowText(GetDlgItem(hTimer, IDC_TIMER_NAME));
                   SetWindowTextA(GetDlgItem(hTimer, IDC_TIMER_NAME), "Morning, news; daily");
                   SetPickers(hTimer, IDC_TIMER_START_DATE, IDC_TIMER_START_TIME, START);
                   SetPickers(hTimer, IDC_TIMER_STOP_DATE, IDC_TIMER_STOP_TIME, STOP);
                   PostClick(hTimer, IDOK);
                   // The posted OK may not have been handled when PostClick returns, so the list
                   // is read only after the timer dialog has gone.
                   WaitGone(hTimer);
                   nRows = RowCount(hList);
                   nSelected = SelectedRow(hList);
                   strRowName = ItemText(hList, 1, 0);
                   Click(hDlg, IDOK);
               });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ("New Timer", strDefaultName);
    EXPECT_EQ(2, nRows);
    // The new timer becomes the selected row.
    EXPECT_EQ(1, nSelected);
    // Comma and semicolon separate the fields and entries of the text, so each is replaced by a
    // blank. The blank that followed it stays, hence two blanks: "Morning, news" becomes "Morning
    // news".
    EXPECT_EQ("Morning  news  daily", strRowName);
    EXPECT_EQ("Old,2030-01-01 10:00:00,2030-01-01 11:00:00;"
              "Morning  news  daily,2031-03-04 05:06:07,2031-03-04 06:07:08;",
              dialog.m_strShedule);
}

TEST(SheduleDlg, EditedTimerShowsItsTimesAndDeletedTimersLeaveTheText)
{
    CSheduleDlg dialog(TestMainWindow());
    dialog.m_strShedule = "One,2031-03-04 05:06:07,2031-03-04 06:07:08;Two,2032-01-01 00:00:00,2032-01-01 01:00:00;";
    INT_PTR nResult = 0;
    std::string strShownName;
    SYSTEMTIME stStartDate = {}, stStopClock = {};
    int nRowsAfterDelete = 0;
    WhileModal([&] { nResult = dialog.DoModal(); },
               [&] {
                   HWND hDlg = WaitForWindow("Sheduler");
                   ASSERT_NE(nullptr, hDlg);
                   HWND hList = GetDlgItem(hDlg, IDC_SHEDULE_LIST);
                   // The first row is selected: it is the one edited.
                   PostClick(hDlg, IDC_SHEDULE_EDIT);
                   HWND hTimer = WaitForWindow("Modify Timer");
                   ASSERT_NE(nullptr, hTimer);
                   strShownName = WindowText(GetDlgItem(hTimer, IDC_TIMER_NAME));
                   stStartDate = Picker(hTimer, IDC_TIMER_START_DATE);
                   stStopClock = Picker(hTimer, IDC_TIMER_STOP_TIME);
                   SetWindowTextA(GetDlgItem(hTimer, IDC_TIMER_NAME), "Uno");
                   // The stop moves one hour on, from 06:07:08 to 07:07:08. The start pickers are
                   // not touched, so the start in the resulting text has made the whole way from
                   // text to pickers and back.
                   SetPickers(hTimer, IDC_TIMER_STOP_DATE, IDC_TIMER_STOP_TIME, STOP + CTimeSpan(0, 1, 0, 0));
                   PostClick(hTimer, IDOK);
                   WaitGone(hTimer);
                   // Then the second row goes.
                   SelectRow(hList, 1);
                   // A sent click returns after its handler has run, so the rows can be counted at
                   // once.
                   Click(hDlg, IDC_SHEDULE_DELETE);
                   nRowsAfterDelete = RowCount(hList);
                   Click(hDlg, IDOK);
               });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ("One", strShownName);
    EXPECT_EQ(2031, stStartDate.wYear);
    EXPECT_EQ(4, stStartDate.wDay);
    // 06:07:08 is 21600 + 420 + 8 = 22028 seconds into the day.
    EXPECT_EQ(6 * 3600 + 7 * 60 + 8, DaySeconds(stStopClock));
    EXPECT_EQ(1, nRowsAfterDelete);
    EXPECT_EQ("Uno,2031-03-04 05:06:07,2031-03-04 07:07:08;", dialog.m_strShedule);

    // Deleting the only timer leaves an empty text; Delete and Edit without rows do nothing.
    dialog.m_strShedule = "Only,2031-03-04 05:06:07,2031-03-04 06:07:08;";
    // The same dialog object runs a second time, so its list has to be built from the text as it
    // is now and not from the first run.
    WhileModal([&] { nResult = dialog.DoModal(); },
               [&] {
                   HWND hDlg = WaitForWindow("Sheduler");
                   ASSERT_NE(nullptr, hDlg);
                   SelectRow(GetDlgItem(hDlg, IDC_SHEDULE_LIST), -1);
                   Click(hDlg, IDC_SHEDULE_DELETE); // row 0 when none is selected
                   Click(hDlg, IDC_SHEDULE_DELETE);
                   // Edit is clicked with a sent message on purpose: with no rows it must open no
                   // dialog, and if it did, this call would wait for that dialog to close.
                   Click(hDlg, IDC_SHEDULE_EDIT);
                   Click(hDlg, IDOK);
               });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ("", dialog.m_strShedule);
}

TEST(TimerRecordDlg, NewTimerStartsInAMinuteAndEqualTimesAreRefused)
{
    CTimerRecordDlg dialog(TestMainWindow());
    dialog.m_strCaption = "Add Timer";
    dialog.m_strName = "New Timer";
    // Taken before the dialog opens, so the dialog's own reading of the clock can be slightly
    // later but not earlier.
    const CTime tOpened = CTime::GetCurrentTime();
    SYSTEMTIME stStart = {}, stStop = {}, stStopDate = {};
    std::string strError;
    bool bStillOpen = false;
    INT_PTR nResult = 0;
    WhileModal([&] { nResult = dialog.DoModal(); },
               [&] {
                   HWND hTimer = WaitForWindow("Add Timer");
                   ASSERT_NE(nullptr, hTimer);
                   // The defaults have to be read before SetPickers replaces them.
                   stStart = Picker(hTimer, IDC_TIMER_START_TIME);
                   stStop = Picker(hTimer, IDC_TIMER_STOP_TIME);
                   stStopDate = Picker(hTimer, IDC_TIMER_STOP_DATE);
                   // The same start and stop: the error, and the dialog stays.
                   SetPickers(hTimer, IDC_TIMER_START_DATE, IDC_TIMER_START_TIME, START);
                   SetPickers(hTimer, IDC_TIMER_STOP_DATE, IDC_TIMER_STOP_TIME, START);
                   // Posted, because the handler shows the error box and does not return until
                   // that is closed.
                   PostClick(hTimer, IDOK);
                   HWND hBox = WaitForOtherDialog(hTimer);
                   ASSERT_NE(nullptr, hBox);
                   // The text is looked for among all children of the box, so the test does not
                   // depend on a control id. If no child contains "Stop", strError stays empty and
                   // the comparison below fails.
                   for (HWND h : ChildWindows(hBox))
                       if (WindowText(h).find("Stop") != std::string::npos)
                           strError = WindowText(h);
                   Click(hBox, IDOK);
                   WaitGone(hBox);
                   // Looked at after the box has gone, so it tells whether the refused OK left the
                   // timer dialog itself open.
                   bStillOpen = IsWindowVisible(hTimer) != FALSE;
                   SetPickers(hTimer, IDC_TIMER_STOP_DATE, IDC_TIMER_STOP_TIME, STOP);
                   PostClick(hTimer, IDOK);
               });
    // Equal times give this same message: a stop is accepted only when it is later than the start.
    EXPECT_EQ("Start Time > Stop Time", strError);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(START, dialog.m_StartTime);
    EXPECT_EQ(STOP, dialog.m_StopTime);
    EXPECT_EQ("New Timer", dialog.m_strName);
    // A new timer's clocks: a minute and two from the opening; the dates are today.
    CTime tStart = tOpened + CTimeSpan(60), tStop = tOpened + CTimeSpan(120);
    SYSTEMTIME stWantStart = AsSystemTime(tStart), stWantStop = AsSystemTime(tStop);
    // The two seconds allow for the time between tOpened and the dialog's own reading of the
    // clock.
    EXPECT_NEAR(DaySeconds(stWantStart), DaySeconds(stStart), 2);
    EXPECT_NEAR(DaySeconds(stWantStop), DaySeconds(stStop), 2);
    SYSTEMTIME stToday = AsSystemTime(tOpened);
    EXPECT_EQ(stToday.wDay, stStopDate.wDay);
}

TEST(ScreenshotsDlg, FieldsGoInAndComeBackOnOK)
{
    // The count goes in through the global options, while the other fields go in through members
    // of the dialog.
    g_Options.put_ScreenshotCount(3);
    CScreenshotsDlg dialog(TestMainWindow());
    dialog.m_strPath = "C:\\Shots";
    dialog.m_strPrefix = "shot_";
    dialog.m_nFormat = 2;
    dialog.m_bSound = FALSE;
    dialog.m_bSubdir = TRUE;
    std::string strCount, strFormat;
    int nFormats = 0;
    LRESULT nLimit = 0;
    // Both start as the opposite of what is expected, so a driver that stops early cannot pass the
    // checks by accident.
    bool bSoundChecked = true, bSubdirChecked = false;
    INT_PTR nResult = 0;
    WhileModal([&] { nResult = dialog.DoModal(); },
               [&] {
                   HWND hDlg = WaitForWindow("Screenshots");
                   ASSERT_NE(nullptr, hDlg);
                   HWND hFormat = GetDlgItem(hDlg, IDC_SHOT_FORMAT);
                   nFormats = static_cast<int>(SendMessageA(hFormat, CB_GETCOUNT, 0, 0));
                   strFormat = WindowText(hFormat);
                   strCount = WindowText(GetDlgItem(hDlg, IDC_SHOT_COUNT));
                   // A limit of two characters makes 99 the largest count that can be typed.
                   nLimit = SendMessageA(GetDlgItem(hDlg, IDC_SHOT_COUNT), EM_GETLIMITTEXT, 0, 0);
                   bSoundChecked = SendMessageA(GetDlgItem(hDlg, IDC_SHOT_SOUND), BM_GETCHECK, 0, 0) == BST_CHECKED;
                   bSubdirChecked = SendMessageA(GetDlgItem(hDlg, IDC_SHOT_SUBDIR), BM_GETCHECK, 0, 0) == BST_CHECKED;
                   // The user's changes.
                   SendMessageA(hFormat, CB_SETCURSEL, 0, 0);
                   SetWindowTextA(GetDlgItem(hDlg, IDC_SHOT_PATH), "D:\\Pictures");
                   SetWindowTextA(GetDlgItem(hDlg, IDC_SHOT_PREFIX), "desk_");
                   SetWindowTextA(GetDlgItem(hDlg, IDC_SHOT_COUNT), "12");
                   // Each click turns its box over: sound goes from off to on, the subfolder from
                   // on to off.
                   Click(hDlg, IDC_SHOT_SOUND);
                   Click(hDlg, IDC_SHOT_SUBDIR);
                   Click(hDlg, IDOK);
               });
    EXPECT_EQ(3, nFormats);
    EXPECT_EQ("GIF", strFormat);
    EXPECT_EQ("3", strCount);
    EXPECT_EQ(2, nLimit);
    EXPECT_FALSE(bSoundChecked);
    EXPECT_TRUE(bSubdirChecked);
    EXPECT_EQ(IDOK, nResult);
    // CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so the new format has to be picked up from
    // the combo box itself.
    EXPECT_EQ(0, dialog.m_nFormat);
    EXPECT_EQ("D:\\Pictures", dialog.m_strPath);
    EXPECT_EQ("desk_", dialog.m_strPrefix);
    EXPECT_EQ(12, dialog.m_nCount);
    EXPECT_TRUE(dialog.m_bSound);
    EXPECT_FALSE(dialog.m_bSubdir);
}

TEST(ScreenshotSound, IsAShortPcmWaveResourceAndPlays)
{
    HRSRC hResource = FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_WAVE_SNAPSHOT), "WAVE");
    ASSERT_NE(nullptr, hResource);
    DWORD nSize = SizeofResource(AfxGetResourceHandle(), hResource);
    // LockResource gives a pointer into the loaded module; there is nothing to free, and the bytes
    // are read-only.
    const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(AfxGetResourceHandle(), hResource)));
    ASSERT_NE(nullptr, p);
    // The plain header takes 44 bytes, so the offsets read below are inside the resource and at
    // least one byte of sound follows.
    ASSERT_GT(nSize, 44u);
    // Wave files store the low byte first: 22050 is 0x5622, stored as 22 56, and is put together
    // as 0x22 | 0x56 << 8.
    auto u16 = [&](int at) { return p[at] | p[at + 1] << 8; };
    auto u32 = [&](int at) { return static_cast<DWORD>(u16(at) | u16(at + 2) << 16); };
    EXPECT_EQ(0, memcmp(p, "RIFF", 4));
    // The size in the RIFF header leaves out its own eight bytes, the tag and the size field.
    EXPECT_EQ(nSize - 8, u32(4));
    EXPECT_EQ(0, memcmp(p + 8, "WAVEfmt ", 8));
    EXPECT_EQ(1, u16(20)); // PCM
    EXPECT_EQ(1, u16(22)); // mono
    EXPECT_EQ(22050u, u32(24));
    // Sixteen bits mono is two bytes a sample, so half a second at 22050 Hz is 22050 bytes; the
    // length at offset 40 has to be less.
    EXPECT_EQ(16, u16(34));
    // The data chunk begins at 36 only after a 16-byte format block: 12 bytes of RIFF header, 8 of
    // chunk header and 16 of format.
    EXPECT_EQ(0, memcmp(p + 36, "data", 4));
    // A fraction of a second.
    EXPECT_LT(u32(40) / 2.0 / 22050, 0.5);
    PlayWaveResource();
    // A null sound stops whatever PlaySound is still playing, so the sound does not run on past
    // the test.
    PlaySoundA(NULL, NULL, 0);
}

} // namespace
