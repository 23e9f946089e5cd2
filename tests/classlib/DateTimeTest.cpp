// OLE dates: conversions to and from calendar times (checked against the system's own
// conversions), the zero date, null and invalid dates, dates before 1899-12-30, arithmetic with
// spans, and the texts the program shows and the names it makes from dates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "classlib/AfxDateTime.h"
#include "classlib/AfxSeams.h"

namespace {

// Fills the fields without checking them, because the tests of bad input need month 13 or hour 24
// to get through. The weekday stays 0.
SYSTEMTIME Calendar(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    st.wMilliseconds = static_cast<WORD>(ms);
    return st;
}

// The reference for shown texts: the system's own conversion with the user's locale.
// VarBstrFromDate allocates the text, so it is copied and then freed with SysFreeString.
std::wstring SystemText(DATE value, DWORD flags = 0)
{
    BSTR text = nullptr;
    if (FAILED(VarBstrFromDate(value, LANG_USER_DEFAULT, flags, &text)))
        return L"<failed>";
    std::wstring result(text);
    SysFreeString(text);
    return result;
}

// Year to second of two calendar times, and milliseconds 0 in the first.
void ExpectSameSecond(const SYSTEMTIME& actual, const SYSTEMTIME& expected)
{
    // The weekday isn't compared here, as times made by Calendar don't carry one.
    EXPECT_EQ(actual.wYear, expected.wYear);
    EXPECT_EQ(actual.wMonth, expected.wMonth);
    EXPECT_EQ(actual.wDay, expected.wDay);
    EXPECT_EQ(actual.wHour, expected.wHour);
    EXPECT_EQ(actual.wMinute, expected.wMinute);
    EXPECT_EQ(actual.wSecond, expected.wSecond);
    EXPECT_EQ(actual.wMilliseconds, 0);
}

// Turns wide text into something googletest can print. Each character is cut to a char, so it
// suits texts of plain ASCII characters.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// ---------------------------------------------------------------------------------------------
// Calendar time to date

struct CalendarCase {
    const char* name;
    int year, month, day, hour, minute, second;
    // Days since 1899-12-30 with the time of day as the fraction. Before that day the fraction
    // still counts forward from midnight, but it is written with the minus sign.
    DATE expected;
};

class OleDateFromCalendar : public testing::TestWithParam<CalendarCase> {};

TEST_P(OleDateFromCalendar, GivesTheValueTheSystemGives)
{
    const CalendarCase& c = GetParam();
    const SYSTEMTIME st = Calendar(c.year, c.month, c.day, c.hour, c.minute, c.second);

    // The same moment goes in through both constructors, from single parts and from a SYSTEMTIME.
    COleDateTime fromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
    COleDateTime fromCalendar(st);
    ASSERT_EQ(fromParts.GetStatus(), COleDateTime::valid);
    ASSERT_EQ(fromCalendar.GetStatus(), COleDateTime::valid);
    // The tolerance of 1e-9 days is under a tenth of a millisecond. It allows for the last bits of
    // the fraction but not for a wrong second.
    EXPECT_NEAR(fromParts.m_dt, c.expected, 1e-9);
    // Exact on purpose: the two ways in must give the same double, or dates of the same second
    // would compare as different.
    EXPECT_EQ(fromCalendar.m_dt, fromParts.m_dt);

    // Preset to a value that no case has, so an output the system left alone would be noticed.
    DATE system = 12345.0;
    ASSERT_TRUE(SystemTimeToVariantTime(const_cast<SYSTEMTIME*>(&st), &system));
    EXPECT_NEAR(fromParts.m_dt, system, 1e-9);
}

// 1899-12-29 06:00 is day -1 with the fraction 6/24 added to its size, giving -1.25 and not -0.75.
// 1900 has no leap day: January 1 is day 2, February 1 is 33, and March 1 is 33 + 28 = 61. The
// first and last cases of the range are the limits of the years 100 to 9999.
INSTANTIATE_TEST_SUITE_P(
    Dates, OleDateFromCalendar,
    testing::Values(CalendarCase{"ZeroDate", 1899, 12, 30, 0, 0, 0, 0.0},
                    CalendarCase{"NoonOfTheZeroDay", 1899, 12, 30, 12, 0, 0, 0.5},
                    CalendarCase{"DayBeforeAtSixCountsForward", 1899, 12, 29, 6, 0, 0, -1.25},
                    CalendarCase{"DayBeforeAtEighteen", 1899, 12, 29, 18, 0, 0, -1.75},
                    CalendarCase{"NineteenthCentury", 1800, 1, 1, 18, 30, 15, -36522.0 - (18 * 3600 + 30 * 60 + 15) / 86400.0},
                    CalendarCase{"FirstDayOfTheRange", 100, 1, 1, 0, 0, 0, -657434.0},
                    CalendarCase{"LastSecondOfTheRange", 9999, 12, 31, 23, 59, 59, 2958465.0 + 86399.0 / 86400.0},
                    CalendarCase{"NotALeapYear1900", 1900, 3, 1, 0, 0, 0, 61.0},
                    CalendarCase{"LeapDay2000", 2000, 2, 29, 0, 0, 0, 36585.0},
                    CalendarCase{"Millennium", 2000, 1, 1, 12, 0, 0, 36526.5},
                    CalendarCase{"RecentSecond", 2026, 12, 19, 5, 43, 21, 46375.0 + (5 * 3600 + 43 * 60 + 21) / 86400.0}),
    [](const testing::TestParamInfo<CalendarCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Date to calendar time

struct PartsCase {
    const char* name;
    DATE value;
    int year, month, day, hour, minute, second;
    int dayOfWeek;  // 1 Sunday
};

class OleDateParts : public testing::TestWithParam<PartsCase> {};

TEST_P(OleDateParts, SplitsIntoTheCalendarTimeTheSystemGives)
{
    const PartsCase& c = GetParam();
    // A date made from a raw double goes the other way here, first through the single getters and
    // then as a whole SYSTEMTIME.
    const COleDateTime date(c.value);
    EXPECT_EQ(date.GetYear(), c.year);
    EXPECT_EQ(date.GetMonth(), c.month);
    EXPECT_EQ(date.GetDay(), c.day);
    EXPECT_EQ(date.GetHour(), c.hour);
    EXPECT_EQ(date.GetMinute(), c.minute);
    EXPECT_EQ(date.GetSecond(), c.second);
    EXPECT_EQ(date.GetDayOfWeek(), c.dayOfWeek);

    SYSTEMTIME mine{};
    ASSERT_TRUE(date.GetAsSystemTime(mine));
    SYSTEMTIME system{};
    ASSERT_TRUE(VariantTimeToSystemTime(c.value, &system));
    ExpectSameSecond(mine, system);
    // Not compared with the system: Wine takes the weekday before rounding into the next day.
    EXPECT_EQ(mine.wDayOfWeek, c.dayOfWeek - 1);
}

// The whole part gives the day and the size of the fraction gives the time, so -0.5 and 0.5 are
// the same noon. Times are rounded to the nearest second with a carry: 59.6 seconds become
// 00:01:00, and day 1 with 86399.7 seconds becomes midnight of day 2, 1900-01-01, a Monday.
INSTANTIATE_TEST_SUITE_P(
    Values, OleDateParts,
    testing::Values(PartsCase{"ZeroDateIsASaturday", 0.0, 1899, 12, 30, 0, 0, 0, 7},
                    PartsCase{"NegativeFractionCountsForward", -1.25, 1899, 12, 29, 6, 0, 0, 6},
                    PartsCase{"MinusAHalfIsNoonOfTheZeroDay", -0.5, 1899, 12, 30, 12, 0, 0, 7},
                    PartsCase{"PlusAHalf", 0.5, 1899, 12, 30, 12, 0, 0, 7},
                    PartsCase{"TwoAndAHalfDaysBefore", -2.5, 1899, 12, 28, 12, 0, 0, 5},
                    PartsCase{"NineteenthCentury", -36522.0 - (18 * 3600 + 30 * 60 + 15) / 86400.0, 1800, 1, 1, 18, 30, 15, 4},
                    PartsCase{"RoundsToTheNearestSecond", 36526.0 + 59.6 / 86400.0, 2000, 1, 1, 0, 1, 0, 7},
                    PartsCase{"RoundsUpIntoTheNextDay", 1.0 + 86399.7 / 86400.0, 1900, 1, 1, 0, 0, 0, 2},
                    PartsCase{"FirstDayOfTheRange", -657434.0, 100, 1, 1, 0, 0, 0, 6},
                    PartsCase{"LastSecondOfTheRange", 2958465.0 + 86399.0 / 86400.0, 9999, 12, 31, 23, 59, 59, 6},
                    PartsCase{"LeapDay", 36585.75, 2000, 2, 29, 18, 0, 0, 3}),
    [](const testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });

TEST(OleDateTime, CalendarTimeRoundTripKeepsEveryPartAndDropsMilliseconds)
{
    // The 999 milliseconds must be cut off when the date is made. If they went into the value,
    // rounding on the way back would turn second 30 into 31.
    const SYSTEMTIME times[] = {Calendar(1899, 12, 30), Calendar(1899, 12, 29, 23, 59, 59), Calendar(1601, 1, 1, 1, 2, 3),
                                Calendar(2004, 1, 15, 10, 20, 30, 999), Calendar(2038, 1, 19, 3, 14, 8)};
    for (const SYSTEMTIME& st : times) {
        const COleDateTime date(st);
        SYSTEMTIME back{};
        ASSERT_TRUE(date.GetAsSystemTime(back));
        ExpectSameSecond(back, st);
    }
}

// A new date is usable at once: its status is valid and its value 0.0, which formats as midnight
// of 1899-12-30 and not as an empty text.
TEST(OleDateTime, DefaultIsTheValidZeroDate)
{
    const COleDateTime date;
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(date.m_dt, 0.0);
    EXPECT_EQ(date.GetYear(), 1899);
    EXPECT_TRUE(date.Format(L"%Y%m%d%H%M%S") == L"18991230000000");
}

TEST(OleDateTime, FileTimeIsTakenAsUtcAndHeldInLocalTime)
{
    FILETIME utc{};
    SYSTEMTIME st = Calendar(2010, 6, 15, 12, 30, 45);
    ASSERT_TRUE(SystemTimeToFileTime(&st, &utc));
    FILETIME local{};
    // The offset depends on the machine's time zone, so the expected hour and day come from the
    // system's conversion instead of being fixed numbers.
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    SYSTEMTIME expected{};
    ASSERT_TRUE(FileTimeToSystemTime(&local, &expected));
    const COleDateTime date(utc);
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(date.GetHour(), expected.wHour);
    EXPECT_EQ(date.GetMinute(), 30);
    EXPECT_EQ(date.GetDay(), expected.wDay);
}

// ---------------------------------------------------------------------------------------------
// Invalid input

struct BadPartsCase {
    const char* name;
    int year, month, day, hour, minute, second;
};

class OleDateBadParts : public testing::TestWithParam<BadPartsCase> {};

TEST_P(OleDateBadParts, MakeAnInvalidDate)
{
    const BadPartsCase& c = GetParam();
    // Starts as a valid date, so the invalid status can only come from the failed SetDateTime.
    COleDateTime date(36526.0);
    EXPECT_EQ(date.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), COleDateTime::invalid);
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
    // The getters report a date without parts as -1, which callers have to check before they use
    // the number.
    EXPECT_EQ(date.GetYear(), -1);
    SYSTEMTIME st{};
    EXPECT_FALSE(date.GetAsSystemTime(st));
    EXPECT_TRUE(date.Format() == L"Invalid DateTime");
    EXPECT_TRUE(date.Format(L"%Y") == L"Invalid DateTime");

    const SYSTEMTIME bad = Calendar(c.year, c.month, c.day, c.hour, c.minute, c.second);
    // The constructor has no return value, so with the same bad parts the status is the only sign
    // of failure.
    EXPECT_EQ(COleDateTime(bad).GetStatus(), COleDateTime::invalid);
}

// Each case but the last breaks a single limit. 1900 is divisible by 100 but not by 400 and so has
// no February 29, unlike 2000. Years 99 and 10000 lie just outside the accepted range, and second
// 60 is refused and not carried into the next minute.
INSTANTIATE_TEST_SUITE_P(
    Parts, OleDateBadParts,
    testing::Values(BadPartsCase{"MonthZero", 2021, 0, 1, 0, 0, 0}, BadPartsCase{"Month13", 2021, 13, 1, 0, 0, 0},
                    BadPartsCase{"DayZero", 2021, 1, 0, 0, 0, 0}, BadPartsCase{"April31", 2021, 4, 31, 0, 0, 0},
                    BadPartsCase{"February29OfACommonYear", 2021, 2, 29, 0, 0, 0},
                    BadPartsCase{"February29Of1900", 1900, 2, 29, 0, 0, 0}, BadPartsCase{"Hour24", 2021, 1, 1, 24, 0, 0},
                    BadPartsCase{"Minute60", 2021, 1, 1, 0, 60, 0}, BadPartsCase{"Second60", 2021, 1, 1, 0, 0, 60},
                    BadPartsCase{"Year99", 99, 1, 1, 0, 0, 0}, BadPartsCase{"Year10000", 10000, 1, 1, 0, 0, 0},
                    BadPartsCase{"AllZero", 0, 0, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<BadPartsCase>& info) { return std::string(info.param.name); });

TEST(OleDateTime, SetDateTimeReturnsZeroAndMakesAnInvalidDateValidAgain)
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    // The return value is the new status, and valid is 0.
    EXPECT_EQ(date.SetDateTime(2000, 2, 29, 23, 59, 59), 0);
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    // February 29 is day 31 + 29 = 60.
    EXPECT_EQ(date.GetDayOfYear(), 60);
}

TEST(OleDateTime, ValueOutsideTheCalendarRangeHasNoParts)
{
    // -657434 and 2958465 are the first and last days of the range, so -657435.5 is noon of the
    // day before it and 2958466.0 the midnight just after it. NAN needs care in a range check: it
    // is neither below the lower limit nor above the upper one.
    const DATE values[] = {-657435.5, 2958466.0, 1e12, -1e12, NAN};
    for (DATE value : values) {
        const COleDateTime date(value);
        EXPECT_EQ(date.GetYear(), -1) << value;
        SYSTEMTIME st{};
        EXPECT_FALSE(date.GetAsSystemTime(st)) << value;
        EXPECT_TRUE(date.Format(L"%Y") == L"Invalid DateTime") << value;
        EXPECT_TRUE(date.Format() == L"Invalid DateTime") << value;
    }
}

// ---------------------------------------------------------------------------------------------
// Texts

struct ShownCase {
    const char* name;
    DATE value;
    // The part the system should pick by itself. The test asks for it by flag and expects the same
    // text as without a flag.
    DWORD partShown;  // 0 both, VAR_DATEVALUEONLY or VAR_TIMEVALUEONLY
};

class OleDateShown : public testing::TestWithParam<ShownCase> {};

TEST_P(OleDateShown, IsTheSystemsTextWithTheTimeLeftOutAtMidnightAndTheDateOnTheZeroDay)
{
    const ShownCase& c = GetParam();
    // Compared with the system's text and not with a literal, since the user's locale decides how
    // dates look.
    const std::wstring shown = COleDateTime(c.value).Format(0, LANG_USER_DEFAULT).str();
    EXPECT_EQ(Narrow(shown), Narrow(SystemText(c.value)));
    // The first comparison shows that Format passes the value on to the system, and this one shows
    // which part was left out.
    EXPECT_EQ(Narrow(shown), Narrow(SystemText(c.value, c.partShown)));
    // Two empty texts would be equal as well, so the comparisons alone wouldn't prove that
    // anything is shown.
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(COleDateTime(c.value).Format() == CString(shown));
}

INSTANTIATE_TEST_SUITE_P(Values, OleDateShown,
                         testing::Values(ShownCase{"ZeroDateShowsTheTimeOnly", 0.0, VAR_TIMEVALUEONLY},
                                         ShownCase{"TimeOfTheZeroDay", 0.75, VAR_TIMEVALUEONLY},
                                         ShownCase{"MidnightShowsTheDateOnly", 36526.0, VAR_DATEVALUEONLY},
                                         ShownCase{"DateAndTime", 36526.5, 0},
                                         ShownCase{"Before1899", -1.25, 0},
                                         ShownCase{"MidnightBefore1899", -36522.0, VAR_DATEVALUEONLY}),
                         [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

// The status wins over the value: both dates hold 36526.5, a good date, yet null gives an empty
// text and invalid gives a fixed message, whichever Format is called.
TEST(OleDateTime, NullDateShowsNothingAndInvalidDateSaysSo)
{
    COleDateTime null(36526.5);
    null.SetStatus(COleDateTime::null);
    EXPECT_TRUE(null.Format(0, LANG_USER_DEFAULT).IsEmpty());
    EXPECT_TRUE(null.Format(L"%Y%m%d%H%M%S").IsEmpty());
    EXPECT_EQ(null.GetYear(), -1);

    COleDateTime invalid(36526.5);
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_TRUE(invalid.Format(0, LANG_USER_DEFAULT) == L"Invalid DateTime");
    EXPECT_TRUE(invalid.Format(L"%Y%m%d%H%M%S") == L"Invalid DateTime");
}

TEST(OleDateTime, FlagsAndLocaleGoToTheSystem)
{
    const COleDateTime date(36526.5);
    // The locale is left to its default here, and the text must still match the one for
    // LANG_USER_DEFAULT.
    EXPECT_EQ(Narrow(date.Format(VAR_DATEVALUEONLY).str()), Narrow(SystemText(36526.5, VAR_DATEVALUEONLY)));
    EXPECT_EQ(Narrow(date.Format(VAR_TIMEVALUEONLY).str()), Narrow(SystemText(36526.5, VAR_TIMEVALUEONLY)));
}

struct PatternCase {
    const char* name;
    DATE value;
    // Codes in the manner of strftime. The results don't depend on the user's locale as the texts
    // above do.
    const wchar_t* pattern;
    const wchar_t* expected;
};

class OleDatePattern : public testing::TestWithParam<PatternCase> {};

TEST_P(OleDatePattern, FormatsTheCodesThePatternHolds)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(Narrow(COleDateTime(c.value).Format(c.pattern).str()), Narrow(c.expected));
}

// 2026-03-04 17:06:07, a Wednesday, day 63 of the year.
constexpr DATE kWednesday = 46085.0 + (17 * 3600 + 6 * 60 + 7) / 86400.0;

// The '#' in %#d drops the leading zero, a Microsoft extension that turns 04 into 4. %w counts
// from Sunday as 0, so Wednesday is 3, and %j gives 31 + 28 + 4 = 63 as 063. Midnight is 12 AM on
// the twelve-hour clock. -1.25 prints hour 06, as the negative fraction counts forward.
INSTANTIATE_TEST_SUITE_P(
    Patterns, OleDatePattern,
    testing::Values(PatternCase{"LogFileName", kWednesday, L"%Y%m%d%H%M%S", L"20260304170607"},
                    PatternCase{"LogFileNameOfTheZeroDate", 0.0, L"%Y%m%d%H%M%S", L"18991230000000"},
                    PatternCase{"LogFileNameBefore1899", -1.25, L"%Y%m%d%H%M%S", L"18991229060000"},
                    PatternCase{"HoursAndMinutes", kWednesday, L"%H:%M", L"17:06"},
                    PatternCase{"DayOfTheMonth", kWednesday, L"%d", L"04"},
                    PatternCase{"DayWithoutLeadingZero", kWednesday, L"%#d.%#m.%y", L"4.3.26"},
                    PatternCase{"MonthName", kWednesday, L"%B %b", L"March Mar"},
                    PatternCase{"WeekdayName", kWednesday, L"%A %a %w", L"Wednesday Wed 3"},
                    PatternCase{"DayOfTheYear", kWednesday, L"%j", L"063"},
                    PatternCase{"TwelveHourClock", kWednesday, L"%I %p", L"05 PM"},
                    PatternCase{"MidnightOnTheTwelveHourClock", 36526.0, L"%I %p", L"12 AM"},
                    PatternCase{"PercentAndPlainText", kWednesday, L"100%% at %Hh", L"100% at 17h"}),
    [](const testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

TEST(OleDateTime, CurrentTimeComesFromTheClassLibrarysClockInWholeSeconds)
{
    // The clock is replaced for the whole process. The call returns the source used before, which
    // has to be put back or later tests would get this fixed time.
    const AfxLocalTimeSource previous =
        AfxSetLocalTimeSource([](SYSTEMTIME& now) { now = Calendar(2026, 1, 2, 3, 4, 5, 678); });
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Restored before the checks, so the real clock is back whatever they find.
    AfxSetLocalTimeSource(previous);
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    // The 678 milliseconds must be dropped: rounded, they would give second 6.
    EXPECT_EQ(now, COleDateTime(2026, 1, 2, 3, 4, 5));
}

// ---------------------------------------------------------------------------------------------
// Arithmetic and order

struct ArithmeticCase {
    // One move along the time line, checked both ways: start + span = expected, and expected -
    // span = start.
    const char* name;
    DATE start;
    // A plain signed length in days. Unlike a date, a span has no special rule for its fraction.
    double spanDays;
    DATE expected;
};

class OleDateArithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(OleDateArithmetic, AddsAndSubtractsOnTheTimeLine)
{
    const ArithmeticCase& c = GetParam();
    const COleDateTime start(c.start);
    const COleDateTimeSpan span(c.spanDays);
    // Adding the raw doubles would go wrong before 1899-12-30. -1.25 + 0.5 is -0.75, which means
    // 18:00 of the zero day; the right answer is 18:00 of the day before, -1.75.
    EXPECT_NEAR((start + span).m_dt, c.expected, 1e-9);
    COleDateTime moved = start;
    moved += span;
    EXPECT_NEAR(moved.m_dt, c.expected, 1e-9);
    EXPECT_NEAR((COleDateTime(c.expected) - span).m_dt, c.start, 1e-9);
    moved -= span;
    EXPECT_NEAR(moved.m_dt, c.start, 1e-9);
    EXPECT_NEAR((COleDateTime(c.expected) - start).m_span, c.spanDays, 1e-9);
}

// The value is first turned into a place on the time line and then back. For 0.25 - 1.5 the place
// is -1.25, a day and a quarter before the zero date. That is 18:00 of day -2, written as -2.75.
INSTANTIATE_TEST_SUITE_P(
    Values, OleDateArithmetic,
    testing::Values(ArithmeticCase{"SixHoursBeforeTheZeroDate", 0.0, -0.25, -1.75},
                    ArithmeticCase{"OneDayFromBeforeToAfter", -1.25, 1.0, 0.25},
                    ArithmeticCase{"TwelveHoursWithinTheDayBefore", -1.25, 0.5, -1.75},
                    ArithmeticCase{"AcrossTheZeroDateBackwards", 0.25, -1.5, -2.75},
                    ArithmeticCase{"FarInThePast", -36522.0, -0.5, -36523.5},
                    ArithmeticCase{"AfterTheZeroDate", 36526.5, 1.25, 36527.75}),
    [](const testing::TestParamInfo<ArithmeticCase>& info) { return std::string(info.param.name); });

// Within one day before the zero date the raw doubles run backwards: 18:00 is -1.75 and 06:00 is
// -1.25. Comparing m_dt directly would put the evening first.
TEST(OleDateTime, OrderFollowsTheTimeLineAlsoBefore1899)
{
    const COleDateTime morning(-1.25);  // 1899-12-29 06:00
    const COleDateTime evening(-1.75);  // 1899-12-29 18:00
    EXPECT_TRUE(morning < evening);
    EXPECT_TRUE(evening > morning);
    EXPECT_TRUE(morning <= evening);
    EXPECT_FALSE(morning >= evening);
    // -2.0 is midnight at the start of 1899-12-28, so it comes before both times of the 29th.
    EXPECT_TRUE(COleDateTime(-2.0) < morning);
    EXPECT_TRUE(evening < COleDateTime(0.0));
    EXPECT_TRUE(COleDateTime(0.5) == COleDateTime(0.5));
    EXPECT_TRUE(COleDateTime(0.5) != COleDateTime(0.25));
}

TEST(OleDateTime, NullOrInvalidOperandsGiveNullOrInvalidResults)
{
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    const COleDateTime valid(1.0);
    // A sum takes over the status of its date, so null stays null and invalid stays invalid. A
    // difference passes the status of the bad operand on to the span.
    EXPECT_EQ((null + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
    EXPECT_EQ((invalid + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((valid - null).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((valid - invalid).GetStatus(), COleDateTimeSpan::invalid);
    // Both operands are valid here, but the sum 2958466 lies past the last day of year 9999. The
    // result has to be checked even after good input.
    EXPECT_EQ((COleDateTime(2958465.0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

// ---------------------------------------------------------------------------------------------
// Spans

TEST(OleDateTimeSpan, PartsAndTotalsOfASpan)
{
    // 86400 + 2 * 3600 + 3 * 60 + 4 = 93784 seconds in all.
    const COleDateTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.GetTotalSeconds(), 93784.0);
    // The totals are cut to whole units: 93784 / 60 is 1563.07 and gives 1563, and 93784 / 3600 is
    // 26.05 and gives 26.
    EXPECT_EQ(span.GetTotalMinutes(), 1563.0);
    EXPECT_EQ(span.GetTotalHours(), 26.0);
    EXPECT_EQ(span.GetTotalDays(), 1.0);
    // %D is the number of days, without padding, while hours, minutes and seconds take two digits.
    EXPECT_TRUE(span.Format(L"%D %H:%M:%S %%") == L"1 02:03:04 %");

    // In a negative span each part carries the sign, so the days are -1 and the hours -2.
    const COleDateTimeSpan backwards = -span;
    EXPECT_EQ(backwards.GetTotalSeconds(), -93784.0);
    EXPECT_EQ(backwards.GetDays(), -1);
    EXPECT_EQ(backwards.GetHours(), -2);
    EXPECT_EQ((span + backwards).m_span, 0.0);
    // What remains is one day, 3 minutes and 4 seconds, and 3 * 60 + 4 = 184.
    EXPECT_NEAR((span - COleDateTimeSpan(0, 2, 0, 0)).m_span, 1.0 + 184.0 / 86400.0, 1e-12);
}

// Two moments given as seconds after 05:00:00, and the whole units that must lie between them.
struct WholeUnitsCase {
    const char* name;
    int startSecond;  // of 2026-12-19 05:00:00
    int endSecond;
    double minutes;
    double seconds;
    const wchar_t* shown;
};

class OleDateTimeSpanBetween : public testing::TestWithParam<WholeUnitsCase> {};

TEST_P(OleDateTimeSpanBetween, DifferenceOfTwoWholeSecondTimesCountsWholeUnits)
{
    const WholeUnitsCase& c = GetParam();
    // The times are built by adding a span to a date, so they carry the same small rounding errors
    // as computed times do.
    const COleDateTime start = COleDateTime(2026, 12, 19, 5, 0, 0) + COleDateTimeSpan(0, 0, 0, c.startSecond);
    const COleDateTime end = COleDateTime(2026, 12, 19, 5, 0, 0) + COleDateTimeSpan(0, 0, 0, c.endSecond);
    const COleDateTimeSpan span = end - start;
    // Most seconds have no exact value as a fraction of a day, so a difference of 300 seconds can
    // come out slightly below 300. Cutting that directly would give 4 minutes. The exact
    // comparison holds only if the span is first rounded to whole seconds.
    EXPECT_EQ(span.GetTotalMinutes(), c.minutes);
    EXPECT_EQ(span.GetTotalSeconds(), c.seconds);
    EXPECT_EQ(Narrow(span.Format(L"%D:%H:%M:%S").str()), Narrow(c.shown));
}

// 317 - 17 = 300 seconds must count as 5 minutes, and one second less as 4. 90061 is 86400 + 3600
// + 60 + 1, one of each unit, and makes 1440 + 60 + 1 = 1501 minutes.
INSTANTIATE_TEST_SUITE_P(
    Spans, OleDateTimeSpanBetween,
    testing::Values(WholeUnitsCase{"ExactlyFiveMinutes", 17, 317, 5, 300, L"0:00:05:00"},
                    WholeUnitsCase{"OneSecondShortOfFiveMinutes", 17, 316, 4, 299, L"0:00:04:59"},
                    WholeUnitsCase{"SixMinutes", 0, 360, 6, 360, L"0:00:06:00"},
                    WholeUnitsCase{"MoreThanADay", 3, 3 + 90061, 1501, 90061, L"1:01:01:01"},
                    WholeUnitsCase{"Nothing", 40, 40, 0, 0, L"0:00:00:00"}),
    [](const testing::TestParamInfo<WholeUnitsCase>& info) { return std::string(info.param.name); });

TEST(OleDateTimeSpan, NullSpanShowsNothing)
{
    // The span holds a whole day, so the empty text comes from the null status and not from a zero
    // length.
    COleDateTimeSpan span(1.0);
    span.SetStatus(COleDateTimeSpan::null);
    EXPECT_TRUE(span.Format(L"%D").IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// The run-time's local time value

TEST(Time, LocalTimeFromItsPartsComesBackAsTheSameCalendarTime)
{
    // The parts are taken as local time, so they must come back unchanged in any time zone.
    const CTime time(2004, 1, 15, 10, 20, 30);
    SYSTEMTIME st{};
    ASSERT_TRUE(time.GetAsSystemTime(st));
    ExpectSameSecond(st, Calendar(2004, 1, 15, 10, 20, 30));
    EXPECT_EQ(st.wDayOfWeek, 4);  // Thursday
    // The two weekdays count differently: SYSTEMTIME starts with Sunday as 0 and GetDayOfWeek with
    // Sunday as 1, so Thursday is 4 in one and 5 in the other.
    EXPECT_EQ(time.GetDayOfWeek(), 5);
    EXPECT_EQ(CTime(st), time);
    EXPECT_TRUE(time.Format(L"%Y-%m-%d %H:%M:%S") == L"2004-01-15 10:20:30");
    // One second is the smallest step of a CTime, and the order must already show it.
    EXPECT_TRUE(CTime(2004, 1, 15, 10, 20, 31) > time);
}

// No summer time flag is passed with the parts. If the wrong offset were assumed for July, noon
// would come back an hour off in zones that change their clocks.
TEST(Time, SummerTimeIsDecidedByTheSystem)
{
    const CTime summer(2004, 7, 1, 12, 0, 0);
    EXPECT_EQ(summer.GetHour(), 12);
    EXPECT_EQ(summer.GetDay(), 1);
    EXPECT_EQ(summer.GetMonth(), 7);
}

}  // namespace
