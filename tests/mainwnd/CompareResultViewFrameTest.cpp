// The compare result view inside the program's real main window: the Compare command's folders
// and rows, Synchronize without results (compare, then synchronise from the compare's end), the
// progress bar of the status bar, the end of a synchronisation (summary, the document's job,
// back to the jobs list), an unreachable folder that cancels the synchronisation, and a job
// whose power action closes the main window.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/AfxModalHook.h"
#include "engine/EngineMessages.h"
#include "engine/SyncEngine.h"
#include "mainwnd/CompareResultView.h"
#include "mainwnd/JobsListView.h"
#include "res/resource.h"
#include "tests/mainwnd/MainWndTestSupport.h"
#include "tests/support/FileTree.h"
#include "tests/support/TestApp.h"
#include "tests/support/TestFolders.h"

using namespace mainwndtest;
using testsupport::File;
using testsupport::Folder;
using testsupport::UtcFileTime;

namespace {

LONG AppState() { return testsupport::TestApp().m_nAppState.load(); }

// The two starting states count as running too, so a wait does not end between a command's start
// and its worker's first step.
bool IsRunning()
{
    const LONG state = AppState();
    return state == asCompareStarting || state == asComparing || state == asSyncStarting || state == asSynchronizing;
}

// What the main window looked like while the run summary was open; the summary ends with Done.
struct SummarySeen {
    // The -1 defaults below cannot be mistaken for a reading of a real bar.
    int shown = 0;
    bool barThere = false;
    int barPos = -1;
    int barUpper = -1;
};

// Runs the commands in the real main window. The summary is modal and would hold the test for
// good, so a hook reads the progress bar and then presses Done.
class CompareViewInMainWindow : public MainWindowTest {
protected:
    CompareViewInMainWindow()
        : m_summaryHook([this](CWnd* pWnd) {
              ++m_summary.shown;
              CProgressCtrl& bar = Frame()->m_wndProgress;
              // The bar is read here because it is gone once the synchronisation has ended;
              // afterwards a test could no longer tell where it stood.
              m_summary.barThere = ::IsWindow(bar.m_hWnd) != FALSE;
              if (m_summary.barThere) {
                  m_summary.barPos = bar.GetPos();
                  // With FALSE as its first parameter PBM_GETRANGE returns the upper limit.
                  m_summary.barUpper = static_cast<int>(bar.SendMessage(PBM_GETRANGE, FALSE, 0));
              }
              pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                reinterpret_cast<LPARAM>(::GetDlgItem(pWnd->m_hWnd, IDOK)));
          })
    {
    }
    // The exit action belongs to the application object, which outlives the test; left at paLogOff
    // it would carry over into the next one.
    ~CompareViewInMainWindow() override { testsupport::TestApp().m_nExitAction = paNone; }

    // A job whose left folder has a folder and two files and whose right folder has one file.
    CSettings MakeSmallJob(int powerAction = paNone)
    {
        // The two sides hold four entries but three different paths, Sub, Sub\a.txt and b.txt, so
        // a compare gives 3 rows. The left b.txt is a day newer than the right one, so newer-wins
        // has a file to replace as well as two entries to add on the right.
        CSettings job = MakeJob(L"Compare view job");
        job.m_bSubFolders = true;
        job.m_nMethod = smTwoWayNewerWins;
        job.m_nPowerAction = powerAction;
        EXPECT_TRUE(job.Save().Succeeded());
        const FILETIME old = UtcFileTime(2023, 1, 2, 3), newer = UtcFileTime(2023, 1, 3, 3);
        testsupport::MakeTree(job.m_strLeftFolder.str(),
                              {Folder(L"Sub"), File(L"Sub\\a.txt", 3, old), File(L"b.txt", 4, newer)});
        testsupport::MakeTree(job.m_strRightFolder.str(), {File(L"b.txt", 5, old)});
        return job;
    }

    void OpenWithJob(const CSettings& job)
    {
        // The window has to exist before a job can be selected in it. The job was saved earlier,
        // by MakeSmallJob.
        Open();
        SelectJob(job.m_strName.str());
    }

    CCompareResultView* View() const { return Frame()->GetCompareResultView(); }
    // Tests the view's own style bit, so the answer does not depend on whether the main window
    // itself is on screen.
    bool ViewShown() const { return View() != nullptr && (View()->GetStyle() & WS_VISIBLE) != 0; }

    SummarySeen m_summary;
    CModalHookScope m_summaryHook;
};

TEST_F(CompareViewInMainWindow, CompareShowsTheJobsFoldersAndItsRows)
{
    const CSettings job = MakeSmallJob();
    OpenWithJob(job);
    ASSERT_NE(View(), nullptr);
    Frame()->OnCompare();
    // OnCompare returns while the worker is still busy, and the worker's messages need this
    // thread, so the wait has to pump rather than block.
    ASSERT_TRUE(PumpUntil([] { return !IsRunning(); }));
    EXPECT_EQ(AppState(), asCompared);
    EXPECT_TRUE(ViewShown());
    EXPECT_EQ(View()->GetLeftPathEdit().GetPath(), job.m_strLeftFolder);
    EXPECT_EQ(View()->GetRightPathEdit().GetPath(), job.m_strRightFolder);
    EXPECT_EQ(View()->GetResultList().GetItemCount(), 3);
    EXPECT_EQ(View()->GetResultList().GetItemCount(), static_cast<int>(g_SyncEngine.m_arrRows.size()));
    EXPECT_TRUE(m_boxes.empty());

    // A second compare over results on view lets go of them first and shows the new ones.
    Frame()->OnCompare();
    ASSERT_TRUE(PumpUntil([] { return !IsRunning(); }));
    EXPECT_EQ(View()->GetResultList().GetItemCount(), 3);
}

TEST_F(CompareViewInMainWindow, SynchronizeWithoutResultsComparesSynchronisesAndReturnsToTheJobsList)
{
    const CSettings job = MakeSmallJob();
    OpenWithJob(job);
    Frame()->OnSync();
    // Waiting for !IsRunning() alone could stop too early: between the end of the compare and the
    // start of the synchronisation the state is not a running one. The summary count shows that
    // the second half was reached.
    ASSERT_TRUE(PumpUntil([this] { return m_summary.shown == 1 && !IsRunning(); }));
    PumpWaiting();

    EXPECT_TRUE(m_summary.barThere) << "the bar is on view while the summary is";
    EXPECT_EQ(m_summary.barUpper, 3) << "one position per row";
    EXPECT_EQ(m_summary.barPos, 3) << "every row's progress is counted by the time the summary shows";
    EXPECT_FALSE(::IsWindow(Frame()->m_wndProgress.m_hWnd)) << "the bar goes with the end";

    const std::vector<std::wstring> right = [&] {
        std::vector<std::wstring> paths;
        for (const testsupport::TreeEntry& e : testsupport::ReadTree(job.m_strRightFolder.str()))
            paths.push_back(e.path);
        return paths;
    }();
    EXPECT_EQ(right, (std::vector<std::wstring>{L"b.txt", L"Sub", L"Sub\\a.txt"}));

    EXPECT_EQ(AppState(), asIdle);
    // The request that linked the two runs must be used up, or the next plain compare would go on
    // to synchronise.
    EXPECT_FALSE(testsupport::TestApp().g_bSyncAfterCompare.load());
    EXPECT_FALSE(ViewShown()) << "back to the jobs list";
    // List and engine are emptied together; a list still counting 3 items would ask for rows that
    // no longer exist.
    EXPECT_EQ(View()->GetResultList().GetItemCount(), 0);
    EXPECT_TRUE(g_SyncEngine.m_arrRows.empty());

    CVastrelDoc* pDoc = Document();
    ASSERT_NE(pDoc, nullptr);
    const int index = pDoc->GetSelectedJobIndex();
    ASSERT_GE(index, 0);
    EXPECT_EQ(pDoc->m_arrJobs[static_cast<size_t>(index)].m_nStatus, lrsSynchronized);
    // The document's job must carry the same run time as the engine's copy, which shows that the
    // result was written back and not just the status.
    EXPECT_EQ(pDoc->m_arrJobs[static_cast<size_t>(index)].m_dtLastRun, g_SyncEngine.m_job.m_dtLastRun);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(m_opened.empty()) << "no detailed report was asked for";

    // A progress that arrives after all this changes nothing.
    View()->PostMessage(UM_SYNC_PROGRESS, reinterpret_cast<WPARAM>(&g_SyncEngine),
                        reinterpret_cast<LPARAM>(new SYNC_PROGRESS_INFO{0, 1}));
    // The message was posted, so nothing has happened until it is pumped; the two checks after it
    // would otherwise prove nothing.
    PumpWaiting();
    EXPECT_FALSE(::IsWindow(Frame()->m_wndProgress.m_hWnd));
    EXPECT_EQ(AppState(), asIdle);
}

TEST_F(CompareViewInMainWindow, EachProgressAdvancesTheBarByOne)
{
    const CSettings job = MakeSmallJob();
    OpenWithJob(job);
    Frame()->OnCompare();
    ASSERT_TRUE(PumpUntil([] { return !IsRunning(); }));
    ASSERT_TRUE(Frame()->ShowStatusProgress(1, Frame()->m_cxProgressPane, 1));
    // A progress bar keeps its position within its range, so room for more than four steps is made
    // first.
    Frame()->m_wndProgress.SetRange32(0, 100);
    // The first field alternates 1, 0, 1, 0 over the four steps, and the bar has to move by one
    // for either value.
    for (int step = 1; step <= 4; ++step) {
        View()->SendMessage(UM_SYNC_PROGRESS, reinterpret_cast<WPARAM>(&g_SyncEngine),
                            reinterpret_cast<LPARAM>(new SYNC_PROGRESS_INFO{static_cast<BYTE>(step % 2), 1}));
        EXPECT_EQ(Frame()->m_wndProgress.GetPos(), step);
    }
    // No synchronisation ends here to take the bar away, so the test does it.
    Frame()->m_wndProgress.DestroyWindow();
}

TEST_F(CompareViewInMainWindow, AnUnreachableFolderCancelsTheSynchronisation)
{
    CSettings job = MakeSmallJob();
    // Removed after the job was saved, so the job is still valid but names a left folder that is
    // not there.
    testsupport::RemoveTree(job.m_strLeftFolder.str());
    OpenWithJob(job);
    Frame()->OnSync();
    ASSERT_TRUE(PumpUntil([] { return !IsRunning(); }));
    PumpWaiting();
    // The compare that Synchronize needs first fails, and the run stops there: one box naming the
    // folder, no summary, and no pending synchronisation left over.
    EXPECT_EQ(AppState(), asCompareFailed);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find(job.m_strLeftFolder.str()), std::wstring::npos);
    EXPECT_EQ(m_summary.shown, 0);
    EXPECT_FALSE(testsupport::TestApp().g_bSyncAfterCompare.load());
    EXPECT_EQ(View()->GetResultList().GetItemCount(), 0);
    // The right folder still has just b.txt; a synchronisation would have made it 3 entries.
    EXPECT_EQ(testsupport::ReadTree(job.m_strRightFolder.str()).size(), 1u) << "nothing was synchronised";
}

TEST_F(CompareViewInMainWindow, AJobWithAPowerActionClosesTheMainWindowAndLeavesTheActionForTheEnd)
{
    const CSettings job = MakeSmallJob(paLogOff);
    OpenWithJob(job);
    // Taken before the run, since the frame cannot be asked for its handle once the window has
    // been destroyed.
    const HWND hMain = Frame()->m_hWnd;
    Frame()->OnSync();
    // Waits for the window to go and not for a state, because closing it is the last thing this
    // run does to the window.
    ASSERT_TRUE(PumpUntil([hMain] { return !::IsWindow(hMain); })) << "the main window stays open";
    EXPECT_EQ(m_summary.shown, 0) << "no summary for a job with a power action";
    // The action is only noted for the program's exit; the test's destructor clears it again.
    EXPECT_EQ(testsupport::TestApp().m_nExitAction.load(), paLogOff);
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(testsupport::ReadTree(job.m_strRightFolder.str()).size(), 3u) << "the synchronisation ran";
}

}  // namespace
