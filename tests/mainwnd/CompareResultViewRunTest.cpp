// The compare result view as the window of a run: the scan counters, the end of a compare
// (rows, or the warning about a folder that cannot be listed), a stopped compare, the end of a
// synchronisation with its summary and detailed report, and the messages a quick run delivers
// late: the posted start of a compare after its sent end, the last posted progress of a
// synchronisation after its sent end.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "classlib/AfxModalHook.h"
#include "common/ResStrings.h"
#include "common/VastrelAppBase.h"
#include "engine/EngineMessages.h"
#include "engine/SyncEngine.h"
#include "res/resource.h"
#include "tests/mainwnd/CompareResultViewFixture.h"

using namespace compareviewtest;
using testsupport::File;
using testsupport::Folder;
using testsupport::UtcFileTime;

namespace {

using compareviewtest::operator<<;

// The order, left folders, left files, right folders, right files, is the same in Counts, Shown
// and EngineCounts; changing it in one place would compare the wrong counters.
const int kCounters[] = {IDC_COMPARE_LEFT_FOLDERS, IDC_COMPARE_LEFT_FILES, IDC_COMPARE_RIGHT_FOLDERS,
                         IDC_COMPARE_RIGHT_FILES};

// Holds texts and not numbers, so a comparison also catches an empty counter or a different number
// format.
struct Counts {
    std::wstring leftFolders, leftFiles, rightFolders, rightFiles;
    bool operator==(const Counts&) const = default;
};
// Lets a failed comparison print the four texts in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const Counts& c)
{
    return out << testing::PrintToString(c.leftFolders) << " " << testing::PrintToString(c.leftFiles) << " "
               << testing::PrintToString(c.rightFolders) << " " << testing::PrintToString(c.rightFiles);
}

// Formats the engine's totals as plain digits, 2100000 with no separators, which is how the view
// is expected to write them.
Counts EngineCounts()
{
    return {std::to_wstring(g_SyncEngine.m_nLeftFolders.load()), std::to_wstring(g_SyncEngine.m_nLeftFiles.load()),
            std::to_wstring(g_SyncEngine.m_nRightFolders.load()), std::to_wstring(g_SyncEngine.m_nRightFiles.load())};
}

class CompareViewRun : public CompareViewTest {
protected:
    Counts Shown() const
    {
        return {Counter(kCounters[0]), Counter(kCounters[1]), Counter(kCounters[2]), Counter(kCounters[3])};
    }

    // Two trees with one folder and two files on the left, one file on the right.
    void MakeSmallTrees()
    {
        // b.txt is on both sides and the left one is a day newer. Three different paths give 3
        // rows, although the two scans keep four entries between them.
        const FILETIME old = UtcFileTime(2023, 1, 2, 3), newer = UtcFileTime(2023, 1, 3, 3);
        MakeTrees({Folder(L"Sub"), File(L"Sub\\a.txt", 3, old), File(L"b.txt", 4, newer)},
                  {File(L"b.txt", 5, old)});
    }

    LONG AppState() const { return GetVastrelApp()->m_nAppState.load(); }
};

// ---- counters ----------------------------------------------------------------------------------

struct ScanCase {
    const char* name;
    // Sent as the LPARAM of the progress message: 0 is left, 1 is right, and other values must
    // change no counter.
    LPARAM side;
    Counts shown;
};

class ScanProgress : public CompareViewRun, public testing::WithParamInterface<ScanCase> {};

TEST_P(ScanProgress, WritesTheCountersOfItsSideOnly)
{
    Open();
    // The engine gets its totals before the start message, so the zeros checked after that message
    // must come from the view's own reset and not from the engine.
    g_SyncEngine.m_nLeftFolders = 3;
    g_SyncEngine.m_nLeftFiles = 12;
    g_SyncEngine.m_nRightFolders = 4;
    g_SyncEngine.m_nRightFiles = 2100000;
    View().SendMessage(UM_COMPARE_STARTED);
    EXPECT_EQ(Shown(), (Counts{L"0", L"0", L"0", L"0"}));
    // The message carries the engine and a side but no numbers; the view reads the totals from the
    // engine. For side 0 that gives 3 and 12 on the left, while the right stays at 0.
    View().SendMessage(UM_SCAN_PROGRESS, reinterpret_cast<WPARAM>(&g_SyncEngine), GetParam().side);
    EXPECT_EQ(Shown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ScanProgress,
    testing::Values(ScanCase{"Left", 0, {L"3", L"12", L"0", L"0"}}, ScanCase{"Right", 1, {L"0", L"0", L"4", L"2100000"}},
                    ScanCase{"NoSuchSide", 2, {L"0", L"0", L"0", L"0"}},
                    ScanCase{"NegativeSide", -1, {L"0", L"0", L"0", L"0"}}),
    CaseName());

TEST_F(CompareViewRun, ACompareStartsTheCountersAgainFromZero)
{
    Open();
    // Any text other than 0 would do: it proves that the start writes the zeros and does not
    // merely find them there.
    for (int nID : kCounters)
        ::SetDlgItemTextW(View().m_hWnd, nID, L"77");
    EXPECT_EQ(View().SendMessage(UM_COMPARE_STARTED), 0);
    EXPECT_EQ(Shown(), (Counts{L"0", L"0", L"0", L"0"}));
}

TEST_F(CompareViewRun, AfterARealCompareTheCountersShowWhatEachScanKept)
{
    MakeSmallTrees();
    Open();
    RunCompare();
    // Left is Sub plus two files, right is one file and no folder. The list has 3 rows, not 4,
    // because the two b.txt files share one.
    EXPECT_EQ(Shown(), (Counts{L"1", L"2", L"0", L"1"}));
    EXPECT_EQ(List().GetItemCount(), static_cast<int>(g_SyncEngine.m_arrRows.size()));
    EXPECT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(AppState(), asCompared);
}

// ---- a start that arrives after the end ---------------------------------------------------------

TEST_F(CompareViewRun, AStartDeliveredAfterTheEndLeavesTheResultsCounted)
{
    MakeSmallTrees();
    Open();
    RunCompare();
    // Taken before the late messages, so a later change in the display cannot shift the expected
    // value too.
    const Counts final = EngineCounts();
    const int rows = List().GetItemCount();
    ASSERT_GT(rows, 0);

    // A quick compare: its start is still queued when its sent end is handled.
    HWND view = View().m_hWnd;
    // The start is posted first, yet the sent end is handled before it. RunOnWorker would not do
    // here: it pumps posted messages as well and could deliver the start in its normal order.
    RunOnWorkerSentOnly([view] {
        PostMessageW(view, UM_COMPARE_STARTED, 0, 0);
        SendMessageW(view, UM_COMPARE_FINISHED, 0, 0);
    });
    // A start still in the queue would be delivered now and set the counters back to 0.
    PumpWaiting();

    EXPECT_EQ(Shown(), final) << "the counters went back to 0 under the results";
    EXPECT_EQ(List().GetItemCount(), rows);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, view, UM_COMPARE_STARTED, UM_COMPARE_STARTED, PM_NOREMOVE));
}

TEST_F(CompareViewRun, TheEndShowsTheFinalCountsWhateverProgressGotThrough)
{
    MakeSmallTrees();
    Open();
    RunCompare();
    const Counts final = EngineCounts();
    // Stands for a compare whose progress messages never reached the counters.
    for (int nID : kCounters)
        ::SetDlgItemTextW(View().m_hWnd, nID, L"0");
    HWND view = View().m_hWnd;
    // No new compare runs; the engine still holds the totals of the last one, and the end message
    // alone has to bring them back on view.
    RunOnWorker([view] { SendMessageW(view, UM_COMPARE_FINISHED, 0, 0); });
    EXPECT_EQ(Shown(), final);
}

// ---- the end of a compare --------------------------------------------------------------------------

struct RootCase {
    const char* name;
    bool leftThere;
    bool rightThere;
};

class FailedRoot : public CompareViewRun, public testing::WithParamInterface<RootCase> {};

TEST_P(FailedRoot, WarnsWithOneNumberedLinePerFolderAndShowsNoRows)
{
    const RootCase& c = GetParam();
    const FILETIME old = UtcFileTime(2023, 1, 2, 3);
    // The fixture's constructor only names the two folders, so one that is skipped here does not
    // exist on disk.
    if (c.leftThere)
        testsupport::MakeTree(m_left, {File(L"x.txt", 1, old)});
    if (c.rightThere)
        testsupport::MakeTree(m_right, {File(L"y.txt", 1, old)});
    // Saved directly, since MakeTrees would make both folders.
    ASSERT_TRUE(m_job.Save().Succeeded());
    Open();
    GetVastrelApp()->g_bSyncAfterCompare = TRUE;  // a Synchronize that had to compare first
    RunCompare();

    // Builds the expected text. With both folders missing it is the heading, "1- " with the left
    // line, then "2- " with the right line; with only the right one missing, that line gets number
    // 1. The left line ends in a line break even when it is the last, and the right line has none.
    std::wstring expected = Res(IDS_COMPARE_ROOT_FAILED) + L"\n";
    int line = 0;
    CString part;
    if (!c.leftThere) {
        part.Format(LoadResString(IDS_COMPARE_LEFT_ROOT_FAILED).GetString(), m_job.m_strLeftFolder);
        expected += std::to_wstring(++line) + L"- " + part.str() + L"\n";
    }
    if (!c.rightThere) {
        part.Format(LoadResString(IDS_COMPARE_RIGHT_ROOT_FAILED).GetString(), m_job.m_strRightFolder);
        expected += std::to_wstring(++line) + L"- " + part.str();
    }
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, expected);
    // The mask leaves just the icon bits, so the choice of buttons does not affect the check.
    EXPECT_EQ(m_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_FALSE(GetVastrelApp()->g_bSyncAfterCompare.load()) << "the pending synchronisation is cancelled";
    EXPECT_EQ(AppState(), asCompareFailed);
}

INSTANTIATE_TEST_SUITE_P(Roots, FailedRoot,
                         testing::Values(RootCase{"LeftMissing", false, true}, RootCase{"RightMissing", true, false},
                                         RootCase{"BothMissing", false, false}),
                         CaseName());

TEST_F(CompareViewRun, APairOfWhichOneLiesInsideTheOtherWarnsWithTheWizardsTextAndShowsNoRows)
{
    testsupport::MakeTree(m_right, {Folder(L"Sub"), File(L"Sub\\x.txt", 1, UtcFileTime(2023, 1, 2, 3))});
    m_job.m_strLeftFolder = m_right + L"\\Sub";
    ASSERT_TRUE(m_job.Save().Succeeded());
    Open();
    GetVastrelApp()->g_bSyncAfterCompare = TRUE;
    RunCompare();

    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, Res(IDS_COMPARE_ROOT_FAILED) + L"\n" + Res(IDS_ERR_FOLDERS_NESTED));
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_FALSE(GetVastrelApp()->g_bSyncAfterCompare.load()) << "the pending synchronisation is cancelled";
    EXPECT_EQ(AppState(), asCompareFailed);
}

TEST_F(CompareViewRun, AJobWhoseLastUnattendedRunFailedShowsItsRowsOnceTheFoldersCanBeListed)
{
    MakeSmallTrees();
    // A status from an earlier run is stored with the job; the view must judge this compare by its
    // own outcome and not show the old failure.
    m_job.m_nStatus = lrsRootFolderFailed;
    ASSERT_TRUE(m_job.Save().Succeeded());
    Open();
    RunCompare();
    EXPECT_TRUE(m_boxes.empty()) << (m_boxes.empty() ? L"" : m_boxes[0].text).c_str();
    EXPECT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(AppState(), asCompared);
}

TEST_F(CompareViewRun, AStoppedCompareShowsTheRowsMergedSoFar)
{
    MakeSmallTrees();
    Open();
    // Set before the thread starts, so the compare is stopped from the outset. How many rows it
    // merges is not fixed, so the checks below compare the view with the engine and not with a
    // number.
    g_bRunAllowed = 0;
    RunCompare();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(List().GetItemCount(), static_cast<int>(g_SyncEngine.m_arrRows.size()));
    EXPECT_EQ(Shown(), EngineCounts());
    EXPECT_EQ(AppState(), asStopped);
}

TEST_F(CompareViewRun, AnEmptyCompareShowsAnEmptyList)
{
    // Both folders are there but empty, which is a valid compare with no rows and not a failed
    // root, so no warning may appear.
    MakeTrees({}, {});
    Open();
    RunCompare();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(Shown(), (Counts{L"0", L"0", L"0", L"0"}));
}

// ---- the end of a synchronisation -------------------------------------------------------------------

// Ends the run summary with a button, the detailed-report box ticked or not, and counts the
// summaries shown.
class SummaryCloser {
public:
    // The lambda keeps this object's address, so a closer must stay where it was made and live
    // until the run has ended.
    SummaryCloser(bool showReport, int button)
        : m_scope([this, showReport, button](CWnd* pWnd) {
              ++m_shown;
              // Every row's progress has been counted before the summary shows.
              MSG msg;
              // Looks for this one message on any window of the thread and leaves it queued, so
              // the check does not itself use up a progress.
              m_progressQueued = PeekMessageW(&msg, nullptr, UM_SYNC_PROGRESS, UM_SYNC_PROGRESS, PM_NOREMOVE) != FALSE;
              // The box is set before the button is pressed, because pressing the button ends the
              // dialog.
              HWND box = ::GetDlgItem(pWnd->m_hWnd, IDC_BRIEF_SHOW_REPORT);
              ::SendMessageW(box, BM_SETCHECK, showReport ? BST_CHECKED : BST_UNCHECKED, 0);
              // The same command a click would send, with IDOK for Done or IDCANCEL for closing
              // the summary.
              pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                                reinterpret_cast<LPARAM>(::GetDlgItem(pWnd->m_hWnd, button)));
          })
    {
    }
    int m_shown = 0;
    bool m_progressQueued = false;

private:
    // Declared after the two results, so they are initialised before the hook can fire and still
    // exist when it is removed.
    CModalHookScope m_scope;
};

// Crosses the report box with the button; a log is to be opened for just one pairing, a ticked box
// and Done.
struct SummaryCase {
    const char* name;
    bool showReport;
    int button;
    bool opened;
};

class SyncFinished : public CompareViewRun, public testing::WithParamInterface<SummaryCase> {};

TEST_P(SyncFinished, ShowsTheSummaryAndOpensTheLogOnlyWhenAskedWithDone)
{
    const SummaryCase& c = GetParam();
    MakeSmallTrees();
    Open();
    RunCompare();
    ASSERT_EQ(List().GetItemCount(), 3);
    // Has to exist before the run: the summary is modal, and without the hook RunSync would wait
    // for a user.
    SummaryCloser closer(c.showReport, c.button);
    RunSync();

    EXPECT_EQ(closer.m_shown, 1);
    EXPECT_FALSE(closer.m_progressQueued);
    // Asked for after the run, so that it is the path of this run's log.
    const std::wstring log = g_SyncEngine.GetLogFilePath();
    EXPECT_TRUE(testsupport::PathExists(log)) << "the run's log";
    if (c.opened) {
        ASSERT_EQ(s_opened.size(), 1u);
        EXPECT_EQ(s_opened[0].target, log);
        EXPECT_EQ(s_opened[0].show, SW_SHOW);
    } else {
        EXPECT_TRUE(s_opened.empty());
    }
    EXPECT_TRUE(m_boxes.empty());
}

// The third case is the telling one: the box is ticked, but the summary is closed with IDCANCEL,
// so the tick must not count.
INSTANTIATE_TEST_SUITE_P(Summary, SyncFinished,
                         testing::Values(SummaryCase{"DoneWithDetailedReport", true, IDOK, true},
                                         SummaryCase{"DoneWithoutDetailedReport", false, IDOK, false},
                                         SummaryCase{"ClosedWithTheBoxTicked", true, IDCANCEL, false}),
                         CaseName());

TEST_F(CompareViewRun, ALogTheShellCannotOpenShowsNothing)
{
    MakeSmallTrees();
    Open();
    RunCompare();
    s_shellResult = 2;
    SummaryCloser closer(true, IDOK);
    RunSync();
    EXPECT_EQ(closer.m_shown, 1);
    EXPECT_FALSE(s_opened.empty()) << "the open was tried";
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(CompareViewRun, AJobWithAPowerActionShowsNoSummary)
{
    MakeSmallTrees();
    // Changed before the compare because each run works on a copy of m_job taken when it starts.
    m_job.m_nPowerAction = paStandBy;
    ASSERT_TRUE(m_job.Save().Succeeded());
    Open();
    RunCompare();
    // Kept although no summary is expected: if one did show, it would be counted and closed and
    // the test would fail instead of hanging.
    SummaryCloser closer(true, IDOK);
    RunSync();
    EXPECT_EQ(closer.m_shown, 0);
    EXPECT_TRUE(s_opened.empty());
    EXPECT_TRUE(m_boxes.empty());
}

// ---- progress that arrives after the end --------------------------------------------------------------

struct LateProgressCase {
    const char* name;
    int powerAction;  // with one, no summary runs a message loop of its own
    int summaries;
};

class LateProgress : public CompareViewRun, public testing::WithParamInterface<LateProgressCase> {};

// Covers two routes to an empty queue. A summary's own message loop might deliver waiting progress
// by chance; with a power action there is no such loop, so the view has to take the messages out
// itself when the end arrives.
TEST_P(LateProgress, StillQueuedAtTheEndIsCountedThenAndNeverAfter)
{
    MakeSmallTrees();
    m_job.m_nPowerAction = GetParam().powerAction;
    ASSERT_TRUE(m_job.Save().Succeeded());
    Open();
    RunCompare();
    HWND view = View().m_hWnd;
    SummaryCloser closer(false, IDOK);
    // No synchronisation runs here: the worker posts three progress messages and sends the end.
    // This wait handles sent messages only, so the three can leave the queue only through what the
    // view does while it handles the end.
    RunOnWorkerSentOnly([view] {
        for (int i = 0; i < 3; ++i)
            PostMessageW(view, UM_SYNC_PROGRESS, reinterpret_cast<WPARAM>(&g_SyncEngine),
                         reinterpret_cast<LPARAM>(new SYNC_PROGRESS_INFO{0, 1}));
        SendMessageW(view, UM_SYNC_FINISHED, 0, 0);
    });
    EXPECT_EQ(closer.m_shown, GetParam().summaries);
    // Stays at its initial false when no summary shows; for that case the peek below is the real
    // check.
    EXPECT_FALSE(closer.m_progressQueued);
    MSG msg;
    // Must come before PumpWaiting, which would empty the queue and make this pass whatever the
    // view had done.
    EXPECT_FALSE(PeekMessageW(&msg, view, UM_SYNC_PROGRESS, UM_SYNC_PROGRESS, PM_NOREMOVE))
        << "a progress would arrive after the end";
    PumpWaiting();
}

INSTANTIATE_TEST_SUITE_P(Ends, LateProgress,
                         testing::Values(LateProgressCase{"WithTheSummary", paNone, 1},
                                         LateProgressCase{"WithAPowerAction", paStandBy, 0}),
                         CaseName());

TEST_F(CompareViewRun, ProgressWithoutABarIsHarmless)
{
    // Just the view in a plain frame: no compare, no rows and no progress bar. The handler has to
    // cope with that and still return 0.
    Open();
    EXPECT_EQ(View().SendMessage(UM_SYNC_PROGRESS, reinterpret_cast<WPARAM>(&g_SyncEngine),
                                 reinterpret_cast<LPARAM>(new SYNC_PROGRESS_INFO{1, 0})),
              0);
}

}  // namespace
