// Tasks written to the Task Scheduler and read back, the deletion and renaming of a job's
// tasks, the service and the logon user, against the Task Scheduler of the test machine.
#include <gtest/gtest.h>


#include "common/ResStrings.h"
#include "res/resource.h"
#include "schedule/JobTasks.h"
#include "schedule/ScheduleService.h"
#include "schedule/TriggerText.h"
#include "schedule/UserProfile.h"
#include "tests/schedule/ScheduledTaskFixture.h"

using namespace scheduletest;

namespace {

// One row of the table: the trigger to write and two power options, expected back as flag bits.
// The name goes into the test's name, where googletest allows only letters, digits and
// underscores, and into the task's name, so it has to be unique within the table.
struct CreateCase {
    const char* name;
    SCHEDULE_TRIGGER trigger;
    BOOL noBatteries, wake;
};

// Builds a trigger from the fields its kind needs; arguments left out are passed on as 0. Months
// are set just for the two monthly kinds, so for the others SCHEDULE_TRIGGER keeps the months it
// was constructed with.
SCHEDULE_TRIGGER Trigger(int kind, SYSTEMTIME start, WORD interval = 0, WORD days = 0, WORD week = 0, WORD months = 0)
{
    SCHEDULE_TRIGGER t;
    t.SetKind(kind);
    t.SetStart(start);
    t.SetInterval(interval);
    t.SetDaysOfWeek(days);
    t.SetWeek(week);
    if (kind == tkMonthlyDate || kind == tkMonthlyDow) {
        t.SetMonths(months);
    }
    // Ten minutes of idling and a deadline of 1, the values the read-back test compares for the
    // idle case.
    if (kind == tkOnIdle) {
        t.SetIdleWait(10, 1);
    }
    return t;
}

class TaskCreation : public ScheduledTaskTest, public testing::WithParamInterface<CreateCase> {};

// Writes one task with its properties set, then compares what the scheduler stored. The expected
// trigger comes from MakeTaskTrigger, the program's own conversion, so those checks show that the
// scheduler kept what it was given; the begin date is checked against the row or the clock.
TEST_P(TaskCreation, IsReadBackFieldByField)
{
    const CreateCase& c = GetParam();
    const std::wstring name = Unique(L"create " + std::wstring(c.name, c.name + strlen(c.name)));
    // Tracked before Create, so that a failing ASSERT further down still leaves the task to
    // TearDown.
    Track(name);
    // The clock is read before and after Create because an event trigger takes its date from the
    // day of creation; if midnight passes in between, either day is right.
    SYSTEMTIME before{};
    GetLocalTime(&before);

    CScheduleTask task;
    task.SetApplication(kQuotedProgram);
    task.SetParameters(L"-j \"Nightly\" -s");
    task.SetWorkingDirectory(kProgramFolder);
    task.SetComment(LoadResString(IDS_TASK_COMMENT));
    task.SetNoStartOnBatteries(c.noBatteries);
    task.SetWakeToRun(c.wake);
    task.SetAccount(L"", L"");
    task.AddTrigger(c.trigger);
    ASSERT_EQ(S_OK, task.Create(name.c_str(), TRUE));

    SYSTEMTIME after{};
    GetLocalTime(&after);
    const TaskReadBack back = ReadTask(name);
    ASSERT_EQ(S_OK, back.activated);
    EXPECT_EQ(kQuotedProgram, back.application);
    EXPECT_EQ(L"-j \"Nightly\" -s", back.parameters);
    EXPECT_EQ(kProgramFolder, back.workingDir);
    EXPECT_EQ(std::wstring(LoadResString(IDS_TASK_COMMENT)), back.comment);
    // Two empty strings would also pass the comparison above, so the text itself must be there.
    EXPECT_FALSE(back.comment.empty());
    // The flags are compared as a whole, so an extra bit fails too. WeeklyOnTheStartDay asks for
    // both options: 0x40 | 0x1000 = 0x1040, and on an NT platform 0x1040 | 0x2001 = 0x3041.
    DWORD flags = (c.noBatteries ? 0x40u : 0u) | (c.wake ? 0x1000u : 0u);
    if (IsNtPlatform()) {
        flags |= 0x2001;
    }
    EXPECT_EQ(flags, back.flags);
    // Wine keeps no account with a task; where it is kept it is the current user.
    if (SUCCEEDED(back.accountResult)) {
        EXPECT_EQ(std::wstring(task.m_strAccount), back.account);
    }

    ASSERT_EQ(1u, back.triggers.size());
    SYSTEMTIME today{};
    GetLocalTime(&today);
    const TASK_TRIGGER expected = MakeTaskTrigger(c.trigger, before);
    const TASK_TRIGGER& got = back.triggers[0];
    EXPECT_EQ(expected.TriggerType, got.TriggerType);
    // Relies on the order of the kind constants: event kinds from tkAtLogon upwards, dated kinds
    // below. A dated kind placed after tkAtLogon would be compared with the creation day instead
    // of its own start date.
    if (c.trigger.m_nTriggerKind >= tkAtLogon) {
        // Event triggers begin on the day the task was made, at midnight.
        const bool onBefore = got.wBeginYear == before.wYear && got.wBeginMonth == before.wMonth && got.wBeginDay == before.wDay;
        const bool onAfter = got.wBeginYear == after.wYear && got.wBeginMonth == after.wMonth && got.wBeginDay == after.wDay;
        EXPECT_TRUE(onBefore || onAfter);
    } else {
        EXPECT_EQ(c.trigger.m_stStart.wYear, got.wBeginYear);
        EXPECT_EQ(c.trigger.m_stStart.wMonth, got.wBeginMonth);
        EXPECT_EQ(c.trigger.m_stStart.wDay, got.wBeginDay);
    }
    EXPECT_EQ(expected.wStartHour, got.wStartHour);
    EXPECT_EQ(expected.wStartMinute, got.wStartMinute);
    EXPECT_EQ(0u, got.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE);
    // Type is a union, so these comparisons cover other kinds as well: Weekly.WeeksInterval lies
    // over DaysInterval, and Weekly.rgfDaysOfTheWeek over the MonthlyDOW days. For
    // WeeklyOnChosenDays the first line is about the 2-week interval and the second about the day
    // bits 0x22.
    EXPECT_EQ(expected.Type.Daily.DaysInterval, got.Type.Daily.DaysInterval);
    EXPECT_EQ(expected.Type.MonthlyDOW.rgfDaysOfTheWeek, got.Type.MonthlyDOW.rgfDaysOfTheWeek);
    EXPECT_EQ(expected.Type.MonthlyDOW.rgfMonths, got.Type.MonthlyDOW.rgfMonths);
    if (got.TriggerType == TASK_TIME_TRIGGER_MONTHLYDATE) {
        EXPECT_EQ(expected.Type.MonthlyDate.rgfDays, got.Type.MonthlyDate.rgfDays);
        EXPECT_EQ(expected.Type.MonthlyDate.rgfMonths, got.Type.MonthlyDate.rgfMonths);
    }
    if (c.trigger.m_nTriggerKind == tkOnIdle && IdleWaitIsKept()) {
        EXPECT_EQ(10, back.idleMinutes);
        EXPECT_EQ(1, back.idleDeadline);
    }
}

// 2027-03-03 is a Wednesday.
const CreateCase kCreateCases[] = {
    {"Once", Trigger(tkOnce, Date(2027, 3, 3, 14, 35)), FALSE, FALSE},
    {"Daily", Trigger(tkDaily, Date(2027, 3, 3, 8, 5), 3), TRUE, FALSE},
    {"WeeklyOnChosenDays", Trigger(tkWeekly, Date(2027, 3, 3, 22, 0), 2, 0x22), FALSE, TRUE},
    {"WeeklyOnTheStartDay", Trigger(tkWeekly, Date(2027, 3, 3, 22, 0), 1, 0), TRUE, TRUE},
    {"MonthlyOnADate", Trigger(tkMonthlyDate, Date(2027, 1, 31, 9, 30), 0, 0, 0, 0x5), FALSE, FALSE},
    {"MonthlyOnAWeekday", Trigger(tkMonthlyDow, Date(2027, 3, 3, 12, 15), 0, 0x2, 5, 0), FALSE, FALSE},
    {"AtLogon", Trigger(tkAtLogon, Date(2027, 3, 3, 12, 15)), FALSE, FALSE},
    {"OnIdle", Trigger(tkOnIdle, Date(2027, 3, 3, 12, 15)), FALSE, FALSE},
    {"AtSystemStart", Trigger(tkAtSystemStart, Date(2027, 3, 3, 12, 15)), TRUE, FALSE},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, TaskCreation, testing::ValuesIn(kCreateCases),
                         [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

class TaskScheduler : public ScheduledTaskTest {};

// Tries both values of Create's last argument on one name: TRUE refuses to overwrite, FALSE
// replaces the whole task.
TEST_F(TaskScheduler, AnExistingTaskIsKeptWhenAskedToFailAndReplacedOtherwise)
{
    const std::wstring name = Unique(L"exists");
    ASSERT_EQ(S_OK, MakeTask(name, kQuotedProgram, L"-j \"First\"", {EventTrigger(tkAtLogon)}));

    CScheduleTask second;
    second.SetApplication(kQuotedProgram);
    second.SetParameters(L"-j \"Second\"");
    second.AddTrigger(EventTrigger(tkAtSystemStart));
    // 0x80070050 is the HRESULT form of Win32 error 80, ERROR_FILE_EXISTS.
    EXPECT_EQ(static_cast<HRESULT>(0x80070050), second.Create(name.c_str(), TRUE));
    TaskReadBack back = ReadTask(name);
    EXPECT_EQ(L"-j \"First\"", back.parameters);
    ASSERT_EQ(1u, back.triggers.size());
    EXPECT_EQ(TASK_EVENT_TRIGGER_AT_LOGON, back.triggers[0].TriggerType);

    // The same object is used again, so a Create that failed must leave its settings intact for
    // another attempt.
    EXPECT_EQ(S_OK, second.Create(name.c_str(), FALSE));
    back = ReadTask(name);
    EXPECT_EQ(L"-j \"Second\"", back.parameters);
    // One trigger and not two: the old logon trigger has to go, not be joined by the new one.
    ASSERT_EQ(1u, back.triggers.size());
    EXPECT_EQ(TASK_EVENT_TRIGGER_AT_SYSTEMSTART, back.triggers[0].TriggerType);
}

// The three kinds differ, so a swapped order shows in the types. The order matters to code that
// addresses triggers by index, as GetTaskTriggerText does.
TEST_F(TaskScheduler, EveryTriggerIsSavedInOrder)
{
    const std::wstring name = Unique(L"three triggers");
    ASSERT_EQ(S_OK, MakeTask(name, kQuotedProgram, L"-j \"X\"",
                             {OnceAt(Date(2027, 5, 1, 7, 0)), EventTrigger(tkAtLogon), EventTrigger(tkAtSystemStart)}));
    const TaskReadBack back = ReadTask(name);
    ASSERT_EQ(3u, back.triggers.size());
    EXPECT_EQ(TASK_TIME_TRIGGER_ONCE, back.triggers[0].TriggerType);
    EXPECT_EQ(TASK_EVENT_TRIGGER_AT_LOGON, back.triggers[1].TriggerType);
    EXPECT_EQ(TASK_EVENT_TRIGGER_AT_SYSTEMSTART, back.triggers[2].TriggerType);
}

TEST_F(TaskScheduler, NoNameOrNoApplicationCreatesNothing)
{
    const std::wstring name = Unique(L"no application");
    Track(name);
    CScheduleTask task;
    task.SetParameters(L"-j \"X\"");
    task.AddTrigger(EventTrigger(tkAtLogon));
    EXPECT_EQ(E_FAIL, task.Create(name.c_str(), FALSE));
    EXPECT_TRUE(FAILED(ReadTask(name).activated));
    // With the application set, the name alone is left as the reason for the next two failures.
    task.SetApplication(kQuotedProgram);
    EXPECT_EQ(E_FAIL, task.Create(L"", FALSE));
    EXPECT_EQ(E_FAIL, task.Create(nullptr, FALSE));
}

TEST_F(TaskScheduler, ATaskWithoutATriggerIsRefusedAndTheTaskOfThatNameKept)
{
    const std::wstring name = Unique(L"no trigger");
    ASSERT_EQ(S_OK, MakeJobTask(name, L"First"));
    CScheduleTask task;
    task.SetApplication(kQuotedProgram);
    task.SetParameters(L"-j \"Second\"");
    EXPECT_TRUE(FAILED(task.Create(name.c_str(), FALSE)));
    EXPECT_EQ(L"-j \"First\" -s", ReadTask(name).parameters);

    const std::wstring never = Unique(L"no trigger never made");
    Track(never);
    EXPECT_TRUE(FAILED(task.Create(never.c_str(), TRUE)));
    EXPECT_TRUE(FAILED(ReadTask(never).activated));
}

TEST_F(TaskScheduler, ANameTheTaskSchedulerRefusesLeavesNoTaskFile)
{
    const std::wstring name = Unique(L"v1.2");
    Track(name);
    const HRESULT hr = MakeJobTask(name, L"X");
    const bool present = GetFileAttributesW((GetTasksFolder().str() + name + L".job").c_str()) != INVALID_FILE_ATTRIBUTES;
    if (IsRefusedTaskName(name.c_str())) {
        EXPECT_TRUE(FAILED(hr));
        EXPECT_FALSE(present);
    } else {
        EXPECT_EQ(S_OK, hr);
        EXPECT_EQ(S_OK, ReadTask(name).activated);
    }
}

// Both forms of the name must work. TearDown tries to delete the two tasks once more and ignores
// the errors this gives.
TEST_F(TaskScheduler, DeletesATaskByNameWithOrWithoutItsExtension)
{
    EXPECT_EQ(E_FAIL, DeleteScheduledTask(L""));
    EXPECT_EQ(E_FAIL, DeleteScheduledTask(nullptr));
    const std::wstring plain = Unique(L"delete plain");
    const std::wstring withExtension = Unique(L"delete extension");
    ASSERT_EQ(S_OK, MakeJobTask(plain, L"X"));
    ASSERT_EQ(S_OK, MakeJobTask(withExtension, L"X"));
    EXPECT_EQ(S_OK, DeleteScheduledTask(plain.c_str()));
    EXPECT_EQ(S_OK, DeleteScheduledTask((withExtension + L".job").c_str()));
    EXPECT_TRUE(FAILED(ReadTask(plain).activated));
    EXPECT_TRUE(FAILED(ReadTask(withExtension).activated));
    EXPECT_TRUE(FAILED(DeleteScheduledTask(plain.c_str())));
}

TEST_F(TaskScheduler, EditingAMissingTaskFails)
{
    EXPECT_FALSE(EditScheduledTask(Unique(L"never made").c_str()));
}

TEST_F(TaskScheduler, EditingAnExistingTaskSucceedsWhateverTheSheetDoes)
{
    // Only where the system has no task sheet: a real sheet would wait for a person.
    if (!IsRunningOnWine()) {
        GTEST_SKIP() << "the system's task sheet would open";
    }
    const std::wstring name = Unique(L"edit");
    ASSERT_EQ(S_OK, MakeJobTask(name, L"X"));
    EXPECT_TRUE(EditScheduledTask(name.c_str()));
    EXPECT_TRUE(EditScheduledTask((name + L".job").c_str()));
}

TEST_F(TaskScheduler, EnumeratedNamesCanBeActivated)
{
    const std::wstring name = Unique(L"activate");
    ASSERT_EQ(S_OK, MakeJobTask(name, L"X"));
    EXPECT_EQ(S_OK, ReadTask(name + L".job").activated);
}

TEST_F(TaskScheduler, EveryTriggerHasADescription)
{
    const std::wstring name = Unique(L"descriptions");
    SCHEDULE_TRIGGER weekly = Trigger(tkWeekly, Date(2027, 3, 3, 22, 0), 2, 0x22);
    ASSERT_EQ(S_OK, MakeTask(name, kQuotedProgram, L"-j \"X\"", {weekly, EventTrigger(tkAtLogon)}));
    ComPtr<ITaskScheduler> scheduler;
    ASSERT_EQ(S_OK, CreateTaskScheduler(scheduler));
    ComPtr<ITask> task;
    ASSERT_EQ(S_OK, ActivateTask(scheduler.Get(), name.c_str(), task));
    CString first, second;
    EXPECT_EQ(S_OK, GetTaskTriggerText(task.Get(), 0, first));
    EXPECT_EQ(S_OK, GetTaskTriggerText(task.Get(), 1, second));
    EXPECT_FALSE(first.IsEmpty());
    EXPECT_FALSE(second.IsEmpty());
    EXPECT_STRNE(first, second);
    CString none;
    // Index 2 is one past the last of the two triggers and must be an error rather than an empty
    // text.
    EXPECT_TRUE(FAILED(GetTaskTriggerText(task.Get(), 2, none)));
}

// ---- the program's own descriptions ----

CString DayName(int mondayFirst)
{
    // 0 is Monday and 6 is Sunday, since LOCALE_SDAYNAME1 is Monday and the constants after it run
    // on through the week. The names come from the user's locale, the one the descriptions are
    // expected to use.
    wchar_t text[128] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1 + mondayFirst, text, ARRAYSIZE(text));
    return text;
}

CString MonthName(int index)
{
    wchar_t text[128] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME1 + index, text, ARRAYSIZE(text));
    return text;
}

// A trigger for 2027-03-03 at 14:35 with the Type union left zero, so a test fills in just the
// fields of its kind. FormatTriggerText works on this structure alone, without a stored task.
TASK_TRIGGER Data(TASK_TRIGGER_TYPE type)
{
    TASK_TRIGGER t{};
    t.cbTriggerSize = sizeof(t);
    t.TriggerType = type;
    t.wBeginYear = 2027;
    t.wBeginMonth = 3;
    t.wBeginDay = 3;
    t.wStartHour = 14;
    t.wStartMinute = 35;
    return t;
}

bool Has(const CString& text, const CString& part) { return text.Find(part) >= 0; }

TEST(OwnTriggerText, EventTriggersHaveTheirTexts)
{
    EXPECT_STREQ(LoadResString(IDS_TRIGGER_AT_LOGON), FormatTriggerText(Data(TASK_EVENT_TRIGGER_AT_LOGON)));
    EXPECT_STREQ(LoadResString(IDS_TRIGGER_ON_IDLE), FormatTriggerText(Data(TASK_EVENT_TRIGGER_ON_IDLE)));
    EXPECT_STREQ(LoadResString(IDS_TRIGGER_AT_SYSTEM_START), FormatTriggerText(Data(TASK_EVENT_TRIGGER_AT_SYSTEMSTART)));
    EXPECT_FALSE(LoadResString(IDS_TRIGGER_AT_LOGON).IsEmpty());
}

TEST(OwnTriggerText, WeeklyNamesItsDaysAndInterval)
{
    TASK_TRIGGER t = Data(TASK_TIME_TRIGGER_WEEKLY);
    t.Type.Weekly.WeeksInterval = 3;
    t.Type.Weekly.rgfDaysOfTheWeek = 0x22;  // Monday and Friday
    const CString text = FormatTriggerText(t);
    // In the mask bit 0 is Sunday, while DayName counts from Monday as 0. The two scales are one
    // apart: Friday is bit 5 (0x20) but DayName(4).
    EXPECT_TRUE(Has(text, DayName(0))) << text.GetString();
    EXPECT_TRUE(Has(text, DayName(4))) << text.GetString();
    EXPECT_FALSE(Has(text, DayName(6))) << text.GetString();
    // The spaces keep the 3 from being found inside another number, such as the 35 of the start
    // time.
    EXPECT_TRUE(Has(text, L" 3 ")) << text.GetString();
    // Sunday is the last day of the list.
    t.Type.Weekly.rgfDaysOfTheWeek = 0x03;
    // 0x03 is Sunday (bit 0) and Monday (bit 1), so a list in plain bit order would put Sunday
    // first.
    const CString sundayLast = FormatTriggerText(t);
    EXPECT_LT(sundayLast.Find(DayName(0)), sundayLast.Find(DayName(6))) << sundayLast.GetString();
}

TEST(OwnTriggerText, MonthlyNamesItsDaysWeekAndMonths)
{
    TASK_TRIGGER byDate = Data(TASK_TIME_TRIGGER_MONTHLYDATE);
    byDate.Type.MonthlyDate.rgfDays = 0x40000001;  // the 1st and the 31st
    byDate.Type.MonthlyDate.rgfMonths = 0x801;     // January and December
    const CString dateText = FormatTriggerText(byDate);
    EXPECT_TRUE(Has(dateText, L"1, 31")) << dateText.GetString();
    EXPECT_TRUE(Has(dateText, MonthName(0))) << dateText.GetString();
    EXPECT_TRUE(Has(dateText, MonthName(11))) << dateText.GetString();

    TASK_TRIGGER byWeekday = Data(TASK_TIME_TRIGGER_MONTHLYDOW);
    byWeekday.Type.MonthlyDOW.wWhichWeek = 5;
    byWeekday.Type.MonthlyDOW.rgfDaysOfTheWeek = 0x2;
    // With all twelve month bits set the text must contain the every-month phrase.
    byWeekday.Type.MonthlyDOW.rgfMonths = 0xFFF;
    const CString dowText = FormatTriggerText(byWeekday);
    EXPECT_TRUE(Has(dowText, LoadResString(IDS_TRIGGER_WEEK_LAST))) << dowText.GetString();
    EXPECT_TRUE(Has(dowText, DayName(0))) << dowText.GetString();
    EXPECT_TRUE(Has(dowText, LoadResString(IDS_TRIGGER_EVERY_MONTH))) << dowText.GetString();
}

// ---- a job's tasks ----

class JobTasks : public ScheduledTaskTest {
protected:
    // The job name carries the process id as well. RenameJobTasks and DeleteJobTasks go by the job
    // in a task's parameters, so a plain name could reach tasks of another test program sharing
    // the folder.
    std::wstring Job(const std::wstring& text) const { return Unique(text); }
};

TEST_F(JobTasks, RenameRewritesOnlyTheJobsOwnTasks)
{
    const std::wstring oldJob = Job(L"Tasks");
    const std::wstring newJob = Job(L"Jobs");
    const std::wstring own1 = L"T - " + oldJob;
    const std::wstring own2 = L"U - " + oldJob;
    const std::wstring otherProgram = L"V - " + oldJob;
    const std::wstring longerJob = L"W - " + oldJob;
    const std::wstring unquoted = L"X - " + oldJob;
    ASSERT_EQ(S_OK, MakeJobTask(own1, oldJob));
    ASSERT_EQ(S_OK, MakeTask(own2, kProgramPath, L"-s -j \"" + UpperAscii(oldJob.c_str()).str() + L"\" -h",
                             {EventTrigger(tkAtLogon)}));
    ASSERT_EQ(S_OK, MakeTask(otherProgram, L"\"C:\\Tools\\Other.exe\"", L"-j \"" + oldJob + L"\"", {EventTrigger(tkAtLogon)}));
    ASSERT_EQ(S_OK, MakeJobTask(longerJob, oldJob + L"x"));
    ASSERT_EQ(S_OK, MakeTask(unquoted, kQuotedProgram, L"-j " + oldJob, {EventTrigger(tkAtLogon)}));
    Track(L"T - " + newJob);
    Track(L"U - " + newJob);

    ASSERT_EQ(S_OK, RenameJobTasks(newJob.c_str(), oldJob.c_str(), kProgramPath));

    EXPECT_TRUE(FAILED(ReadTask(own1).activated));
    EXPECT_TRUE(FAILED(ReadTask(own2).activated));
    EXPECT_EQ(L"-j \"" + newJob + L"\" -s", ReadTask(L"T - " + newJob).parameters);
    EXPECT_EQ(L"-s -j \"" + newJob + L"\" -h", ReadTask(L"U - " + newJob).parameters);
    // The file moved within the Tasks folder: only its name changed.
    const std::wstring folder = GetTasksFolder().str();
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder + L"T - " + newJob + L".job").c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder + own1 + L".job").c_str()));

    EXPECT_EQ(L"-j \"" + oldJob + L"\"", ReadTask(otherProgram).parameters);
    EXPECT_EQ(L"-j \"" + oldJob + L"x\" -s", ReadTask(longerJob).parameters);
    EXPECT_EQ(L"-j " + oldJob, ReadTask(unquoted).parameters);
}

TEST_F(JobTasks, RenameToTheSameNameTouchesNothing)
{
    const std::wstring job = Job(L"Same");
    const std::wstring name = L"T " + job;
    // The parameters hold the job in upper case. A rename that went ahead would have written the
    // name as passed, so upper case still being there shows that nothing was rewritten.
    ASSERT_EQ(S_OK, MakeTask(name, kQuotedProgram, L"-j \"" + UpperAscii(job.c_str()).str() + L"\"", {EventTrigger(tkAtLogon)}));
    EXPECT_EQ(S_OK, RenameJobTasks(job.c_str(), job.c_str(), kProgramPath));
    EXPECT_EQ(L"-j \"" + UpperAscii(job.c_str()).str() + L"\"", ReadTask(name).parameters);
}

TEST_F(JobTasks, RenameKeepsTheFileOfATaskNamedOtherwise)
{
    const std::wstring oldJob = Job(L"Before");
    const std::wstring newJob = Job(L"After");
    // The task's name does not contain the old job's name, so there is nothing in it to replace:
    // the parameters change, and the task is read back under the name it had.
    const std::wstring name = Unique(L"named by hand");
    ASSERT_EQ(S_OK, MakeJobTask(name, oldJob));
    EXPECT_EQ(S_OK, RenameJobTasks(newJob.c_str(), oldJob.c_str(), kProgramPath));
    EXPECT_EQ(L"-j \"" + newJob + L"\" -s", ReadTask(name).parameters);
}

TEST_F(JobTasks, DeleteRemovesOnlyTheJobsOwnTasks)
{
    const std::wstring job = Job(L"Backup");
    const std::wstring own1 = L"A " + job;
    const std::wstring own2 = L"B " + job;
    const std::wstring otherProgram = L"C " + job;
    const std::wstring shorterJob = L"D " + job;
    const std::wstring unquoted = L"E " + job;
    ASSERT_EQ(S_OK, MakeJobTask(own1, job));
    ASSERT_EQ(S_OK, MakeTask(own2, kProgramPath, L"-j \"" + UpperAscii(job.c_str()).str() + L"\"", {EventTrigger(tkAtLogon)}));
    ASSERT_EQ(S_OK, MakeTask(otherProgram, L"\"C:\\Tools\\Other.exe\"", L"-j \"" + job + L"\"", {EventTrigger(tkAtLogon)}));
    // Cutting two characters turns "Backup" into "Back", a job whose name is the beginning of the
    // deleted one. A prefix match in this direction would delete its task too.
    ASSERT_EQ(S_OK, MakeJobTask(shorterJob, job.substr(0, job.size() - 2)));
    ASSERT_EQ(S_OK, MakeTask(unquoted, kQuotedProgram, L"-j " + job, {EventTrigger(tkAtLogon)}));

    EXPECT_EQ(S_OK, DeleteJobTasks(job.c_str(), kProgramPath));

    EXPECT_TRUE(FAILED(ReadTask(own1).activated));
    EXPECT_TRUE(FAILED(ReadTask(own2).activated));
    EXPECT_EQ(S_OK, ReadTask(otherProgram).activated);
    EXPECT_EQ(S_OK, ReadTask(shorterJob).activated);
    EXPECT_EQ(S_OK, ReadTask(unquoted).activated);
}

// The names and parameters of the tasks that a walk finds for the job.
std::vector<std::pair<std::wstring, std::wstring>> FoundJobTasks(const std::wstring& job)
{
    std::vector<std::pair<std::wstring, std::wstring>> found;
    ComPtr<ITaskScheduler> scheduler;
    ComPtr<IEnumWorkItems> items;
    if (FAILED(CreateTaskScheduler(scheduler)) || FAILED(scheduler->Enum(items.Put()))) {
        ADD_FAILURE() << "no Task Scheduler";
        return found;
    }
    EXPECT_EQ(S_OK, ForEachJobTask(scheduler.Get(), items.Get(), job.c_str(), kProgramPath,
                                   [&](LPCWSTR name, ITask*, const CString& parameters) {
                                       found.emplace_back(name, parameters.str());
                                       return S_OK;
                                   }));
    return found;
}

TEST_F(JobTasks, RenameToANameWithADotLeavesATaskThatCanStillBeFoundAndDeleted)
{
    const std::wstring oldJob = Job(L"Undotted");
    const std::wstring newJob = Job(L"Version 2.1");
    const std::wstring own = L"T - " + oldJob;
    ASSERT_EQ(S_OK, MakeJobTask(own, oldJob));
    Track(L"T - " + newJob);
    // A file under a refused name cannot be deleted through the Task Scheduler.
    TaskFile(L"T - " + newJob + L".job");

    EXPECT_EQ(S_OK, RenameJobTasks(newJob.c_str(), oldJob.c_str(), kProgramPath));
    const auto found = FoundJobTasks(newJob);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(L"-j \"" + newJob + L"\" -s", found[0].second);
    const std::wstring expectedName = IsRefusedTaskName((L"T - " + newJob).c_str()) ? own : L"T - " + newJob;
    EXPECT_EQ(expectedName + L".job", found[0].first);

    EXPECT_EQ(S_OK, DeleteJobTasks(newJob.c_str(), kProgramPath));
    EXPECT_TRUE(FoundJobTasks(newJob).empty());
    const std::wstring folder = GetTasksFolder().str();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder + own + L".job").c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder + L"T - " + newJob + L".job").c_str()));
}

class JobTasksBesideAnUnopenableTask : public JobTasks,
                                       public testing::WithParamInterface<Unopenable> {};

TEST_P(JobTasksBesideAnUnopenableTask, AreAllRenamedAndThenAllDeleted)
{
    const std::wstring oldJob = Job(L"Beside old");
    const std::wstring newJob = Job(L"Beside new");
    std::vector<std::wstring> tasks;
    for (int i = 1; i <= 6; ++i) {
        tasks.push_back(L"T" + std::to_wstring(i) + L" - ");
        ASSERT_EQ(S_OK, MakeJobTask(tasks.back() + oldJob, oldJob));
        Track(tasks.back() + newJob);
    }
    PlaceUnopenableTask(GetParam());

    EXPECT_EQ(S_OK, RenameJobTasks(newJob.c_str(), oldJob.c_str(), kProgramPath));
    for (const std::wstring& task : tasks) {
        EXPECT_EQ(L"-j \"" + newJob + L"\" -s", ReadTask(task + newJob).parameters) << task;
    }

    EXPECT_EQ(S_OK, DeleteJobTasks(newJob.c_str(), kProgramPath));
    for (const std::wstring& task : tasks) {
        EXPECT_TRUE(FAILED(ReadTask(task + newJob).activated)) << task;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, JobTasksBesideAnUnopenableTask,
                         testing::Values(Unopenable::DamagedFile,
                                         Unopenable::NameWithADot),
                         UnopenableName);

TEST_F(JobTasks, ATaskThatCannotBeDeletedIsReportedAfterTheOthersWereDeleted)
{
    const std::wstring job = Job(L"Stuck");
    const std::wstring stuck = L"B - " + job;
    for (const wchar_t* letter : {L"A", L"B", L"C"}) {
        ASSERT_EQ(S_OK, MakeJobTask(letter + (L" - " + job), job));
    }
    ASSERT_TRUE(SetFileAttributesW(TaskFile(stuck + L".job").c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_TRUE(FAILED(DeleteJobTasks(job.c_str(), kProgramPath)));
    EXPECT_TRUE(FAILED(ReadTask(L"A - " + job).activated));
    EXPECT_TRUE(FAILED(ReadTask(L"C - " + job).activated));
    EXPECT_EQ(S_OK, ReadTask(stuck).activated);
}

// ---- the service and the user ----

TEST(ScheduleService, ARunningServiceNeedsNoStart)
{
    EXPECT_EQ(0u, EnsureScheduleServiceRunning());
}

TEST(LogonUser, IsTheWorkstationsInteractiveUser)
{
    // The buffers start with a marker text, so a name that GetLogonUser did not write is noticed.
    wchar_t user[1024] = L"unchanged", domain[1024] = L"unchanged", server[1024] = L"unchanged";
    const CErrorInfo result = GetUserProfile().GetLogonUser(user, domain, server);
    ASSERT_EQ(0, result.m_nMessageId);
    wchar_t current[1024] = {};
    DWORD size = ARRAYSIZE(current);
    ASSERT_TRUE(GetUserNameW(current, &size));
    EXPECT_STREQ(current, user);
    EXPECT_STRNE(L"unchanged", domain);
    EXPECT_STRNE(L"unchanged", server);
}

}  // namespace

namespace {

TEST_F(JobTasks, AFailedMoveStopsTheRenameWithItsError)
{
    const std::wstring oldJob = Job(L"Move old");
    const std::wstring newJob = Job(L"Move new");
    const std::wstring own = L"M - " + oldJob;
    const std::wstring inTheWay = L"M - " + newJob;
    ASSERT_EQ(S_OK, MakeJobTask(own, oldJob));
    ASSERT_EQ(S_OK, MakeTask(inTheWay, L"\"C:\\Tools\\Other.exe\"", L"-x", {EventTrigger(tkAtLogon)}));

    EXPECT_EQ(static_cast<HRESULT>(ERROR_ALREADY_EXISTS), RenameJobTasks(newJob.c_str(), oldJob.c_str(), kProgramPath));
    // The task was rewritten before its file could not move; the task in the way is untouched.
    EXPECT_EQ(L"-j \"" + newJob + L"\" -s", ReadTask(own).parameters);
    EXPECT_EQ(L"-x", ReadTask(inTheWay).parameters);
}

// Runs on a thread of its own because the kind of COM apartment is fixed per thread. This thread
// enters the multithreaded one first, so the initialisation inside the two functions meets a
// different mode, and they have to hand RPC_E_CHANGED_MODE back to the caller.
TEST(JobTasksWithoutCom, RenameAndDeleteReportTheFailedInitialisation)
{
    HRESULT results[2] = {S_OK, S_OK};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto* out = static_cast<HRESULT*>(p);
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            out[0] = RenameJobTasks(L"QT new", L"QT old", kProgramPath);
            out[1] = DeleteJobTasks(L"QT old", kProgramPath);
            CoUninitialize();
            return 0;
        },
        results, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    // The results array lives on this test's stack, so the wait has no time limit: the thread must
    // have written both values before the function goes on.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(RPC_E_CHANGED_MODE, results[0]);
    EXPECT_EQ(RPC_E_CHANGED_MODE, results[1]);
}

}  // namespace
