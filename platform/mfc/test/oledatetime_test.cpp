// COleDateTime: calendar fields both ways (before and after the OLE day 0, rounding to the
// second, the valid years), time order, and texts read and written by the system's OLE
// conversions in given locales.
#include <afxdisp.h>
#include <gtest/gtest.h>

namespace
{

// Checks COleDateTime against known calendar dates, OLE day numbers and texts. Fields are turned
// into a DATE and back, and invalid input has to show in the status as well as in the getters and
// in Format. A DATE counts days from 30 December 1899; before that day the whole part is negative
// while the fraction still runs forward through the day. The text tests pass explicit locales, so
// their results do not depend on the user's settings.
const LCID ENGLISH_US = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
const LCID GERMAN = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);

struct FieldsCase {
    int y, mo, d, h, mi, s;
    DATE dt;
};

TEST(COleDateTime, FieldsMakeTheOleDateAndComeBack)
{
    // -1.25 is one day back plus a quarter of a day forward, 29 December 06:00. The years 100 and
    // 9999 are the ends of the valid range.
    const FieldsCase CASES[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},       {1899, 12, 31, 12, 0, 0, 1.5},     {1899, 12, 29, 6, 0, 0, -1.25},
        {1900, 1, 1, 0, 0, 0, 2.0},         {2000, 2, 29, 18, 0, 0, 36585.75}, {100, 1, 1, 0, 0, 0, -657434.0},
        {9999, 12, 31, 0, 0, 0, 2958465.0},
    };
    for (const FieldsCase& c : CASES) {
        COleDateTime date(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(COleDateTime::valid, date.GetStatus()) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_DOUBLE_EQ(c.dt, date.m_dt) << c.y << "-" << c.mo << "-" << c.d;
        COleDateTime back(c.dt);
        EXPECT_EQ(c.y, back.GetYear());
        EXPECT_EQ(c.mo, back.GetMonth());
        EXPECT_EQ(c.d, back.GetDay());
        EXPECT_EQ(c.h, back.GetHour());
        EXPECT_EQ(c.mi, back.GetMinute());
        EXPECT_EQ(c.s, back.GetSecond());
    }
    COleDateTime friday(2025, 12, 26, 9, 30, 15);
    // GetDayOfWeek counts Sunday as 1, but SYSTEMTIME counts it as 0, so the same Friday is 6 here
    // and 5 below.
    EXPECT_EQ(6, friday.GetDayOfWeek());
    // The first eleven months of 2025 have 334 days, and 334 + 26 = 360.
    EXPECT_EQ(360, friday.GetDayOfYear());
    SYSTEMTIME st = {};
    ASSERT_TRUE(friday.GetAsSystemTime(st));
    EXPECT_EQ(2025, st.wYear);
    EXPECT_EQ(5, st.wDayOfWeek);
    EXPECT_EQ(15, st.wSecond);
    EXPECT_EQ(COleDateTime(2025, 12, 26, 9, 30, 15), COleDateTime(st));
}

TEST(COleDateTime, FieldsOutOfRangeMakeAnInvalidDate)
{
    // Each row breaks one field, such as the years just outside the range, 29 February in a common
    // year, or hour 24.
    const int CASES[][6] = {{99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {2025, 2, 29, 0, 0, 0},
                            {2025, 13, 1, 0, 0, 0}, {2025, 4, 31, 0, 0, 0}, {2025, 1, 1, 24, 0, 0},
                            {2025, 1, 1, 0, 60, 0}, {2025, 1, 1, 0, 0, 60}, {2025, 0, 1, 0, 0, 0}};
    for (const auto& c : CASES) {
        COleDateTime date;
        // SetDateTime returns 1 for failure, the reverse of a BOOL result.
        EXPECT_EQ(1, date.SetDateTime(c[0], c[1], c[2], c[3], c[4], c[5])) << c[0] << "-" << c[1] << "-" << c[2];
        EXPECT_EQ(COleDateTime::invalid, date.GetStatus());
        EXPECT_EQ(AFX_OLE_DATETIME_ERROR, date.GetYear());
        EXPECT_EQ(AFX_OLE_DATETIME_ERROR, date.GetSecond());
        EXPECT_EQ("", date.Format("%Y"));
        SYSTEMTIME st;
        EXPECT_FALSE(date.GetAsSystemTime(st));
    }
    // A date beyond year 9999 has no fields either.
    EXPECT_EQ(AFX_OLE_DATETIME_ERROR, COleDateTime(3.0e6).GetYear());
}

TEST(COleDateTime, FractionRoundsToTheNearestSecondIntoTheNextDay)
{
    // 86399.6 seconds round to 86400, a full day, so the time becomes midnight and the date moves
    // on to day 45001.
    COleDateTime late(45000.0 + 86399.6 / 86400.0);
    EXPECT_EQ(0, late.GetHour());
    EXPECT_EQ(0, late.GetSecond());
    EXPECT_EQ(COleDateTime(45001.0).GetDay(), late.GetDay());
    // 0.4 seconds round down, so the day stays the same.
    COleDateTime early(45000.0 + 0.4 / 86400.0);
    EXPECT_EQ(COleDateTime(45000.0).GetDay(), early.GetDay());
    EXPECT_EQ(0, early.GetSecond());
}

TEST(COleDateTime, OrderCountsTheFractionForwardBeforeDayZero)
{
    // -1.25 is 29 December 1899 06:00, -1.5 the same day at noon.
    EXPECT_LT(COleDateTime(-1.25), COleDateTime(-1.5));
    // Noon on 29 December still comes before 06:00 on day zero.
    EXPECT_LT(COleDateTime(-1.5), COleDateTime(0.25));
    EXPECT_GT(COleDateTime(2025, 1, 1, 0, 0, 1), COleDateTime(2025, 1, 1, 0, 0, 0));
    EXPECT_NE(COleDateTime(2.0), COleDateTime(2.5));
}

TEST(COleDateTime, FromSecondsSince1970IsLocalTime)
{
    __time64_t now = _time64(NULL);
    // The result is copied because _localtime64 returns a buffer that later time calls in the same
    // thread may overwrite.
    struct tm local = *_localtime64(&now);
    COleDateTime date(now);
    EXPECT_EQ(local.tm_year + 1900, date.GetYear());
    EXPECT_EQ(local.tm_hour, date.GetHour());
    EXPECT_EQ(local.tm_sec, date.GetSecond());
    // -1 is the error value of the C time functions and must not become a date in 1969.
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(static_cast<__time64_t>(-1)).GetStatus());
}

struct ParseCase {
    const char* pszText;
    LCID lcid;
    int y, mo, d, h, mi, s;
};

TEST(COleDateTime, ParseDateTimeReadsTheLocalesConventions)
{
    // Year-first texts read the same in each locale given, so 12-05 stays 5 December. With slashes
    // US English puts the month first, making 5/12 the 12th of May, while German puts the day
    // first. A text without a time gives midnight.
    const ParseCase CASES[] = {
        {"2025-12-26 09:30:15", LOCALE_INVARIANT, 2025, 12, 26, 9, 30, 15},
        {"2025-12-05 09:30:15", ENGLISH_US, 2025, 12, 5, 9, 30, 15},
        {"2025-12-05 09:30:15", GERMAN, 2025, 12, 5, 9, 30, 15},
        {"12/5/2025 9:30:15 PM", ENGLISH_US, 2025, 12, 5, 21, 30, 15},
        {"05.12.2025 09:30:15", GERMAN, 2025, 12, 5, 9, 30, 15},
        {"5/12/2025", ENGLISH_US, 2025, 5, 12, 0, 0, 0},
    };
    for (const ParseCase& c : CASES) {
        COleDateTime date;
        ASSERT_TRUE(date.ParseDateTime(c.pszText, 0, c.lcid)) << c.pszText;
        EXPECT_EQ(COleDateTime::valid, date.GetStatus());
        EXPECT_EQ(COleDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), date)
            << c.pszText << " read as " << (LPCTSTR)date.Format("%Y-%m-%d %H:%M:%S");
    }
    for (const char* pszText : {"", "no date", "31.31.2025", "2025-12-26 25:00:00"}) {
        // The date starts out valid, so the invalid status can only come from the failed parse.
        COleDateTime date(2.0);
        EXPECT_FALSE(date.ParseDateTime(pszText, 0, ENGLISH_US)) << pszText;
        EXPECT_EQ(COleDateTime::invalid, date.GetStatus()) << pszText;
    }
    COleDateTime none;
    EXPECT_FALSE(none.ParseDateTime(NULL));
}

TEST(COleDateTime, FormatOfALocaleReadsBackInThatLocale)
{
    // Day 5 and month 12 would show a swap of the two, and 21:30 would show a lost PM.
    const COleDateTime date(2025, 12, 5, 21, 30, 15);
    for (LCID lcid : {ENGLISH_US, GERMAN, LOCALE_INVARIANT}) {
        CString strText = date.Format(0, lcid);
        ASSERT_FALSE(strText.IsEmpty());
        COleDateTime back;
        ASSERT_TRUE(back.ParseDateTime(strText, 0, lcid)) << (LPCTSTR)strText;
        EXPECT_EQ(date, back) << (LPCTSTR)strText;
    }
    EXPECT_EQ("2025-12-05 21:30:15", date.Format("%Y-%m-%d %H:%M:%S"));
    COleDateTime invalid;
    // The status alone decides: Format returns an empty text even though the value was never given
    // bad fields.
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ("", invalid.Format(0, ENGLISH_US));
}

} // namespace
