// The schedule's text: the splitter, the times in their fixed form and in the older form of a
// locale, names without separators, the timers of a text, which alarms a text arms (also
// after the schedule dialog was open), and what a delivered alarm does in each state.
#include "Shedule.h"
#include "StringTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

const LCID ENGLISH_US = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
const LCID GERMAN = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);

std::vector<std::string> Pieces(const CStringTokens& tokens)
{
    std::vector<std::string> pieces;
    for (INT_PTR i = 0; i < tokens.GetSize(); ++i)
        pieces.push_back((LPCTSTR)tokens.GetAt(i));
    return pieces;
}

TEST(CStringTokens, EverySeparatorEndsAPieceAndTheRestIsTheLast)
{
    const struct {
        const char* pszText;
        std::vector<std::string> pieces;
    } CASES[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a;", {"a", ""}},
        {";a", {"", "a"}},
        {"a;;b", {"a", "", "b"}},
        {";;", {"", "", ""}},
        {"name,start,end;", {"name,start,end", ""}},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(c.pieces, Pieces(CStringTokens(c.pszText, ';'))) << c.pszText;
    EXPECT_EQ((std::vector<std::string>{"x", "y", ""}), Pieces(CStringTokens("x,y,", ',')));
    EXPECT_EQ(std::vector<std::string>{""}, Pieces(CStringTokens(NULL, ';')));
}

TEST(CStringTokens, IndexOutsideThePiecesFailsWithItsText)
{
    CStringTokens tokens("a;b", ';');
    for (INT_PTR nIndex : {INT_PTR(2), INT_PTR(-1), INT_PTR(100)}) {
        try {
            tokens.GetAt(nIndex);
            ADD_FAILURE() << "no failure for " << nIndex;
        } catch (CInvalidArgException* e) {
            EXPECT_EQ("Index out of Bounds", e->GetErrorMessage());
            e->Delete();
        }
    }
}

TEST(SheduleText, TimesAreWrittenInOneFixedFormAndReadBack)
{
    const CTime time(2025, 12, 5, 9, 30, 15);
    EXPECT_EQ("2025-12-05 09:30:15", FormatSheduleTime(time));
    // The fixed form reads the same whatever locale the older form would be read in.
    for (LCID lcid : {ENGLISH_US, GERMAN, static_cast<LCID>(LOCALE_SYSTEM_DEFAULT)}) {
        CTime back;
        ASSERT_TRUE(ParseSheduleTime("2025-12-05 09:30:15", back, lcid));
        EXPECT_EQ(time, back);
    }
    // Texts that are no time of the fixed form, and none of the older one.
    for (const char* pszText : {"", "2025-13-05 09:30:15", "2025-02-30 09:30:15", "2025-12-05 24:00:00",
                                "1969-12-31 23:59:59", "1899-12-30 00:00:00", "no time", "2025-12-05 9:30:15x"}) {
        CTime back(42);
        EXPECT_FALSE(ParseSheduleTime(pszText, back, ENGLISH_US)) << pszText;
        EXPECT_EQ(CTime(42), back) << pszText;
    }
    CTime none;
    EXPECT_FALSE(ParseSheduleTime(NULL, none));
}

TEST(SheduleText, OlderFormIsReadInTheLocaleThatWroteIt)
{
    // As the older version wrote it: the system locale's short date, a blank, the time.
    const CTime time(2025, 12, 5, 21, 30, 15);
    SYSTEMTIME st;
    ASSERT_TRUE(time.GetAsSystemTime(st));
    char szDate[41] = "";
    ASSERT_GT(GetDateFormatA(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &st, NULL, szDate, sizeof szDate), 0);
    CString strOld = CString(szDate) + time.Format(" %H:%M:%S");
    CTime back;
    ASSERT_TRUE(ParseSheduleTime(strOld, back)) << (LPCTSTR)strOld;
    EXPECT_EQ(time, back) << (LPCTSTR)strOld;

    // Texts of other systems read in their locale: the day and month stay where they were.
    const struct {
        const char* pszText;
        LCID lcid;
    } OLD[] = {
        {"05.12.2025 21:30:15", GERMAN}, {"12/5/2025 21:30:15", ENGLISH_US}, {"12/5/2025 9:30:15 PM", ENGLISH_US}};
    for (const auto& c : OLD) {
        ASSERT_TRUE(ParseSheduleTime(c.pszText, back, c.lcid)) << c.pszText;
        EXPECT_EQ(time, back) << c.pszText;
    }
}

TEST(SheduleText, NamesLoseTheSeparatorsAndEntriesEndInASemicolon)
{
    EXPECT_EQ("Morning  news  daily", CleanTimerName("Morning, news; daily"));
    CString strEntry = MakeSheduleEntry(CleanTimerName("a;b,c"), "2025-12-05 09:00:00", "2025-12-05 10:00:00");
    EXPECT_EQ("a b c,2025-12-05 09:00:00,2025-12-05 10:00:00;", strEntry);
    CArray<SheduleEntry, const SheduleEntry&> entries;
    SplitShedule(strEntry + strEntry, entries);
    ASSERT_EQ(2, entries.GetSize());
    EXPECT_EQ("a b c", entries[1].strName);
    EXPECT_EQ(1, entries[1].nIndex);
}

TEST(SheduleText, TimersOfATextSkipPiecesThatAreNone)
{
    CArray<SheduleEntry, const SheduleEntry&> entries;
    // An empty piece between two timers: indexes 0 and 2.
    SplitShedule("A,s1,e1;;B,s2,e2;", entries);
    ASSERT_EQ(2, entries.GetSize());
    EXPECT_EQ(0, entries[0].nIndex);
    EXPECT_EQ("A", entries[0].strName);
    EXPECT_EQ("s1", entries[0].strStart);
    EXPECT_EQ("e1", entries[0].strEnd);
    EXPECT_EQ(2, entries[1].nIndex);
    EXPECT_EQ("B", entries[1].strName);

    // A ';' typed into a name by an older version, hand-edited pieces of fewer fields: only
    // the pieces of three fields are timers; a fourth field is not looked at.
    SplitShedule("Morning; news,s1,e1;lone;two,fields;C,s3,e3,extra", entries);
    ASSERT_EQ(2, entries.GetSize());
    EXPECT_EQ(1, entries[0].nIndex);
    EXPECT_EQ(" news", entries[0].strName);
    EXPECT_EQ(4, entries[1].nIndex);
    EXPECT_EQ("e3", entries[1].strEnd);

    SplitShedule("", entries);
    EXPECT_EQ(0, entries.GetSize());
}

struct PlanCase {
    const char* pszWhat;
    int nStart, nStop; // seconds from now; 9999: a text that is no time
    int nSince;        // seconds from now that the dialog opened (0: it was not open)
    BOOL bArmStart, bArmStop;
};

TEST(SheduleText, AlarmsArmedForTheTimesToComeAndThoseThatFellDueInTheDialog)
{
    const CTime tNow(2025, 12, 5, 12, 0, 0);
    const PlanCase CASES[] = {
        {"ahead", 60, 120, 0, TRUE, TRUE},
        {"started, not ended: only the stop", -60, 120, 0, FALSE, TRUE},
        {"over", -120, -60, 0, FALSE, FALSE},
        {"this very second is past", 0, 0, 0, FALSE, FALSE},
        {"start unreadable", 9999, 120, 0, FALSE, TRUE},
        {"stop unreadable", 60, 9999, 0, TRUE, FALSE},
        {"started while the dialog was open", -5, 5, -10, TRUE, TRUE},
        {"started and ended while it was open", -5, -2, -10, FALSE, TRUE},
        {"started before it opened", -20, 5, -10, FALSE, TRUE},
        {"ended before it opened", -30, -20, -10, FALSE, FALSE},
        {"start unreadable, stop while it was open", 9999, -3, -10, FALSE, TRUE},
    };
    for (const PlanCase& c : CASES) {
        auto text = [&](int nSeconds) {
            return nSeconds == 9999 ? CString("soon") : FormatSheduleTime(tNow + CTimeSpan(nSeconds));
        };
        CString strText = MakeSheduleEntry("T", text(c.nStart), text(c.nStop));
        CArray<SheduleAlarms, const SheduleAlarms&> plan;
        PlanSheduleAlarms(";" + strText, tNow, tNow + CTimeSpan(c.nSince), plan);
        ASSERT_EQ(1, plan.GetSize()) << c.pszWhat;
        EXPECT_EQ(1, plan[0].nIndex) << c.pszWhat;
        EXPECT_EQ(c.nStart != 9999, plan[0].bStart) << c.pszWhat;
        EXPECT_EQ(c.bArmStart, plan[0].bArmStart) << c.pszWhat;
        EXPECT_EQ(c.bArmStop, plan[0].bArmStop) << c.pszWhat;
        if (c.nStop != 9999) {
            EXPECT_EQ(tNow + CTimeSpan(c.nStop), plan[0].tStop) << c.pszWhat;
        }
    }
}

TEST(SheduleText, DeliveredAlarmStartsAStoppedRecorderAndStopsARunningOrPausedOne)
{
    const struct {
        int nState;
        DWORD dwData;
        SheduleAlarmAction action;
    } CASES[] = {
        {0, SHEDULE_ALARM_START, SHEDULE_START},
        {1, SHEDULE_ALARM_START, SHEDULE_ALREADY_RECORDING},
        {2, SHEDULE_ALARM_START, SHEDULE_ALREADY_RECORDING},
        {0, SHEDULE_ALARM_STOP, SHEDULE_NOT_RECORDING},
        {1, SHEDULE_ALARM_STOP, SHEDULE_STOP},
        // Paused (also by watch-and-decide): a timed recording still ends.
        {2, SHEDULE_ALARM_STOP, SHEDULE_STOP},
        {0, 2, SHEDULE_NOTHING},
        {1, 0xFFFFFFFF, SHEDULE_NOTHING},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(c.action, GetSheduleAlarmAction(c.nState, c.dwData)) << c.nState << " " << c.dwData;
}

} // namespace
