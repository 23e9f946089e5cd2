#pragma once
// OLE automation dates (COleDateTime), their differences (COleDateTimeSpan) and the C run-time's
// local time value (CTime).
//
// An OLE date counts days from 1899-12-30 00:00; the fraction is the time of day and always
// counts forward from the start of the day, also for negative values: -1.25 is 1899-12-29 06:00,
// and -0.5 and 0.5 are the same moment. Arithmetic and ordering therefore work on the linear
// value (day + time) and never on the raw double.
#include <windows.h>
#include <oleauto.h>

#include <ctime>

#include "classlib/AfxString.h"

class COleDateTimeSpan;

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;

    // The current local time, to the whole second.
    static COleDateTime WINAPI GetCurrentTime();

    COleDateTime() = default;
    COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(valid) {}
    COleDateTime(const SYSTEMTIME& systimeSrc) { *this = systimeSrc; }
    // A file time is UTC; the date holds the local time of that moment.
    COleDateTime(const FILETIME& filetimeSrc) { *this = filetimeSrc; }
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
    {
        SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
    }

    COleDateTime& operator=(DATE dtSrc)
    {
        m_dt = dtSrc;
        m_status = valid;
        return *this;
    }
    COleDateTime& operator=(const SYSTEMTIME& systimeSrc);
    COleDateTime& operator=(const FILETIME& filetimeSrc);

    operator DATE() const { return m_dt; }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Each returns the new status: 0 (valid) on success, 1 (invalid) when a part is out of range
    // (year 100 to 9999, month 1 to 12, day within the month, hour 0 to 23, minute and second
    // 0 to 59).
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

    // The parts of a valid date, rounded to the nearest second; -1 for a date that is not valid
    // or out of range. Day of the week: 1 Sunday to 7 Saturday; day of the year from 1.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;
    int GetDayOfYear() const;

    // The calendar time of a valid date (milliseconds 0); false for one that is not valid.
    bool GetAsSystemTime(SYSTEMTIME& sysTime) const;

    bool operator==(const COleDateTime& date) const { return m_status == date.m_status && m_dt == date.m_dt; }
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return !(date < *this); }
    bool operator>=(const COleDateTime& date) const { return !(*this < date); }

    COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTime& operator+=(const COleDateTimeSpan& dateSpan);
    COleDateTime& operator-=(const COleDateTimeSpan& dateSpan);
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    // The system's conversion of the value to text (VarBstrFromDate) with the given flags and
    // locale: by default the user's short date and long time, the time left out at midnight and
    // the date left out on the zero day. A null date gives an empty text, an invalid one (or one
    // the system cannot convert) "Invalid DateTime".
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // strftime-style pattern: %Y %y %m %d %H %I %M %S %p %j %w %a %A %b %B %%, "#" after "%" drops
    // leading zeros; other codes (%c %x %X %U %W %z %Z) go to the C run-time with the same
    // calendar time, which gives them nothing for years before 1900.
    CString Format(LPCWSTR pFormat) const;
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    double m_span = 0.0;  // days
    DateTimeSpanStatus m_status = valid;

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    // Totals: the span moved half a second away from zero, in the unit, truncated toward zero.
    double GetTotalDays() const;
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;
    // Parts of the span rounded to the nearest second: whole days, then the hours, minutes and
    // seconds of the rest (negative for a negative span).
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;

    operator double() const { return m_span; }

    COleDateTimeSpan operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& dateSpan) { return *this = *this + dateSpan; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& dateSpan) { return *this = *this - dateSpan; }
    COleDateTimeSpan operator-() const;

    bool operator==(const COleDateTimeSpan& s) const { return m_status == s.m_status && m_span == s.m_span; }
    bool operator!=(const COleDateTimeSpan& s) const { return !(*this == s); }
    bool operator<(const COleDateTimeSpan& s) const { return m_span < s.m_span; }
    bool operator>(const COleDateTimeSpan& s) const { return m_span > s.m_span; }
    bool operator<=(const COleDateTimeSpan& s) const { return m_span <= s.m_span; }
    bool operator>=(const COleDateTimeSpan& s) const { return m_span >= s.m_span; }

    // "%D" whole days, "%H" "%M" "%S" the hours, minutes and seconds of the rest, two digits
    // each, "%%" a percent sign; other characters are copied. A null span gives an empty text,
    // an invalid one "Invalid DateTimeSpan".
    CString Format(LPCWSTR pFormat) const;
};

// A moment as seconds since 1970 (UTC), shown and taken apart in local time.
class CTime {
public:
    static CTime WINAPI GetCurrentTime();

    CTime() = default;
    CTime(__time64_t time) : m_time(time) {}
    // A local time from its parts; nDST -1 lets the system decide whether daylight saving time
    // is in force, 0 means standard time, 1 daylight saving time. Parts the run-time cannot
    // convert give the time -1.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(const SYSTEMTIME& sysTime, int nDST = -1);

    __time64_t GetTime() const { return m_time; }

    // Local calendar time; false when the time cannot be converted.
    bool GetAsSystemTime(SYSTEMTIME& sysTime) const;
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday

    // The same pattern codes as COleDateTime::Format, in local time.
    CString Format(LPCWSTR pFormat) const;

    bool operator==(CTime t) const { return m_time == t.m_time; }
    bool operator!=(CTime t) const { return m_time != t.m_time; }
    bool operator<(CTime t) const { return m_time < t.m_time; }
    bool operator>(CTime t) const { return m_time > t.m_time; }
    bool operator<=(CTime t) const { return m_time <= t.m_time; }
    bool operator>=(CTime t) const { return m_time >= t.m_time; }

private:
    __time64_t m_time = 0;
};
