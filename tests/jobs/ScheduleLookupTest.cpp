// The scheduled tasks a job finds when it is loaded: which tasks are the job's, their trigger
// texts, the earliest next run and the order of the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "jobs/Settings.h"
#include "tests/schedule/ScheduledTaskFixture.h"

using namespace scheduletest;

namespace {

// Fixture for the lookup tests. A test registers tasks through MakeTask or MakeJobTask under names
// from Unique, reads them back into a fresh record with Lookup, and compares that record through
// the small helpers below.
class ScheduleLookup : public ScheduledTaskTest {
protected:
    // A lookup of its own for the job, as a loaded job makes it.
    CSettings Lookup(const std::wstring& job, CErrorInfo* result = nullptr)
    {
        // A new record for each call, so records of an earlier lookup cannot slip into the lists a
        // test compares.
        CSettings settings;
        const CErrorInfo info = settings.LoadScheduleInfo(job.c_str(), kProgramPath);
        if (result) {
            *result = info;
        }
        return settings;
    }

    // Keeps the order of m_arrSchedules; the test of the seven tasks compares that order and not
    // just the set of names.
    static std::vector<std::wstring> TaskNames(const CSettings& settings)
    {
        std::vector<std::wstring> names;
        for (const CScheduleInfo& info : settings.m_arrSchedules) {
            names.push_back(info.m_strTaskName.str());
        }
        return names;
    }

    // A zeroed time is how a record without a next run shows itself. The day of the week is left
    // out of the comparison.
    static bool IsZero(const SYSTEMTIME& t)
    {
        return t.wYear == 0 && t.wMonth == 0 && t.wDay == 0 && t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0 &&
               t.wMilliseconds == 0;
    }

    // A date in the next year lies in the future on whatever day the tests run, so a one-time
    // trigger set there still has a run ahead of it.
    static WORD NextYear()
    {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        return static_cast<WORD>(now.wYear + 1);
    }
};

TEST_F(ScheduleLookup, AJobWithoutTasksHasNoneAndNoNextRun)
{
    // Built with 1 instead of by default, so the check for message 0 below depends on what Lookup
    // writes into it.
    CErrorInfo result(1, 0);
    const CSettings settings = Lookup(Unique(L"Nothing scheduled"), &result);
    EXPECT_EQ(0, result.m_nMessageId);
    EXPECT_TRUE(settings.m_arrSchedules.empty());
    EXPECT_TRUE(IsZero(settings.m_stNextRun));
}

// One task and one lookup. Both job names go through Unique before use, so a row compares them as
// they would differ without it.
struct OwnerCase {
    const char* name;
    const wchar_t* application;  // nullptr: the program in double quotes
    const wchar_t* parametersJob;  // the job named in the parameters, in double quotes unless 'bare'
    bool bare;
    const wchar_t* lookedUpJob;
    bool found;
};

class ScheduleOwnership : public ScheduleLookup, public testing::WithParamInterface<OwnerCase> {};

TEST_P(ScheduleOwnership, FindsTheTaskOnlyForItsJob)
{
    const OwnerCase& c = GetParam();
    const std::wstring named = Unique(c.parametersJob);
    const std::wstring parameters = c.bare ? L"-j " + named + L" -s" : L"-j \"" + named + L"\" -s";
    // The case name is widened character by character, which is right because the names in the
    // table are plain ASCII.
    const std::wstring task = Unique(L"owner " + std::wstring(c.name, c.name + strlen(c.name)));
    // A logon trigger needs no date, so the outcome of a case rests on the program and the
    // parameters alone.
    ASSERT_EQ(S_OK, MakeTask(task, c.application ? c.application : kQuotedProgram, parameters,
                             {EventTrigger(tkAtLogon)}));
    const CSettings settings = Lookup(Unique(c.lookedUpJob));
    const std::vector<std::wstring> names = TaskNames(settings);
    // The enumeration may give the task's name with or without the ".job" ending, so either
    // spelling counts as found.
    const bool found = std::find(names.begin(), names.end(), task + L".job") != names.end() ||
                       std::find(names.begin(), names.end(), task) != names.end();
    EXPECT_EQ(c.found, found);
    // The count catches what the search by name cannot: a second record, or a task of some other
    // job taken for this one.
    EXPECT_EQ(c.found ? 1u : 0u, names.size());
}

// Letter case makes no difference in the program path or in the job name, and the program may
// stand with or without quotes. A different program, a job name that is only part of the task's
// name, or a job name without quotes in the parameters is no match.
const OwnerCase kOwnerCases[] = {
    {"ProgramInQuotes", nullptr, L"Backup", false, L"Backup", true},
    {"ProgramWithoutQuotes", kProgramPath, L"Backup", false, L"Backup", true},
    {"ProgramInOtherCase", L"\"c:\\PROGRAM FILES\\quoril 2\\QUORIL.exe\"", L"Backup", false, L"Backup", true},
    {"JobInOtherCase", nullptr, L"BACKUP", false, L"backup", true},
    {"AnotherProgram", L"\"C:\\Tools\\Other.exe\"", L"Backup", false, L"Backup", false},
    {"BackBesideBackup", nullptr, L"Backup", false, L"Back", false},
    {"NameWithoutQuotes", nullptr, L"Backup", true, L"Backup", false},
};

// The row's name becomes part of the test name, where googletest accepts only letters, digits and
// underscores; a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, ScheduleOwnership, testing::ValuesIn(kOwnerCases),
                         [](const testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

TEST_F(ScheduleLookup, TheEarliestNextRunIsTheJobs)
{
    const std::wstring job = Unique(L"Next run");
    const WORD year = NextYear();
    // The later run, on 6 January, is registered before the sooner one on 5 January, so taking the
    // first task made would give the wrong answer.
    ASSERT_EQ(S_OK, MakeTask(Unique(L"later"), kQuotedProgram, L"-j \"" + job + L"\"", {OnceAt(Date(year, 1, 6, 10, 0))}));
    ASSERT_EQ(S_OK, MakeTask(Unique(L"sooner"), kQuotedProgram, L"-j \"" + job + L"\"", {OnceAt(Date(year, 1, 5, 10, 0))}));
    // This task has a zero next run. Compared as a plain date it would come before the other two,
    // so the search for the earliest run has to pass over it.
    ASSERT_EQ(S_OK, MakeTask(Unique(L"no time"), kQuotedProgram, L"-j \"" + job + L"\"", {EventTrigger(tkAtLogon)}));

    CErrorInfo result(1, 0);
    const CSettings settings = Lookup(job, &result);
    EXPECT_EQ(0, result.m_nMessageId);
    ASSERT_EQ(3u, settings.m_arrSchedules.size());
    EXPECT_EQ(year, settings.m_stNextRun.wYear);
    EXPECT_EQ(1, settings.m_stNextRun.wMonth);
    EXPECT_EQ(5, settings.m_stNextRun.wDay);
    EXPECT_EQ(10, settings.m_stNextRun.wHour);
    for (const CScheduleInfo& info : settings.m_arrSchedules) {
        const std::wstring name = info.m_strTaskName.str();
        // Looks for the word inside the name, since Unique and a possible ".job" ending surround
        // or follow it.
        if (name.find(L"no time") != std::wstring::npos) {
            EXPECT_TRUE(IsZero(info.m_stNextRunTime));
        } else {
            EXPECT_EQ(name.find(L"sooner") != std::wstring::npos ? 5 : 6, info.m_stNextRunTime.wDay) << name;
        }
    }
}

TEST_F(ScheduleLookup, TriggerTextsAreNumberedFromZero)
{
    const std::wstring job = Unique(L"Three triggers");
    ASSERT_EQ(S_OK, MakeTask(Unique(L"three"), kQuotedProgram, L"-j \"" + job + L"\"",
                             {OnceAt(Date(NextYear(), 3, 1, 7, 0)), EventTrigger(tkAtLogon), EventTrigger(tkAtSystemStart)}));
    const CSettings settings = Lookup(job);
    ASSERT_EQ(1u, settings.m_arrSchedules.size());
    const std::vector<CString>& texts = settings.m_arrSchedules[0].m_arrTriggerTexts;
    ASSERT_EQ(3u, texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        // The three triggers must give texts that begin with "0. ", "1. " and "2. ", in the order
        // in which they were passed to MakeTask.
        const std::wstring prefix = std::to_wstring(i) + L". ";
        EXPECT_EQ(0u, texts[i].str().find(prefix)) << texts[i].GetString();
        // Something must follow the number; a bare "0. " would pass the prefix check alone.
        EXPECT_GT(texts[i].str().size(), prefix.size()) << texts[i].GetString();
    }
}

TEST_F(ScheduleLookup, AWeeklyTaskOfSeveralWeeksIsFound)
{
    const std::wstring job = Unique(L"Fortnightly");
    SCHEDULE_TRIGGER weekly;
    weekly.SetKind(tkWeekly);
    weekly.SetStart(Date(NextYear(), 1, 5, 14, 35));
    // The interval of 2 is the point of this test: the task must still be found, and its single
    // trigger must give a single text.
    weekly.SetInterval(2);
    weekly.SetDaysOfWeek(0x8);
    ASSERT_EQ(S_OK, MakeTask(Unique(L"fortnight"), kQuotedProgram, L"-j \"" + job + L"\"", {weekly}));
    CErrorInfo result(1, 0);
    const CSettings settings = Lookup(job, &result);
    EXPECT_EQ(0, result.m_nMessageId);
    ASSERT_EQ(1u, settings.m_arrSchedules.size());
    ASSERT_EQ(1u, settings.m_arrSchedules[0].m_arrTriggerTexts.size());
}

// The records follow the enumeration in batches of five, each batch from its last task.
TEST_F(ScheduleLookup, SevenTasksAreStoredBatchByBatchFromTheLast)
{
    const std::wstring job = Unique(L"Seven");
    std::set<std::wstring> ours;
    // Seven is more than one batch of five, so the job's tasks lie in at least two batches
    // wherever they fall among the other tasks.
    for (int i = 1; i <= 7; ++i) {
        const std::wstring name = Unique(L"seven t" + std::to_wstring(i));
        ASSERT_EQ(S_OK, MakeJobTask(name, job));
        // Both spellings go into the set, because the names are later compared as the enumeration
        // gives them.
        ours.insert(name + L".job");
        ours.insert(name);
    }
    // Other test programs add and remove tasks meanwhile; the two enumerations must agree.
    std::vector<std::wstring> expected;
    std::vector<std::wstring> stored;
    for (int attempt = 0; attempt < 200; ++attempt) {
        // The enumeration is taken before and after the lookup. If the two differ, a task came or
        // went in between and the attempt is thrown away after a short pause.
        const std::vector<std::wstring> all = EnumeratedTaskNames();
        stored = TaskNames(Lookup(job));
        if (all != EnumeratedTaskNames()) {
            Sleep(10);
            continue;
        }
        expected.clear();
        for (size_t begin = 0; begin < all.size(); begin += 5) {
            const size_t end = std::min(all.size(), begin + 5);
            // The index is compared before it is lowered, so the batch's first task is visited and
            // the loop also ends when begin is 0. With seven names in total the visiting order is
            // 4, 3, 2, 1, 0 and then 6, 5.
            for (size_t i = end; i-- > begin;) {
                if (ours.count(all[i])) {
                    expected.push_back(all[i]);
                }
            }
        }
        if (expected == stored) {
            break;
        }
    }
    // The count is checked as well, because two empty lists would be equal too.
    EXPECT_EQ(7u, stored.size());
    EXPECT_EQ(expected, stored);
}

class LookupBesideAnUnopenableTask : public ScheduleLookup,
                                      public testing::WithParamInterface<Unopenable> {};

TEST_P(LookupBesideAnUnopenableTask, FindsEveryTaskOfTheJob)
{
    const std::wstring job = Unique(L"Beside");
    std::set<std::wstring> ours;
    for (int i = 1; i <= 6; ++i) {
        const std::wstring name = Unique(L"beside t" + std::to_wstring(i));
        ASSERT_EQ(S_OK, MakeJobTask(name, job));
        ours.insert(name);
    }
    PlaceUnopenableTask(GetParam());

    CErrorInfo result(1, 0);
    const CSettings settings = Lookup(job, &result);
    EXPECT_EQ(0, result.m_nMessageId);
    std::set<std::wstring> found;
    for (std::wstring name : TaskNames(settings)) {
        if (name.size() > 4 && name.compare(name.size() - 4, 4, L".job") == 0) {
            name.resize(name.size() - 4);
        }
        found.insert(name);
    }
    EXPECT_EQ(ours, found);
}

INSTANTIATE_TEST_SUITE_P(Files, LookupBesideAnUnopenableTask,
                         testing::Values(Unopenable::DamagedFile,
                                         Unopenable::NameWithADot),
                         UnopenableName);

}  // namespace

namespace {

// Runs 'work' on a thread of the multithreaded apartment, where CoInitialize(NULL) fails.
template <typename Work>
void OnMultithreadedThread(Work work)
{
    // The thread procedure captures nothing, as it must to convert to a plain function pointer, so
    // the work reaches it through this structure.
    struct Context {
        Work* work;
    } context{&work};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            // The apartment is chosen before the work runs; a later CoInitialize(NULL) on this
            // thread then fails with RPC_E_CHANGED_MODE.
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            (*static_cast<Context*>(p)->work)();
            CoUninitialize();
            return 0;
        },
        &context, 0, nullptr);
    // A failed assertion leaves this helper but not the calling test. The work has then not run,
    // and the caller's own checks on its result fail.
    ASSERT_NE(nullptr, thread);
    // The context and the work live on the caller's stack, so this function must not return before
    // the thread has ended.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

TEST_F(ScheduleLookup, WithoutUsableComTheLookupReports2520AndChangesNothing)
{
    const std::wstring job = Unique(L"No COM");
    // A task of the job does exist, so the empty list below comes from the failed lookup and not
    // from a lack of tasks.
    ASSERT_EQ(S_OK, MakeJobTask(Unique(L"no com task"), job));
    CSettings settings;
    CErrorInfo result;
    OnMultithreadedThread([&] { result = settings.LoadScheduleInfo(job.c_str(), kProgramPath); });
    EXPECT_EQ(2520, result.m_nMessageId);
    // RPC_E_CHANGED_MODE is a signed HRESULT, hence the cast to the unsigned type of the error
    // field.
    EXPECT_EQ(static_cast<DWORD>(RPC_E_CHANGED_MODE), result.m_dwError);
    EXPECT_TRUE(settings.m_arrSchedules.empty());
    EXPECT_TRUE(IsZero(settings.m_stNextRun));
}

}  // namespace
