// COleDateTime: OLE dates, their calendar fields and their texts.
#include <afxdisp.h>

#include <math.h>

#include <string>

namespace
{

// Converts between calendar fields and OLE dates, which count days from 30 December 1899 with the
// time as a fraction. Fields go in through SetDateTime, which checks them, and come out through
// GetFields, on which the single getters, GetAsSystemTime and the strftime form of Format rely.
// Both directions use a day count from 1 March of year 0, shifted by OLE_EPOCH. A failure is
// recorded in m_status or reported by the return value.
const int MIN_YEAR = 100;
const int MAX_YEAR = 9999;
const long long SECONDS_PER_DAY = 86400;

// Days from 1 March of year 0 (proleptic Gregorian) to the date.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // January and February count towards the previous year, which puts the leap day at the end of
    // the counting year.
    y -= m <= 2;
    // An era is 400 years or 146097 days. Subtracting 399 first makes the division round down for
    // negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before it: 0, 31, 61 and so on.
    // 30 December is month 9: 275 + 30 - 1 = 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe);
}

// The inverse of DaysFromCivil: 693899 splits into era 4 and day 109511, then year 299 and day
// 304, which gives 30 December 1899.
void CivilFromDays(long long z, int& y, int& m, int& d)
{
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days so that dividing by 365 cannot run into the next year
    // at the end of a 4-, 100- or 400-year cycle.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// OLE day 0 is 30 December 1899.
const long long OLE_EPOCH = DaysFromCivil(1899, 12, 30);

// nMonth must be 1 to 12, because it indexes the table.
int DaysInMonth(int nYear, int nMonth)
{
    static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    return nMonth == 2 && bLeap ? 29 : DAYS[nMonth - 1];
}

std::wstring Widen(LPCTSTR psz)
{
    // A length of -1 makes the count include the terminator; if conversion fails, the result reads
    // as an empty string.
    int nLength = MultiByteToWideChar(CP_ACP, 0, psz, -1, NULL, 0);
    std::wstring str(nLength > 0 ? nLength : 1, L'\0');
    if (nLength > 0)
        MultiByteToWideChar(CP_ACP, 0, psz, -1, &str[0], nLength);
    return str;
}

} // namespace

COleDateTime WINAPI COleDateTime::GetCurrentTime()
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return COleDateTime(st);
}

COleDateTime::COleDateTime(__time64_t timeSrc) : m_dt(0), m_status(valid)
{
    // Negative times are not converted and end up invalid; others become local time.
    struct tm* p = timeSrc >= 0 ? _localtime64(&timeSrc) : NULL;
    if (!p) {
        m_status = invalid;
        return;
    }
    SetDateTime(p->tm_year + 1900, p->tm_mon + 1, p->tm_mday, p->tm_hour, p->tm_min, p->tm_sec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st) : m_dt(0), m_status(valid)
{
    // Milliseconds and the day of the week in st are not used.
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) : m_dt(0), m_status(valid)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    // The month is tested before DaysInMonth uses it as an index; || stops at the first failure.
    if (nYear < MIN_YEAR || nYear > MAX_YEAR || nMonth < 1 || nMonth > 12 || nDay < 1 ||
        nDay > DaysInMonth(nYear, nMonth) || nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 ||
        nSec > 59) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    long long nDays = DaysFromCivil(nYear, nMonth, nDay) - OLE_EPOCH;
    double dFraction = (nHour * 3600 + nMin * 60 + nSec) / static_cast<double>(SECONDS_PER_DAY);
    // Before day 0 the fraction is subtracted, since its size counts forward in the day: 28
    // December 1899, 18:00 is day -2 with 0.75, stored as -2.75.
    m_dt = nDays >= 0 ? nDays + dFraction : nDays - dFraction;
    m_status = valid;
    return 0;
}

double COleDateTime::Linear() const noexcept
{
    // Before day 0 the fraction still counts forward: -1.25 is 29 December 1899, 06:00.
    double dWhole = 0;
    double dFraction = modf(m_dt, &dWhole);
    // Makes values comparable in time order: -1.25 becomes -0.75, which lies between day -1 and
    // day 0.
    return dWhole + fabs(dFraction);
}

bool COleDateTime::GetFields(struct tm& fields) const
{
    if (m_status != valid || !isfinite(m_dt))
        return false;
    double dWhole = 0;
    double dFraction = fabs(modf(m_dt, &dWhole));
    // Keeps the conversion to integers in range; the exact year limits are tested after the
    // calendar conversion.
    if (fabs(dWhole) > 4.0e6)
        return false;
    long long nDays = static_cast<long long>(dWhole);
    // Rounds to whole seconds, as a fraction such as 1/86400 is not exact in binary. 0.9999999 of
    // a day gives 86400 and carries into the next day.
    long long nSeconds = llround(dFraction * SECONDS_PER_DAY);
    if (nSeconds >= SECONDS_PER_DAY) { // rounded up into the next day
        nSeconds -= SECONDS_PER_DAY;
        ++nDays;
    }
    int nYear, nMonth, nDay;
    CivilFromDays(nDays + OLE_EPOCH, nYear, nMonth, nDay);
    if (nYear < MIN_YEAR || nYear > MAX_YEAR)
        return false;
    fields = {};
    fields.tm_year = nYear - 1900;
    fields.tm_mon = nMonth - 1;
    fields.tm_mday = nDay;
    fields.tm_hour = static_cast<int>(nSeconds / 3600);
    fields.tm_min = static_cast<int>(nSeconds / 60 % 60);
    fields.tm_sec = static_cast<int>(nSeconds % 60);
    long long nCivil = nDays + OLE_EPOCH;
    // The second + 7 and % 7 keep the result in 0 to 6 for negative counts. Day 0 gives 693902 % 7
    // = 6, a Saturday.
    fields.tm_wday = static_cast<int>(((nCivil + 3) % 7 + 7) % 7); // 1 March of year 0 was a Wednesday
    fields.tm_yday = static_cast<int>(nCivil - DaysFromCivil(nYear, 1, 1));
    // A negative value tells the C library that daylight saving is unknown.
    fields.tm_isdst = -1;
    return true;
}

int COleDateTime::GetYear() const
{
    struct tm fields;
    return GetFields(fields) ? fields.tm_year + 1900 : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetMonth() const
{
    struct tm fields;
    return GetFields(fields) ? fields.tm_mon + 1 : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDay() const
{
    struct tm fields;
    return GetFields(fields) ? fields.tm_mday : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetHour() const
{
    struct tm fields;
    return GetFields(fields) ? fields.tm_hour : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetMinute() const
{
    struct tm fields;
    return GetFields(fields) ? fields.tm_min : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetSecond() const
{
    struct tm fields;
    return GetFields(fields) ? fields.tm_sec : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDayOfWeek() const
{
    struct tm fields;
    // tm_wday starts at 0 for Sunday, so the result runs from 1 for Sunday to 7 for Saturday.
    return GetFields(fields) ? fields.tm_wday + 1 : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDayOfYear() const
{
    struct tm fields;
    return GetFields(fields) ? fields.tm_yday + 1 : AFX_OLE_DATETIME_ERROR;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm fields;
    // On failure st keeps its old content.
    if (!GetFields(fields))
        return false;
    st = {};
    st.wYear = static_cast<WORD>(fields.tm_year + 1900);
    st.wMonth = static_cast<WORD>(fields.tm_mon + 1);
    st.wDay = static_cast<WORD>(fields.tm_mday);
    st.wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    st.wHour = static_cast<WORD>(fields.tm_hour);
    st.wMinute = static_cast<WORD>(fields.tm_min);
    st.wSecond = static_cast<WORD>(fields.tm_sec);
    return true;
}

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    // Cleared first, so a failed parse leaves 0 together with the invalid status.
    m_dt = 0;
    if (!lpszDate) {
        m_status = invalid;
        return false;
    }
    std::wstring strWide = Widen(lpszDate);
    BSTR bstrDate = ::SysAllocString(strWide.c_str());
    DATE dt = 0;
    // A failed allocation joins the same error path; SysFreeString accepts NULL.
    HRESULT hr = bstrDate ? ::VarDateFromStr(bstrDate, lcid, dwFlags, &dt) : E_OUTOFMEMORY;
    ::SysFreeString(bstrDate);
    if (FAILED(hr)) {
        m_status = invalid;
        return false;
    }
    m_dt = dt;
    m_status = valid;
    return true;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    CString strText;
    if (m_status != valid)
        return strText;
    BSTR bstrText = NULL;
    if (FAILED(::VarBstrFromDate(m_dt, lcid, dwFlags, &bstrText)) || !bstrText)
        return strText;
    // The first call measures, terminator included; the second fills the buffer, and ReleaseBuffer
    // then sets the length from the terminator.
    int nLength = WideCharToMultiByte(CP_ACP, 0, bstrText, -1, NULL, 0, NULL, NULL);
    if (nLength > 0) {
        WideCharToMultiByte(CP_ACP, 0, bstrText, -1, strText.GetBuffer(nLength), nLength, NULL, NULL);
        strText.ReleaseBuffer();
    }
    ::SysFreeString(bstrText);
    return strText;
}

CString COleDateTime::Format(LPCTSTR pszFormat) const
{
    CString strText;
    struct tm fields;
    if (!pszFormat || !GetFields(fields))
        return strText;
    char szBuffer[512];
    // strftime returns 0 when the text does not fit in 512 bytes, which gives an empty string.
    size_t nLength = strftime(szBuffer, sizeof szBuffer, pszFormat, &fields);
    strText = CString(szBuffer, static_cast<int>(nLength));
    return strText;
}
