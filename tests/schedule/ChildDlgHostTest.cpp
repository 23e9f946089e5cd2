// The host of the new-task dialog's panels: where a child goes in the frame, which child is
// shown, and that the host takes its children's windows with it.
#include <gtest/gtest.h>

#include <vector>

#include "schedule/ChildDlgHost.h"
#include "schedule/DlgScheduleAtLogon.h"
#include "tests/schedule/ScheduleDialogFixture.h"

using namespace scheduletest;

namespace
{
// The members are built in the order they are declared and destroyed in reverse, so m_guard is in
// place before the parent window or the host exists and goes after both.
class ChildDlgHost : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 700, 500,
                                      nullptr, nullptr));
        RECT rcClient = {};
        m_parent.GetClientRect(&rcClient);
        // The frame is kept in screen coordinates, so the client corner is converted first. With
        // the corner at (48, 61) on the screen, the frame starts at (68, 91).
        POINT origin = {0, 0};
        ::ClientToScreen(m_parent.m_hWnd, &origin);
        // A frame 20 pixels right of and 30 below the client area's corner, 400 by 300.
        m_rcFrame = {origin.x + 20, origin.y + 30, origin.x + 420, origin.y + 330};
    }
    void TearDown() override
    {
        // The host goes while the parent window still exists. Destroying the parent first would
        // destroy its child windows too, and the host would then be left with children whose
        // windows are gone.
        m_host.reset();
        m_parent.DestroyWindow();
    }

    // n children without controls of their own.
    void AddChildren(int n)
    {
        // A failed ASSERT_TRUE leaves only this helper, not the test that called it, so the test
        // goes on with fewer children.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(m_host->AddChild(new CDlgScheduleAtLogon(&m_parent), IDD_SCHEDULE_AT_LOGON, &m_parent));
    }
    std::vector<bool> Visible() const
    {
        std::vector<bool> visible;
        for (int i = 0; i < m_host->GetCount(); ++i)
            visible.push_back(m_host->GetChild(i)->IsWindowVisible() != FALSE);
        return visible;
    }
    // GetWindowRect answers in screen coordinates. Converting to the parent's client area makes
    // the result comparable with the offsets 20 and 30, wherever the parent stands.
    POINT ClientTopLeft(CWnd* pChild) const
    {
        RECT rc = {};
        pChild->GetWindowRect(&rc);
        POINT pt = {rc.left, rc.top};
        ::ScreenToClient(m_parent.m_hWnd, &pt);
        return pt;
    }

    CResourceHandleGuard m_guard{testsupport::TestApp().m_hResDll};
    CWnd m_parent;
    RECT m_rcFrame = {};
    // Held by pointer so that a test can destroy or replace the host while the parent window lives
    // on.
    std::unique_ptr<CChildDlgHost> m_host = std::make_unique<CChildDlgHost>();
};
}  // namespace

TEST_F(ChildDlgHost, ANewHostHasNoChildAndShowsNothing)
{
    EXPECT_EQ(m_host->GetCount(), 0);
    // -1 means that no child is current. It is also what a caller passes to ShowChild to ask for
    // the current one.
    EXPECT_EQ(m_host->m_nCurrent, -1);
    EXPECT_FALSE(m_host->m_bCentre);
    EXPECT_FALSE(m_host->ShowChild(-1));
    EXPECT_FALSE(m_host->ShowChild(0));
    EXPECT_FALSE(m_host->AddChild(nullptr, IDD_SCHEDULE_AT_LOGON, &m_parent));
    EXPECT_EQ(m_host->GetCount(), 0);
}

TEST_F(ChildDlgHost, AChildGoesToTheFramesCornerOrItsMiddle)
{
    for (bool bCentre : {false, true}) {
        // Each placement gets a new host, and the assignment destroys the previous one. The frame
        // and the centring flag are set before the child is added, because its position is read
        // straight after that.
        m_host = std::make_unique<CChildDlgHost>();
        m_host->m_rcFrame = m_rcFrame;
        m_host->m_bCentre = bCentre;
        AddChildren(1);
        CWnd* pChild = m_host->GetChild(0);
        RECT rc = {};
        pChild->GetWindowRect(&rc);
        const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
        const POINT pt = ClientTopLeft(pChild);
        if (bCentre) {
            // The space left over is halved on each axis. A child of 300 by 200 would stand at 20
            // + 50 = 70 and 30 + 50 = 80.
            EXPECT_EQ(pt.x, 20 + (400 - cx) / 2);
            EXPECT_EQ(pt.y, 30 + (300 - cy) / 2);
        } else {
            EXPECT_EQ(pt.x, 20);
            EXPECT_EQ(pt.y, 30);
        }
    }
}

TEST_F(ChildDlgHost, ShowsOneChildAtATime)
{
    m_host->m_rcFrame = m_rcFrame;
    AddChildren(7);
    // Adding a child does not show it; that takes a call of ShowChild.
    EXPECT_EQ(Visible(), std::vector<bool>(7, false));

    EXPECT_TRUE(m_host->ShowChild(-1));  // none current: the first
    EXPECT_EQ(m_host->m_nCurrent, 0);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, false, false, false, false}));

    EXPECT_TRUE(m_host->ShowChild(3));
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, true, false, false, false}));

    EXPECT_TRUE(m_host->ShowChild(-1));  // the current one again
    EXPECT_EQ(m_host->m_nCurrent, 3);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, true, false, false, false}));

    EXPECT_FALSE(m_host->ShowChild(7));  // past the last: nothing changes
    EXPECT_EQ(m_host->m_nCurrent, 3);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, true, false, false, false}));

    EXPECT_FALSE(m_host->ShowChild(-2));  // before the first: nothing changes either
    EXPECT_EQ(m_host->m_nCurrent, 3);

    EXPECT_TRUE(m_host->ShowChild(6));
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, false, false, false, true}));
}

TEST_F(ChildDlgHost, AChildWithoutAWindowIsNotShown)
{
    AddChildren(2);
    // Index 1 is within the two children added, so the refusal below has to come from the missing
    // window and not from the range.
    m_host->GetChild(1)->DestroyWindow();
    EXPECT_FALSE(m_host->ShowChild(1));
    // The current child has no window: nothing can be hidden, so nothing is switched.
    EXPECT_FALSE(m_host->ShowChild(0));
}

TEST_F(ChildDlgHost, TheHostTakesItsChildrensWindowsWithIt)
{
    AddChildren(3);
    // The raw handles are copied first, since the children cannot be asked once the host is gone.
    // The parent is still open at the check, so the windows can only have ended with the host.
    std::vector<HWND> windows;
    for (int i = 0; i < 3; ++i)
        windows.push_back(m_host->GetChild(i)->m_hWnd);
    m_host.reset();
    for (HWND hWnd : windows)
        EXPECT_FALSE(::IsWindow(hWnd));
}
