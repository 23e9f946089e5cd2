/*
 * Converts OLE dates, spans and run-time times to calendar parts, back again, and to text. The
 * helpers at the top meet in DateParts: DateToParts fills it from an OLE date and LocalParts from
 * a CTime value, and FormatParts and PartsToSystemTime read it for both classes. PartsToDate goes
 * the other way, checking the parts before it builds a DATE. Comparison and arithmetic on dates
 * pass through ToLinear, and a sum returns through FromLinear. Status is tested before a value is
 * added, subtracted, split or formatted, and null takes precedence over invalid.
 */
#include "classlib/AfxDateTime.h"

#include "classlib/AfxSeams.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace {

// Valid OLE dates run from 0100-01-01 to 9999-12-31 (any time of those days).
constexpr double kMinDate = -657435.0;  // exclusive: the last moment before 0100-01-01
constexpr double kMaxDate = 2958466.0;  // exclusive: 10000-01-01 00:00
// Half a second in days: a day has 86400 seconds, so 172800 half seconds.
constexpr double kHalfSecond = 1.0 / 172800.0;
// Added to an OLE day number it gives the day number counted from 1970-01-01: OLE day 25569
// becomes 0.
constexpr long long kDaysFrom1970To1899_12_30 = -25569;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // The year is taken to start in March, so that the leap day falls at its end and month lengths
    // follow one formula. January and February therefore belong to the year before.
    y -= m <= 2;
    // Floor division into 400-year cycles of 146097 days; the subtraction keeps it correct for
    // negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the shifted year is 1969, so era is 4, yoe 369, doy 306 and doe 135080;
    // 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil, working on the same March-based year and 400-year cycles.
void CivilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days passed so far in the cycle, so that the rest divides
    // evenly by 365. Day 0 gives doe 135080 and (135080 - 92 + 3) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted in the previous March-based year, so they get the 1 back:
    // 369 + 1600 + 1 = 1970.
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table; PartsToDate tests it before calling.
int DaysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// A calendar time broken into parts, as the formatter needs it.
struct DateParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 0;  // 0 Sunday to 6 Saturday
    int dayOfYear = 0;  // 0 to 365
};

// Derives the weekday and the day of the year; year, month and day must be set first.
void CompleteParts(DateParts& p)
{
    const long long days = DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day));
    // The remainder is negative for days before 1970, so 7 is added and reduced again: 1899-12-30
    // is day -25569, whose remainder -1 becomes 6, Saturday.
    p.dayOfWeek = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    p.dayOfYear = static_cast<int>(days - DaysFromCivil(p.year, 1, 1));
}

// Splits an OLE date into its day and its time of day rounded to the nearest second. The time
// counts forward from the start of the day also for negative dates.
bool DateToParts(DATE dt, DateParts& p)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(dt > kMinDate && dt < kMaxDate))
        return false;
    // Truncation toward zero, not floor, finds the day of a negative date: -1.25 gives day -1 and
    // a fraction of 0.25, which is 21600 seconds or 06:00.
    const double dayPart = std::trunc(dt);
    long long day = static_cast<long long>(dayPart);
    long long seconds = static_cast<long long>(std::floor(std::fabs(dt - dayPart) * 86400.0 + 0.5));
    // Rounding can reach a full day: 23:59:59.6 becomes 86400 seconds, which is 00:00:00 of the
    // next day. Without the carry the hour would be 24.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    CivilFromDays(day + kDaysFrom1970To1899_12_30, p.year, p.month, p.day);
    // The carry above can push the last half second of 9999-12-31 into year 10000, which the first
    // range test cannot see.
    if (p.year < 100 || p.year > 9999)
        return false;
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    CompleteParts(p);
    return true;
}

// Builds an OLE date from checked parts; dt is left untouched when a part is out of range.
bool PartsToDate(int y, int m, int d, int h, int mi, int s, DATE& dt)
{
    // The month is tested before the day, because DaysInMonth relies on a month from 1 to 12.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m) || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 59)
        return false;
    const double day = static_cast<double>(
        DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kDaysFrom1970To1899_12_30);
    const double time = (h * 3600 + mi * 60 + s) / 86400.0;
    // On negative days the time is subtracted so that the fraction still counts forward:
    // 1899-12-29 06:00 is day -1 and time 0.25, giving -1.25.
    dt = day >= 0 ? day + time : day - time;
    return true;
}

// The value on a straight time line: whole days plus the forward fraction of the day.
double ToLinear(DATE dt)
{
    if (dt >= 0)
        return dt;
    // For -1.25 this is -2 + 1.25 = -0.75, a quarter day after -1. For -0.5 it is 0.5, the same
    // moment as the positive form.
    return 2 * std::trunc(dt) - dt;
}

// Inverse of ToLinear. Floor is needed here because a linear value lies after the start of its
// day: -0.75 belongs to day -1 and gives -2 + 0.75 = -1.25.
DATE FromLinear(double value)
{
    if (value >= 0)
        return value;
    return 2 * std::floor(value) - value;
}

// False for NaN as well, since both comparisons then fail.
bool InRange(DATE dt) { return dt > kMinDate && dt < kMaxDate; }

// Truncates a span of days, moved half a second away from zero, in units of 1/unitsPerDay.
double TruncatedSpan(double days, double unitsPerDay)
{
    // Without the shift, a fraction stored slightly below a whole unit would lose that unit. A
    // span of 1.5 days in hours is about 36.0001 after it and truncates to 36; -1.5 gives -36.
    const double moved = days + (days < 0 ? -kHalfSecond : kHalfSecond);
    return std::trunc(moved * unitsPerDay);
}

// Indexed by dayOfWeek, so Sunday comes first. The first three letters serve as the short name for
// %a, and those of the month table for %b.
const wchar_t* const kDayNames[7] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday",
                                     L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kMonthNames[12] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                        L"July",    L"August",   L"September", L"October", L"November", L"December"};

// Pads with zeros up to width, so 5 with width 2 gives "05". A width of 1 turns the padding off
// and gives "5".
void AppendNumber(std::wstring& out, int value, int width, bool noLeadingZeros)
{
    wchar_t buffer[16];
    swprintf(buffer, 16, L"%0*d", noLeadingZeros ? 1 : width, value);
    out += buffer;
}

// strftime-style formatting of a calendar time. The numeric and name codes are done here so that
// they work for every year of the OLE range; the locale-dependent rest goes to the C run-time.
std::wstring FormatParts(const DateParts& p, LPCWSTR pattern)
{
    std::wstring out;
    if (pattern == nullptr)
        return out;
    for (const wchar_t* c = pattern; *c != 0; ++c) {
        if (*c != L'%') {
            out += *c;
            continue;
        }
        ++c;
        bool noLeadingZeros = false;
        if (*c == L'#') {
            noLeadingZeros = true;
            ++c;
        }
        switch (*c) {
        case 0:
            // A pattern ending in "%" or "%#" stops here with the text so far; going on would let
            // the loop step past the terminator.
            return out;
        case L'%': out += L'%'; break;
        case L'Y': AppendNumber(out, p.year, 4, noLeadingZeros); break;
        case L'y': AppendNumber(out, p.year % 100, 2, noLeadingZeros); break;
        case L'm': AppendNumber(out, p.month, 2, noLeadingZeros); break;
        case L'd': AppendNumber(out, p.day, 2, noLeadingZeros); break;
        case L'H': AppendNumber(out, p.hour, 2, noLeadingZeros); break;
        // Hours 0 and 12 both show as 12 on the twelve-hour clock, and 13 shows as 1.
        case L'I': AppendNumber(out, p.hour % 12 == 0 ? 12 : p.hour % 12, 2, noLeadingZeros); break;
        case L'M': AppendNumber(out, p.minute, 2, noLeadingZeros); break;
        case L'S': AppendNumber(out, p.second, 2, noLeadingZeros); break;
        case L'j': AppendNumber(out, p.dayOfYear + 1, 3, noLeadingZeros); break;
        case L'w': AppendNumber(out, p.dayOfWeek, 1, noLeadingZeros); break;
        case L'p': out += p.hour < 12 ? L"AM" : L"PM"; break;
        case L'A': out += kDayNames[p.dayOfWeek]; break;
        case L'a': out.append(kDayNames[p.dayOfWeek], 3); break;
        case L'B': out += kMonthNames[p.month - 1]; break;
        case L'b': out.append(kMonthNames[p.month - 1], 3); break;
        default: {
            // Codes not handled above need a tm, whose year counts from 1900 and whose month
            // counts from 0.
            tm t{};
            t.tm_year = p.year - 1900;
            t.tm_mon = p.month - 1;
            t.tm_mday = p.day;
            t.tm_hour = p.hour;
            t.tm_min = p.minute;
            t.tm_sec = p.second;
            t.tm_wday = p.dayOfWeek;
            t.tm_yday = p.dayOfYear;
            t.tm_isdst = -1;
            // Rebuilds the single code for the run-time, with its "#" if there was one: "%x" or
            // "%#x".
            const wchar_t code[4] = {L'%', noLeadingZeros ? L'#' : *c, noLeadingZeros ? *c : L'\0', L'\0'};
            wchar_t buffer[256];
            const size_t n = wcsftime(buffer, 256, code, &t);
            // The returned length is 0 when nothing was produced, so nothing is appended then.
            out.append(buffer, n);
            break;
        }
        }
    }
    return out;
}

void PartsToSystemTime(const DateParts& p, SYSTEMTIME& st)
{
    st.wYear = static_cast<WORD>(p.year);
    st.wMonth = static_cast<WORD>(p.month);
    st.wDay = static_cast<WORD>(p.day);
    st.wHour = static_cast<WORD>(p.hour);
    st.wMinute = static_cast<WORD>(p.minute);
    st.wSecond = static_cast<WORD>(p.second);
    st.wDayOfWeek = static_cast<WORD>(p.dayOfWeek);
    st.wMilliseconds = 0;
}

const wchar_t kInvalidDateTime[] = L"Invalid DateTime";

}  // namespace

// ---------------------------------------------------------------------------------------------
// COleDateTime

COleDateTime WINAPI COleDateTime::GetCurrentTime()
{
    SYSTEMTIME now{};
    AfxGetCurrentLocalTime(now);
    now.wMilliseconds = 0;
    return COleDateTime(now);
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st)
{
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& ft)
{
    FILETIME local;
    SYSTEMTIME st;
    // st is filled only when both conversions succeed, so the assignment depends on the two
    // results together.
    if (::FileTimeToLocalFileTime(&ft, &local) && ::FileTimeToSystemTime(&local, &st)) {
        *this = st;
    } else {
        m_dt = 0.0;
        m_status = invalid;
    }
    return *this;
}

// A failure also resets the value to 0.0, so the previous date does not survive a rejected one.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    DATE dt = 0.0;
    if (PartsToDate(nYear, nMonth, nDay, nHour, nMin, nSec, dt)) {
        m_dt = dt;
        m_status = valid;
    } else {
        m_dt = 0.0;
        m_status = invalid;
    }
    return m_status;
}

namespace {
// Shared by the getters below: member picks the field and offset shifts its base. Each call splits
// the date anew, so every getter sees the same rounding and carry.
int DatePart(const COleDateTime& date, int DateParts::* member, int offset = 0)
{
    DateParts p;
    if (date.GetStatus() != COleDateTime::valid || !DateToParts(date.m_dt, p))
        return -1;
    return p.*member + offset;
}
}  // namespace

int COleDateTime::GetYear() const { return DatePart(*this, &DateParts::year); }
int COleDateTime::GetMonth() const { return DatePart(*this, &DateParts::month); }
int COleDateTime::GetDay() const { return DatePart(*this, &DateParts::day); }
int COleDateTime::GetHour() const { return DatePart(*this, &DateParts::hour); }
int COleDateTime::GetMinute() const { return DatePart(*this, &DateParts::minute); }
int COleDateTime::GetSecond() const { return DatePart(*this, &DateParts::second); }
// The parts count weekdays and days of the year from 0; the offset of 1 makes both start at 1.
int COleDateTime::GetDayOfWeek() const { return DatePart(*this, &DateParts::dayOfWeek, 1); }
int COleDateTime::GetDayOfYear() const { return DatePart(*this, &DateParts::dayOfYear, 1); }

// st is written only on success.
bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    DateParts p;
    if (m_status != valid || !DateToParts(m_dt, p))
        return false;
    PartsToSystemTime(p, st);
    return true;
}

bool COleDateTime::operator<(const COleDateTime& date) const { return ToLinear(m_dt) < ToLinear(date.m_dt); }

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    if (m_status == null || span.GetStatus() == COleDateTimeSpan::null) {
        result.m_status = null;
    } else if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
        result.m_status = invalid;
    } else {
        // The sum is made on the linear value, so crossing day zero works: -1.25 plus one day is
        // -0.75 + 1 = 0.25, which is 1899-12-30 06:00.
        result.m_dt = FromLinear(ToLinear(m_dt) + span.m_span);
        if (!InRange(result.m_dt))
            result.m_status = invalid;
    }
    return result;
}

// Negating a span keeps its status, so null and invalid operands come out as they do in operator+.
COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    COleDateTimeSpan result;
    if (m_status == null || date.m_status == null)
        result.m_status = COleDateTimeSpan::null;
    else if (m_status != valid || date.m_status != valid)
        result.m_status = COleDateTimeSpan::invalid;
    else
        result.m_span = ToLinear(m_dt) - ToLinear(date.m_dt);
    return result;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid || !InRange(m_dt))
        return CString(kInvalidDateTime);
    BSTR text = nullptr;
    if (FAILED(::VarBstrFromDate(m_dt, lcid, dwFlags, &text)) || text == nullptr)
        return CString(kInvalidDateTime);
    // The BSTR from VarBstrFromDate belongs to the caller, so it is freed once the result has been
    // built from it.
    CString result(text);
    ::SysFreeString(text);
    return result;
}

CString COleDateTime::Format(LPCWSTR pFormat) const
{
    if (m_status == null)
        return CString();
    DateParts p;
    if (m_status != valid || !DateToParts(m_dt, p))
        return CString(kInvalidDateTime);
    return CString(FormatParts(p, pFormat).c_str());
}

// ---------------------------------------------------------------------------------------------
// COleDateTimeSpan

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    // Parts are summed without range checks, so they may exceed their unit or be negative: 0 days
    // and 36 hours make 1.5. The floating divisors keep the fractions.
    m_span = lDays + nHours / 24.0 + nMins / 1440.0 + nSecs / 86400.0;
    m_status = valid;
}

double COleDateTimeSpan::GetTotalDays() const { return TruncatedSpan(m_span, 1.0); }
double COleDateTimeSpan::GetTotalHours() const { return TruncatedSpan(m_span, 24.0); }
double COleDateTimeSpan::GetTotalMinutes() const { return TruncatedSpan(m_span, 1440.0); }
double COleDateTimeSpan::GetTotalSeconds() const { return TruncatedSpan(m_span, 86400.0); }

// The four part getters start from the same rounded second count, so a carry reaches them
// together: 1 day 23:59:59.6 reads as 2 days and 0 hours. For -1.5 days the count is -129600,
// giving -1 day and -12 hours.
LONG COleDateTimeSpan::GetDays() const { return static_cast<LONG>(GetTotalSeconds() / 86400.0); }
LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>(static_cast<long long>(GetTotalSeconds()) / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>(static_cast<long long>(GetTotalSeconds()) / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(static_cast<long long>(GetTotalSeconds()) % 60); }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& s) const
{
    COleDateTimeSpan result;
    if (m_status == null || s.m_status == null)
        result.m_status = null;
    else if (m_status != valid || s.m_status != valid)
        result.m_status = invalid;
    else
        result.m_span = m_span + s.m_span;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& s) const { return *this + (-s); }

// Starts from a copy so that the status is carried over; binary minus and date minus span depend
// on that.
COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(*this);
    result.m_span = -m_span;
    return result;
}

CString COleDateTimeSpan::Format(LPCWSTR pFormat) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString(L"Invalid DateTimeSpan");
    std::wstring out;
    wchar_t buffer[32];
    // A null pattern ends the loop at once and gives an empty text.
    for (const wchar_t* c = pFormat; c != nullptr && *c != 0; ++c) {
        if (*c != L'%') {
            out += *c;
            continue;
        }
        switch (*++c) {
        // A lone "%" at the end is dropped, and returning here keeps the loop from running past
        // the terminator.
        case 0: return CString(out.c_str());
        case L'D': swprintf(buffer, 32, L"%ld", GetDays()); out += buffer; break;
        case L'H': swprintf(buffer, 32, L"%02ld", GetHours()); out += buffer; break;
        case L'M': swprintf(buffer, 32, L"%02ld", GetMinutes()); out += buffer; break;
        case L'S': swprintf(buffer, 32, L"%02ld", GetSeconds()); out += buffer; break;
        case L'%': out += L'%'; break;
        // An unknown code is copied together with its percent sign.
        default: out += L'%'; out += *c; break;
        }
    }
    return CString(out.c_str());
}

// ---------------------------------------------------------------------------------------------
// CTime

CTime WINAPI CTime::GetCurrentTime() { return CTime(_time64(nullptr)); }

// Parts are converted to the base that tm uses, and _mktime64 reads them as local time. It also
// normalises parts beyond their range, so 32 January becomes 1 February.
CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    tm t{};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST;
    m_time = _mktime64(&t);
}

// A year below 1900 gives 0 without asking the run-time. Other years go through the constructor
// above, and milliseconds and weekday are not used.
CTime::CTime(const SYSTEMTIME& st, int nDST)
{
    // The run-time's calendar starts in 1970; earlier times have no value of their own.
    if (st.wYear < 1900)
        m_time = 0;
    else
        *this = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST);
}

namespace {
bool LocalParts(__time64_t time, DateParts& p)
{
    // The result points to a buffer that the run-time reuses on later calls in the same thread, so
    // the fields are copied out at once. It is null for a time that cannot be converted, and p
    // then stays unchanged.
    const tm* t = _localtime64(&time);
    if (t == nullptr)
        return false;
    p.year = t->tm_year + 1900;
    p.month = t->tm_mon + 1;
    p.day = t->tm_mday;
    p.hour = t->tm_hour;
    p.minute = t->tm_min;
    p.second = t->tm_sec;
    p.dayOfWeek = t->tm_wday;
    p.dayOfYear = t->tm_yday;
    return true;
}

// Counterpart of DatePart for run-time times, with the same offset rule and -1 on failure.
int TimePart(__time64_t time, int DateParts::* member, int offset = 0)
{
    DateParts p;
    return LocalParts(time, p) ? p.*member + offset : -1;
}
}  // namespace

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    DateParts p;
    if (!LocalParts(m_time, p))
        return false;
    PartsToSystemTime(p, st);
    return true;
}

int CTime::GetYear() const { return TimePart(m_time, &DateParts::year); }
int CTime::GetMonth() const { return TimePart(m_time, &DateParts::month); }
int CTime::GetDay() const { return TimePart(m_time, &DateParts::day); }
int CTime::GetHour() const { return TimePart(m_time, &DateParts::hour); }
int CTime::GetMinute() const { return TimePart(m_time, &DateParts::minute); }
int CTime::GetSecond() const { return TimePart(m_time, &DateParts::second); }
int CTime::GetDayOfWeek() const { return TimePart(m_time, &DateParts::dayOfWeek, 1); }

CString CTime::Format(LPCWSTR pFormat) const
{
    DateParts p;
    // A time that cannot be converted gives an empty text here, unlike an invalid COleDateTime,
    // which gives a message.
    if (!LocalParts(m_time, p))
        return CString();
    return CString(FormatParts(p, pFormat).c_str());
}
