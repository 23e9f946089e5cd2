// The jobs list in the program's main window: it is the document's list and the pane the
// document reads the selection from, an activated row opens the job in the wizard, and the
// column widths survive closing the program.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "classlib/AfxModalHook.h"
#include "jobedit/PrptySheetJob.h"
#include "jobs/JobNotify.h"
#include "mainwnd/JobsListView.h"
#include "res/resource.h"
#include "tests/mainwnd/MainWndTestSupport.h"
#include "tests/support/TestApp.h"
#include "tests/support/TestFolders.h"

namespace mainwndtest {
namespace {

class JobsListInMainWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        for (const wchar_t* name : {L"Delta", L"Alpha", L"Charlie", L"Bravo"})
            MakeJob(name);
        Open();
        ASSERT_NE(List(), nullptr);
    }
    CJobsListView* List() const
    {
        return dynamic_cast<CJobsListView*>(Frame()->GetGroupPaneView(CMainFrame::kJobsListGroup, 0, 0));
    }
    std::vector<std::wstring> RowNames() const
    {
        std::vector<std::wstring> names;
        CListCtrl& list = List()->GetListCtrl();
        for (int row = 0; row < list.GetItemCount(); ++row)
            names.push_back(list.GetItemText(row, 0).str());
        return names;
    }
};

TEST_F(JobsListInMainWindow, IsTheDocumentsListAndShowsEveryJobByName)
{
    EXPECT_EQ(Document()->m_pJobsListView, List());
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha", L"Bravo", L"Charlie", L"Delta"}));
    EXPECT_EQ(Document()->m_arrJobs.size(), 4u);
    EXPECT_EQ(Document()->m_nSelectedItem, -1);
}

TEST_F(JobsListInMainWindow, TheDocumentReadsTheSelectionFromTheMainWindowsPane)
{
    SelectJob(L"Charlie");
    // Even a document that lost its own record of the list finds the pane through the window.
    CJobsListView* pRecorded = Document()->m_pJobsListView;
    Document()->m_pJobsListView = nullptr;
    const int index = Document()->GetSelectedJobIndex();
    const int row = index >= 0 ? Document()->FindJobItem(index) : -2;
    Document()->m_pJobsListView = pRecorded;
    ASSERT_GE(index, 0);
    EXPECT_EQ(Document()->m_arrJobs[static_cast<size_t>(index)].m_strName.str(), L"Charlie");
    EXPECT_EQ(row, 2);
}

// How a row is activated: a double click on it, or Enter while it is selected.
enum class Activation { doubleClick, enterKey };

class JobsListActivation : public JobsListInMainWindow, public testing::WithParamInterface<Activation> {};

TEST_P(JobsListActivation, OpensTheWizardOnTheSelectedJob)
{
    SelectJob(L"Bravo");
    std::vector<std::wstring> edited;
    {
        CModalHookScope hook([&](CWnd* pModal) {
            if (auto* pSheet = dynamic_cast<CPrptySheetJob*>(pModal))
                edited.push_back(pSheet->m_job.m_strName.str());
            ::PostMessageW(pModal->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        CListCtrl& list = List()->GetListCtrl();
        if (GetParam() == Activation::doubleClick) {
            CRect rc;
            list.GetItemRect(1, &rc, LVIR_BOUNDS);
            const LPARAM at = MAKELPARAM(rc.left + 5, (rc.top + rc.bottom) / 2);
            list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
            list.SendMessage(WM_LBUTTONUP, 0, at);
            list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            list.SendMessage(WM_LBUTTONUP, 0, at);
        } else {
            list.SetFocus();
            list.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        }
        PumpWaiting();
    }
    EXPECT_EQ(edited, std::vector<std::wstring>{L"Bravo"});
    EXPECT_EQ(testsupport::TestApp().m_nAppState.load(), 0);
    EXPECT_TRUE(m_boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, JobsListActivation, testing::Values(Activation::doubleClick, Activation::enterKey),
                         [](const testing::TestParamInfo<Activation>& info) {
                             return std::string(info.param == Activation::doubleClick ? "DoubleClick" : "EnterKey");
                         });

// What moves the rows between selecting a job and deleting it.
enum class Change {
    deletedAbove,   // another instance deleted a job whose row lies above
    insertedAbove,  // another instance added a job whose row goes above
    renamedAway,    // another instance renamed a job above to a name that sorts below
    renamedHere,    // the wizard renamed the selected job to a name that sorts first
};

struct DeleteAfterCase {
    const char* name;
    Change change;
    const wchar_t* deletedJob;  // the job the Delete command removes
    std::vector<std::wstring> rows;
};
using mainwndtest::operator<<;

class JobsListDeleteAfterChange : public JobsListInMainWindow, public testing::WithParamInterface<DeleteAfterCase> {
protected:
    // The recycle bin forgets what an earlier run left of the job's folder.
    static void ForgetRecycled(const std::wstring& name)
    {
        const std::wstring files = testsupport::TrashFilesFolder();
        testsupport::RemoveTree(files + L"\\" + name);
        const std::wstring info = files.substr(0, files.rfind(L'\\')) + L"\\info\\" + name + L".trashinfo";
        ::DeleteFileW(info.c_str());
    }
};

TEST_P(JobsListDeleteAfterChange, RemovesTheRowOfTheSelectedJob)
{
    const DeleteAfterCase& c = GetParam();
    ForgetRecycled(c.deletedJob);
    SelectJob(L"Charlie");
    CVastrelDoc* pDoc = Document();
    CSettings scratch;
    switch (c.change) {
    case Change::deletedAbove:
        ASSERT_TRUE(pDoc->OnJobNotify(JOB_NOTIFY(L'D', L"Alpha", L""), scratch).Succeeded());
        break;
    case Change::insertedAbove:
        MakeJob(L"Able");
        ASSERT_TRUE(pDoc->OnJobNotify(JOB_NOTIFY(L'I', L"Able", L""), scratch).Succeeded());
        break;
    case Change::renamedAway:
        testsupport::RemoveTree(JobFolder(L"Alpha"));
        MakeJob(L"Echo");
        ASSERT_TRUE(pDoc->OnJobNotify(JOB_NOTIFY(L'U', L"Echo", L"Alpha"), scratch).Succeeded());
        break;
    case Change::renamedHere: {
        // What the wizard's Finish does with the edited job once its folder has the new name.
        MakeJob(L"Aaron");
        const int index = pDoc->GetSelectedJobIndex();
        ASSERT_GE(index, 0);
        CSettings& job = pDoc->m_arrJobs[static_cast<size_t>(index)];
        job.m_strName = L"Aaron";
        List()->UpdateJobRow(job, pDoc->m_nSelectedItem);
        pDoc->UpdateAllViews(nullptr);
        break;
    }
    }
    m_nBoxAnswer = IDYES;
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_JOB_DELETE, 0), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find(c.deletedJob), std::wstring::npos) << "the question names the selected job";
    EXPECT_EQ(RowNames(), c.rows);
    EXPECT_EQ(Document()->m_arrJobs.size(), c.rows.size());
    ForgetRecycled(c.deletedJob);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, JobsListDeleteAfterChange,
    testing::Values(
        DeleteAfterCase{"AfterADeleteNoticeAbove", Change::deletedAbove, L"Charlie", {L"Bravo", L"Delta"}},
        DeleteAfterCase{"AfterAnInsertNoticeAbove", Change::insertedAbove, L"Charlie",
                        {L"Able", L"Alpha", L"Bravo", L"Delta"}},
        DeleteAfterCase{"AfterARenameNoticeFromAboveToBelow", Change::renamedAway, L"Charlie",
                        {L"Bravo", L"Delta", L"Echo"}},
        DeleteAfterCase{"AfterTheWizardRenamedTheSelectedJob", Change::renamedHere, L"Aaron",
                        {L"Alpha", L"Bravo", L"Delta"}}),
    mainwndtest::CaseName());

TEST_F(JobsListInMainWindow, ClosingTheProgramKeepsTheColumnWidthsForTheNextStart)
{
    const int widths[] = {151, 89, 173, 66};
    for (int column = 0; column < 4; ++column)
        List()->GetListCtrl().SetColumnWidth(column, widths[column]);
    Close();
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(m_profile->Read(CJobsListView::kWidthEntries[column]), widths[column]) << column;

    Open();
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(List()->GetListCtrl().GetColumnWidth(column), widths[column]) << column;
}

}  // namespace
}  // namespace mainwndtest
