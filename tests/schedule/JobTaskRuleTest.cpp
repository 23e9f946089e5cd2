// Which task belongs to which job, the job name rewritten in a task's parameters, the walk
// over the task names in batches, and the wait for a starting service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/JobTasks.h"
#include "schedule/ScheduleService.h"
#include "schedule/TaskScheduler.h"

namespace {

// The path has spaces in it, so it matters to the cases whether a task's program is quoted.
const wchar_t kProgram[] = L"C:\\Program Files\\Quoril 2\\Quoril.exe";

struct OwnershipCase {
    const char* name;
    const wchar_t* application;
    const wchar_t* parameters;
    const wchar_t* job;
    bool belongs;
};

// Each case compares one task, given by its program and parameters, with one job name.
class TaskOwnership : public testing::TestWithParam<OwnershipCase> {};

TEST_P(TaskOwnership, NeedsTheProgramAndTheQuotedJobName)
{
    const OwnershipCase& c = GetParam();
    // The job name goes in as a needle that MakeJobNeedle prepares from it, while the program path
    // is passed as it stands, without quotes.
    EXPECT_EQ(c.belongs, TaskBelongsToJob(c.parameters, c.application, kProgram, MakeJobNeedle(c.job)));
}

// The name is matched together with its quotes, so "Back" is not found in "Backup", nor the other
// way round. On the program either both quotes or none are accepted; a lone opening quote makes it
// a different program.
const OwnershipCase kOwnershipCases[] = {
    {"QuotedProgram", L"\"C:\\Program Files\\Quoril 2\\Quoril.exe\"", L"-j \"Backup\" -s", L"Backup", true},
    {"ProgramWithoutQuotes", L"C:\\Program Files\\Quoril 2\\Quoril.exe", L"-j \"Backup\" -s", L"Backup", true},
    {"ProgramInOtherCase", L"\"c:\\program files\\QUORIL 2\\quoril.EXE\"", L"-j \"Backup\"", L"Backup", true},
    {"JobNameInOtherCase", L"\"C:\\Program Files\\Quoril 2\\Quoril.exe\"", L"-j \"BACKUP\" -s", L"backup", true},
    {"AnotherProgram", L"\"C:\\Tools\\Other.exe\"", L"-j \"Backup\" -s", L"Backup", false},
    {"ShorterJobBesideLongerName", L"\"C:\\Program Files\\Quoril 2\\Quoril.exe\"", L"-j \"Backup\" -s", L"Back", false},
    {"LongerJobBesideShorterName", L"\"C:\\Program Files\\Quoril 2\\Quoril.exe\"", L"-j \"Back\" -s", L"Backup", false},
    {"NameWithoutQuotes", L"\"C:\\Program Files\\Quoril 2\\Quoril.exe\"", L"-j Backup -s", L"Backup", false},
    {"OneQuoteOnlyOnTheProgram", L"\"C:\\Program Files\\Quoril 2\\Quoril.exe", L"-j \"Backup\"", L"Backup", false},
    {"NoParameters", L"\"C:\\Program Files\\Quoril 2\\Quoril.exe\"", L"", L"Backup", false},
    // Only a to z fold: other letters must match as written.
    {"AccentedLettersDoNotFold", L"\"C:\\Program Files\\Quoril 2\\Quoril.exe\"", L"-j \"\u00C9t\u00E9\"", L"\u00E9t\u00E9",
     false},
    {"AccentedLettersAsWritten", L"\"C:\\Program Files\\Quoril 2\\Quoril.exe\"", L"-j \"\u00E9T\u00E9\"",
     L"\u00E9t\u00E9", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TaskOwnership, testing::ValuesIn(kOwnershipCases),
                         [](const testing::TestParamInfo<OwnershipCase>& info) { return std::string(info.param.name); });

// Shared by two suites: the first renames a job in a command line, the second in the name of a
// task file.
struct RenameCase {
    const char* name;
    // The text to change: a command line for ParametersRename, a file name for TaskFileRename.
    const wchar_t* parameters;
    const wchar_t* oldName;
    const wchar_t* newName;
    const wchar_t* expected;
};

class ParametersRename : public testing::TestWithParam<RenameCase> {};

// The old name is found whatever its case and replaced by the new name as spelled, quotes kept.
// Only the first match changes, so -j "X" "X" becomes -j "Y" "X"; a name without quotes is left
// alone.
TEST_P(ParametersRename, ChangesOnlyTheNameBetweenTheQuotes)
{
    const RenameCase& c = GetParam();
    EXPECT_STREQ(c.expected, RenameJobInParameters(c.parameters, c.oldName, c.newName));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParametersRename,
    testing::Values(RenameCase{"OtherCaseInTask", L"-j \"backup\" -s", L"Backup", L"Data", L"-j \"Data\" -s"},
                    RenameCase{"LongerName", L"-j \"A\" -d -h", L"A", L"Longer name", L"-j \"Longer name\" -d -h"},
                    RenameCase{"ShorterName", L"-j \"Longer name\"", L"Longer name", L"B", L"-j \"B\""},
                    RenameCase{"OnlyTheFirst", L"-j \"X\" \"X\"", L"X", L"Y", L"-j \"Y\" \"X\""},
                    RenameCase{"NotNamed", L"-j Backup", L"Backup", L"Data", L"-j Backup"}),
    [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.name); });

// The task file keeps its extension: a job named like a piece of ".job" must not turn the
// file into one the Task Scheduler no longer lists. Nor does the rest of the name change.
class TaskFileRename : public testing::TestWithParam<RenameCase> {};

TEST_P(TaskFileRename, ChangesOnlyTheJobsPartAndKeepsTheExtension)
{
    const RenameCase& c = GetParam();
    EXPECT_STREQ(c.expected, RenameJobInTaskFileName(c.parameters, c.oldName, c.newName));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskFileRename,
    testing::Values(RenameCase{"PlainName", L"Q 2 - Backup.job", L"Backup", L"Data", L"Q 2 - Data.job"},
                    RenameCase{"NumberedName", L"Q 2 - Backup (2).job", L"Backup", L"Data", L"Q 2 - Data (2).job"},
                    RenameCase{"JobNamedJob", L"Q 2 - job.job", L"job", L"Data", L"Q 2 - Data.job"},
                    RenameCase{"JobNamedAPieceOfTheExtension", L"Q 2 - b.job", L"b", L"c", L"Q 2 - c.job"},
                    RenameCase{"ExtensionInCapitals", L"Q 2 - J.JOB", L"J", L"K", L"Q 2 - K.JOB"},
                    RenameCase{"NameWithoutExtension", L"Q 2 - b", L"b", L"c", L"Q 2 - c"},
                    RenameCase{"OtherCaseIsNotTheJob", L"Q 2 - backup.job", L"Backup", L"Data", L"Q 2 - backup.job"},
                    RenameCase{"NamedByHand", L"mine.job", L"Backup", L"Data", L"mine.job"},
                    RenameCase{"JobNamedLikeAPieceOfThePrefix", L"Quoril 2 - Q.job", L"Q", L"X", L"Quoril 2 - X.job"},
                    RenameCase{"JobNamedLikeAPieceOfTheNumber", L"Q 2 - 2 (2).job", L"2", L"3", L"Q 2 - 3 (2).job"},
                    RenameCase{"JobNameInsideAWord", L"Q 2 - Bob.job", L"b", L"c", L"Q 2 - Bob.job"},
                    RenameCase{"JobNameBeforeOtherWords", L"Backup nightly.job", L"Backup", L"Data",
                               L"Backup nightly.job"},
                    RenameCase{"JobNameHoldingTheSeparator", L"Q 2 - A - B (3).job", L"A - B", L"C", L"Q 2 - C (3).job"},
                    RenameCase{"JobNameEndingInANumber", L"Q 2 - Backup (2).job", L"Backup (2)", L"Data",
                               L"Q 2 - Data.job"},
                    RenameCase{"BracketsWithoutANumber", L"Q 2 - Backup ().job", L"Backup", L"Data",
                               L"Q 2 - Backup ().job"}),
    [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.name); });

// An enumeration of fixed names; Next fails after 'failAfter' batches when set.
class FakeEnum : public IEnumWorkItems {
public:
    // With the default of -1 no call fails; 0 would make the very first one fail.
    explicit FakeEnum(std::vector<std::wstring> names, int failAfter = -1) : m_names(std::move(names)), m_failAfter(failAfter) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed because the object lives on the test's stack: Release must not delete
    // it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Hands out names as a COM enumerator does: the array and each string are separate
    // CoTaskMemAlloc blocks that the caller has to free. S_OK means a full batch and S_FALSE a
    // shorter one, so 7 names asked for by fives give 5 with S_OK, then 2 with S_FALSE.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, LPWSTR** names, ULONG* fetched) override
    {
        ++m_calls;
        requested.push_back(count);
        *names = nullptr;
        *fetched = 0;
        // The counter already includes this call, so a limit of 1 lets the first batch through and
        // fails the second.
        if (m_failAfter >= 0 && m_calls > m_failAfter) {
            return E_FAIL;
        }
        // Cannot go below zero: m_next moves on by at most the number of names left.
        const ULONG left = static_cast<ULONG>(m_names.size() - m_next);
        const ULONG n = count < left ? count : left;
        // Nothing is allocated when the names are used up; the caller gets a null array and a
        // count of 0.
        if (n == 0) {
            return S_FALSE;
        }
        *names = static_cast<LPWSTR*>(CoTaskMemAlloc(n * sizeof(LPWSTR)));
        for (ULONG i = 0; i < n; ++i) {
            const std::wstring& name = m_names[m_next++];
            (*names)[i] = static_cast<LPWSTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(wchar_t)));
            wcscpy((*names)[i], name.c_str());
        }
        *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reset() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumWorkItems**) override { return E_NOTIMPL; }

    // The batch size asked for in each call, for the tests to look at.
    std::vector<ULONG> requested;

private:
    std::vector<std::wstring> m_names;
    // Keeps its place from one call to the next, so each batch goes on where the last one ended.
    size_t m_next = 0;
    int m_calls = 0;
    int m_failAfter;
};

std::vector<std::wstring> Names(int count)
{
    std::vector<std::wstring> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back(L"t" + std::to_wstring(i));
    }
    return names;
}

// Collects the names in the order they are visited. The visit of stopAt is noted before it fails,
// so that name is the last one in the list.
std::vector<std::wstring> Walk(FakeEnum& items, HRESULT* result = nullptr, const wchar_t* stopAt = nullptr)
{
    std::vector<std::wstring> seen;
    const HRESULT hr = ForEachTaskName(&items, [&](LPCWSTR name) -> HRESULT {
        seen.push_back(name);
        return (stopAt && seen.back() == stopAt) ? E_ACCESSDENIED : S_OK;
    });
    if (result) {
        *result = hr;
    }
    return seen;
}

// The names t1 to t5 come as one batch and t6 and t7 as the next, and each batch is visited from
// its end: t5 down to t1, then t7 and t6.
TEST(TaskNameWalk, TakesBatchesOfFiveEachFromItsLastName)
{
    FakeEnum items(Names(7));
    // Starts as a failure, so S_OK at the end can only come from the walk.
    HRESULT hr = E_FAIL;
    const std::vector<std::wstring> seen = Walk(items, &hr);
    EXPECT_EQ((std::vector<std::wstring>{L"t5", L"t4", L"t3", L"t2", L"t1", L"t7", L"t6"}), seen);
    EXPECT_EQ(S_OK, hr);
    for (ULONG asked : items.requested) {
        EXPECT_EQ(5u, asked);
    }
}

TEST(TaskNameWalk, AnExactBatchAndNoNames)
{
    // A full batch comes back with S_OK, which does not tell that it was the last one. A further
    // fetch that finds no names must end the walk quietly.
    FakeEnum five(Names(5));
    EXPECT_EQ((std::vector<std::wstring>{L"t5", L"t4", L"t3", L"t2", L"t1"}), Walk(five));
    FakeEnum none({});
    EXPECT_TRUE(Walk(none).empty());
}

TEST(TaskNameWalk, AFailingFetchEndsTheWalkWithoutAnError)
{
    // The first batch of five is delivered and the second fetch fails: t6 to t12 are never
    // visited, and yet the result is S_OK.
    FakeEnum items(Names(12), 1);
    HRESULT hr = E_FAIL;
    EXPECT_EQ((std::vector<std::wstring>{L"t5", L"t4", L"t3", L"t2", L"t1"}), Walk(items, &hr));
    EXPECT_EQ(S_OK, hr);
}

TEST(TaskNameWalk, AFailingVisitStopsTheWalkAndIsTheResult)
{
    FakeEnum items(Names(12));
    HRESULT hr = S_OK;
    // The second batch is t6 to t10, visited from t10. The failure at t9 ends the walk inside the
    // batch, so t8, t7 and t6 are not seen.
    EXPECT_EQ((std::vector<std::wstring>{L"t5", L"t4", L"t3", L"t2", L"t1", L"t10", L"t9"}), Walk(items, &hr, L"t9"));
    EXPECT_EQ(E_ACCESSDENIED, hr);
}

// ---- the start of the service, followed on a scripted service ----

struct ScriptedService {
    std::vector<SERVICE_STATUS> statuses;  // what each query returns, the last one repeated
    size_t queries = 0;
    int starts = 0;
    BOOL startResult = TRUE;
    DWORD tick = 100000;
    DWORD tickStep = 0;  // how far the clock goes on with each sleep, beyond the sleep itself
    std::vector<DWORD> sleeps;

    // The functions capture this object, so it must outlive them, and the test can read the
    // counters after the run.
    SCHEDULE_SERVICE_CALLS Calls()
    {
        SCHEDULE_SERVICE_CALLS calls;
        calls.query = [this](SERVICE_STATUS& status) {
            // Once the script is used up its last status is repeated. The script must not be
            // empty, since size() - 1 would then wrap round.
            status = statuses[queries < statuses.size() ? queries : statuses.size() - 1];
            ++queries;
            return TRUE;
        };
        calls.start = [this]() {
            ++starts;
            if (!startResult) {
                // The error is set just before the failing return, as StartService does, so the
                // code under test can pick it up as its result.
                SetLastError(ERROR_SERVICE_DISABLED);
            }
            return startResult;
        };
        calls.sleep = [this](DWORD ms) {
            sleeps.push_back(ms);
            // No real time passes: a sleep only moves on the clock that tickCount reports, so long
            // waits cost the test nothing.
            tick += ms + tickStep;
        };
        calls.tickCount = [this]() { return tick; };
        return calls;
    }
};

SERVICE_STATUS Status(DWORD state, DWORD checkPoint = 0, DWORD waitHint = 0)
{
    SERVICE_STATUS s{};
    s.dwCurrentState = state;
    s.dwCheckPoint = checkPoint;
    s.dwWaitHint = waitHint;
    return s;
}

// The first look already finds the service running, so there is neither a start nor a sleep, and 0
// means success.
TEST(ScheduleServiceStart, ARunningServiceIsNotStarted)
{
    ScriptedService service;
    service.statuses = {Status(SERVICE_RUNNING)};
    EXPECT_EQ(0u, StartServiceAndWait(service.Calls()));
    EXPECT_EQ(0, service.starts);
    EXPECT_TRUE(service.sleeps.empty());
}

TEST(ScheduleServiceStart, AFailedStartIsItsError)
{
    ScriptedService service;
    service.statuses = {Status(SERVICE_STOPPED)};
    service.startResult = FALSE;
    EXPECT_EQ(static_cast<DWORD>(ERROR_SERVICE_DISABLED), StartServiceAndWait(service.Calls()));
}

TEST(ScheduleServiceStart, WaitsWhileTheServiceMakesProgress)
{
    ScriptedService service;
    // The first status is seen before the start, the others after it. Each of the three pending
    // looks is followed by a sleep of a tenth of the 30000 ms hint, and the fifth look finds the
    // service running.
    service.statuses = {Status(SERVICE_STOPPED), Status(SERVICE_START_PENDING, 1, 30000),
                        Status(SERVICE_START_PENDING, 2, 30000), Status(SERVICE_START_PENDING, 3, 30000),
                        Status(SERVICE_RUNNING)};
    EXPECT_EQ(0u, StartServiceAndWait(service.Calls()));
    EXPECT_EQ(1, service.starts);
    EXPECT_EQ((std::vector<DWORD>{3000, 3000, 3000}), service.sleeps);
}

TEST(ScheduleServiceStart, AWaitHintOfZeroGivesUpAfterTheFirstLookWithoutProgress)
{
    ScriptedService service;
    // A hint of 0 still gives a sleep of 1000 ms. After it the checkpoint is unchanged and more
    // time has passed than the hint allows, so the wait ends with an error.
    service.statuses = {Status(SERVICE_STOPPED), Status(SERVICE_START_PENDING, 0, 0)};
    // Cleared so that an error left by earlier code cannot be what makes the result differ from 0.
    SetLastError(0);
    EXPECT_NE(0u, StartServiceAndWait(service.Calls()));
    EXPECT_EQ((std::vector<DWORD>{1000}), service.sleeps);
}

TEST(ScheduleServiceStart, GivesUpWhenTheCheckpointStandsLongerThanTheHint)
{
    ScriptedService service;
    // The last status is repeated, so the checkpoint stays at 4. Five sleeps bring the wait to
    // 5000 ms, which is not yet over the hint; the sixth makes it 6000.
    service.statuses = {Status(SERVICE_STOPPED), Status(SERVICE_START_PENDING, 4, 5000)};
    SetLastError(0);
    EXPECT_NE(0u, StartServiceAndWait(service.Calls()));
    // 1000 ms polls; the sixth one is past the 5000 ms hint.
    EXPECT_EQ(6u, service.sleeps.size());
}

TEST(ScheduleServiceStart, ProgressRestartsTheWaitAcrossAWrappingClock)
{
    ScriptedService service;
    service.tick = 0xFFFFF000u;
    // The four sleeps add up to 4000 ms, twice the hint. The wait succeeds only because the change
    // from checkpoint 1 to 2 starts the count again, so neither checkpoint stands for longer than
    // 2000 ms.
    service.statuses = {Status(SERVICE_STOPPED),           Status(SERVICE_START_PENDING, 1, 2000),
                        Status(SERVICE_START_PENDING, 1, 2000), Status(SERVICE_START_PENDING, 2, 2000),
                        Status(SERVICE_START_PENDING, 2, 2000), Status(SERVICE_RUNNING)};
    EXPECT_EQ(0u, StartServiceAndWait(service.Calls()));
    EXPECT_EQ(4u, service.sleeps.size());
}

struct PollCase {
    // Both in milliseconds.
    DWORD hint, interval;
};

class ServicePoll : public testing::TestWithParam<PollCase> {};

// A hint of 30000 gives 3000, and 5000 gives 500, which is raised to 1000. Above the upper bound
// the result is not capped but falls back to the lowest value: 100000 still gives 10000, while
// 100010 gives 1000.
TEST_P(ServicePoll, IsATenthOfTheHintWithinBounds)
{
    EXPECT_EQ(GetParam().interval, GetServiceStartPollInterval(GetParam().hint));
}

INSTANTIATE_TEST_SUITE_P(Hints, ServicePoll,
                         testing::Values(PollCase{0, 1000}, PollCase{5000, 1000}, PollCase{9999, 1000},
                                         PollCase{10000, 1000}, PollCase{30000, 3000}, PollCase{100000, 10000},
                                         PollCase{100010, 1000}, PollCase{200000, 1000}));

}  // namespace

namespace {

struct RetryCase {
    const char* name;
    std::vector<HRESULT> results;  // what each call returns, the last one repeated
    HRESULT expected;
    // How often the action must have been called, the first try included.
    size_t calls;
};

class TaskFileInUse : public testing::TestWithParam<RetryCase> {};

TEST_P(TaskFileInUse, IsTriedAgainForAWhileAndOtherFailuresAreNot)
{
    const RetryCase& c = GetParam();
    size_t calls = 0;
    // The lambda stands for the work on the task file; each call takes the next result of the
    // case, so the number of calls shows how often it was tried.
    const HRESULT hr = RetryWhileTaskFileInUse([&] {
        const HRESULT result = c.results[calls < c.results.size() ? calls : c.results.size() - 1];
        ++calls;
        return result;
    });
    EXPECT_EQ(c.expected, hr);
    EXPECT_EQ(c.calls, calls);
}

// The same error in two forms, both of which must lead to another try. The bare code is a positive
// number, so as an HRESULT it would pass a SUCCEEDED test.
const HRESULT kInUse = HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);
const HRESULT kInUseCode = static_cast<HRESULT>(ERROR_SHARING_VIOLATION);

// A bare error code by itself is no reason to repeat: ERROR_ALREADY_EXISTS is returned after one
// call. A file that is never freed is tried 41 times, the first try and 40 more, and then its last
// error is the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskFileInUse,
    testing::Values(RetryCase{"FreeAtOnce", {S_OK}, S_OK, 1},
                    RetryCase{"FreedAfterTwoTries", {kInUse, kInUseCode, S_OK}, S_OK, 3},
                    RetryCase{"OtherFailure", {E_ACCESSDENIED}, E_ACCESSDENIED, 1},
                    RetryCase{"AlreadyExists", {static_cast<HRESULT>(ERROR_ALREADY_EXISTS)},
                              static_cast<HRESULT>(ERROR_ALREADY_EXISTS), 1},
                    RetryCase{"InUseThenOtherFailure", {kInUse, E_ACCESSDENIED}, E_ACCESSDENIED, 2},
                    RetryCase{"NeverFreed", {kInUse}, kInUse, 41}),
    [](const testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

}  // namespace
