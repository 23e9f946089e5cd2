// The compare and synchronisation threads on real folders: the run states they leave, the
// messages they give a view and what the view may read then, a failed root check, a stop, and
// the end of a synchronisation without a window (job saved, log written, notice posted).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/VastrelApp.h"
#include "classlib/AfxSeams.h"
#include "classlib/AfxThread.h"
#include "common/PathHelpers.h"
#include "engine/EngineMessages.h"
#include "engine/SyncEngine.h"
#include "engine/WorkerThreads.h"
#include "jobs/SharedMailbox.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/FileTree.h"
#include "tests/support/TestFolders.h"

namespace {

// Cases print as their names in failure messages.
template <typename Case>
    requires requires(const Case& c) { c.name; }
// Found by argument-dependent lookup when gtest prints a parameter, because the case structs live
// in this same unnamed namespace. The constraint keeps the template out of overload resolution for
// types without a name member, which keep their own printing.
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

using testsupport::File;
using testsupport::Folder;
using testsupport::UtcFileTime;

// What the view's window saw: each message with the run state at that moment.
struct ViewMessage {
    // UM_SCAN_PROGRESS is not recorded, so tests can count the entries exactly.
    UINT message;
    // Read on the window's thread while the message is handled, so for a sent message it is the
    // state the worker had set before it sent.
    LONG state;
    size_t rows;        // the engine's rows when the message arrived
    bool jobFileSaved;  // UM_SYNC_FINISHED: the job file holds the new status
};
// ViewProc fills it on the thread that created the window, which is the test's own thread; the
// worker never touches it, so it needs no lock.
std::vector<ViewMessage> g_viewMessages;
// CompareMessagesSeen sorts before it compares, so this order has to follow the numeric values of
// the ids, not the order of events. Renumbering the messages can make it wrong.
const std::vector<UINT> BothCompareMessages{UM_COMPARE_FINISHED, UM_COMPARE_STARTED};  // in id order
// Run by the window when the compare has finished (the sync-after-compare of the main frame).
LONG g_stateSetOnCompareFinished = -1;
// Full path of the fixture's saved job; the fixture sets it once the data folder has been
// redirected.
std::wstring g_jobFile;

// Loads the job afresh from disk into a temporary object, so the result shows what was really
// saved and not what the engine holds in memory. Gives -1 when the file cannot be loaded.
int StatusInJobFile()
{
    CSettings stored;
    if (!stored.Load(g_jobFile).Succeeded())
        return -1;
    return stored.m_nStatus;
}

// Runs on the test's thread whenever RunWorker pumps messages. It relies on the worker's message
// ids lying together between UM_SCAN_PROGRESS and UM_SYNC_FINISHED; a message outside that range
// goes to the default handling and is not recorded.
LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= UM_SCAN_PROGRESS && message <= UM_SYNC_FINISHED) {
        if (message == UM_SCAN_PROGRESS)
            return 0;
        // The file is read only for the finish message, while that message is being handled. A job
        // saved later than the message would therefore show as false. lrsSynchronized is the
        // status of a run with a window; the run without one stores lrsSynchronizedUnattended.
        bool saved = message == UM_SYNC_FINISHED && StatusInJobFile() == lrsSynchronized;
        g_viewMessages.push_back({message, theApp.m_nAppState.load(), g_SyncEngine.m_arrRows.size(), saved});
        // The progress record comes on the heap and the receiver owns it, so it is freed here once
        // per message.
        if (message == UM_SYNC_PROGRESS)
            delete reinterpret_cast<SYNC_PROGRESS_INFO*>(lParam);
        // A value of -1 leaves the state alone. Otherwise the state changes inside the handler,
        // before a sent message returns to the worker, so the worker meets the new state when it
        // goes on.
        if (message == UM_COMPARE_FINISHED && g_stateSetOnCompareFinished >= 0)
            theApp.m_nAppState = g_stateSetOnCompareFinished;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateViewWindow()
{
    // The local static registers the class on the first call only. A second RegisterClassW with
    // the same name would fail, and the tests share one process.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ViewProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QuorilWorkerTestView";
        return RegisterClassW(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    // The window is never made visible. It belongs to the calling thread, so its messages are
    // handled only while that thread pumps, as RunWorker does.
    return CreateWindowExW(0, L"QuorilWorkerTestView", L"", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Starts the worker as the callers do and, while it runs, handles the messages of this
// thread's windows, as the user-interface thread does.
void RunWorker(AFX_THREADPROC proc, const CSettings& job, HWND view)
{
    // The thread starts suspended so that the auto-delete flag can be changed before the worker
    // runs. The JOB_RUN is handed to the thread procedure and is not freed here.
    CWinThread* thread = AfxBeginThread(proc, new JOB_RUN{job, view}, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    // Without this the thread object could delete itself at the end of the run, and the handle and
    // the exit code below would be gone.
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    HANDLE handle = thread->m_hThread;
    for (;;) {
        // WAIT_OBJECT_0 means the thread has ended and WAIT_OBJECT_0 + 1 means messages are
        // waiting. Anything else, such as 60 seconds without either, also leaves the loop; the
        // exit code is then still STILL_ACTIVE (259) and the check for 0 fails.
        DWORD wait = MsgWaitForMultipleObjects(1, &handle, FALSE, 60000, QS_ALLINPUT);
        if (wait != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        // The queue has to be emptied each time, because the wait wakes only for input that is new
        // since the last look. PeekMessageW also runs the window procedure for messages sent from
        // the worker, so without this pump a SendMessage from the worker would never return.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    // Messages posted at the very end.
    MSG msg;
    // Needed for complete message counts, and because ViewProc frees the records of the last
    // progress messages.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    // Starts as a failure, so a GetExitCodeThread that does not succeed cannot pass for exit code
    // 0.
    DWORD code = 1;
    GetExitCodeThread(handle, &code);
    EXPECT_EQ(code, 0u);
    // Deleted by hand because auto-delete was switched off, and only after the last use of the
    // handle, which came from this object.
    delete thread;
}

// Each case gets two small folder trees, a saved job and a redirected data folder. The application
// object, the engine and the run flag are globals shared by all cases, so the constructor sets a
// known start and the destructor puts things back.
class WorkerThreads : public testing::Test {
protected:
    WorkerThreads()
    {
        m_folder = testsupport::NewScratchFolder(L"workers");
        m_left = m_folder + L"\\Left";
        m_right = m_folder + L"\\Right";
        // Has to come before the job is saved and before GetDataFolder is called, so that both use
        // the scratch folder.
        m_appData = std::make_unique<testsupport::ScopedAppDataFolder>(m_folder + L"\\AppData");
        // The two copies of newer.txt have the same size, 9 bytes, but lie one hour apart and have
        // different fill, so the left copy is the newer one.
        const FILETIME old = UtcFileTime(2021, 3, 1, 8), newer = UtcFileTime(2021, 3, 1, 9);
        // Left and right together give five rows: only.txt, newer.txt (one row for both sides),
        // Dir, Dir\in.txt and right.txt. The tests rely on this count, so a change to the trees
        // has to change them too.
        testsupport::MakeTree(m_left, {File(L"only.txt", 5, old), File(L"newer.txt", 9, newer, 0, 'b'), Folder(L"Dir"),
                                       File(L"Dir\\in.txt", 3, old)});
        testsupport::MakeTree(m_right, {File(L"newer.txt", 9, old, 0, 'c'), File(L"right.txt", 4, old)});
        m_job.m_strName = L"Worker job";
        m_job.m_strLeftFolder = m_left;
        m_job.m_strRightFolder = m_right;
        m_job.m_bSubFolders = true;
        m_job.m_nMethod = smTwoWayNewerWins;
        // The stored job is the starting point for StatusInJobFile: until a run saves it again, it
        // reads lrsNeverRun.
        EXPECT_TRUE(m_job.Save().Succeeded());
        g_jobFile = GetDataFolder() + L"\\Worker job\\SyncJobSettings.snc";
        g_viewMessages.clear();
        g_stateSetOnCompareFinished = -1;
        // The tests that stop a run set this to 0 after the constructor. The compare thread does
        // not set it back to 1 itself, so whoever starts the thread has to allow the run.
        g_bRunAllowed = 1;
        theApp.m_nAppState = asCompareStarting;
        // A fixed clock makes run times and file names predictable: 14 May 2026, 10:30:15 gives
        // the log name 20260514103015.htm. The former source is kept for the destructor.
        m_previousTime = AfxSetLocalTimeSource([](SYSTEMTIME& now) {
            now = SYSTEMTIME{2026, 5, 0, 14, 10, 30, 15, 0};
        });
    }
    // The data folder redirection ends before the scratch folder is removed, because the
    // redirected folder lies inside it.
    ~WorkerThreads() override
    {
        AfxSetLocalTimeSource(m_previousTime);
        g_bRunAllowed = 1;
        theApp.m_nAppState = asIdle;
        g_SyncEngine.Reset();
        m_appData.reset();
        testsupport::RemoveTree(m_folder);
    }

    // In the order of their ids: the posted start may be dispatched after the sent finish when
    // the compare ends quickly, because a thread takes sent messages before posted ones.
    std::vector<UINT> CompareMessagesSeen() const
    {
        std::vector<UINT> seen;
        for (const ViewMessage& m : g_viewMessages)
            if (m.message == UM_COMPARE_STARTED || m.message == UM_COMPARE_FINISHED)
                seen.push_back(m.message);
        std::sort(seen.begin(), seen.end());
        return seen;
    }

    // Gives the first recorded message with this id, or null. The pointer leads into
    // g_viewMessages, so it holds only until the next message is recorded or the list is cleared.
    const ViewMessage* Seen(UINT message) const
    {
        auto it = std::find_if(g_viewMessages.begin(), g_viewMessages.end(),
                               [message](const ViewMessage& m) { return m.message == message; });
        return it == g_viewMessages.end() ? nullptr : &*it;
    }

    std::wstring m_folder, m_left, m_right;
    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData;
    CSettings m_job;
    // The clock in force before this case, put back by the destructor.
    AfxLocalTimeSource m_previousTime;
};

// The window handle is null here, so the only traces of the run are the state and the engine's
// results, which stay in the global engine after the thread has ended.
TEST_F(WorkerThreads, CompareWithoutAWindowEndsCompared)
{
    RunWorker(CompareThreadProc, m_job, nullptr);
    EXPECT_EQ(theApp.m_nAppState.load(), asCompared);
    EXPECT_EQ(g_SyncEngine.m_arrRows.size(), 5u);
    EXPECT_EQ(g_SyncEngine.m_hWndView, nullptr);
    EXPECT_EQ(g_SyncEngine.m_dtCompareEnd, COleDateTime(2026, 5, 14, 10, 30, 15));
    // The root objects still exist after the compare; only their maps are empty. The rows have to
    // stand without them.
    EXPECT_TRUE(g_SyncEngine.m_pLeftRoot->m_mapFolders.empty() && g_SyncEngine.m_pLeftRoot->m_mapFiles.empty())
        << "the scanned trees are cleared";
}

// The finish is sent, so the worker waits while the handler reads the rows. At that moment the
// state is still asComparing, and asCompared follows once the handler has returned.
TEST_F(WorkerThreads, CompareWithAWindowTellsItAndTheHandlerReadsTheRows)
{
    HWND view = CreateViewWindow();
    RunWorker(CompareThreadProc, m_job, view);
    EXPECT_EQ(CompareMessagesSeen(), BothCompareMessages);
    // Exactly one start and one finish; scan progress is left out by ViewProc.
    ASSERT_EQ(g_viewMessages.size(), 2u);
    const ViewMessage* finished = Seen(UM_COMPARE_FINISHED);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->state, asComparing) << "the final state follows the handler";
    EXPECT_EQ(finished->rows, 5u);
    EXPECT_EQ(theApp.m_nAppState.load(), asCompared);
    EXPECT_EQ(g_SyncEngine.m_hWndView, view);
    DestroyWindow(view);
}

// The handler moves the state to asSyncStarting while the compare thread waits for it. The thread
// must then not write asCompared over it, or the synchronisation that the handler had begun would
// lose its state.
TEST_F(WorkerThreads, SynchronisationStartedByTheCompareFinishedHandlerKeepsItsState)
{
    HWND view = CreateViewWindow();
    g_stateSetOnCompareFinished = asSyncStarting;
    RunWorker(CompareThreadProc, m_job, view);
    EXPECT_EQ(theApp.m_nAppState.load(), asSyncStarting);
    DestroyWindow(view);
}


// The run is forbidden before the thread starts. The view still gets both messages, so a window
// that waits for the finish is released after a stop too.
TEST_F(WorkerThreads, StoppedCompareStillTellsTheViewAndEndsStopped)
{
    HWND view = CreateViewWindow();
    g_bRunAllowed = 0;
    RunWorker(CompareThreadProc, m_job, view);
    EXPECT_EQ(CompareMessagesSeen(), BothCompareMessages);
    EXPECT_EQ(theApp.m_nAppState.load(), asStopped);
    DestroyWindow(view);
}

// A missing side is made by pointing the job at a folder that was never created; the other side
// keeps its real tree.
struct FailedRootCase {
    const char* name;
    bool leftMissing;
    bool rightMissing;
    bool withWindow;
};

class FailedRoot : public WorkerThreads, public testing::WithParamInterface<FailedRootCase> {};

TEST_P(FailedRoot, EndsTheCompareWithStatusOneAndNoRows)
{
    const FailedRootCase& c = GetParam();
    // Changes are made to a copy that is not saved, so the job file still holds the real folders
    // and the status lrsNeverRun at the end.
    CSettings job = m_job;
    if (c.leftMissing)
        job.m_strLeftFolder = m_folder + L"\\NoLeft";
    if (c.rightMissing)
        job.m_strRightFolder = m_folder + L"\\NoRight";
    HWND view = c.withWindow ? CreateViewWindow() : nullptr;
    RunWorker(CompareThreadProc, job, view);

    EXPECT_EQ(theApp.m_nAppState.load(), asCompareFailed);
    EXPECT_TRUE(g_SyncEngine.m_arrRows.empty());
    EXPECT_EQ(g_SyncEngine.m_job.m_nStatus, lrsRootFolderFailed);
    // Each side has its own error, and a message id of 0 means none. With both folders missing
    // both errors have to be set, so a failure on the left must not cut short the check on the
    // right.
    EXPECT_EQ(g_SyncEngine.m_errLeftRoot.m_nMessageId != 0, c.leftMissing);
    EXPECT_EQ(g_SyncEngine.m_errRightRoot.m_nMessageId != 0, c.rightMissing);
    // Only the unattended run, which saves the job itself, stamps the run.
    EXPECT_EQ(g_SyncEngine.m_job.m_dtLastRun == COleDateTime(2026, 5, 14, 10, 30, 15), !c.withWindow);
    if (view) {
        // A failed root check still gives the view its start and finish, the same pair as a
        // successful compare.
        EXPECT_EQ(CompareMessagesSeen(), BothCompareMessages);
        DestroyWindow(view);
    }
    EXPECT_EQ(StatusInJobFile(), lrsNeverRun) << "the compare itself saves nothing";
}

// The generated names become part of the test names, so gtest wants them unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Roots, FailedRoot,
                         testing::Values(FailedRootCase{"LeftWithoutWindow", true, false, false},
                                         FailedRootCase{"RightWithoutWindow", false, true, false},
                                         FailedRootCase{"BothWithoutWindow", true, true, false},
                                         FailedRootCase{"LeftWithWindow", true, false, true}),
                         [](const testing::TestParamInfo<FailedRootCase>& info) { return info.param.name; });

// A job keeps lrsRootFolderFailed from an earlier run until it is saved with another status. The
// outcome of a compare has to come from the two root errors of this run; judged by the stored
// status, such a job would fail for ever.
TEST_F(WorkerThreads, JobStoredWithStatusOneWhoseRootsNowListEndsCompared)
{
    m_job.m_nStatus = lrsRootFolderFailed;
    RunWorker(CompareThreadProc, m_job, nullptr);
    EXPECT_EQ(theApp.m_nAppState.load(), asCompared);
    EXPECT_EQ(g_SyncEngine.m_errLeftRoot.m_nMessageId, 0);
    EXPECT_EQ(g_SyncEngine.m_errRightRoot.m_nMessageId, 0);
    EXPECT_EQ(g_SyncEngine.m_job.m_nStatus, lrsRootFolderFailed) << "the stored status is no sign of the check";
}

TEST_F(WorkerThreads, SynchronisationWithoutAWindowSavesLogsAndPostsTheNotice)
{
    RunWorker(CompareThreadProc, m_job, nullptr);
    ASSERT_EQ(theApp.m_nAppState.load(), asCompared);
    // The test plays the caller here: it sets the state before it starts the second thread. That
    // thread works on the rows the compare left in the global engine, so no Reset may come between
    // the two.
    theApp.m_nAppState = asSyncStarting;
    apptest::BoxRecorder boxes;
    RunWorker(SyncThreadProc, m_job, nullptr);

    EXPECT_EQ(theApp.m_nAppState.load(), asSynchronized);
    // The run without a window saves its own status value, different from the lrsSynchronized of a
    // run with one.
    EXPECT_EQ(StatusInJobFile(), lrsSynchronizedUnattended);
    EXPECT_TRUE(testsupport::PathExists(GetDataFolder() + L"\\Worker job\\Logs\\20260514103015.htm"));
    // Files present on one side only are copied across in both directions: only.txt to the right
    // and right.txt to the left.
    EXPECT_TRUE(testsupport::PathExists(m_right + L"\\only.txt"));
    EXPECT_TRUE(testsupport::PathExists(m_left + L"\\right.txt"));
    EXPECT_TRUE(boxes.Boxes().empty());

    // A second mailbox under the same mapping and mutex names sees the same shared memory, just as
    // another process would.
    CSharedMailbox other;
    other.Create(apptest::TestMappingName(), apptest::TestMutexName(), sizeof(JOB_NOTIFY));
    // Filled with X first, so a Read that delivers nothing cannot look like the expected U.
    JOB_NOTIFY notice(L'X', L"", L"");
    other.Read(&notice);
    EXPECT_EQ(notice.nCode, L'U');
    EXPECT_EQ(std::wstring(notice.szName), L"Worker job");
    EXPECT_EQ(std::wstring(notice.szName2), L"");
}

TEST_F(WorkerThreads, SynchronisationWithAWindowHasSavedTheJobWhenItTellsTheView)
{
    HWND view = CreateViewWindow();
    RunWorker(CompareThreadProc, m_job, view);
    // Drops the messages of the compare, so that the count below covers the synchronisation alone.
    g_viewMessages.clear();
    theApp.m_nAppState = asSyncStarting;
    apptest::BoxRecorder boxes;
    RunWorker(SyncThreadProc, m_job, view);

    // The last posted progress may still be dispatched after the sent finish.
    const ViewMessage* finished = Seen(UM_SYNC_FINISHED);
    ASSERT_NE(finished, nullptr);
    // While the finish is handled the job file already holds the new status, but the state is
    // still asSynchronizing. A view may reload the job at this point, but must not expect the
    // final state yet.
    EXPECT_EQ(finished->state, asSynchronizing);
    EXPECT_TRUE(finished->jobFileSaved);
    // With the five rows of the fixture this is 1 + 5 = 6 messages. RunWorker's last pump makes
    // sure that late progress messages are counted.
    EXPECT_EQ(g_viewMessages.size(), 1u + g_SyncEngine.m_arrRows.size()) << "one progress message per row";
    EXPECT_EQ(theApp.m_nAppState.load(), asSynchronized);
    EXPECT_TRUE(boxes.Boxes().empty());
    DestroyWindow(view);
}

// The stop is set after the compare, so the rows are complete and only the synchronisation is
// stopped. Such a run still saves its status and writes its log.
TEST_F(WorkerThreads, StoppedSynchronisationEndsStoppedWithItsLogAndNotice)
{
    RunWorker(CompareThreadProc, m_job, nullptr);
    g_bRunAllowed = 0;
    theApp.m_nAppState = asSyncStarting;
    RunWorker(SyncThreadProc, m_job, nullptr);
    EXPECT_EQ(theApp.m_nAppState.load(), asStopped);
    EXPECT_EQ(StatusInJobFile(), lrsStoppedByUser);
    EXPECT_TRUE(testsupport::PathExists(GetDataFolder() + L"\\Worker job\\Logs\\20260514103015.htm"));
}

}  // namespace

namespace {

// ---- the unattended run in process

CSharedMailbox& TestMailbox()
{
    // One mailbox stays open for the life of the test process. Windows drops a named mapping when
    // its last user closes it, so this keeps what was written there until a test reads it. Create
    // is tried again on the next call when no view was mapped.
    static CSharedMailbox box;
    if (!box.m_pMappedView)
        box.Create(apptest::TestMappingName(), apptest::TestMutexName(), sizeof(JOB_NOTIFY));
    return box;
}

struct UnattendedCase {
    const char* name;
    bool knownJob;
    bool leftRootMissing;
    bool succeeds;
    LONG finalState;
    int status;           // in the job file afterwards; -1 for no job file
    bool noticePosted;
    int exitCode;
};

class UnattendedRunInProcess : public WorkerThreads, public testing::WithParamInterface<UnattendedCase> {};

TEST_P(UnattendedRunInProcess, ComparesSynchronisesOrKeepsTheFailedRun)
{
    const UnattendedCase& c = GetParam();
    if (c.leftRootMissing) {
        m_job.m_strLeftFolder = m_folder + L"\\Gone";
        ASSERT_TRUE(m_job.Save().Succeeded());
    }
    JOB_NOTIFY empty(L'X', L"", L"");
    TestMailbox().Write(&empty);
    g_bRunAllowed = 0;  // the run itself allows the run
    apptest::BoxRecorder boxes;

    CErrorInfo result = theApp.RunJobFromCommandLine(c.knownJob ? L"Worker job" : L"No such worker job");

    EXPECT_EQ(result.Succeeded(), c.succeeds);
    EXPECT_EQ(theApp.m_nAppState.load(), c.finalState);
    EXPECT_EQ(StatusInJobFile(), c.status);
    const bool logged = testsupport::PathExists(GetDataFolder() + L"\\Worker job\\Logs\\20260514103015.htm");
    EXPECT_EQ(logged, c.status > 0) << "a run that was compared leaves its log";
    if (c.leftRootMissing) {
        CSettings stored;
        ASSERT_TRUE(stored.Load(g_jobFile).Succeeded());
        EXPECT_EQ(stored.m_dtLastRun, COleDateTime(2026, 5, 14, 10, 30, 15));
        EXPECT_EQ(stored.m_strLeftFolder, CString(m_folder + L"\\Gone")) << "the job is saved as it was loaded";
    }
    JOB_NOTIFY notice(L'X', L"", L"");
    TestMailbox().Read(&notice);
    EXPECT_EQ(notice.nCode, c.noticePosted ? L'U' : L'X');
    if (c.noticePosted) {
        EXPECT_EQ(std::wstring(notice.szName), L"Worker job");
        EXPECT_EQ(std::wstring(notice.szName2), L"");
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << "the unattended run shows nothing";
    EXPECT_EQ(theApp.m_nRunExitCode, c.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, UnattendedRunInProcess,
    testing::Values(
        UnattendedCase{"Synchronised", true, false, true, asSynchronized, lrsSynchronizedUnattended, true, uecSynchronized},
        UnattendedCase{"LeftRootMissing", true, true, true, asCompareFailed, lrsRootFolderFailed, true,
                       uecRootFolderFailed},
        UnattendedCase{"UnknownJob", false, false, false, asCompareStarting, lrsNeverRun, false, uecJobNotLoaded}),
    [](const testing::TestParamInfo<UnattendedCase>& info) { return info.param.name; });

struct SyncExitCase {
    const char* name;
    int status;
    int skippedFolders;
    int exitCode;
};

class SynchronizedRunExit : public testing::TestWithParam<SyncExitCase> {};

TEST_P(SynchronizedRunExit, TellsHowTheSynchronisationEnded)
{
    EXPECT_EQ(SynchronizedRunExitCode(GetParam().status, GetParam().skippedFolders), GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, SynchronizedRunExit,
    testing::Values(SyncExitCase{"WithoutFailures", lrsSynchronizedUnattended, 0, uecSynchronized},
                    SyncExitCase{"WithFailedOperations", lrsSynchronizedUnattendedWithFailures, 0, uecFinishedWithFailures},
                    SyncExitCase{"WithAFolderNotListed", lrsSynchronizedUnattended, 1, uecFinishedWithFailures},
                    SyncExitCase{"Stopped", lrsStoppedByUser, 0, uecStopped},
                    SyncExitCase{"StoppedWithAFolderNotListed", lrsStoppedByUser, 2, uecStopped}),
    [](const testing::TestParamInfo<SyncExitCase>& info) { return info.param.name; });

}  // namespace

namespace {

// The log fails in both cases; only the presence of a window differs, and with it whether a
// message may be shown.
struct UnwritableLogCase {
    const char* name;
    bool withWindow;
};

class UnwritableLog : public WorkerThreads, public testing::WithParamInterface<UnwritableLogCase> {};

TEST_P(UnwritableLog, IsShownOnlyWithAWindowAndTheRunEndsAllTheSame)
{
    const bool withWindow = GetParam().withWindow;
    // A file where the job's "Logs" folder belongs: the log cannot be written.
    testsupport::WriteFile(GetDataFolder() + L"\\Worker job\\Logs", 1, UtcFileTime(2021, 1, 1));
    HWND view = withWindow ? CreateViewWindow() : nullptr;
    RunWorker(CompareThreadProc, m_job, view);
    // Keeps only what the synchronisation tells the view, so that Seen cannot find something from
    // the compare.
    g_viewMessages.clear();
    theApp.m_nAppState = asSyncStarting;
    JOB_NOTIFY empty(L'X', L"", L"");
    // Clears the notice first, so that the U read at the end must come from this run.
    TestMailbox().Write(&empty);
    apptest::BoxRecorder boxes;
    RunWorker(SyncThreadProc, m_job, view);

    std::vector<apptest::ShownBox> shown = boxes.Boxes();
    if (withWindow) {
        // One box in all, with only an OK button. ASSERT stops the test here when the list is
        // empty, before shown[0] is read.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_FALSE(shown[0].text.IsEmpty());
        EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK));
        // The log's failure does not keep the finish message from the view.
        EXPECT_NE(Seen(UM_SYNC_FINISHED), nullptr);
        DestroyWindow(view);
    } else {
        EXPECT_TRUE(shown.empty());
    }
    JOB_NOTIFY notice(L'X', L"", L"");
    TestMailbox().Read(&notice);
    EXPECT_EQ(notice.nCode, L'U') << "the notice goes out all the same";
    // A log that cannot be written does not count as a failed synchronisation; the state is the
    // same as after a run with its log.
    EXPECT_EQ(theApp.m_nAppState.load(), asSynchronized);
}

INSTANTIATE_TEST_SUITE_P(Runs, UnwritableLog,
                         testing::Values(UnwritableLogCase{"WithWindow", true}, UnwritableLogCase{"WithoutWindow", false}),
                         [](const testing::TestParamInfo<UnwritableLogCase>& info) { return info.param.name; });

}  // namespace
