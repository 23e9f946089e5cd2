// The run commands of the main window with the real workers: Compare shows the results,
// Synchronize compares first when it has no usable results and asks before using old ones,
// Main Window goes back to the jobs; and the age of the results as the question tells it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/AfxDateTime.h"
#include "classlib/AfxModalHook.h"
#include "common/ResStrings.h"
#include "common/VastrelAppBase.h"
#include "engine/SyncEngine.h"
#include "mainwnd/CompareResultView.h"
#include "mainwnd/MainFrame.h"
#include "reports/JobRunBriefDlg.h"
#include "res/resource.h"
#include "tests/mainwnd/MainWndTestSupport.h"
#include "tests/support/FileTree.h"
#include "tests/support/TestApp.h"

namespace {

using mainwndtest::MainWindowTest;
using mainwndtest::PumpUntil;
using testsupport::TestApp;

using mainwndtest::operator<<;

// The state is atomic because worker threads change it while the tests' thread reads it.
LONG State() { return TestApp().m_nAppState.load(); }

// Runs real compares and synchronisations on a small job. The workers report back to this thread,
// so a test has to pump messages through the Await helpers or PumpUntil to see a run end.
class MainFrameRun : public MainWindowTest {
protected:
    MainFrameRun()
        : m_hook([this](CWnd* pModal) {
              // The run summary at the end of a synchronisation; Done closes it.
              if (dynamic_cast<CJobRunBriefDlg*>(pModal) != nullptr)
                  ++m_summaries;
              else
                  ++m_otherDialogs;
              // Every modal dialog is answered, even an unexpected one, so that a test cannot hang
              // on it; the separate count lets a test notice it.
              pModal->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
          })
    {
    }

    // The job and its folder exist before the window opens, and the job is selected last. Only the
    // left side gets a.txt, so its presence on the right later proves that a synchronisation has
    // run.
    void SetUp() override
    {
        m_job = MakeJob(L"Run");
        testsupport::MakeTree(m_job.m_strLeftFolder.str(),
                              {testsupport::File(L"a.txt", 5, testsupport::UtcFileTime(2024, 1, 1))});
        Open();
        SelectJob(L"Run");
    }

    CCompareResultView* View() { return Frame()->GetCompareResultView(); }
    std::wstring RightFile() const { return m_job.m_strRightFolder.str() + L"\\a.txt"; }
    // The frame gives AFX_IDW_PANE_FIRST to the group that fills its client area, so the control
    // id tells which of the two groups is on show.
    bool ShowsJobs() { return Frame()->GetGroupSplitter(L"JobsList")->GetDlgCtrlID() == AFX_IDW_PANE_FIRST; }
    bool ShowsResults() { return View()->GetDlgCtrlID() == AFX_IDW_PANE_FIRST; }

    // Compares and waits until the results are shown.
    void CompareToResults()
    {
        Frame()->OnCompare();
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with its own checks.
        ASSERT_TRUE(PumpUntil([] { return State() == asCompared; })) << "the compare did not finish";
    }
    // Waits until a synchronisation has gone back to the jobs.
    void AwaitSynchronizedBackToJobs()
    {
        // asIdle is also the state before a run, so the state alone would not prove that anything
        // happened. The summary count shows that a run reached its end.
        ASSERT_TRUE(PumpUntil([this] { return State() == asIdle && m_summaries > 0; }))
            << "the synchronisation did not come back to the jobs list";
    }
    void MoveClockByMinutes(int minutes)
    {
        COleDateTime now(m_now);
        // A DATE counts days, and a day has 1440 minutes: moving by 6 adds about 0.00417. The
        // result is written back to the fixture's clock.
        now = COleDateTime(static_cast<DATE>(now) + minutes / 1440.0);
        now.GetAsSystemTime(m_now);
    }

    CSettings m_job;
    int m_summaries = 0;
    int m_otherDialogs = 0;
    // Declared after the counters that its callback changes, so they are initialised before the
    // hook exists and outlive it.
    CModalHookScope m_hook;
};

TEST_F(MainFrameRun, CompareShowsTheFoldersAndTheResultsInTheirGroup)
{
    CompareToResults();
    EXPECT_TRUE(ShowsResults());
    EXPECT_FALSE(ShowsJobs());
    CString left, right;
    View()->GetLeftPathEdit().GetWindowText(left);
    View()->GetRightPathEdit().GetWindowText(right);
    EXPECT_FALSE(left.IsEmpty());
    EXPECT_FALSE(right.IsEmpty());
    EXPECT_EQ(View()->GetResultList().GetItemCount(), static_cast<int>(g_SyncEngine.m_arrRows.size()));
    // Without this, the equality above would also hold for an empty list and no rows.
    EXPECT_GT(View()->GetResultList().GetItemCount(), 0);
    EXPECT_EQ(g_bRunAllowed.load(), 1);
}

TEST_F(MainFrameRun, CompareWithoutASelectedJobDoesNothing)
{
    // No job is selected. Both commands must then leave the state idle, and Synchronize must not
    // leave its request pending, or a later compare would run on into a synchronisation.
    Document()->m_nSelectedItem = -1;
    Frame()->OnCompare();
    EXPECT_EQ(State(), asIdle);
    EXPECT_TRUE(ShowsJobs());
    Frame()->OnSync();
    EXPECT_EQ(State(), asIdle);
    EXPECT_FALSE(TestApp().g_bSyncAfterCompare.load());
}

TEST_F(MainFrameRun, MainWindowAfterACompareEmptiesTheResultsAndShowsTheJobs)
{
    CompareToResults();
    // The list and the engine's rows have to be emptied together, since the list shows one item
    // for each row.
    Frame()->OnMainWindow();
    EXPECT_EQ(State(), asIdle);
    EXPECT_TRUE(ShowsJobs());
    EXPECT_FALSE(ShowsResults());
    EXPECT_EQ(View()->GetResultList().GetItemCount(), 0);
    EXPECT_TRUE(g_SyncEngine.m_arrRows.empty()) << "the rows are freed";
}

TEST_F(MainFrameRun, SynchronizeOnAJobNeverComparedComparesAndThenSynchronizesWithoutAsking)
{
    // With no results yet, this one call leads through a compare into the synchronisation. The
    // pending flag that links the two must be down again afterwards.
    Frame()->OnSync();
    AwaitSynchronizedBackToJobs();
    EXPECT_TRUE(m_boxes.empty()) << "fresh results bring no question";
    EXPECT_TRUE(testsupport::PathExists(RightFile()));
    EXPECT_FALSE(TestApp().g_bSyncAfterCompare.load());
    EXPECT_EQ(m_summaries, 1);
    EXPECT_EQ(m_otherDialogs, 0);
    EXPECT_TRUE(ShowsJobs());
    EXPECT_EQ(Frame()->m_wndProgress.m_hWnd, nullptr) << "the progress bar goes with the end of the run";
}

TEST_F(MainFrameRun, SynchronizeShowsAProgressBarRangingOverTheComparedRows)
{
    CompareToResults();
    // Counted before the run starts, while no worker is using the rows.
    const int rows = static_cast<int>(g_SyncEngine.m_arrRows.size());
    Frame()->OnSync();
    // The worker's end waits for this thread, so the bar is still there.
    CProgressCtrl& progress = Frame()->m_wndProgress;
    ASSERT_NE(progress.m_hWnd, nullptr);
    // The bar is a child of the status bar, not of the frame. Its range runs from 0 to the number
    // of rows.
    EXPECT_EQ(::GetParent(progress.m_hWnd), Frame()->m_wndStatusBar.m_hWnd);
    EXPECT_EQ(progress.GetDlgCtrlID(), 1);
    int lower = -1, upper = -1;
    progress.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, rows);
    // The run is finished before the fixture goes, so no worker is left using the job's folders or
    // the window.
    AwaitSynchronizedBackToJobs();
}

TEST_F(MainFrameRun, StopDuringTheCompareThatSynchronizeStartedLeavesNoSynchronization)
{
    Frame()->OnSync();
    Frame()->OnStop();
    // The compare may end before the stop takes effect, so both end states are accepted. In either
    // case the pending synchronisation must be dropped.
    ASSERT_TRUE(PumpUntil([] { return State() == asStopped || State() == asCompared; }));
    EXPECT_FALSE(TestApp().g_bSyncAfterCompare.load());
    // Handles messages still queued, so that a synchronisation wrongly started by one of them
    // would have its chance to show before the checks.
    mainwndtest::PumpWaiting();
    EXPECT_FALSE(testsupport::PathExists(RightFile()));
    EXPECT_EQ(m_summaries, 0);
}

TEST_F(MainFrameRun, ClosingTheWindowDuringACompareWaitsUntilTheCompareHasEnded)
{
    // Enough files that the compare is still running when the window closes.
    std::vector<testsupport::TreeEntry> files;
    for (int i = 0; i < 400; ++i)
        files.push_back(testsupport::File(L"f" + std::to_wstring(i) + L".txt", 1, testsupport::UtcFileTime(2024, 1, 1)));
    testsupport::MakeTree(m_job.m_strLeftFolder.str(), files);
    Frame()->OnCompare();
    // No messages are pumped by the test after this call, so the state read next is the one that
    // closing itself waited for.
    m_window->Close();
    const LONG state = State();
    EXPECT_TRUE(state == asCompared || state == asStopped) << "the worker still runs: state " << state;
    // The application object is shared between tests, and closing leaves the end state in it.
    // Without the reset the next test would not start idle.
    TestApp().m_nAppState = asIdle;
}

TEST_F(MainFrameRun, ClosingTheWindowDuringASynchronizationWaitsForItsLogAndTheSavedJob)
{
    std::vector<testsupport::TreeEntry> files;
    for (int i = 0; i < 400; ++i)
        files.push_back(testsupport::File(L"f" + std::to_wstring(i) + L".txt", 1, testsupport::UtcFileTime(2024, 1, 1)));
    testsupport::MakeTree(m_job.m_strLeftFolder.str(), files);
    // With fresh results at hand, OnSync goes straight to the synchronisation, so closing meets
    // that worker and not a compare.
    CompareToResults();
    Frame()->OnSync();
    m_window->Close();
    const LONG state = State();
    EXPECT_TRUE(state == asSynchronized || state == asStopped) << "the worker still runs: state " << state;
    // Closing must wait beyond the copying: the log is written and the job saved at the end of a
    // run. The job is loaded into a new object, so the status checked is the one on disk.
    EXPECT_EQ(testsupport::ReadTree(JobFolder(L"Run") + L"\\Logs").size(), 1u) << "the run's log is written";
    CSettings stored;
    ASSERT_TRUE(stored.Load(JobFolder(L"Run") + L"\\SyncJobSettings.snc").Succeeded());
    EXPECT_NE(stored.m_nStatus, lrsNeverRun) << "the run's end is saved with the job";
    TestApp().m_nAppState = asIdle;
}

// ---- the age of the results

struct AgeCase {
    const char* name;
    int minutesLater;
    // In a row where no question is expected, the value has no effect.
    int answer;      // to the question, when asked
    bool asked;
    bool comparedAgain;
};

class OldResults : public MainFrameRun, public testing::WithParamInterface<AgeCase> {};

TEST_P(OldResults, AreUsedAfterTheQuestionOrComparedAgain)
{
    const AgeCase& c = GetParam();
    CompareToResults();
    const COleDateTime firstCompareEnd = g_SyncEngine.m_dtCompareEnd;
    // The clock is moved only after the compare, so the recorded end stays put and the results age
    // by exactly this many minutes.
    MoveClockByMinutes(c.minutesLater);
    m_nBoxAnswer = c.answer;

    Frame()->OnSync();
    AwaitSynchronizedBackToJobs();

    // This must be an ASSERT, because the first box is indexed below.
    ASSERT_EQ(m_boxes.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        CString age;
        age.Format(L"%d %s", c.minutesLater, LoadResString(IDS_AGE_MINUTES));
        CString question;
        question.Format(LoadResString(IDS_OLD_RESULTS_QUESTION).GetString(), age);
        EXPECT_EQ(m_boxes[0], question.str());
        // Only the buttons, the icon and the default button are compared; other flags may vary.
        // The second button is No, so pressing Enter keeps the old results.
        EXPECT_EQ(m_boxTypes[0] & (MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK),
                  static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    }
    // A new compare ends at the moved clock.
    EXPECT_EQ(static_cast<DATE>(g_SyncEngine.m_dtCompareEnd) != static_cast<DATE>(firstCompareEnd), c.comparedAgain);
    EXPECT_TRUE(testsupport::PathExists(RightFile()));
    EXPECT_EQ(m_summaries, 1);
    EXPECT_FALSE(TestApp().g_bSyncAfterCompare.load());
}

// Five minutes is the last age used without a question and six the first that asks. No means going
// on with the old results, Yes means comparing again.
INSTANTIATE_TEST_SUITE_P(Ages, OldResults,
                         testing::Values(AgeCase{"FiveMinutesOldAreUsedWithoutAsking", 5, IDYES, false, false},
                                         AgeCase{"SixMinutesOldAnsweredNoAreUsed", 6, IDNO, true, false},
                                         AgeCase{"SixMinutesOldAnsweredYesAreComparedAgain", 6, IDYES, true, true}),
                         mainwndtest::CaseName());

struct AgeSpanCase {
    const char* name;
    double seconds;  // from the end of the compare to now
    LONGLONG minutes, hours;
};

class ResultsAge : public testing::TestWithParam<AgeSpanCase> {};

TEST_P(ResultsAge, CountsWholeMinutesAndHoursAfterRoundingHalfASecondAway)
{
    const COleDateTime end(2026, 5, 12, 10, 0, 0);
    // A DATE counts days, so the seconds are divided by the 86400 in a day.
    const COleDateTime now(static_cast<DATE>(end) + GetParam().seconds / 86400.0);
    LONGLONG minutes = -1, hours = -1;
    // Both outputs start at -1 so that one left unset shows up, except in the case that expects -1
    // minutes.
    CMainFrame::GetResultsAge(end, now, minutes, hours);
    EXPECT_EQ(minutes, GetParam().minutes);
    EXPECT_EQ(hours, GetParam().hours);
}

// The age is rounded to whole seconds and then cut to whole units: 299.6 becomes 300 seconds and 5
// minutes, 299.3 becomes 299 and 4. Minutes and hours are each the whole age, not parts of it, so
// 93900 seconds give 1565 and 26. A clock turned back by 90 seconds gives -1 minute, cut towards
// zero.
INSTANTIATE_TEST_SUITE_P(Spans, ResultsAge,
                         testing::Values(AgeSpanCase{"Now", 0, 0, 0},
                                         AgeSpanCase{"HalfASecondShortOfFiveMinutes", 299.6, 5, 0},
                                         AgeSpanCase{"MoreThanHalfASecondShort", 299.3, 4, 0},
                                         AgeSpanCase{"SixMinutes", 360, 6, 0},
                                         AgeSpanCase{"AnHourLessASecond", 3599, 59, 0},
                                         AgeSpanCase{"AnHour", 3600, 60, 1},
                                         AgeSpanCase{"ADayAndMore", 1565 * 60, 1565, 26},
                                         AgeSpanCase{"ClockTurnedBack", -90, -1, 0}),
                         mainwndtest::CaseName());

struct AgeTextCase {
    const char* name;
    LONGLONG minutes, hours;
    const wchar_t* hoursPart;  // "%d <hours> " before the minutes, or null
    int minutesPart;
};

class ResultsAgeText : public MainWindowTest, public testing::WithParamInterface<AgeTextCase> {};

TEST_P(ResultsAgeText, GivesHoursOnlyFromOneHourAndTheMinutesOfTheLastHour)
{
    const AgeTextCase& c = GetParam();
    std::wstring expected;
    // Below one hour the hours are left out altogether, rather than shown as 0.
    if (c.hoursPart != nullptr)
        expected = std::wstring(c.hoursPart) + L" " + LoadResString(IDS_AGE_HOURS).str() + L" ";
    expected += std::to_wstring(c.minutesPart) + L" " + LoadResString(IDS_AGE_MINUTES).str();
    EXPECT_EQ(CMainFrame::FormatResultsAge(c.minutes, c.hours).str(), expected);
}

// The minutes shown are what remains after the whole hours: 1565 - 26 * 60 leaves 5. At exactly
// one hour the 0 minutes are still printed.
INSTANTIATE_TEST_SUITE_P(Ages, ResultsAgeText,
                         testing::Values(AgeTextCase{"FiftyNineMinutes", 59, 0, nullptr, 59},
                                         AgeTextCase{"OneHour", 60, 1, L"1", 0},
                                         AgeTextCase{"TwentySixHoursAndFiveMinutes", 1565, 26, L"26", 5}),
                         mainwndtest::CaseName());

}  // namespace
