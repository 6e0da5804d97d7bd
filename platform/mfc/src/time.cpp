// CTime: conversions between the 64-bit time and local calendar fields.
#include <afx.h>

// Builds a CTime from the clock, from calendar fields or from Windows time structures, and turns
// it back into local or UTC fields and text. The field constructor does the checking and
// conversion, and the SYSTEMTIME and FILETIME constructors delegate to it. Reading goes through
// GetLocalTm or GetGmtTm; the single-field getters throw when conversion fails, while
// GetAsSystemTime returns false and formatting gives an empty string.
CTime WINAPI CTime::GetCurrentTime()
{
    return CTime(_time64(NULL));
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    // The day is checked only against 31, so April 31 passes and _mktime64 carries it over to May
    // 1.
    if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 || nMin < 0 ||
        nMin > 59 || nSec < 0 || nSec > 59)
        AfxThrowInvalidArgException();
    struct tm atm = {};
    atm.tm_sec = nSec;
    atm.tm_min = nMin;
    atm.tm_hour = nHour;
    atm.tm_mday = nDay;
    atm.tm_mon = nMonth - 1;
    atm.tm_year = nYear - 1900;
    atm.tm_isdst = nDST;
    m_time = _mktime64(&atm);
    if (m_time == -1)
        AfxThrowInvalidArgException();
}

// The weekday and milliseconds of st are not used.
CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)
{
}

namespace
{
// A FILETIME is in UTC, but the field constructor reads local time, so the shift to local comes
// first.
SYSTEMTIME LocalSystemTime(const FILETIME& ft)
{
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&ft, &local) || !FileTimeToSystemTime(&local, &st))
        AfxThrowInvalidArgException();
    return st;
}
} // namespace

CTime::CTime(const FILETIME& ft, int nDST) : CTime(LocalSystemTime(ft), nDST) {}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    // The runtime owns and reuses this buffer, so the result is copied out to the caller's
    // structure.
    struct tm* p = _localtime64(&m_time);
    if (p == NULL || ptm == NULL)
        return NULL;
    *ptm = *p;
    return ptm;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    struct tm* p = _gmtime64(&m_time);
    if (p == NULL || ptm == NULL)
        return NULL;
    *ptm = *p;
    return ptm;
}

struct tm CTime::LocalTm() const
{
    struct tm atm;
    if (GetLocalTm(&atm) == NULL)
        AfxThrowInvalidArgException();
    return atm;
}

// On failure st is left untouched.
bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm atm;
    if (GetLocalTm(&atm) == NULL)
        return false;
    st.wYear = static_cast<WORD>(1900 + atm.tm_year);
    st.wMonth = static_cast<WORD>(1 + atm.tm_mon);
    st.wDayOfWeek = static_cast<WORD>(atm.tm_wday);
    st.wDay = static_cast<WORD>(atm.tm_mday);
    st.wHour = static_cast<WORD>(atm.tm_hour);
    st.wMinute = static_cast<WORD>(atm.tm_min);
    st.wSecond = static_cast<WORD>(atm.tm_sec);
    st.wMilliseconds = 0;
    return true;
}

int CTime::GetYear() const
{
    return LocalTm().tm_year + 1900;
}
int CTime::GetMonth() const
{
    return LocalTm().tm_mon + 1;
}
int CTime::GetDay() const
{
    return LocalTm().tm_mday;
}
int CTime::GetHour() const
{
    return LocalTm().tm_hour;
}
int CTime::GetMinute() const
{
    return LocalTm().tm_min;
}
int CTime::GetSecond() const
{
    return LocalTm().tm_sec;
}
// Counts from 1 for Sunday to 7 for Saturday; tm_wday starts at 0.
int CTime::GetDayOfWeek() const
{
    return LocalTm().tm_wday + 1;
}

namespace
{
CString FormatTm(LPCTSTR pszFormat, const struct tm* ptm)
{
    CString str;
    if (pszFormat == NULL || *pszFormat == '\0' || ptm == NULL)
        return str;
    // strftime returns 0 when the text does not fit, so the buffer grows through 128, 512, 2048,
    // 8192 and 32768 characters. If none is enough, the result is empty.
    for (int nSize = 128; nSize <= 65536; nSize *= 4) {
        size_t n = strftime(str.GetBuffer(nSize), nSize + 1, pszFormat, ptm);
        str.ReleaseBuffer(static_cast<int>(n));
        if (n > 0)
            break;
    }
    return str;
}
} // namespace

CString CTime::Format(LPCTSTR pszFormat) const
{
    struct tm atm;
    return FormatTm(pszFormat, GetLocalTm(&atm));
}

CString CTime::FormatGmt(LPCTSTR pszFormat) const
{
    struct tm atm;
    return FormatTm(pszFormat, GetGmtTm(&atm));
}
