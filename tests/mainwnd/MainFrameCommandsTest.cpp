// The main window's commands: which are usable in each run state with and without a selected
// job, the job dialogs, deleting a job, the web pages, the notices and activation that other
// instances send, and what closing the window or the end of the session does to a run.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "classlib/AfxCmdUI.h"
#include "classlib/AfxModalHook.h"
#include "classlib/AfxPropSheet.h"
#include "classlib/AfxResource.h"
#include "common/ProgramFile.h"
#include "common/ResStrings.h"
#include "common/VastrelAppBase.h"
#include "jobedit/PrptySheetJob.h"
#include "mainwnd/CompareResultView.h"
#include "mainwnd/JobsListView.h"
#include "mainwnd/MainFrame.h"
#include "reports/DlgReports.h"
#include "reports/SiteAddress.h"
#include "res/resource.h"
#include "schedule/DlgScheduleHome.h"
#include "tests/mainwnd/MainWndTestSupport.h"
#include "tests/support/TestApp.h"
#include "tests/support/FileTree.h"
#include "tests/support/TestFolders.h"

namespace {

using mainwndtest::MainWindowTest;
using testsupport::TestApp;

using mainwndtest::operator<<;

// Ends a modal dialog or sheet the way its Cancel button does.
void CancelModal(CWnd* pModal)
{
    // A property sheet runs its own buttons, so it is asked to press Cancel through
    // PSM_PRESSBUTTON. A plain dialog gets the WM_COMMAND that a click on its Cancel button would
    // send.
    if (dynamic_cast<CPropertySheet*>(pModal) != nullptr)
        pModal->SendMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
    else
        pModal->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// The run state sits in the application object as an atomic. Reading and writing it here skips the
// program's own transitions, so a test can put the window in a run state although no worker is
// running.
LONG State() { return TestApp().m_nAppState.load(); }
void SetState(LONG state) { TestApp().m_nAppState = state; }

// Fixture with two jobs, Alpha and Beta, and an open main window with no job selected. Commands go
// in as window messages, and results are read back both from the document and from the list on
// screen.
class MainFrameCommands : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The jobs are made before the window opens, because the tests expect to find both of them
        // already loaded in the document and the list.
        MakeJob(L"Alpha");
        MakeJob(L"Beta");
        Open();
    }
    // SendMessage returns after the command has been handled. A command that opens a modal dialog
    // therefore blocks here until a hook closes that dialog.
    void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
    bool Enabled(UINT nID)
    {
        // Runs the same update query that a menu or toolbar item makes. With TRUE as the second
        // argument, a command that has no handler comes out disabled, so a typo in a message map
        // shows up as well.
        CTestCmdUI state;
        state.m_nID = nID;
        state.DoUpdate(Frame(), TRUE);
        return state.m_bEnabled != FALSE;
    }
    // Names held by the document, sorted so that the comparison does not depend on the order of
    // the job array.
    std::vector<std::wstring> JobNames()
    {
        std::vector<std::wstring> names;
        for (const CSettings& job : Document()->m_arrJobs)
            names.push_back(job.m_strName.str());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Names in the first column of the list control, left in row order. Comparing them separately
    // from JobNames shows whether the list on screen has kept up with the document.
    std::vector<std::wstring> RowNames()
    {
        std::vector<std::wstring> names;
        CListCtrl& list = Frame()->GetJobsListView()->GetListCtrl();
        for (int i = 0; i < list.GetItemCount(); ++i)
            names.push_back(list.GetItemText(i, 0).str());
        return names;
    }
};

// ---- which commands are usable

struct UpdateCase {
    // One row of the table: a run state, whether a job is selected, and the complete set of usable
    // commands. A ruled command missing from the set must be disabled.
    LONG state;
    bool selected;
    std::set<UINT> enabled;
};

constexpr UINT kNew = ID_JOB_NEW, kEdit = ID_JOB_EDIT, kDelete = ID_JOB_DELETE, kSchedule = ID_JOB_SCHEDULE,
               kReports = ID_JOB_VIEW_REPORTS, kSync = ID_COMMAND_SYNC, kCompare = ID_COMMAND_COMPARE,
               kStop = ID_COMMAND_STOP, kMain = ID_COMMAND_MAIN_WINDOW;

// The selection matters in state 0 alone: without a job just New is usable, with one also Edit,
// Delete, Schedule, Reports, Sync and Compare. In the other listed states both rows are the same,
// for example Stop and nothing else in state 4.
const UpdateCase kUpdateCases[] = {
    {0, false, {kNew}},
    {0, true, {kNew, kEdit, kDelete, kSchedule, kReports, kSync, kCompare}},
    {1, false, {}},
    {1, true, {}},
    {2, false, {}},
    {2, true, {}},
    {3, false, {}},
    {3, true, {}},
    {4, false, {kStop}},
    {4, true, {kStop}},
    {6, false, {kSync, kCompare, kMain}},
    {6, true, {kSync, kCompare, kMain}},
    {7, false, {}},
    {7, true, {}},
    {8, false, {kStop}},
    {8, true, {kStop}},
    {9, false, {kSync, kCompare, kMain}},
    {9, true, {kSync, kCompare, kMain}},
    {10, false, {kSync, kCompare, kMain}},
    {10, true, {kSync, kCompare, kMain}},
    {11, false, {kMain}},
    {11, true, {kMain}},
};

TEST_F(MainFrameCommands, EachRunStateAndSelectionEnablesExactlyItsCommands)
{
    // These commands depend on the run state and are checked in both directions, enabled and
    // disabled. The second array holds the ones that must stay usable in every row of the table.
    const UINT ruled[] = {kNew, kEdit, kDelete, kSchedule, kReports, kSync, kCompare, kStop, kMain};
    const UINT always[] = {ID_APP_EXIT, ID_HELP_HOME_PAGE, ID_HELP_CHECK_FOR_UPDATES, ID_HELP_TECHNICAL_SUPPORT};
    for (const UpdateCase& c : kUpdateCases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.selected ? " with" : " without")
                                        << " a selected job");
        SetState(c.state);
        // The index is written straight into the document, without selecting a row in the list; -1
        // means that no job is selected.
        Document()->m_nSelectedItem = c.selected ? 0 : -1;
        for (UINT id : ruled)
            EXPECT_EQ(Enabled(id), c.enabled.count(id) == 1) << "command " << id;
        for (UINT id : always)
            EXPECT_TRUE(Enabled(id)) << "command " << id;
    }
    // Leaves no selection and state 0 behind, so that closing the window does not act on the last
    // row's state.
    Document()->m_nSelectedItem = -1;
    SetState(0);
}

// Sends the command straight to the window, past any greyed menu item or button, so the frame
// itself has to refuse it.
TEST_F(MainFrameCommands, DisabledCommandDoesNotRunFromItsKeyOrButton)
{
    int opened = 0;
    // The hook closes whatever opens; otherwise a dialog that opened by mistake would hang the
    // test inside SendMessage instead of failing it.
    CModalHookScope hook([&](CWnd* pModal) {
        ++opened;
        CancelModal(pModal);
    });
    SetState(asComparing);
    Command(ID_JOB_NEW);
    EXPECT_EQ(opened, 0) << "New is not usable while a compare runs";
    SetState(asIdle);
    // The same command in the idle state is the counter-check: it shows that the hook does count
    // dialogs, so the zero above was a real refusal.
    Command(ID_JOB_NEW);
    EXPECT_EQ(opened, 1);
}

// ---- the job dialogs

struct DialogCase {
    const char* name;
    UINT command;
    bool selected;
    bool opens;
    // Run state seen from inside the dialog, as opposed to the idle state expected once it has
    // closed.
    LONG stateWhileOpen;
    bool fromResourceLibrary;  // the dialog's template lives in the resource library
};

class JobDialogs : public MainFrameCommands, public testing::WithParamInterface<DialogCase> {};

TEST_P(JobDialogs, RunModallyInTheirRunStateWithTheSelectedJob)
{
    const DialogCase& c = GetParam();
    // Beta is the second job, so code that wrongly took the first one would report Alpha.
    if (c.selected)
        SelectJob(L"Beta");
    // The starting values match none of the expected results, so a hook that did not run, or met
    // another kind of dialog, cannot pass by accident.
    int opened = 0;
    LONG state = -1;
    HINSTANCE resources = nullptr;
    std::wstring jobName = L"(none)";
    CModalHookScope hook([&](CWnd* pModal) {
        ++opened;
        // State and resource handle have to be read while the dialog is up, since the run state is
        // back to idle by the time Command returns.
        state = State();
        resources = AfxGetResourceHandle();
        // The type of the window tells which dialog opened. The job sheet and the schedule dialog
        // carry a copy of the job to read the name from; the reports dialog is marked with a fixed
        // text instead.
        if (auto* pSheet = dynamic_cast<CPrptySheetJob*>(pModal))
            jobName = pSheet->m_job.m_strName.str();
        if (auto* pDlg = dynamic_cast<CDlgScheduleHome*>(pModal))
            jobName = pDlg->m_job.m_strName.str();
        if (dynamic_cast<CDlgReports*>(pModal) != nullptr)
            jobName = L"(reports)";
        CancelModal(pModal);
    });
    Command(c.command);
    EXPECT_EQ(opened, c.opens ? 1 : 0);
    EXPECT_EQ(State(), asIdle) << "the run state is idle again when the dialog has closed";
    if (!c.opens)
        return;
    EXPECT_EQ(state, c.stateWhileOpen);
    // Compares two truths: whether the library was the resource source while the dialog was open,
    // and whether this case says it should be.
    EXPECT_EQ(resources == GetResourceLibrary(), c.fromResourceLibrary);
    // A new job has no name yet, so New expects an empty text. Edit and Schedule expect Beta, the
    // job selected above.
    const std::wstring expectedJob = c.command == ID_JOB_NEW            ? L""
                                     : c.command == ID_JOB_VIEW_REPORTS ? L"(reports)"
                                                                        : L"Beta";
    EXPECT_EQ(jobName, expectedJob);
}

// Reports is the odd one out: the run state stays idle while it is open, and its template does not
// come from the resource library. New is the one case that runs without a selected job.
INSTANTIATE_TEST_SUITE_P(
    Commands, JobDialogs,
    testing::Values(DialogCase{"NewOpensTheWizardForANewJob", ID_JOB_NEW, false, true, asNewJobWizard, true},
                    DialogCase{"EditOpensTheWizardOnTheSelectedJob", ID_JOB_EDIT, true, true, asJobDialog, true},
                    DialogCase{"ScheduleOpensTheTaskListOfTheSelectedJob", ID_JOB_SCHEDULE, true, true, asJobDialog,
                               true},
                    DialogCase{"ViewReportsOpensTheProgramsReportsDialog", ID_JOB_VIEW_REPORTS, true, true, asIdle,
                               false}),
    mainwndtest::CaseName());

TEST_F(MainFrameCommands, EditAndScheduleWithoutASelectedJobOpenNothing)
{
    int opened = 0;
    CModalHookScope hook([&](CWnd* pModal) {
        ++opened;
        CancelModal(pModal);
    });
    // The handlers are called directly, which passes by the check that disables their commands.
    // They need a guard of their own for the case of no selected job.
    Frame()->OnJobEdit();
    Frame()->OnJobSchedule();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(State(), asIdle);
}

TEST_F(MainFrameCommands, SelectedJobIsTheJobOfTheSelectedRowByItsExactName)
{
    SelectJob(L"Beta");
    EXPECT_EQ(Frame()->GetSelectedJob().m_strName.str(), L"Beta");
    SelectJob(L"Alpha");
    // The left folder is compared too, to show that the whole job belongs to the selected row and
    // not just its name.
    const CSettings job = Frame()->GetSelectedJob();
    EXPECT_EQ(job.m_strName.str(), L"Alpha");
    EXPECT_EQ(job.m_strLeftFolder.str(), (m_root + L"\\Alpha left"));
}

// ---- deleting a job

TEST_F(MainFrameCommands, DeleteAnsweredNoChangesNothing)
{
    SelectJob(L"Beta");
    const int selected = Document()->m_nSelectedItem;
    // The answer must be set before the command is sent, because the question is asked and
    // answered inside Command.
    m_nBoxAnswer = IDNO;
    Command(ID_JOB_DELETE);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find(L"Beta"), std::wstring::npos) << "the question names the job";
    // The second button of a Yes/No box is No, so pressing Enter on the question deletes nothing.
    // The masks leave out any other flags the box may carry.
    EXPECT_EQ(m_boxTypes[0] & (MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK),
              static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_TRUE(testsupport::PathExists(JobFolder(L"Beta")));
    EXPECT_EQ(JobNames(), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    // Refusing must leave no trace at all: folder, document, list and selection stay, and no
    // notice goes out.
    EXPECT_EQ(Document()->m_nSelectedItem, selected);
    EXPECT_TRUE(TestApp().PostedNotices().empty());
}

// Empties the recycle bin of what an earlier run of the test left of a job's folder, so the
// folder lands there under its own name.
void ForgetRecycledFolder(const std::wstring& name)
{
    const std::wstring files = testsupport::TrashFilesFolder();
    testsupport::RemoveTree(files + L"\\" + name);
    // The info folder lies beside the files folder, so the last path part is cut off and replaced:
    // "...\files" becomes "...\info\Beta.trashinfo". The info file has to go as well, since it too
    // keeps the name taken in the trash.
    const std::wstring info = files.substr(0, files.rfind(L'\\')) + L"\\info\\" + name + L".trashinfo";
    ::DeleteFileW(info.c_str());
}

TEST_F(MainFrameCommands, DeleteAnsweredYesMovesTheJobToTheRecycleBinAndTellsTheOtherInstances)
{
    const std::wstring trash = testsupport::TrashFilesFolder();
    // Must come before the deletion. A Beta left in the recycle bin by an earlier run would
    // satisfy the check below even if nothing had been moved there.
    ForgetRecycledFolder(L"Beta");
    SelectJob(L"Beta");
    m_nBoxAnswer = IDYES;
    Command(ID_JOB_DELETE);
    ASSERT_EQ(m_boxes.size(), 1u) << "only the question: the deletion succeeded";
    EXPECT_FALSE(testsupport::PathExists(JobFolder(L"Beta")));
    EXPECT_TRUE(testsupport::PathExists(trash + L"\\Beta")) << "the folder went to the recycle bin";
    EXPECT_TRUE(testsupport::PathExists(JobFolder(L"Alpha")));
    EXPECT_EQ(JobNames(), (std::vector<std::wstring>{L"Alpha"}));
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha"}));
    // The deleted job was the selected one, so the selection is dropped and does not slide to
    // Alpha.
    EXPECT_EQ(Document()->m_nSelectedItem, -1);

    // One deletion posts exactly one notice: code D with the job's name and an empty second name.
    // Each entry pairs the notice with the window that sent it.
    const auto notices = TestApp().PostedNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first.nCode, L'D');
    EXPECT_STREQ(notices[0].first.szName, L"Beta");
    EXPECT_STREQ(notices[0].first.szName2, L"");
    EXPECT_EQ(notices[0].second, Frame()->m_hWnd) << "the main window is the sender, so it ignores its own notice";
    ForgetRecycledFolder(L"Beta");
}

TEST_F(MainFrameCommands, DeleteThatFailsSaysWhyAndKeepsTheJobSelected)
{
    SelectJob(L"Beta");
    const int selected = Document()->m_nSelectedItem;
    // Gone from disk behind the program's back: the shell cannot delete it.
    testsupport::RemoveTree(JobFolder(L"Beta"));
    // The question is still answered with Yes, so the failure comes from the shell operation and
    // not from the user.
    m_nBoxAnswer = IDYES;
    Command(ID_JOB_DELETE);
    ASSERT_EQ(m_boxes.size(), 2u) << "the question, then the failure";
    EXPECT_NE(m_boxes[1].find(L"Beta"), std::wstring::npos) << "the failure names the job";
    EXPECT_EQ(m_boxTypes[1] & (MB_TYPEMASK | MB_ICONMASK), static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    // The job stays in the document and the list although its folder is gone: a failed deletion
    // does not take it out of either.
    EXPECT_EQ(JobNames(), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    EXPECT_EQ(Document()->m_nSelectedItem, selected);
    EXPECT_TRUE(TestApp().PostedNotices().empty()) << "nothing was deleted, so nobody is told";
}

TEST_F(MainFrameCommands, DeleteWithoutASelectedJobAsksNothing)
{
    // Called directly, because the disabled command would not reach the handler without a
    // selection.
    Frame()->OnJobDelete();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(JobNames().size(), 2u);
}

// ---- notices and activation from other instances

struct NoticeCase {
    const char* name;
    bool fromOwnWindow;
    bool applied;
};

class OtherInstanceNotices : public MainFrameCommands, public testing::WithParamInterface<NoticeCase> {};

TEST_P(OtherInstanceNotices, OfAnotherInstanceAreAppliedAndTheWindowsOwnAreIgnored)
{
    CString name;
    // The message name joins the formatted file version and a fixed GUID with an underscore.
    // Windows gives every program that registers the same text the same number, so the test gets
    // the number the frame listens for.
    name.Format(L"%s_%s", FormatFileVersion(L"%d"), CMainFrame::kJobNotifyGuid);
    const UINT message = RegisterWindowMessageW(name);
    // The message itself carries nothing but the sender's handle. The notice is fetched
    // separately, so it has to be in place before the message is sent.
    TestApp().SetNoticeToRead(JOB_NOTIFY(L'D', L"Alpha", L""));
    // The other sender's handle is not used as a window here; it just has to differ from the
    // frame's own.
    const HWND sender = GetParam().fromOwnWindow ? Frame()->m_hWnd : reinterpret_cast<HWND>(0x1234);
    Frame()->SendMessage(message, reinterpret_cast<WPARAM>(sender), 0);
    // Replaces the deletion of Alpha with a notice that names no job, so that it is not there to
    // be read again later.
    TestApp().SetNoticeToRead(JOB_NOTIFY(L'X', L"", L""));
    const std::vector<std::wstring> expected =
        GetParam().applied ? std::vector<std::wstring>{L"Beta"} : std::vector<std::wstring>{L"Alpha", L"Beta"};
    EXPECT_EQ(JobNames(), expected);
}

INSTANTIATE_TEST_SUITE_P(Senders, OtherInstanceNotices,
                         testing::Values(NoticeCase{"AnotherInstance", false, true},
                                         NoticeCase{"OwnWindow", true, false}),
                         mainwndtest::CaseName());

TEST_F(MainFrameCommands, SecondStartShowsTheHiddenWindow)
{
    CString name;
    name.Format(L"%s_%s", FormatFileVersion(L"%d"), CMainFrame::kActivateGuid);
    // Without this the visible window at the end would prove nothing.
    ASSERT_FALSE(Frame()->IsWindowVisible());
    Frame()->SendMessage(RegisterWindowMessageW(name), 0, 0);
    EXPECT_TRUE(Frame()->IsWindowVisible());
}

struct ActivationCase {
    const char* name;
    int showBefore;  // how the window is shown when the second start asks for it
    bool minimised;  // as it is afterwards
};

class SecondStart : public MainFrameCommands, public testing::WithParamInterface<ActivationCase> {};

TEST_P(SecondStart, ShowsTheWindowAndKeepsItsSizeAndPlace)
{
    CString name;
    name.Format(L"%s_%s", FormatFileVersion(L"%d"), CMainFrame::kActivateGuid);
    Frame()->ShowWindow(GetParam().showBefore);
    // Windows requires the length field to be filled in before GetWindowPlacement is called.
    WINDOWPLACEMENT before{};
    before.length = sizeof(before);
    Frame()->GetWindowPlacement(&before);
    Frame()->SendMessage(RegisterWindowMessageW(name), 0, 0);
    // A minimised window still counts as visible, so this holds for both cases; the next check
    // tells them apart.
    EXPECT_TRUE(Frame()->IsWindowVisible());
    EXPECT_EQ(Frame()->IsIconic() != FALSE, GetParam().minimised);
    WINDOWPLACEMENT after{};
    after.length = sizeof(after);
    Frame()->GetWindowPlacement(&after);
    // rcNormalPosition is the restored rectangle even while the window is minimised, so the same
    // comparison serves both cases.
    EXPECT_TRUE(EqualRect(&after.rcNormalPosition, &before.rcNormalPosition));
}

INSTANTIATE_TEST_SUITE_P(Windows, SecondStart,
                         testing::Values(ActivationCase{"Normal", SW_SHOWNORMAL, false},
                                         ActivationCase{"MinimisedStaysMinimised", SW_SHOWMINIMIZED, true}),
                         mainwndtest::CaseName());

// ---- keys where the compare results are shown

struct ResultKeyCase {
    const char* name;
    UINT message;
    WPARAM key;
    bool alt;
    LONG state;  // in which the command is usable
};

class KeysOverTheResults : public MainFrameCommands, public testing::WithParamInterface<ResultKeyCase> {
protected:
    void TearDown() override
    {
        // The keyboard state belongs to the thread and outlives the window. An Alt key left down
        // would reach the tests that follow.
        BYTE keys[256] = {};
        ::SetKeyboardState(keys);
    }
};

TEST_P(KeysOverTheResults, RunTheirCommandFromTheResultList)
{
    const ResultKeyCase& c = GetParam();
    SelectJob(L"Alpha");
    Frame()->SwitchViewGroup(L"CompareResult");
    Frame()->RecalcLayout();
    SetState(c.state);
    // Raised first, so that Stop has something to clear.
    g_bRunAllowed = 1;
    BYTE keys[256] = {};
    if (c.alt)
        keys[VK_MENU] = 0x80;
    ::SetKeyboardState(keys);
    // The key as the message loop gets it while the result list has the focus.
    MSG msg{};
    // The message is addressed to the list, a window deep inside the frame. The key must find its
    // command although the frame is not the target.
    msg.hwnd = Frame()->GetCompareResultView()->GetResultList().m_hWnd;
    msg.message = c.message;
    msg.wParam = c.key;
    // Bit 29 is the context code that says Alt is down, and the low bits are the repeat count,
    // here 1.
    msg.lParam = c.alt ? (1 << 29) | 1 : 1;
    ASSERT_NE(msg.hwnd, nullptr);
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // The two commands leave different traces. Stop clears the run flag and leaves the state to
    // the worker, so the test sets idle itself. Main Window sets the state back to idle and gives
    // the jobs splitter the first pane id again.
    if (c.key == VK_ESCAPE) {
        EXPECT_EQ(g_bRunAllowed.load(), 0) << "Stop did not run";
        SetState(asIdle);
    } else {
        EXPECT_EQ(State(), asIdle) << "Main Window did not run";
        EXPECT_EQ(Frame()->GetGroupSplitter(L"JobsList")->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    }
    g_bRunAllowed = 1;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysOverTheResults,
                         testing::Values(ResultKeyCase{"AltHomeGoesToTheMainWindow", WM_SYSKEYDOWN, VK_HOME, true,
                                                       asCompared},
                                         ResultKeyCase{"EscStops", WM_KEYDOWN, VK_ESCAPE, false, asComparing}),
                         mainwndtest::CaseName());

// ---- web pages

struct PageCase {
    // The url is the part after the site address; the expected text is put together from both.
    const char* name;
    UINT command;
    std::wstring url;
};

class WebPages : public MainFrameCommands, public testing::WithParamInterface<PageCase> {};

TEST_P(WebPages, OpenTheirAddressOnTheMakersSite)
{
    Command(GetParam().command);
    // Must stop here on failure, since the next line reads the first entry.
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], GetSiteAddress().str() + GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, WebPages,
    testing::Values(PageCase{"HomePage", ID_HELP_HOME_PAGE, L"/"},
                    PageCase{"TechnicalSupport", ID_HELP_TECHNICAL_SUPPORT, L"/pc_sync_support.htm"},
                    PageCase{"CheckForUpdates", ID_HELP_CHECK_FOR_UPDATES, L"/checkupdate.php?ver=2.0.4266"}),
    mainwndtest::CaseName());

// ---- stopping and closing

TEST_F(MainFrameCommands, StopClearsBothRunFlags)
{
    SetState(asComparing);
    g_bRunAllowed = 1;
    // Both flags are raised first: the one that lets the run go on and the one that would start a
    // synchronization after the compare.
    TestApp().g_bSyncAfterCompare = TRUE;
    Frame()->OnStop();
    EXPECT_EQ(g_bRunAllowed.load(), 0);
    EXPECT_FALSE(TestApp().g_bSyncAfterCompare.load());
    EXPECT_EQ(State(), asComparing) << "the worker ends the run; Stop waits for nothing";
    // No worker exists to end the run, so the test puts the state back before the window closes.
    SetState(asIdle);
}

struct CloseCase {
    const char* name;
    LONG state;
    bool cleared;
};

class ClosingDuringARun : public MainFrameCommands, public testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingDuringARun, ClearsTheRunFlagsOnlyWhileAWorkerRuns)
{
    SetState(GetParam().state);
    g_bRunAllowed = 1;
    TestApp().g_bSyncAfterCompare = TRUE;
    // No worker runs here; the state alone tells the window one does.
    m_window->Close();
    // Comparing with the case's value checks both directions: in Comparing the flags must be down,
    // in Compared they must still be up.
    EXPECT_EQ(g_bRunAllowed.load() == 0, GetParam().cleared);
    EXPECT_EQ(!TestApp().g_bSyncAfterCompare.load(), GetParam().cleared);
    EXPECT_NE(m_profile->Read(L"showCmd"), -1) << "the placement is saved in every state";
    SetState(asIdle);
}

TEST_P(ClosingDuringARun, EndOfTheSessionClearsTheFlagsLikeClosing)
{
    SetState(GetParam().state);
    g_bRunAllowed = 1;
    TestApp().g_bSyncAfterCompare = TRUE;
    // WM_ENDSESSION with FALSE reports that the session goes on after all, for instance because
    // another program refused to end.
    Frame()->SendMessage(WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(g_bRunAllowed.load(), 1) << "a session that goes on changes nothing";
    EXPECT_TRUE(TestApp().g_bSyncAfterCompare.load());
    // TRUE means the session is really ending. The flags are still up from before, so a change
    // here comes from this message.
    Frame()->SendMessage(WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(g_bRunAllowed.load() == 0, GetParam().cleared);
    EXPECT_EQ(!TestApp().g_bSyncAfterCompare.load(), GetParam().cleared);
    SetState(asIdle);
}

INSTANTIATE_TEST_SUITE_P(States, ClosingDuringARun,
                         testing::Values(CloseCase{"Idle", asIdle, false},
                                         CloseCase{"CompareStarting", asCompareStarting, true},
                                         CloseCase{"Comparing", asComparing, true},
                                         CloseCase{"Compared", asCompared, false},
                                         CloseCase{"SynchronizationStarting", asSyncStarting, true},
                                         CloseCase{"Synchronizing", asSynchronizing, true},
                                         CloseCase{"Synchronized", asSynchronized, false}),
                         mainwndtest::CaseName());

}  // namespace
