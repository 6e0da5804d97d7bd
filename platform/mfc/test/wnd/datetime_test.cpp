// The date and time picker on a real window: its value as a SYSTEMTIME, a CTime and an OLE
// date, no value with DTS_SHOWNONE, its own display format, and a key pressed on it changing
// the value and telling the parent.
#include <afxwin.h>
#include <afxcmn.h>
#include <gtest/gtest.h>

#include <string>

#include "wndinput.h"

namespace
{

const UINT IDC_DATE = 100;
const UINT IDC_TIME = 101;

class CPickerHost : public CWnd
{
public:
    CDateTimeCtrl m_date;
    CDateTimeCtrl m_time;
    int nChanges = 0;

    BOOL Make()
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), "Picker host", WS_POPUP | WS_VISIBLE, 100, 100, 320, 120, NULL, NULL))
            return FALSE;
        return m_date.Create(WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT | DTS_SHOWNONE, CRect(10, 10, 200, 34), this,
                             IDC_DATE) &&
               m_time.Create(WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT, CRect(10, 50, 200, 74), this, IDC_TIME);
    }

protected:
    void OnDateChange(NMHDR*, LRESULT* pResult)
    {
        ++nChanges;
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPickerHost, CWnd)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_TIME, OnDateChange)
END_MESSAGE_MAP()

class PickerWindow : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_host.Make()); }
    void TearDown() override { m_host.DestroyWindow(); }
    CPickerHost m_host;
};

TEST_F(PickerWindow, ValueAsSystemTimeCTimeAndOleDate)
{
    CTime time(2025, 12, 26, 9, 30, 15);
    ASSERT_TRUE(m_host.m_time.SetTime(&time));
    CTime back;
    ASSERT_EQ((DWORD)GDT_VALID, m_host.m_time.GetTime(back));
    EXPECT_EQ(time, back);

    COleDateTime ole(2031, 2, 3, 4, 5, 6);
    ASSERT_TRUE(m_host.m_date.SetTime(ole));
    SYSTEMTIME st = {};
    ASSERT_EQ((DWORD)GDT_VALID, m_host.m_date.GetTime(&st));
    EXPECT_EQ(2031, st.wYear);
    EXPECT_EQ(3, st.wDay);
    EXPECT_EQ(6, st.wSecond);
    COleDateTime oleBack;
    ASSERT_TRUE(m_host.m_date.GetTime(oleBack));
    EXPECT_EQ(ole, oleBack);

    // The range the user can pick from.
    CTime first(2020, 1, 1, 0, 0, 0), last(2029, 12, 31, 23, 59, 59);
    ASSERT_TRUE(m_host.m_time.SetRange(&first, &last));
    SYSTEMTIME range[2] = {};
    EXPECT_EQ((DWORD)(GDTR_MIN | GDTR_MAX), (DWORD)m_host.m_time.SendMessage(DTM_GETRANGE, 0, (LPARAM)range));
    EXPECT_EQ(2020, range[0].wYear);
    EXPECT_EQ(2029, range[1].wYear);
    EXPECT_EQ(59, range[1].wSecond);
    ASSERT_TRUE(m_host.m_time.SetRange(&first, NULL));
    EXPECT_EQ((DWORD)GDTR_MIN, (DWORD)m_host.m_time.SendMessage(DTM_GETRANGE, 0, (LPARAM)range));

    // A date before 1970 has no CTime.
    SYSTEMTIME old = {1960, 6, 0, 1, 12, 0, 0, 0};
    ASSERT_TRUE(m_host.m_date.SetTime(&old));
    CTime none(5);
    EXPECT_EQ((DWORD)GDT_ERROR, m_host.m_date.GetTime(none));
    EXPECT_EQ(CTime(5), none);
}

TEST_F(PickerWindow, ShowNoneHoldsNoValue)
{
    ASSERT_TRUE(m_host.m_date.SetTime(static_cast<const CTime*>(NULL)));
    SYSTEMTIME st;
    EXPECT_EQ((DWORD)GDT_NONE, m_host.m_date.GetTime(&st));
    COleDateTime ole(2.0);
    EXPECT_FALSE(m_host.m_date.GetTime(ole));
    EXPECT_EQ(COleDateTime::null, ole.GetStatus());
    COleDateTime cleared;
    cleared.SetStatus(COleDateTime::null);
    CTime time(2025, 1, 2, 3, 4, 5);
    ASSERT_TRUE(m_host.m_date.SetTime(&time));
    ASSERT_TRUE(m_host.m_date.SetTime(cleared));
    EXPECT_EQ((DWORD)GDT_NONE, m_host.m_date.GetTime(&st));
}

TEST_F(PickerWindow, OwnFormatIsShownAndAnUpKeyChangesTheValue)
{
    CTime time(2025, 12, 26, 9, 30, 15);
    ASSERT_TRUE(m_host.m_time.SetTime(&time));
    ASSERT_TRUE(m_host.m_time.SetFormat("yyyy'-'MM'-'dd"));
    char szText[64] = "";
    ::GetWindowTextA(m_host.m_time.m_hWnd, szText, sizeof szText);
    EXPECT_STREQ("2025-12-26", szText);

    // A click on the first field (the year, where the control last drew it) selects it; the
    // Up key then counts it up.
    m_host.UpdateWindow();
    PumpFor(50);
    CRect rc;
    m_host.m_time.GetWindowRect(&rc);
    ClickAt(CPoint(rc.left + 10, rc.CenterPoint().y));
    // On a busy machine the click arrives late: the key goes to the control once it has the focus.
    ASSERT_TRUE(kvtest::WaitUntil([&] { return ::GetFocus() == m_host.m_time.m_hWnd; }, 5000));
    PumpFor(100);
    PressKey(VK_UP);
    kvtest::WaitUntil([&] { return m_host.nChanges >= 1; }, 5000);
    CTime back;
    ASSERT_EQ((DWORD)GDT_VALID, m_host.m_time.GetTime(back));
    ::GetWindowTextA(m_host.m_time.m_hWnd, szText, sizeof szText);
    EXPECT_EQ(2026, back.GetYear()) << szText;
    EXPECT_EQ(26, back.GetDay());
    EXPECT_GE(m_host.nChanges, 1);
}

} // namespace
