/*
 * Builds and takes down the surroundings of a jobs list test and performs the steps the tests
 * share. The constructor redirects the data folder, message boxes and clock before it makes the
 * document, and the destructor undoes this with the windows going first. Tests write jobs with
 * MakeJob, call Open to get frame and view, drive the list through window messages and read its
 * rows back as strings. The list can be used only between Open and Close, because Close clears
 * both window pointers.
 */
#include "tests/mainwnd/JobsListViewFixture.h"

#include "classlib/AfxApp.h"
#include "common/PathHelpers.h"
#include "tests/support/TestApp.h"
#include "tests/support/TestFolders.h"

namespace jobslisttest {

JobsListTest::JobsListTest()
{
    m_root = testsupport::NewScratchFolder(L"jobslist");
    m_appData = std::make_unique<testsupport::ScopedAppDataFolder>(m_root + L"\\AppData");
    EXPECT_TRUE(m_appData->Active()) << "the test cannot have a data folder of its own";
    // Answering IDOK at once keeps a modal box from halting the run.
    m_previousHook = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT) {
        m_boxes.push_back(text.str());
        return IDOK;
    });
    // The third field is the day of the week, so this is 14 March 2026, 09:26:53.
    m_now = SYSTEMTIME{2026, 3, 0, 14, 9, 26, 53, 0};
    m_previousClock = AfxSetLocalTimeSource([this](SYSTEMTIME& now) { now = m_now; });
    m_doc = std::make_unique<CVastrelDoc>();
}

JobsListTest::~JobsListTest()
{
    // The frame was created with a plain pointer to the document, so the windows must go before
    // it.
    Close();
    m_doc.reset();
    AfxSetLocalTimeSource(m_previousClock);
    AfxSetMessageBoxHook(m_previousHook);
    m_appData.reset();
    testsupport::RemoveTree(m_root);
}

std::wstring JobsListTest::JobFolder(const std::wstring& name) const { return GetDataFolder() + L"\\" + name; }

CSettings JobsListTest::MakeJob(const std::wstring& name, int status, DATE lastRun)
{
    CSettings job;
    job.m_strName = name.c_str();
    job.m_strLeftFolder = (m_root + L"\\left").c_str();
    job.m_strRightFolder = (m_root + L"\\right").c_str();
    job.m_nStatus = status;
    // With 0.0 the job keeps the last run it was constructed with.
    if (lastRun != 0.0)
        job.m_dtLastRun = COleDateTime(lastRun);
    CErrorInfo saved = job.Save();
    EXPECT_TRUE(saved.Succeeded()) << "the job " << testing::PrintToString(name) << " cannot be saved";
    return job;
}

void JobsListTest::RemoveJob(const std::wstring& name) { testsupport::RemoveTree(JobFolder(name)); }

void JobsListTest::Open(int width, int height)
{
    ASSERT_EQ(m_pFrame, nullptr);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CJobsListView);
    context.m_pCurrentDoc = m_doc.get();
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Jobs", WS_OVERLAPPEDWINDOW, CRect(0, 0, width, height), nullptr, nullptr, 0,
                               &context));
    // Stored before the view is looked up, so that Close still destroys the frame if that lookup
    // fails.
    m_pFrame = pFrame;
    m_pView = dynamic_cast<CJobsListView*>(CWnd::FromHandlePermanent(::GetDlgItem(*pFrame, AFX_IDW_PANE_FIRST)));
    ASSERT_NE(m_pView, nullptr);
    m_pFrame->RecalcLayout();
    m_pView->SendMessage(WM_INITIALUPDATE);
}

void JobsListTest::Close()
{
    if (m_pFrame != nullptr)
        m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    m_pView = nullptr;
}

std::vector<std::wstring> JobsListTest::RowNames() const
{
    std::vector<std::wstring> names;
    for (int row = 0; row < List().GetItemCount(); ++row)
        names.push_back(RowText(row, 0));
    return names;
}

std::wstring JobsListTest::RowText(int row, int column) const { return List().GetItemText(row, column).str(); }

std::vector<std::wstring> JobsListTest::JobNames() const
{
    std::vector<std::wstring> names;
    for (const CSettings& job : m_doc->m_arrJobs)
        names.push_back(job.m_strName.str());
    return names;
}

void JobsListTest::SelectRow(int row)
{
    List().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void JobsListTest::ClickAt(POINT pt, bool doubleClick)
{
    LPARAM at = MAKELPARAM(pt.x, pt.y);
    List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    List().SendMessage(WM_LBUTTONUP, 0, at);
    if (doubleClick) {
        List().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        List().SendMessage(WM_LBUTTONUP, 0, at);
    }
}

POINT JobsListTest::PointInRow(int row) const
{
    CRect rc;
    List().GetItemRect(row, &rc, LVIR_BOUNDS);
    return POINT{rc.left + 5, (rc.top + rc.bottom) / 2};
}

POINT JobsListTest::PointBelowRows() const
{
    CRect rc;
    // Needs at least one row. With rows 20 high ending at 100 the point is at 130, the middle of
    // the second empty row.
    List().GetItemRect(List().GetItemCount() - 1, &rc, LVIR_BOUNDS);
    return POINT{rc.left + 5, rc.bottom + 3 * rc.Height() / 2};
}

}  // namespace jobslisttest
