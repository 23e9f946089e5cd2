// The task list of a job: its rows are the job's tasks as the Task Scheduler holds them, New,
// Edit and Delete change them and tell the document and the other instances, and the dialog
// closes only through its Close button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/schedule/ScheduleDialogFixture.h"

using namespace scheduletest;

namespace
{
// Where the user clicked in the list, as the list tells its dialog.
void ClickList(CDlgScheduleHome& dlg, POINT pt)
{
    // The notification is sent to the dialog without a real click, so the list itself selects
    // nothing. With iItem at -1 no row is named either, which leaves ptAction as the only way to
    // tell what was hit.
    NMITEMACTIVATE click = {};
    click.hdr.hwndFrom = Item(dlg, IDC_SCHEDULE_TASKS);
    click.hdr.idFrom = IDC_SCHEDULE_TASKS;
    click.hdr.code = NM_CLICK;
    click.iItem = -1;
    click.ptAction = pt;
    dlg.SendMessage(WM_NOTIFY, IDC_SCHEDULE_TASKS, reinterpret_cast<LPARAM>(&click));
}

POINT RowCentre(HWND hList, int row)
{
    RECT rc = {};
    // LVM_GETITEMRECT reads the wanted part of the row from rc.left and then overwrites the whole
    // rectangle, so this has to be set before the call.
    rc.left = LVIR_BOUNDS;
    ::SendMessageW(hList, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
    // A row from (0, 20) to (200, 40) gives the point (100, 30), in the client coordinates that
    // ptAction uses.
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

struct ButtonsSeen
{
    bool edit = false;
    bool del = false;
};
ButtonsSeen Buttons(CDlgScheduleHome& dlg)
{
    return {::IsWindowEnabled(Item(dlg, IDC_SCHEDULE_EDIT)) != FALSE,
            ::IsWindowEnabled(Item(dlg, IDC_SCHEDULE_DELETE)) != FALSE};
}

class DlgScheduleHome : public ScheduleDialogTest
{
};
}  // namespace

TEST_F(DlgScheduleHome, ListsTheJobsTasksByNameWithoutTheirExtension)
{
    const std::wstring first = AddJobTask(L"");
    const std::wstring second = AddJobTask(L" (2)");
    // A task of another job of the program and one of another program stay out of the list.
    Track(m_baseName + L" other");
    // The same program, but the job name in its arguments has an x added. A comparison that looked
    // only at the start of the name would list this task wrongly.
    ASSERT_EQ(S_OK, MakeTask(m_baseName + L" other", GetModulePath(true).str(), L"-j \"" + m_jobName + L"x\"",
                             {EventTrigger(tkAtLogon)}));
    Track(m_baseName + L" foreign");
    // The arguments name the right job, but the program is another one, so matching the arguments
    // alone is not enough.
    ASSERT_EQ(S_OK, MakeTask(m_baseName + L" foreign", kQuotedProgram, L"-j \"" + m_jobName + L"\"",
                             {EventTrigger(tkAtLogon)}));
    // The tasks were made behind the document's back, so it is reloaded before the dialog opens on
    // its job.
    ReloadDocument();

    std::vector<std::wstring> rows, expected;
    std::wstring caption, header;
    int nColumnWidth = 0, nClientWidth = 0;
    const INT_PTR result = RunHome([&](CDlgScheduleHome& dlg) {
        const HWND hList = Item(dlg, IDC_SCHEDULE_TASKS);
        rows = Rows(hList);
        caption = TextOf(Item(dlg, IDC_SCHEDULE_JOB_NAME));
        // The list writes the header text into this buffer, and cchTextMax keeps it within the 256
        // characters. It is copied to header before the buffer goes out of scope.
        wchar_t text[256] = {};
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = text;
        column.cchTextMax = 256;
        ::SendMessageW(hList, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        header = text;
        nColumnWidth = column.cx;
        RECT rc = {};
        ::GetClientRect(hList, &rc);
        nClientWidth = rc.right;
        // Collected here because the dialog and its job are only at hand while the dialog runs.
        for (const CScheduleInfo& info : dlg.m_job.m_arrSchedules)
            expected.push_back(TaskNameWithoutExtension(info.m_strTaskName).str());
    });
    EXPECT_EQ(result, IDCANCEL);
    // Which tasks are listed and in what order are checked apart. The sorted copy is compared with
    // the two names, the longer coming second because the other is its beginning, and the unsorted
    // rows are compared with the job's own list.
    std::vector<std::wstring> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::wstring>{first, second}));
    // In the order of the job's task list.
    EXPECT_EQ(rows, expected);
    // The caption has to hold the job's name in quotation marks, and the next check makes sure
    // that no placeholder of the format string is left in it.
    EXPECT_NE(caption.find(L"\"" + m_jobName + L"\""), std::wstring::npos) << caption;
    EXPECT_EQ(caption.find(L"%s"), std::wstring::npos);
    EXPECT_EQ(header, LoadResString(IDS_TASK_LIST_HEADER).str());
    // The single column fills the list's client area exactly, so it neither leaves a gap nor needs
    // a horizontal scroll bar.
    EXPECT_EQ(nColumnWidth, nClientWidth);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(DlgScheduleHome, AJobWithoutTasksOpensWithEditAndDeleteDisabled)
{
    // Both flags and the row count start with the opposite of what is expected. If the lambda
    // never ran, the test would fail instead of passing on its initial values.
    ButtonsSeen seen{true, true};
    size_t nRows = 1;
    RunHome([&](CDlgScheduleHome& dlg) {
        nRows = Rows(Item(dlg, IDC_SCHEDULE_TASKS)).size();
        seen = Buttons(dlg);
    });
    EXPECT_EQ(nRows, 0u);
    EXPECT_FALSE(seen.edit);
    EXPECT_FALSE(seen.del);
}

TEST_F(DlgScheduleHome, AClickOnARowEnablesEditAndDeleteAndOneBesideTheRowsDisablesThem)
{
    AddJobTask(L"");
    ReloadDocument();
    ButtonsSeen onRow, beside;
    RunHome([&](CDlgScheduleHome& dlg) {
        const HWND hList = Item(dlg, IDC_SCHEDULE_TASKS);
        ClickList(dlg, RowCentre(hList, 0));
        onRow = Buttons(dlg);
        RECT rc = {};
        ::GetClientRect(hList, &rc);
        // Two pixels above the lower edge is well below the only row, so the click hits no item.
        ClickList(dlg, {rc.right / 2, rc.bottom - 2});
        beside = Buttons(dlg);
    });
    EXPECT_TRUE(onRow.edit);
    EXPECT_TRUE(onRow.del);
    EXPECT_FALSE(beside.edit);
    EXPECT_FALSE(beside.del);
}

TEST_F(DlgScheduleHome, ARowChosenWithTheKeyboardEnablesEditAndDelete)
{
    AddJobTask(L"");
    AddJobTask(L" (2)");
    ReloadDocument();
    // The states before the key start as true, because false is what the test expects to read.
    ButtonsSeen before{true, true}, chosen;
    std::vector<int> selection;
    RunHome([&](CDlgScheduleHome& dlg) {
        const HWND hList = Item(dlg, IDC_SCHEDULE_TASKS);
        before = Buttons(dlg);
        ::SetFocus(hList);
        ::SendMessageW(hList, WM_KEYDOWN, VK_END, 0);
        ::SendMessageW(hList, WM_KEYUP, VK_END, 0);
        // SendMessage returns only after the list has handled the key, so the selection and the
        // buttons can be read at once without pumping messages.
        selection = SelectedRows(hList);
        chosen = Buttons(dlg);
    });
    EXPECT_FALSE(before.edit);
    EXPECT_FALSE(before.del);
    // End moves to the last row, which is index 1 of the two.
    EXPECT_EQ(selection, std::vector<int>{1});
    EXPECT_TRUE(chosen.edit);
    EXPECT_TRUE(chosen.del);
}

TEST_F(DlgScheduleHome, EnterDoesNotCloseTheListAndCloseDoes)
{
    bool bOpenAfterEnter = false;
    const INT_PTR result = RunHome([&](CDlgScheduleHome& dlg) {
        // A dialog receives Enter as IDOK. The visibility is read right after it, while the dialog
        // would still be running if the press was ignored.
        Press(dlg, IDOK);
        bOpenAfterEnter = dlg.IsWindowVisible() != FALSE;
    });
    EXPECT_TRUE(bOpenAfterEnter);
    EXPECT_EQ(result, IDCANCEL);
}

// Esc and the caption's close button end the list as its Close button does, although the
// list ignores the dialog's own Cancel.
struct CloseCase
{
    const char* name;
    std::function<void(CDlgScheduleHome&)> close;
};

class CloseTaskList : public DlgScheduleHome, public testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseTaskList, EndsTheList)
{
    bool bEnded = false;
    const INT_PTR result = RunHome([&](CDlgScheduleHome& dlg) {
        GetParam().close(dlg);
        // ContinueModal turns false once the modal loop has been told to end. Reading it inside
        // the lambda ties the end to the close action just performed and not to anything that
        // happens later.
        bEnded = dlg.ContinueModal() == FALSE;
    });
    EXPECT_TRUE(bEnded);
    EXPECT_EQ(result, IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Table, CloseTaskList,
                         testing::Values(CloseCase{"Esc",
                                                   [](CDlgScheduleHome& dlg) {
                                                       MSG msg = {};
                                                       msg.hwnd = Item(dlg, IDC_SCHEDULE_TASKS);
                                                       msg.message = WM_KEYDOWN;
                                                       msg.wParam = VK_ESCAPE;
                                                       ::SetFocus(msg.hwnd);
                                                       // The message takes the path of a real message loop.
                                                       // Esc becomes a Cancel only while messages are
                                                       // translated for the dialog, so sending the key
                                                       // straight to the list would not test it.
                                                       if (!AfxPreTranslateMessage(&msg))
                                                           ::DispatchMessageW(&msg);
                                                   }},
                                         CloseCase{"CloseButtonOfTheCaption",
                                                   [](CDlgScheduleHome& dlg) {
                                                       dlg.SendMessage(WM_CLOSE);
                                                       // The dialog manager posts the Cancel of WM_CLOSE.
                                                       MSG msg = {};
                                                       // The lambda holds up the dialog's own loop, so the
                                                       // posted messages are fetched and dispatched here.
                                                       // Without this, the Cancel would still be waiting
                                                       // when the test asks whether the dialog has ended.
                                                       while (::PeekMessageW(&msg, dlg.m_hWnd, 0, 0, PM_REMOVE))
                                                           ::DispatchMessageW(&msg);
                                                   }}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

struct DeleteCase
{
    const char* name;
    int nTasks;
    int nSelected;               // -1: none
    int nDeletedRow;             // the row whose task goes, -1 for none
    std::vector<int> selection;  // selected rows afterwards
};

class DeleteTask : public DlgScheduleHome, public testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DeleteTask, DeletesOnlyTheSelectedTaskAndSelectsTheRowInItsPlace)
{
    const DeleteCase& c = GetParam();
    // The first task has no suffix and the others count from 2, so three tasks end in nothing, (2)
    // and (3).
    for (int i = 0; i < c.nTasks; ++i)
        AddJobTask(i == 0 ? L"" : L" (" + std::to_wstring(i + 1) + L")");
    ReloadDocument();

    std::vector<std::wstring> before, after;
    std::vector<int> selection;
    ButtonsSeen buttons;
    RunHome([&](CDlgScheduleHome& dlg) {
        const HWND hList = Item(dlg, IDC_SCHEDULE_TASKS);
        // The rows need not follow the order in which the tasks were made, so the task expected to
        // go is found by its row in this list and not by its suffix.
        before = Rows(hList);
        // With -1 no row is selected, and Delete is pressed all the same to show that no task is
        // lost.
        if (c.nSelected >= 0)
            SelectRow(hList, c.nSelected);
        Press(dlg, IDC_SCHEDULE_DELETE);
        after = Rows(hList);
        selection = SelectedRows(hList);
        buttons = Buttons(dlg);
    });
    // This has to be an ASSERT, because the row number below is used as an index into before.
    ASSERT_EQ(before.size(), static_cast<size_t>(c.nTasks));
    std::vector<std::wstring> kept = before;
    if (c.nDeletedRow >= 0) {
        EXPECT_FALSE(TaskExists(before[static_cast<size_t>(c.nDeletedRow)]));
        // What is left is both the set of tasks that must still exist and, in the same order, the
        // rows the list must show.
        kept.erase(kept.begin() + c.nDeletedRow);
    }
    for (const std::wstring& name : kept)
        EXPECT_TRUE(TaskExists(name)) << name;
    EXPECT_EQ(after, kept);
    EXPECT_EQ(selection, c.selection);
    // With no row left there is nothing to edit or delete, so both buttons have to be disabled
    // again.
    if (kept.empty()) {
        EXPECT_FALSE(buttons.edit);
        EXPECT_FALSE(buttons.del);
    }
    // No question is asked; the document holds the job as the Task Scheduler has it now.
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(DocumentJob().m_arrSchedules.size(), kept.size());
    // This is expected in NoneSelected too, where no task was deleted.
    ExpectOneUpdateNotice();
}

// The selection stays on the same row number unless that row is gone. In Middle, row 1 of three
// goes and the former row 2 moves up into its place. In Last, row 2 goes, only rows 0 and 1
// remain, and the selection falls back to 1.
INSTANTIATE_TEST_SUITE_P(Table, DeleteTask,
                         testing::Values(DeleteCase{"Last", 3, 2, 2, {1}}, DeleteCase{"Middle", 3, 1, 1, {1}},
                                         DeleteCase{"First", 3, 0, 0, {0}}, DeleteCase{"Only", 1, 0, 0, {}},
                                         DeleteCase{"NoneSelected", 2, -1, -1, {}}),
                         [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST_F(DlgScheduleHome, EditReloadsTheListFromTheTaskSchedulerAndKeepsTheSelection)
{
    // Wine has no property sheet of a task: the edit opens nothing, and the list is read anew.
    // Elsewhere the system's sheet would wait for a person.
    if (!IsRunningOnWine())
        GTEST_SKIP() << "the system's property sheet of a task would wait for a person";
    const std::wstring first = AddJobTask(L"");
    const std::wstring second = AddJobTask(L" (2)");
    const std::wstring third = AddJobTask(L" (3)");
    ReloadDocument();

    std::vector<std::wstring> before, after;
    std::vector<int> selection;
    std::wstring selectedBefore;
    RunHome([&](CDlgScheduleHome& dlg) {
        const HWND hList = Item(dlg, IDC_SCHEDULE_TASKS);
        before = Rows(hList);
        SelectRow(hList, 1);
        selectedBefore = before[1];
        // Meanwhile another program removes a task the list still shows.
        const std::wstring gone = before[0] == selectedBefore ? before[2] : before[0];
        // The task is removed past the dialog, so its row can disappear only if Edit reads the
        // Task Scheduler again.
        DeleteScheduledTask(gone.c_str());
        Press(dlg, IDC_SCHEDULE_EDIT);
        after = Rows(hList);
        selection = SelectedRows(hList);
    });
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(after.size(), 2u);
    // The selected task is searched for by name, so the test does not depend on the row it has
    // after the reload.
    EXPECT_NE(std::find(after.begin(), after.end(), selectedBefore), after.end());
    // The selection is kept by row number and not by task. If rows a, b, c have b selected and a
    // is removed, b moves up to row 0 while row 1, now c, is the selected one, provided the rest
    // keep their order.
    EXPECT_EQ(selection, std::vector<int>{1});
    EXPECT_TRUE(TaskExists(selectedBefore));
    EXPECT_EQ(DocumentJob().m_arrSchedules.size(), 2u);
    ExpectOneUpdateNotice();
}

TEST_F(DlgScheduleHome, NewAddsTheCreatedTaskToTheListAndTellsTheDocument)
{
    AddJobTask(L"");
    ReloadDocument();
    // Set before the list opens, because pressing New runs the new-task dialog inside that call.
    // When Press returns, the dialog has ended and the rows can be read.
    m_onMain = [&](CDlgScheduleMain& dlg) {
        Choose(dlg, IDC_SCHEDULE_KIND, 4);  // at system start
        Press(dlg, IDOK);
    };
    std::vector<std::wstring> rows;
    RunHome([&](CDlgScheduleHome& dlg) {
        Press(dlg, IDC_SCHEDULE_NEW);
        rows = Rows(Item(dlg, IDC_SCHEDULE_TASKS));
    });
    // Sorted because only the presence of the new task matters here, not its row.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::wstring>{m_baseName, m_baseName + L" (2)"}));
    // The plain name is taken by the task made at the start, so the new one gets the suffix (2).
    EXPECT_TRUE(TaskExists(m_baseName + L" (2)"));
    EXPECT_EQ(DocumentJob().m_arrSchedules.size(), 2u);
    ExpectOneUpdateNotice();
}

TEST_F(DlgScheduleHome, NewCancelledChangesNothing)
{
    // Starts with a filler entry, since an empty vector is the expected result and would otherwise
    // pass even if the rows were never read.
    std::vector<std::wstring> rows{L"not read"};
    RunHome([&](CDlgScheduleHome& dlg) {
        Press(dlg, IDC_SCHEDULE_NEW);
        rows = Rows(Item(dlg, IDC_SCHEDULE_TASKS));
    });
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(TaskExists(m_baseName));
    EXPECT_TRUE(Notices().empty());
}

// Each dialog opened from the list holds the one below it still: the list while the new-task
// dialog is open, the new-task dialog while its advanced options are open.
TEST_F(DlgScheduleHome, TheDialogsOpenedFromTheListAreModalOverTheOneThatOpenedThem)
{
    // The handles are shared by the three lambdas. Each is stored before the button that opens the
    // next dialog is pressed, so the inner lambda can look at the window below its own.
    HWND hHome = nullptr, hMain = nullptr, hMainOwner = nullptr, hAdvancedOwner = nullptr;
    bool bHomeEnabled = true, bMainEnabled = true;
    // The calls nest: New runs m_onMain, which presses Advanced, which runs this. The enabled
    // state of the lower window has to be read here, because it is enabled again once the upper
    // dialog closes.
    m_onAdvanced = [&](CDlgScheduleAdvnaced& dlg) {
        hAdvancedOwner = ::GetWindow(dlg.m_hWnd, GW_OWNER);
        bMainEnabled = ::IsWindowEnabled(hMain) != FALSE;
        Press(dlg, IDCANCEL);
    };
    m_onMain = [&](CDlgScheduleMain& dlg) {
        hMain = dlg.m_hWnd;
        hMainOwner = ::GetWindow(dlg.m_hWnd, GW_OWNER);
        bHomeEnabled = ::IsWindowEnabled(hHome) != FALSE;
        // Returns only after the advanced options have closed, so the dialogs end from the
        // innermost outwards and the next line cancels the new-task dialog itself.
        Press(dlg, IDC_SCHEDULE_ADVANCED);
        Press(dlg, IDCANCEL);
    };
    RunHome([&](CDlgScheduleHome& dlg) {
        hHome = dlg.m_hWnd;
        Press(dlg, IDC_SCHEDULE_NEW);
    });
    // Ownership and the disabled state are checked apart: the owner shows which window the dialog
    // was opened over, the disabled state that this window takes no input meanwhile.
    EXPECT_EQ(hMainOwner, hHome);
    EXPECT_FALSE(bHomeEnabled);
    EXPECT_EQ(hAdvancedOwner, hMain);
    EXPECT_FALSE(bMainEnabled);
}
