// The texts a job shows: status ids, method, options, power action, log level, size units, the
// dates as the user's locale writes them, and the two filter descriptions; and the conversion
// between the wizard's method controls and a SYNC_METHOD.
#include <gtest/gtest.h>

#include <string>

#include "common/ResStrings.h"
#include "jobs/JobTexts.h"
#include "jobs/Settings.h"
#include "res/resource.h"
#include "tests/support/CaseNames.h"

namespace {

// Handed in as the caller's default. It resembles neither a date nor "Invalid DateTime", so a
// comparison with it shows that the default branch was taken.
const CString kDefault = L"(default text)";

// The text of a string of the resource library; a text the jobs need must exist.
CString Res(UINT id)
{
    CString text = LoadResString(id);
    // EXPECT rather than ASSERT, since the function must return a value: a missing string fails
    // the test, but the empty text still goes back to the caller. Without the check, an empty
    // expected text could match an empty actual one unnoticed.
    EXPECT_FALSE(text.IsEmpty()) << "string " << id << " is missing from the resource library";
    return text;
}

// The day of the week and the milliseconds stay 0. Nothing is range-checked, and the next-run
// cases rely on that to build a month 13.
SYSTEMTIME MakeTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

COleDateTime MakeDate(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(y, mo, d, h, mi, s);
}

// The user's short date and long time as the locale itself writes them.
std::wstring LocaleDate(const SYSTEMTIME& st)
{
    // Zero-filled, so if the format call fails the result is an empty string and not leftover
    // memory.
    wchar_t text[128] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, text, 128);
    return text;
}

std::wstring LocaleTime(const SYSTEMTIME& st)
{
    wchar_t text[128] = {};
    // With flags 0 and no picture string, Windows uses the user's long time format, seconds
    // included.
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, text, 128);
    return text;
}

// Fixes the layout the job texts are compared with: the date, one blank, the time.
std::wstring LocaleDateTime(const SYSTEMTIME& st)
{
    return LocaleDate(st) + L" " + LocaleTime(st);
}

// ---- status ids

struct StatusCase {
    int status;
    // Expected when the second argument of GetStatusTextId is true; listId is expected when it is
    // false.
    int reportId;
    int listId;
};

class StatusTextId : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusTextId, GivesTheReportAndTheListFormOfEachStatus)
{
    const StatusCase& c = GetParam();
    EXPECT_EQ(CSettings::GetStatusTextId(c.status, true), c.reportId);
    EXPECT_EQ(CSettings::GetStatusTextId(c.status, false), c.listId);
}

// The ids do not follow from status plus a base: in the report form status 0 gives 25051 but
// status 2 gives 25050, and both forms skip a number between status 4 and 5 (25054 to 25056, 124
// to 126). The last row feeds in a report id as a status and expects it back untouched.
INSTANTIATE_TEST_SUITE_P(Statuses, StatusTextId,
                         testing::Values(StatusCase{0, 25051, 120}, StatusCase{1, 25052, 121},
                                         StatusCase{2, 25050, 122}, StatusCase{3, 25053, 123},
                                         StatusCase{4, 25054, 124}, StatusCase{5, 25056, 126},
                                         StatusCase{6, 25057, 127},
                                         // Unknown statuses come back as they are.
                                         StatusCase{7, 7, 7}, StatusCase{-1, -1, -1},
                                         StatusCase{25050, 25050, 25050}));

TEST(StatusTexts, EveryStatusHasATextInBothForms)
{
    // 0 to 6 are the statuses that map to a text id; a new status needs this bound raised as well
    // as a row in the table above.
    for (int status = 0; status <= 6; ++status) {
        // Adds the status number to failures reported inside the loop, including those raised in
        // Res.
        SCOPED_TRACE(status);
        CString report = Res(CSettings::GetStatusTextId(status, true));
        CString list = Res(CSettings::GetStatusTextId(status, false));
        EXPECT_FALSE(report.IsEmpty());
        EXPECT_FALSE(list.IsEmpty());
    }
}

// ---- method texts

struct MethodCase {
    int method;
    UINT kindId;    // 0: empty text
    UINT detailId;  // 0: empty text
};

class MethodTexts : public testing::TestWithParam<MethodCase> {};

TEST_P(MethodTexts, GiveTheKindAndTheDetailOfTheMethod)
{
    const MethodCase& c = GetParam();
    CSettings job;
    job.m_nMethod = c.method;
    // An id of 0 must not reach Res, which would report the expected empty text as a missing
    // string.
    EXPECT_EQ(job.GetSyncMethodKindText(), c.kindId ? Res(c.kindId) : CString());
    EXPECT_EQ(job.GetSyncMethodText(), c.detailId ? Res(c.detailId) : CString());
}

// Methods 0 to 4 share kind 229, methods 5 and 6 share 227, and 7 and 8 share 228. Methods 5 and 7
// have a kind but no detail, while 9 and -1, just outside the range, have neither.
INSTANTIATE_TEST_SUITE_P(Methods, MethodTexts,
                         testing::Values(MethodCase{0, 229, 236}, MethodCase{1, 229, 232}, MethodCase{2, 229, 233},
                                         MethodCase{3, 229, 235}, MethodCase{4, 229, 234}, MethodCase{5, 227, 0},
                                         MethodCase{6, 227, 230}, MethodCase{7, 228, 0}, MethodCase{8, 228, 231},
                                         MethodCase{9, 0, 0}, MethodCase{-1, 0, 0}));

TEST(MethodTexts, EveryDetailTellsTheMethodsApart)
{
    // Two methods of one kind must never read the same.
    CSettings a, b;
    // Visits each pair once, as j starts above i. Only pairs of one kind are compared, such as 5
    // and 6: both have kind 227, and they differ because the detail of 5 is empty while that of 6
    // is string 230.
    for (int i = 0; i <= 8; ++i)
        for (int j = i + 1; j <= 8; ++j) {
            a.m_nMethod = i;
            b.m_nMethod = j;
            if (a.GetSyncMethodKindText() == b.GetSyncMethodKindText()) {
                EXPECT_NE(a.GetSyncMethodText(), b.GetSyncMethodText()) << i << " and " << j;
            }
        }
}

// ---- options, log level, power action, size unit

TEST(OptionTexts, FollowTheSubFolderAndRecycleBinOptions)
{
    CSettings job;
    job.m_bSubFolders = true;
    job.m_bRecycleBin = true;
    EXPECT_EQ(job.GetSubFoldersText(), Res(224));
    EXPECT_EQ(job.GetRecycleBinText(), Res(246));
    // The same job is switched over, so the texts have to follow the current values of the
    // members.
    job.m_bSubFolders = false;
    job.m_bRecycleBin = false;
    EXPECT_EQ(job.GetSubFoldersText(), Res(237));
    EXPECT_EQ(job.GetRecycleBinText(), Res(247));
    // If the two strings of an option read the same, the comparisons above would pass even when
    // the option had no effect.
    EXPECT_NE(Res(224), Res(237));
    EXPECT_NE(Res(246), Res(247));
}

// Shared by the log level, power action and size unit suites.
struct ValueTextCase {
    int value;
    UINT id;  // 0: empty text
};

class LogLevelText : public testing::TestWithParam<ValueTextCase> {};

TEST_P(LogLevelText, NamesTheLogLevel)
{
    CSettings job;
    job.m_nLogLevel = GetParam().value;
    EXPECT_EQ(job.GetLogLevelText(), GetParam().id ? Res(GetParam().id) : CString());
}

INSTANTIATE_TEST_SUITE_P(Levels, LogLevelText,
                         testing::Values(ValueTextCase{0, 248}, ValueTextCase{1, 281}, ValueTextCase{2, 0},
                                         ValueTextCase{-1, 0}));

class PowerActionText : public testing::TestWithParam<ValueTextCase> {};

TEST_P(PowerActionText, NamesTheActionAndOnlyRealActionsCount)
{
    CSettings job;
    job.m_nPowerAction = GetParam().value;
    EXPECT_EQ(job.GetPowerActionText(), GetParam().id ? Res(GetParam().id) : CString());
    // Ties the flag to the text: values 1 to 4 have a text and count as an action, while 0, 5 and
    // -1 have no text and do not.
    EXPECT_EQ(job.HasPowerAction(), GetParam().id != 0);
}

// The ids are not in the order of the values: action 2 has 286, while 3 and 4 have 284 and 285.
INSTANTIATE_TEST_SUITE_P(Actions, PowerActionText,
                         testing::Values(ValueTextCase{0, 0}, ValueTextCase{1, 283}, ValueTextCase{2, 286},
                                         ValueTextCase{3, 284}, ValueTextCase{4, 285}, ValueTextCase{5, 0},
                                         ValueTextCase{-1, 0}));

class SizeUnitText : public testing::TestWithParam<ValueTextCase> {};

TEST_P(SizeUnitText, NamesTheUnit)
{
    EXPECT_EQ(CSettings::GetSizeUnitText(GetParam().value), GetParam().id ? Res(GetParam().id) : CString());
}

// Here the id is 180 plus the unit, for units 0 to 3 only; the neighbours 4 and -1 give an empty
// text.
INSTANTIATE_TEST_SUITE_P(Units, SizeUnitText,
                         testing::Values(ValueTextCase{0, 180}, ValueTextCase{1, 181}, ValueTextCase{2, 182},
                                         ValueTextCase{3, 183}, ValueTextCase{4, 0}, ValueTextCase{-1, 0}));

// ---- dates

struct DateCase {
    // Also becomes part of the test's name through CaseNameFromWhat, so it has to differ within a
    // suite: gtest requires unique names.
    const char* what;
    SYSTEMTIME time;
    enum { dateAndTime, dateOnly, timeOnly } shows;
};

class DateText : public testing::TestWithParam<DateCase> {};

TEST_P(DateText, IsWrittenAsTheUsersLocaleWritesIt)
{
    const DateCase& c = GetParam();
    const SYSTEMTIME& t = c.time;
    // The expected text comes from the Windows locale functions and not from literals, so the test
    // holds under whatever regional settings the machine has.
    std::wstring expected = c.shows == DateCase::dateAndTime ? LocaleDateTime(t)
                            : c.shows == DateCase::dateOnly  ? LocaleDate(t)
                                                             : LocaleTime(t);
    COleDateTime date = MakeDate(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    EXPECT_EQ(GetDateText(date).str(), expected);
    CSettings job;
    job.m_dtCreated = date;
    EXPECT_EQ(job.GetCreatedText().str(), expected);
}

// COleDateTime counts days from 30 December 1899, which is 0.0. So 6:30:15 on that day is about
// 0.271, a time without a date, and 0.0 itself shows as the midnight time instead of an empty
// text. Noon on the day before is stored as -1.5 and has both parts.
INSTANTIATE_TEST_SUITE_P(Dates, DateText,
                         testing::Values(DateCase{"a date and time", MakeTime(2006, 1, 31, 23, 59, 59),
                                                  DateCase::dateAndTime},
                                         DateCase{"midnight leaves the time out", MakeTime(2006, 1, 31),
                                                  DateCase::dateOnly},
                                         DateCase{"the zero day leaves the date out",
                                                  MakeTime(1899, 12, 30, 6, 30, 15), DateCase::timeOnly},
                                         DateCase{"the zero date itself", MakeTime(1899, 12, 30), DateCase::timeOnly},
                                         DateCase{"the day before the zero day", MakeTime(1899, 12, 29, 12, 0, 0),
                                                  DateCase::dateAndTime},
                                         DateCase{"a leap day", MakeTime(2024, 2, 29, 8, 5, 0),
                                                  DateCase::dateAndTime}),
                         testsupport::CaseNameFromWhat());

TEST(DateText, IsEmptyForANullDateAndSaysSoForAnInvalidOne)
{
    COleDateTime date = MakeDate(2006, 1, 31, 10, 0, 0);
    // SetStatus changes the status but keeps the stored value, so the date still holds 31 January
    // 2006. The text must therefore depend on the status before the value.
    date.SetStatus(COleDateTime::null);
    EXPECT_EQ(GetDateText(date), L"");
    date.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(GetDateText(date), L"Invalid DateTime");
}

// The modified and last-run texts show the caller's default while their date is unset.
struct UnsetDateCase {
    const char* what;
    COleDateTime date;
    bool showsDefault;
};

class ModifiedAndLastRunText : public testing::TestWithParam<UnsetDateCase> {};

TEST_P(ModifiedAndLastRunText, ShowTheDefaultOnlyWhileTheDateIsUnset)
{
    const UnsetDateCase& c = GetParam();
    CSettings job;
    job.m_dtModified = c.date;
    job.m_dtLastRun = c.date;
    // For null and invalid dates GetDateText supplies the expected text, which is empty or
    // "Invalid DateTime", not the default.
    CString expected = c.showsDefault ? kDefault : GetDateText(c.date);
    EXPECT_EQ(job.GetModifiedText(kDefault), expected);
    EXPECT_EQ(job.GetLastRunText(kDefault), expected);
}

// Takes the date by value and returns the changed copy, because SetStatus returns nothing and
// could not be used inside the case table.
COleDateTime WithStatus(COleDateTime date, COleDateTime::DateTimeStatus status)
{
    date.SetStatus(status);
    return date;
}

// The border between unset and set lies at the start of 1900: 31 December 1899 at 10:00 is about
// 1.42 and still shows the default, while 1 January 1900 is 2.0 and is shown. Null and invalid
// dates do not count as unset, although their value here is 0.0.
INSTANTIATE_TEST_SUITE_P(Dates, ModifiedAndLastRunText,
                         testing::Values(UnsetDateCase{"zero date", COleDateTime(0.0), true},
                                         UnsetDateCase{"later in 1899", MakeDate(1899, 12, 31, 10, 0, 0), true},
                                         UnsetDateCase{"before the zero day", COleDateTime(-3.25), true},
                                         UnsetDateCase{"first day of 1900", MakeDate(1900, 1, 1), false},
                                         UnsetDateCase{"a real date", MakeDate(2006, 1, 31, 23, 59, 59), false},
                                         UnsetDateCase{"a null date", WithStatus(COleDateTime(0.0), COleDateTime::null),
                                                       false},
                                         UnsetDateCase{"an invalid date",
                                                       WithStatus(COleDateTime(0.0), COleDateTime::invalid), false}),
                         testsupport::CaseNameFromWhat());

TEST(JobDates, ANewJobShowsTheDefaultsAndItsCreationTime)
{
    CSettings job;
    job.m_dtCreated = MakeDate(2025, 3, 4, 9, 15, 0);
    // The modified, last-run and next-run times are left as the constructor set them, so this also
    // checks that a new job starts with all three unset.
    EXPECT_EQ(job.GetModifiedText(kDefault), kDefault);
    EXPECT_EQ(job.GetLastRunText(kDefault), kDefault);
    EXPECT_EQ(job.GetNextRunText(kDefault), kDefault);
    EXPECT_EQ(job.GetCreatedText().str(), LocaleDateTime(MakeTime(2025, 3, 4, 9, 15, 0)));
}

TEST(JobDates, AJobEditedButNeverRunShowsItsModificationTime)
{
    CSettings job;
    job.m_dtModified = MakeDate(2025, 3, 5, 14, 0, 1);
    EXPECT_EQ(job.GetModifiedText(kDefault).str(), LocaleDateTime(MakeTime(2025, 3, 5, 14, 0, 1)));
    // The two dates are independent: setting the modification time must not make the job look as
    // if it had run.
    EXPECT_EQ(job.GetLastRunText(kDefault), kDefault);
}

TEST(JobDates, AJobRunButNeverEditedShowsTheDefaultAsItsModificationTime)
{
    CSettings job;
    job.m_dtLastRun = MakeDate(2025, 3, 6, 18, 30, 0);
    // The reverse case: a run leaves the modified text at the default and does not stand in for an
    // edit.
    EXPECT_EQ(job.GetModifiedText(kDefault), kDefault);
    EXPECT_EQ(job.GetLastRunText(kDefault).str(), LocaleDateTime(MakeTime(2025, 3, 6, 18, 30, 0)));
}

struct NextRunCase {
    const char* what;
    SYSTEMTIME nextRun;
    enum { showsDefault, showsTime, showsInvalid } shows;
};

// A time with no date in it that is still not all zero bytes. It must count as no next run, so
// comparing the whole structure with an empty one would not be enough.
SYSTEMTIME OnlyDayOfWeek()
{
    SYSTEMTIME st{};
    st.wDayOfWeek = 3;
    return st;
}

class NextRunText : public testing::TestWithParam<NextRunCase> {};

TEST_P(NextRunText, ShowsTheEarliestNextRunOrTheDefault)
{
    const NextRunCase& c = GetParam();
    CSettings job;
    // The next run is kept as a SYSTEMTIME, unlike the other job dates, so it can hold values that
    // form no date.
    job.m_stNextRun = c.nextRun;
    CString text = job.GetNextRunText(kDefault);
    switch (c.shows) {
    case NextRunCase::showsDefault:
        EXPECT_EQ(text, kDefault);
        break;
    case NextRunCase::showsTime:
        EXPECT_EQ(text.str(), LocaleDateTime(c.nextRun));
        break;
    case NextRunCase::showsInvalid:
        EXPECT_EQ(text, L"Invalid DateTime");
        break;
    }
}

// Month 13 must not fall back to the default: a next run is set, only not a valid one, and the
// text says so.
INSTANTIATE_TEST_SUITE_P(
    Times, NextRunText,
    testing::Values(NextRunCase{"no next run", SYSTEMTIME{}, NextRunCase::showsDefault},
                    NextRunCase{"only the day of the week set", OnlyDayOfWeek(), NextRunCase::showsDefault},
                    NextRunCase{"a next run", MakeTime(2026, 12, 24, 8, 0, 30), NextRunCase::showsTime},
                    NextRunCase{"a time that is no date", MakeTime(2026, 13, 24, 8, 0, 0), NextRunCase::showsInvalid}),
    testsupport::CaseNameFromWhat());

// ---- filter descriptions

CString Formatted(UINT formatId, const CString& a, const CString& b = CString(), const CString& c = CString(),
                  const CString& d = CString())
{
    CString text;
    // Arguments the format string does not use are ignored, so one helper serves descriptions with
    // one to four values; the unused ones stay empty. The order of the arguments must match that
    // of the placeholders.
    text.Format(Res(formatId), a, b, c, d);
    return text;
}

TEST(DateFilterText, IsEmptyWhileTheFilterIsOff)
{
    CSettings job;
    job.m_bDateFilter = false;
    // Modes 0 to 2 are the ones that give a text when the filter is on, so an empty result here
    // can only come from the switch.
    for (int mode = 0; mode <= 2; ++mode) {
        job.m_nDateMode = mode;
        EXPECT_EQ(job.GetDateFilterText(), L"") << mode;
    }
}

TEST(DateFilterText, DescribesEachModeWithItsBounds)
{
    CSettings job;
    job.m_bDateFilter = true;
    job.m_dtDate1 = MakeDate(2005, 6, 1, 12, 30, 0);
    job.m_dtDate2 = MakeDate(2005, 7, 1, 8, 0, 0);
    const CString first = LocaleDateTime(MakeTime(2005, 6, 1, 12, 30, 0));
    const CString second = LocaleDateTime(MakeTime(2005, 7, 1, 8, 0, 0));
    job.m_nDateMode = 0;
    // Modes 0 and 1 use the first date alone, although the second is set as well.
    EXPECT_EQ(job.GetDateFilterText(), Formatted(251, first));
    job.m_nDateMode = 1;
    EXPECT_EQ(job.GetDateFilterText(), Formatted(252, first));
    job.m_nDateMode = 2;
    CString between = job.GetDateFilterText();
    EXPECT_EQ(between, Formatted(250, first, second));
    // The comparison above uses the same format string on both sides and would pass if that string
    // put the second bound first. Looking at the positions in the finished text catches this.
    EXPECT_LT(between.Find(first), between.Find(second)) << "the first bound comes first";
    // A mode outside 0 to 2 gives an empty text even with the filter on.
    job.m_nDateMode = 3;
    EXPECT_EQ(job.GetDateFilterText(), L"");
    // If the two formats read the same, swapping modes 0 and 1 would go unnoticed.
    EXPECT_NE(Res(251), Res(252));
}

TEST(DateFilterText, ShowsBothBoundsOfOneDayAndADateAloneAtMidnight)
{
    CSettings job;
    job.m_bDateFilter = true;
    job.m_nDateMode = 2;
    job.m_dtDate1 = MakeDate(2005, 6, 1);
    job.m_dtDate2 = MakeDate(2005, 6, 1);
    const CString day = LocaleDate(MakeTime(2005, 6, 1));
    CString text = job.GetDateFilterText();
    EXPECT_EQ(text, Formatted(250, day, day));
    int first = text.Find(day);
    // ASSERT, because the position is used as an offset next; -1 would make the second search
    // start at the wrong place.
    ASSERT_GE(first, 0);
    // The search resumes just behind the first match, otherwise it would find the same date again.
    // If there is no second date, Find returns a negative value and the check fails.
    EXPECT_GT(text.Find(day, first + day.GetLength()), first) << "both bounds are shown";
    EXPECT_LT(text.Find(LocaleTime(MakeTime(2005, 6, 1)).c_str()), 0) << "no time at midnight";
}

TEST(SizeFilterText, IsEmptyWhileTheFilterIsOffEvenWithSizesSet)
{
    CSettings job;
    job.m_bSizeFilter = false;
    job.m_strSize1 = L"10";
    job.m_strSize2 = L"20";
    // Mode 2 would show both sizes if the filter were on, so nothing set here may leak into the
    // text.
    job.m_nSizeMode = 2;
    EXPECT_EQ(job.GetSizeFilterText(), L"");
}

TEST(SizeFilterText, DescribesEachModeWithTheSizesAsTyped)
{
    CSettings job;
    job.m_bSizeFilter = true;
    // The leading zeros show whether the text is passed through: a size converted to a number and
    // back would read 7.
    job.m_strSize1 = L"007";
    job.m_strSize2 = L"2048";
    // The units differ so that mixing them up shows: unit 1 is string 181 and belongs to the first
    // size, unit 3 is string 183 and belongs to the second.
    job.m_nSizeUnit1 = 1;
    job.m_nSizeUnit2 = 3;
    job.m_nSizeMode = 0;
    EXPECT_EQ(job.GetSizeFilterText(), Formatted(253, L"007", Res(181)));
    job.m_nSizeMode = 1;
    EXPECT_EQ(job.GetSizeFilterText(), Formatted(254, L"007", Res(181)));
    job.m_nSizeMode = 2;
    CString between = job.GetSizeFilterText();
    EXPECT_EQ(between, Formatted(257, L"007", Res(181), L"2048", Res(183)));
    EXPECT_GE(between.Find(L"007"), 0) << "the size is shown as typed, not recomputed";
    EXPECT_LT(between.Find(L"007"), between.Find(L"2048"));
    job.m_nSizeMode = -1;
    EXPECT_EQ(job.GetSizeFilterText(), L"");
    EXPECT_NE(Res(253), Res(254));
}

// ---- the wizard's method controls

struct PageCase {
    int direction;
    bool mirror;
    // Counts only with direction 2, where it is itself the resulting method: rule 4 gives method
    // 4. With directions 0 and 1 the mirror flag decides instead, so direction 0 gives 5 without
    // it and 6 with it.
    int twoWayRule;
    int methodBefore;
    int methodAfter;
};

class MethodFromPage : public testing::TestWithParam<PageCase> {};

TEST_P(MethodFromPage, BecomesTheMethodTheControlsShow)
{
    // A copy, because ConvertSyncMethod takes pointers to non-const values and the test parameter
    // is const.
    PageCase c = GetParam();
    int method = c.methodBefore;
    // True converts from the controls to the method; false goes the other way.
    CSettings::ConvertSyncMethod(true, &method, &c.direction, &c.twoWayRule, &c.mirror);
    EXPECT_EQ(method, c.methodAfter);
}

// In the rows with valid controls the method before differs from the one after, so a conversion
// that writes nothing fails. In the last four rows they are equal, because the method must be
// kept.
INSTANTIATE_TEST_SUITE_P(Pages, MethodFromPage,
                         testing::Values(PageCase{0, false, 3, 1, 5}, PageCase{0, true, 3, 1, 6},
                                         PageCase{1, false, 3, 1, 7}, PageCase{1, true, 0, 1, 8},
                                         PageCase{2, true, 0, 8, 0}, PageCase{2, false, 4, 8, 4},
                                         // A rule or direction the page does not have leaves the method.
                                         PageCase{2, true, 7, 6, 6}, PageCase{2, true, -1, 6, 6},
                                         PageCase{3, true, 1, 7, 7}, PageCase{-1, false, 1, 2, 2}));

TEST(MethodToPage, EveryMethodComesBackUnchanged)
{
    for (int m = 0; m <= 8; ++m) {
        // -5 is neither a direction nor a rule, so a control the conversion failed to set would
        // show up below.
        int method = m, direction = -5, rule = -5;
        bool mirror = false;
        CSettings::ConvertSyncMethod(false, &method, &direction, &rule, &mirror);
        // Methods 0 to 4 are direction 2, methods 5 and 6 direction 0, methods 7 and 8 direction
        // 1.
        EXPECT_EQ(direction, m <= 4 ? 2 : (m <= 6 ? 0 : 1)) << m;
        // Starts at a value that is no method, so the way back has to write it. For example,
        // method 6 becomes direction 0 with mirror set, and these give 6 again; without mirror
        // they would give 5.
        int back = -1;
        CSettings::ConvertSyncMethod(true, &back, &direction, &rule, &mirror);
        EXPECT_EQ(back, m);
    }
}

struct ToPageCase {
    int method;
    int direction;
    int twoWayRule;
    bool mirror;
};

class MethodToPageControls : public testing::TestWithParam<ToPageCase> {};

TEST_P(MethodToPageControls, SetsDirectionRuleAndMirror)
{
    const ToPageCase& c = GetParam();
    int method = c.method, direction = 9, rule = 9;
    // Starts as the opposite of the expected value, so the check below passes only if the
    // conversion writes the flag. The 9s above do the same for direction and rule.
    bool mirror = !c.mirror;
    CSettings::ConvertSyncMethod(false, &method, &direction, &rule, &mirror);
    EXPECT_EQ(direction, c.direction);
    EXPECT_EQ(rule, c.twoWayRule);
    EXPECT_EQ(mirror, c.mirror);
    EXPECT_EQ(method, c.method) << "the method itself is not changed";
}

// In the row for method 9, direction 9 is simply the starting value left in place, while the rule
// is still reset to 0 and mirror still set to true.
INSTANTIATE_TEST_SUITE_P(Methods, MethodToPageControls,
                         testing::Values(
                             // A two-way method ticks the mirror box; a one-way one shows the first rule.
                             ToPageCase{3, 2, 3, true}, ToPageCase{0, 2, 0, true}, ToPageCase{5, 0, 0, false},
                             ToPageCase{6, 0, 0, true}, ToPageCase{7, 1, 0, false}, ToPageCase{8, 1, 0, true},
                             // An unknown method leaves the direction alone.
                             ToPageCase{9, 9, 0, true}));

}  // namespace
