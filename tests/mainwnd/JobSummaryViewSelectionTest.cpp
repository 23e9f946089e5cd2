// The job summary beside a real jobs list on a real document: it follows the list's selection
// and is redrawn whenever the selection changes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/AfxDocView.h"
#include "common/ResStrings.h"
#include "common/ValueSets.h"
#include "jobs/JobNotify.h"
#include "mainwnd/JobSummaryView.h"
#include "res/resource.h"
#include "tests/mainwnd/JobsListViewFixture.h"

namespace {

// The summary is created on m_doc, the document the list shows, so a row selected through the list
// can be read back from the lines the summary composes.
class SummaryOfSelectedJob : public jobslisttest::JobsListTest {
protected:
    void SetUp() override
    {
        // The two statuses differ in colour: Alpha's failures must show in kFailedColour, Beta's
        // in kValueColour. A summary that kept the colour of the former job would be noticed.
        MakeJob(L"Alpha", lrsSynchronizedWithFailures);
        MakeJob(L"Beta", lrsNeverRun);
        Open();
        ASSERT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
        CCreateContext context;
        context.m_pCurrentDoc = m_doc.get();
        context.m_pNewViewClass = RUNTIME_CLASS(CJobSummaryView);
        m_pSummary = static_cast<CJobSummaryView*>(RUNTIME_CLASS(CJobSummaryView)->CreateObject());
        ASSERT_TRUE(m_pSummary->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), m_pFrame,
                                       AFX_IDW_PANE_FIRST + 1, &context));
        m_pSummary->OnInitialUpdate();
        // A hidden window collects no update region, so Invalidated() would report false whatever
        // happened. SW_SHOWNA shows the frame without activating it.
        m_pFrame->ShowWindow(SW_SHOWNA);
    }

    // The name the summary shows; empty when it shows the no-job text.
    std::wstring ShownName()
    {
        const auto lines = m_pSummary->ComposeShownLines();
        if (lines.size() == 1 && lines[0].nKind == CJobSummaryView::lkNoJob)
            return std::wstring();
        EXPECT_GT(lines.size(), 3u);
        return static_cast<LPCWSTR>(lines[0].strText);
    }

    COLORREF ShownStatusColour()
    {
        const auto lines = m_pSummary->ComposeShownLines();
        EXPECT_GT(lines.size(), 3u);
        // The status is the third line, after the name and the last edit. The size check keeps the
        // no-job text, a single line, from being indexed at 2; the expectation above has then
        // already failed the test.
        return lines.size() > 2 ? lines[2].crText : 0;
    }

    bool Invalidated()
    {
        RECT rc{};
        // With FALSE the call neither erases nor validates, so asking does not change the answer
        // and a test can ask again after its next step.
        return ::GetUpdateRect(m_pSummary->m_hWnd, &rc, FALSE) != FALSE;
    }

    CJobSummaryView* m_pSummary = nullptr;
};

}  // namespace

TEST_F(SummaryOfSelectedJob, ShowsTheJobOfTheSelectedRowAndNothingBeforeARowIsSelected)
{
    EXPECT_EQ(ShownName(), L"");
    SelectRow(1);
    EXPECT_EQ(ShownName(), L"Beta");
    EXPECT_EQ(ShownStatusColour(), CJobSummaryView::kValueColour);
    SelectRow(0);
    EXPECT_EQ(ShownName(), L"Alpha");
    EXPECT_EQ(ShownStatusColour(), CJobSummaryView::kFailedColour);
}

TEST_F(SummaryOfSelectedJob, EverySelectionChangeRedrawsTheSummary)
{
    SelectRow(0);
    // Selecting row 0 has itself left an update region. It is dropped here so that what is found
    // later can come only from selecting row 1.
    m_pSummary->ValidateRect(nullptr);
    ASSERT_FALSE(Invalidated());
    SelectRow(1);
    EXPECT_TRUE(Invalidated());
}

TEST_F(SummaryOfSelectedJob, ADoubleClickBesideTheRowsShowsTheNoJobTextThoughTheRowStaysHighlighted)
{
    SelectRow(1);
    ASSERT_EQ(ShownName(), L"Beta");
    m_pSummary->ValidateRect(nullptr);
    ClickAt(PointBelowRows(), true);
    ASSERT_EQ(SelectedRow(), 1) << "the row is highlighted again by the first click";
    EXPECT_EQ(ShownName(), L"");
    EXPECT_TRUE(Invalidated());
}

TEST_F(SummaryOfSelectedJob, ADeleteNoticeOfTheSelectedJobRedrawsTheSummaryWithoutIt)
{
    SelectRow(1);
    ASSERT_EQ(ShownName(), L"Beta");
    m_pSummary->ValidateRect(nullptr);
    CSettings job;
    ASSERT_TRUE(m_doc->OnJobNotify(JOB_NOTIFY(L'D', L"Beta", L""), job).Succeeded());
    EXPECT_EQ(ShownName(), L"");
    EXPECT_TRUE(Invalidated());
}
