// Reference time (100-nanosecond units) with millisecond helpers.
#pragma once

#include <windows.h>
#include <strmif.h>

const LONGLONG MILLISECONDS = 1000;
const LONGLONG NANOSECONDS = 1000000000;
// 10,000,000 units make one second, so one millisecond is 10,000 units.
const LONGLONG UNITS = NANOSECONDS / 100;

inline LONGLONG MILLISECONDS_TO_100NS_UNITS(LONGLONG ms)
{
    // The quotient is exact, so nothing is rounded: 40 ms gives 400,000 units.
    return ms * (UNITS / MILLISECONDS);
}

class CRefTime
{
public:
    REFERENCE_TIME m_time = 0;

    CRefTime() = default;
    // The argument's type picks the scale: CRefTime(5L) is 5 ms and holds 50,000, CRefTime(5LL)
    // holds 5 units. A plain int matches both equally and does not compile.
    CRefTime(LONG ms) : m_time(MILLISECONDS_TO_100NS_UNITS(ms)) {}
    CRefTime(REFERENCE_TIME t) : m_time(t) {}

    operator REFERENCE_TIME() const { return m_time; }
    operator REFERENCE_TIME&() { return m_time; }
    CRefTime& operator=(const REFERENCE_TIME& t)
    {
        m_time = t;
        return *this;
    }
    CRefTime& operator+=(const CRefTime& t)
    {
        m_time += t.m_time;
        return *this;
    }
    CRefTime& operator-=(const CRefTime& t)
    {
        m_time -= t.m_time;
        return *this;
    }

    // Whole milliseconds, truncated.
    LONG Millisecs() const { return static_cast<LONG>(m_time / (UNITS / MILLISECONDS)); }
    LONGLONG GetUnits() const { return m_time; }
};
