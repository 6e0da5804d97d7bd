// The alarm clock on its own thread: a posted alarm delivered once at its target with its
// data, a target in the past at once, Stop during the wait, two alarms of one target, an
// armed alarm refusing to be armed again, and Stop meeting a delivery, many times over,
// without either waiting for the other.
#include "AlarmClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

namespace
{

const ULONGLONG MS = 10000; // FILETIME units

SYSTEMTIME LocalIn(LONGLONG nMs)
{
    ULONGLONG n = CAlarmClock::LocalNow() + nMs * static_cast<LONGLONG>(MS);
    FILETIME ft = {static_cast<DWORD>(n), static_cast<DWORD>(n >> 32)};
    SYSTEMTIME st;
    FileTimeToSystemTime(&ft, &st);
    return st;
}

struct Delivery {
    WPARAM wParam;
    LPARAM lParam;
    ULONGLONG nAt;
};

// A message-only window and the alarms the test thread's queue receives for it.
class AlarmWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hWnd = CreateWindowExA(0, "STATIC", NULL, 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        ASSERT_NE(nullptr, m_hWnd);
    }
    void TearDown() override { DestroyWindow(m_hWnd); }
    // Dispatches the queue for a while, keeping the alarms that arrive.
    std::vector<Delivery> Collect(DWORD nMs)
    {
        std::vector<Delivery> got;
        for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < nMs;) {
            MSG msg;
            while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_ALARMCLOCK && msg.hwnd == m_hWnd)
                    got.push_back({msg.wParam, msg.lParam, CAlarmClock::LocalNow()});
                else
                    DispatchMessageA(&msg);
            }
            Sleep(1);
        }
        return got;
    }
    HWND m_hWnd = NULL;
};

TEST_F(AlarmWindow, PostsOnceAtItsTargetWithItsData)
{
    CAlarmClock alarm;
    SYSTEMTIME st = LocalIn(1500);
    ASSERT_TRUE(alarm.SetAlarm(m_hWnd, st, 7));
    EXPECT_TRUE(alarm.IsRunning());
    EXPECT_EQ(CAlarmClock::ToFileTime(st), alarm.GetTarget());
    std::vector<Delivery> got = Collect(3000);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(reinterpret_cast<WPARAM>(&alarm), got[0].wParam);
    EXPECT_EQ(7, got[0].lParam);
    // Not before its target, and within a few checks after it.
    EXPECT_GE(got[0].nAt, alarm.GetTarget());
    LONGLONG nLateMs = static_cast<LONGLONG>(got[0].nAt - alarm.GetTarget()) / static_cast<LONGLONG>(MS);
    printf("delivered %lld ms after the target\n", nLateMs);
    EXPECT_LT(nLateMs, 300);
    EXPECT_FALSE(alarm.IsRunning());
    EXPECT_FALSE(alarm.Stop());
}

TEST_F(AlarmWindow, TwoAlarmsOfOneTargetBothDeliverTheirOwnData)
{
    CAlarmClock start, stop;
    SYSTEMTIME st = LocalIn(400);
    ASSERT_TRUE(start.SetAlarm(m_hWnd, st, 0));
    ASSERT_TRUE(stop.SetAlarm(m_hWnd, st, 1));
    std::vector<Delivery> got = Collect(1500);
    ASSERT_EQ(2u, got.size());
    for (const Delivery& d : got) {
        const CAlarmClock* pAlarm = reinterpret_cast<const CAlarmClock*>(d.wParam);
        ASSERT_TRUE(pAlarm == &start || pAlarm == &stop);
        EXPECT_EQ(pAlarm == &start ? 0 : 1, d.lParam);
    }
    EXPECT_NE(got[0].wParam, got[1].wParam);
}

TEST(AlarmClock, TargetInThePastIsDeliveredAtOnce)
{
    HANDLE hEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
    CAlarmClock alarm;
    DWORD dwStart = GetTickCount();
    ASSERT_TRUE(alarm.SetAlarm(hEvent, LocalIn(-3600 * 1000)));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hEvent, 2000));
    EXPECT_LT(GetTickCount() - dwStart, 200u);
    // Delivered alarms may be armed again, towards the same event.
    ResetEvent(hEvent);
    for (int i = 0; i < 50 && alarm.IsRunning(); ++i)
        Sleep(10);
    ASSERT_TRUE(alarm.Start(CAlarmClock::LocalNow(), 0));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hEvent, 2000));
    CloseHandle(hEvent);
}

std::atomic<int> g_nCalls{0};
void CountCall(CAlarmClock*, DWORD)
{
    ++g_nCalls;
}

TEST(AlarmClock, StopDuringTheWaitEndsItWithoutDelivery)
{
    g_nCalls = 0;
    CAlarmClock alarm;
    ASSERT_TRUE(alarm.SetAlarm(CountCall, LocalIn(5000), 3));
    Sleep(150);
    DWORD dwStart = GetTickCount();
    EXPECT_TRUE(alarm.Stop());
    // The stop wakes the worker out of its one-second wait.
    EXPECT_LT(GetTickCount() - dwStart, 200u);
    EXPECT_FALSE(alarm.IsRunning());
    Sleep(200);
    EXPECT_EQ(0, g_nCalls.load());
    EXPECT_FALSE(alarm.Stop());
    // And it can be armed again.
    ASSERT_TRUE(alarm.SetAlarm(CountCall, LocalIn(-10), 4));
    for (int i = 0; i < 100 && g_nCalls.load() == 0; ++i)
        Sleep(10);
    EXPECT_EQ(1, g_nCalls.load());
}

TEST(AlarmClock, ArmedAlarmRefusesToBeArmedAgain)
{
    CAlarmClock alarm;
    SYSTEMTIME st = LocalIn(10000);
    ASSERT_TRUE(alarm.SetAlarm(CountCall, st, 1));
    EXPECT_FALSE(alarm.SetAlarm(CountCall, LocalIn(20000), 2));
    EXPECT_FALSE(alarm.Start(CAlarmClock::LocalNow(), 3));
    EXPECT_EQ(CAlarmClock::ToFileTime(st), alarm.GetTarget());
    EXPECT_EQ(1u, alarm.GetUserData());
    EXPECT_TRUE(alarm.Stop());
}

// Each alarm counts its own deliveries.
struct RaceCounter {
    std::atomic<int> nDelivered{0};
};
std::vector<RaceCounter>* g_pCounters = nullptr;
void CountRace(CAlarmClock*, DWORD dwIndex)
{
    // Linger in the delivery, so that Stop often comes while the worker is in it.
    if (dwIndex % 3 == 0)
        Sleep(0);
    ++(*g_pCounters)[dwIndex].nDelivered;
}

void SpinMicroseconds(int nMicroseconds)
{
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    do
        QueryPerformanceCounter(&now);
    while ((now.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart < nMicroseconds);
}

TEST(AlarmClock, StopMeetingADeliveryNeverWaitsForever)
{
    const int RUNS = 2000;
    std::vector<RaceCounter> counters(RUNS);
    g_pCounters = &counters;
    std::future<int> done = std::async(std::launch::async, [&] {
        int nLate = 0;
        for (int i = 0; i < RUNS; ++i) {
            CAlarmClock* pAlarm = new CAlarmClock;
            pAlarm->SetAlarm(CountRace, LocalIn(-1), static_cast<DWORD>(i));
            // Stop at once, a little later, or once the delivery is under way or done.
            SpinMicroseconds((i % 12) * 150);
            pAlarm->Stop();
            int nAtStop = counters[i].nDelivered.load();
            delete pAlarm;
            nLate += counters[i].nDelivered.load() != nAtStop;
        }
        return nLate;
    });
    if (done.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "Stop and a delivery waited for each other";
        fflush(stdout);
        ExitProcess(1); // the stuck thread cannot be joined
    }
    EXPECT_EQ(0, done.get()) << "deliveries after Stop returned";
    int nDelivered = 0;
    for (const RaceCounter& c : counters) {
        EXPECT_LE(c.nDelivered.load(), 1);
        nDelivered += c.nDelivered.load();
    }
    printf("%d of %d alarms delivered before their Stop\n", nDelivered, RUNS);
    g_pCounters = nullptr;
}

} // namespace
