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
#include "mainwnd/JobsListView.h"
#include "tests/mainwnd/MainWndTestSupport.h"
#include "tests/support/TestApp.h"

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
