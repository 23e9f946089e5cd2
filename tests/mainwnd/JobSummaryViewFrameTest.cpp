// The job summary in the program's main window: the right pane of the jobs list's group, set up
// by the window's first update, showing the job selected in the list beside it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "mainwnd/JobSummaryView.h"
#include "mainwnd/MainFrame.h"
#include "tests/mainwnd/MainWndTestSupport.h"

namespace {

class SummaryInMainWindow : public mainwndtest::MainWindowTest {
protected:
    CJobSummaryView* Summary()
    {
        CView* pView = Frame()->GetGroupPaneView(CMainFrame::kJobsListGroup, 0, 1);
        if (pView == nullptr || !pView->IsKindOf(RUNTIME_CLASS(CJobSummaryView)))
            return nullptr;
        return static_cast<CJobSummaryView*>(pView);
    }
    // The name the summary shows; empty for the no-job text.
    std::wstring ShownName()
    {
        const auto lines = Summary()->ComposeShownLines();
        if (lines.size() == 1 && lines[0].nKind == CJobSummaryView::lkNoJob)
            return std::wstring();
        return static_cast<LPCWSTR>(lines[0].strText);
    }
};

}  // namespace

TEST_F(SummaryInMainWindow, IsTheRightPaneOfTheJobsListWithItsBackgroundLoaded)
{
    Open();
    CJobSummaryView* pSummary = Summary();
    ASSERT_NE(pSummary, nullptr);
    EXPECT_EQ(pSummary->GetDocument(), Document());
    EXPECT_EQ(pSummary->m_cxBitmap, 52);
    EXPECT_EQ(pSummary->m_cyBitmap, 1600);
}

TEST_F(SummaryInMainWindow, ShowsTheJobSelectedInTheList)
{
    MakeJob(L"Letters");
    MakeJob(L"Music");
    Open();
    ASSERT_NE(Summary(), nullptr);
    EXPECT_EQ(ShownName(), L"");
    SelectJob(L"Music");
    EXPECT_EQ(ShownName(), L"Music");
    SelectJob(L"Letters");
    EXPECT_EQ(ShownName(), L"Letters");
}
