// The trigger record, the Task Scheduler's trigger made from it, and the task flags.
#include <gtest/gtest.h>

#include "classlib/AfxDateTime.h"
#include "schedule/ScheduleTask.h"
#include "schedule/ScheduleTrigger.h"
#include "tests/schedule/ScheduledTaskFixture.h"

namespace {

// The time parts default to zero, so a call with a date alone, such as Time(2028, 1, 1), means
// midnight of that day.
SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0, WORD ms = 0)
{
    return scheduletest::Date(year, month, day, hour, minute, second, ms);
}

// The month mask has one bit for each month, January lowest. A zero mask would name no month at
// all, so SetMonths stores 0xFFF, all twelve bits, instead. Any other mask is kept as given: 0x5
// stays January and March.
TEST(ScheduleTrigger, MonthsOfZeroMeanEveryMonth)
{
    SCHEDULE_TRIGGER trigger;
    trigger.SetMonths(0);
    EXPECT_EQ(0xFFF, trigger.m_wMonths);
    trigger.SetMonths(0x5);
    EXPECT_EQ(0x5, trigger.m_wMonths);
}

// 14:35:27.500 is stored as 14:35:00.000, cut down and not rounded. The Task Scheduler's trigger
// holds its start only as an hour and a minute, so the record keeps nothing finer.
TEST(ScheduleTrigger, StartDropsSecondsAndMilliseconds)
{
    SCHEDULE_TRIGGER trigger;
    trigger.SetStart(Time(2027, 3, 4, 14, 35, 27, 500));
    EXPECT_EQ(2027, trigger.m_stStart.wYear);
    EXPECT_EQ(4, trigger.m_stStart.wDay);
    EXPECT_EQ(14, trigger.m_stStart.wHour);
    EXPECT_EQ(35, trigger.m_stStart.wMinute);
    EXPECT_EQ(0, trigger.m_stStart.wSecond);
    EXPECT_EQ(0, trigger.m_stStart.wMilliseconds);
}

// The CTime overload has to fill the same SYSTEMTIME fields as the other one, in local time, so
// the hour must come back as 14 whatever the time zone of the machine.
TEST(ScheduleTrigger, StartFromLocalTimeValueDropsSeconds)
{
    SCHEDULE_TRIGGER trigger;
    trigger.SetStart(CTime(2027, 3, 4, 14, 35, 27));
    EXPECT_EQ(2027, trigger.m_stStart.wYear);
    EXPECT_EQ(3, trigger.m_stStart.wMonth);
    EXPECT_EQ(4, trigger.m_stStart.wDay);
    EXPECT_EQ(14, trigger.m_stStart.wHour);
    EXPECT_EQ(35, trigger.m_stStart.wMinute);
    EXPECT_EQ(0, trigger.m_stStart.wSecond);
}

// Every field gets a nonzero value first, so a zero afterwards can only come from Clear. The
// months end as a plain 0, not as the 0xFFF that SetMonths(0) would store. The idle minutes and
// the idle deadline are the two values that outlive the call.
TEST(ScheduleTrigger, ClearKeepsTheIdleWait)
{
    SCHEDULE_TRIGGER trigger;
    trigger.SetStart(Time(2027, 3, 4, 14, 35));
    trigger.m_stEnd = Time(2028, 1, 1);
    trigger.SetKind(tkOnIdle);
    trigger.SetDaysOfWeek(0x7F);
    trigger.SetWeek(5);
    trigger.SetMonths(0x3);
    trigger.SetInterval(4);
    trigger.SetIdleWait(10, 1);
    trigger.Clear();
    EXPECT_EQ(0, trigger.m_stStart.wYear);
    EXPECT_EQ(0, trigger.m_stStart.wHour);
    EXPECT_EQ(0, trigger.m_stEnd.wYear);
    EXPECT_EQ(0, trigger.m_wDaysOfWeek);
    EXPECT_EQ(0, trigger.m_wWeek);
    EXPECT_EQ(0, trigger.m_wMonths);
    EXPECT_EQ(0, trigger.m_wInterval);
    EXPECT_EQ(0, trigger.m_nTriggerKind);
    EXPECT_EQ(10, trigger.m_wIdleMinutes);
    EXPECT_EQ(1, trigger.m_wIdleDeadline);
}

// One row of the mapping table: the values put into the record, then what the Task Scheduler's
// trigger must hold. Rows are filled by position, so a new field in the middle shifts the meaning
// of every row.
struct TriggerCase {
    const char* name;
    int kind;
    SYSTEMTIME start;
    WORD interval, days, week, months;
    // expected
    TASK_TRIGGER_TYPE type;
    bool beginsToday;  // event triggers begin today at 00:00
    WORD a, b, c;      // the kind-specific words, in the order of the union's fields
    DWORD rgfDays;     // monthly by date only
};

class TriggerMapping : public testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerMapping, FillsTypeBeginStartAndItsOwnFields)
{
    const TriggerCase& c = GetParam();
    SCHEDULE_TRIGGER trigger;
    trigger.SetKind(c.kind);
    trigger.SetStart(c.start);
    trigger.SetInterval(c.interval);
    trigger.SetDaysOfWeek(c.days);
    trigger.SetWeek(c.week);
    // Assigned directly because SetMonths would turn a row's 0 into 0xFFF, and the record would no
    // longer hold what the row says.
    trigger.m_wMonths = c.months;
    // A fixed "today" that differs from every row's start in year, hour and minute, so a date
    // taken from the wrong source fails. Its 04:40 also shows that an event trigger starts at
    // 00:00 and not at the current time.
    const SYSTEMTIME today = Time(2026, 12, 19, 4, 40, 11);
    const TASK_TRIGGER t = MakeTaskTrigger(trigger, today);

    // The size of the TASK_TRIGGER structure, which the Task Scheduler expects its caller to fill
    // in.
    EXPECT_EQ(48, t.cbTriggerSize);
    EXPECT_EQ(c.type, t.TriggerType);
    const SYSTEMTIME& begin = c.beginsToday ? today : c.start;
    EXPECT_EQ(begin.wYear, t.wBeginYear);
    EXPECT_EQ(begin.wMonth, t.wBeginMonth);
    EXPECT_EQ(begin.wDay, t.wBeginDay);
    EXPECT_EQ(c.beginsToday ? 0 : c.start.wHour, t.wStartHour);
    EXPECT_EQ(c.beginsToday ? 0 : c.start.wMinute, t.wStartMinute);
    // No row sets an end date, so the flag for one must be absent and the end year zero.
    EXPECT_EQ(0u, t.rgFlags);
    EXPECT_EQ(0, t.wEndYear);
    EXPECT_EQ(0u, t.MinutesDuration);
    EXPECT_EQ(0u, t.MinutesInterval);
    EXPECT_EQ(0, t.wRandomMinutesInterval);
    // Type is a union, so only the member that belongs to the trigger type may be read. The words
    // a, b and c therefore change their meaning with the type: a is an interval in days or weeks,
    // a month mask, or the week of the month.
    switch (c.type) {
    case TASK_TIME_TRIGGER_DAILY:
        EXPECT_EQ(c.a, t.Type.Daily.DaysInterval);
        break;
    case TASK_TIME_TRIGGER_WEEKLY:
        EXPECT_EQ(c.a, t.Type.Weekly.WeeksInterval);
        EXPECT_EQ(c.b, t.Type.Weekly.rgfDaysOfTheWeek);
        break;
    case TASK_TIME_TRIGGER_MONTHLYDATE:
        EXPECT_EQ(c.rgfDays, t.Type.MonthlyDate.rgfDays);
        EXPECT_EQ(c.a, t.Type.MonthlyDate.rgfMonths);
        break;
    case TASK_TIME_TRIGGER_MONTHLYDOW:
        EXPECT_EQ(c.a, t.Type.MonthlyDOW.wWhichWeek);
        EXPECT_EQ(c.b, t.Type.MonthlyDOW.rgfDaysOfTheWeek);
        EXPECT_EQ(c.c, t.Type.MonthlyDOW.rgfMonths);
        break;
    // One-time and event triggers have no fields of their own. The three words read here lie one
    // after another in the union, so together they show that nothing was left in it.
    default:
        EXPECT_EQ(0, t.Type.Daily.DaysInterval);
        EXPECT_EQ(0, t.Type.MonthlyDOW.rgfDaysOfTheWeek);
        EXPECT_EQ(0, t.Type.MonthlyDOW.rgfMonths);
        break;
    }
}

// 2027-03-03 is a Wednesday.
const TriggerCase kTriggerCases[] = {
    {"Once", tkOnce, Time(2027, 3, 3, 14, 35), 0, 0, 0, 0, TASK_TIME_TRIGGER_ONCE, false, 0, 0, 0, 0},
    {"DailyEveryThreeDays", tkDaily, Time(2027, 3, 3, 8, 5), 3, 0, 0, 0, TASK_TIME_TRIGGER_DAILY, false, 3, 0, 0, 0},
    {"WeeklyOnChosenDays", tkWeekly, Time(2027, 3, 3, 22, 0), 2, 0x22, 0, 0, TASK_TIME_TRIGGER_WEEKLY, false, 2, 0x22,
     0, 0},
    {"WeeklyWithoutDaysRunsOnTheStartWeekday", tkWeekly, Time(2027, 3, 3, 22, 0), 1, 0, 0, 0,
     TASK_TIME_TRIGGER_WEEKLY, false, 1, 0x8, 0, 0},
    {"WeeklyWithoutDaysFromASunday", tkWeekly, Time(2027, 3, 7, 6, 0), 1, 0, 0, 0, TASK_TIME_TRIGGER_WEEKLY, false, 1,
     0x1, 0, 0},
    {"MonthlyOnDayOne", tkMonthlyDate, Time(2027, 3, 1, 9, 30), 0, 0, 0, 0xFFF, TASK_TIME_TRIGGER_MONTHLYDATE, false,
     0xFFF, 0, 0, 0x1},
    {"MonthlyOnDayThirtyOne", tkMonthlyDate, Time(2027, 1, 31, 9, 30), 0, 0, 0, 0x5, TASK_TIME_TRIGGER_MONTHLYDATE,
     false, 0x5, 0, 0, 0x40000000},
    {"MonthlyOnTheLastMonday", tkMonthlyDow, Time(2027, 3, 3, 12, 15), 0, 0x2, 5, 0x800,
     TASK_TIME_TRIGGER_MONTHLYDOW, false, 5, 0x2, 0x800, 0},
    {"AtLogonBeginsToday", tkAtLogon, Time(2027, 3, 3, 12, 15), 0, 0, 0, 0, TASK_EVENT_TRIGGER_AT_LOGON, true, 0, 0,
     0, 0},
    {"OnIdleBeginsToday", tkOnIdle, Time(2027, 3, 3, 12, 15), 0, 0, 0, 0, TASK_EVENT_TRIGGER_ON_IDLE, true, 0, 0, 0,
     0},
    {"AtSystemStartBeginsToday", tkAtSystemStart, Time(2027, 3, 3, 12, 15), 0, 0, 0, 0,
     TASK_EVENT_TRIGGER_AT_SYSTEMSTART, true, 0, 0, 0, 0},
};

// Weekday masks start with Sunday at 0x1, so 0x22 is Monday and Friday. A weekly record without
// days takes the weekday of its start: Wednesday 2027-03-03 gives 0x8, Sunday 2027-03-07 gives
// 0x1. A day of the month becomes bit day - 1, so day 31 gives 0x40000000.
INSTANTIATE_TEST_SUITE_P(EveryKind, TriggerMapping, testing::ValuesIn(kTriggerCases),
                         [](const testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

// The end date counts only when its flag is set with it, so both are checked together.
TEST(TriggerMappingEnd, AnEndDateIsCarriedWithItsFlag)
{
    SCHEDULE_TRIGGER trigger;
    trigger.SetKind(tkDaily);
    trigger.SetInterval(1);
    trigger.SetStart(Time(2027, 3, 3, 8, 0));
    trigger.m_stEnd = Time(2027, 12, 24);
    const TASK_TRIGGER t = MakeTaskTrigger(trigger, Time(2026, 12, 19));
    EXPECT_EQ(static_cast<DWORD>(TASK_TRIGGER_FLAG_HAS_END_DATE), t.rgFlags);
    EXPECT_EQ(2027, t.wEndYear);
    EXPECT_EQ(12, t.wEndMonth);
    EXPECT_EQ(24, t.wEndDay);
}

struct FlagsCase {
    BOOL noBatteries, wake;
    bool nt, password;
    DWORD flags;
};

class TaskFlags : public testing::TestWithParam<FlagsCase> {};

// Batteries add 0x40 and waking adds 0x1000 on either platform. On NT 0x1, interactive, is always
// added, and 0x2000, run only if logged on, joins it when there is no password. Both choices on NT
// without a password give 0x40 + 0x1000 + 0x2000 + 0x1 = 0x3041.
TEST_P(TaskFlags, FollowTheChoicesAndThePlatform)
{
    const FlagsCase& c = GetParam();
    EXPECT_EQ(c.flags, MakeTaskFlags(c.noBatteries, c.wake, c.nt, c.password));
}

INSTANTIATE_TEST_SUITE_P(Choices, TaskFlags,
                         testing::Values(FlagsCase{FALSE, FALSE, false, false, 0x0},
                                         FlagsCase{TRUE, FALSE, false, false, 0x40},
                                         FlagsCase{FALSE, TRUE, false, true, 0x1000},
                                         FlagsCase{TRUE, TRUE, false, false, 0x1040},
                                         FlagsCase{FALSE, FALSE, true, false, 0x2001},
                                         FlagsCase{TRUE, TRUE, true, false, 0x3041},
                                         FlagsCase{FALSE, FALSE, true, true, 0x1},
                                         FlagsCase{TRUE, FALSE, true, true, 0x41}));

// The expected name is the bare user name from GetUserNameW, without a domain. The second call
// reuses the same task, so the password flag must follow the latest call.
TEST(ScheduleTaskAccount, EmptyAccountBecomesTheCurrentUserAndEmptyPasswordMeansNone)
{
    wchar_t user[1024] = {};
    DWORD size = ARRAYSIZE(user);
    ASSERT_TRUE(GetUserNameW(user, &size));

    CScheduleTask task;
    EXPECT_TRUE(task.SetAccount(L"", L""));
    EXPECT_STREQ(user, task.m_strAccount);
    EXPECT_FALSE(task.m_bHasPassword);

    EXPECT_TRUE(task.SetAccount(L"DOMAIN\\someone", L"secret"));
    EXPECT_STREQ(L"DOMAIN\\someone", task.m_strAccount);
    EXPECT_STREQ(L"secret", task.m_strPassword);
    EXPECT_TRUE(task.m_bHasPassword);
}

// The application and parameters hold text before the null arrives, which shows that null replaces
// an old value and is not merely ignored.
TEST(ScheduleTaskText, NullTextsStoreEmptyOnes)
{
    CScheduleTask task;
    task.SetApplication(L"a");
    task.SetParameters(L"p");
    task.SetApplication(nullptr);
    task.SetParameters(nullptr);
    task.SetWorkingDirectory(nullptr);
    task.SetComment(nullptr);
    EXPECT_TRUE(task.m_strApplication.IsEmpty());
    EXPECT_TRUE(task.m_strParameters.IsEmpty());
    EXPECT_TRUE(task.m_strWorkingDir.IsEmpty());
    EXPECT_TRUE(task.m_strComment.IsEmpty());
}

}  // namespace
