// The options link: it tells its parent of each click and ends its hover on a timer tick.
#include <gtest/gtest.h>

#include <vector>

#include "controls/UrlLabel.h"
#include "tests/controls/ControlsTest.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controlstest;

namespace
{
class CNoticeDlg : public CDialog
{
public:
    // The two vectors grow together, so the same index in both belongs to the same click.
    std::vector<WPARAM> m_notices;
    std::vector<LPARAM> m_params;

protected:
    afx_msg LRESULT OnUrlLabelClicked(WPARAM wParam, LPARAM lParam)
    {
        m_notices.push_back(wParam);
        m_params.push_back(lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// A registered message gets its number at run time, so the map entry takes the variable that holds
// it and not a constant.
BEGIN_MESSAGE_MAP(CNoticeDlg, CDialog)
    ON_REGISTERED_MESSAGE(WM_URLLABEL_CLICKED, &CNoticeDlg::OnUrlLabelClicked)
END_MESSAGE_MAP()

struct UrlLabelFixture : testing::Test
{
    TestTemplates templates;
    CNoticeDlg dlg;
    CUrlLabel label;
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS_LABELS));
        ASSERT_TRUE(label.SubclassDlgItem(IDC_URL_LABEL, &dlg));
    }
    void TearDown() override
    {
        label.DestroyWindow();
        dlg.DestroyWindow();
    }
    COLORREF TextColour() { return AskCtlColor(dlg.m_hWnd, label.m_hWnd).crText; }
    // A timer tick of the hover timer whose message position is the screen point pt.
    void TickWithPointerAt(POINT pt)
    {
        ::SetCursorPos(pt.x, pt.y);
        // A posted message carries the cursor position at the time of posting, which a sent one
        // would not, so the cursor is moved first and the queue is pumped before the checks.
        label.PostMessage(WM_TIMER, CUrlLabel::HOVER_TIMER, 0);
        PumpMessages();
    }
};
}  // namespace

TEST(UrlLabelMessage, IsTheRegisteredNameOfTheNotice)
{
    // Registration gives 0 on failure, and two failures would compare equal in the next check.
    EXPECT_NE(WM_URLLABEL_CLICKED, 0u);
    EXPECT_EQ(WM_URLLABEL_CLICKED, ::RegisterWindowMessageW(L"{E6EB4740-D507-45d8-B4D6-663A2B017584}"));
}

TEST_F(UrlLabelFixture, EachClickTellsTheParentAndTheLinkStaysVisited)
{
    ShellCallsFake fake;
    EXPECT_EQ(TextColour(), RGB(0, 0, 238));
    label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_EQ(TextColour(), RGB(85, 26, 139));
    // The link is already visited here, and this click still has to send a notice: two clicks, two
    // entries.
    label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ASSERT_EQ(dlg.m_notices.size(), 2u);
    EXPECT_EQ(dlg.m_notices[0], static_cast<WPARAM>(IDC_URL_LABEL));
    EXPECT_EQ(dlg.m_params[1], 0);
    EXPECT_TRUE(label.IsVisited());
    EXPECT_TRUE(fake.files.empty());  // it opens nothing itself
}

TEST_F(UrlLabelFixture, HoverEndsAtTheFirstTickWithThePointerOutside)
{
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(label.IsHovered());
    EXPECT_NE(::GetCapture(), label.m_hWnd);  // no capture taken
    EXPECT_TRUE(IsUnderlined(label.m_hWnd));
    EXPECT_EQ(TextColour(), RGB(255, 0, 0));

    RECT rc{};
    label.GetWindowRect(&rc);
    // Window rectangles are in screen coordinates, as the cursor position is. This tick falls 2
    // pixels inside the label and must keep the hover, so the next one, 40 pixels past the lower
    // right corner, shows that the position and not the tick itself ends it.
    TickWithPointerAt(POINT{rc.left + 2, rc.top + 2});
    EXPECT_TRUE(label.IsHovered());

    TickWithPointerAt(POINT{rc.right + 40, rc.bottom + 40});
    EXPECT_FALSE(label.IsHovered());
    EXPECT_FALSE(IsUnderlined(label.m_hWnd));
    EXPECT_EQ(TextColour(), RGB(0, 0, 238));
}

TEST_F(UrlLabelFixture, ShowsTheHandCursor)
{
    EXPECT_EQ(label.GetLinkCursor(), ::LoadCursorW(nullptr, IDC_HAND));
    // A nonzero answer ends the cursor handling, so no later handler puts another cursor in place.
    EXPECT_TRUE(label.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(label.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(UrlLabelFixture, TheBackgroundColourFillsTheWholeLabel)
{
    label.SetBkColor(RGB(255, 255, 255));
    CtlColorAnswer answer = AskCtlColor(dlg.m_hWnd, label.m_hWnd);
    EXPECT_EQ(answer.crBack, RGB(255, 255, 255));
    EXPECT_EQ(BrushColour(answer.hBrush), RGB(255, 255, 255));

    RECT rc{};
    label.GetClientRect(&rc);
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would have no colours to check.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rc.right, rc.bottom);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    // Black first, so white pixels found afterwards come from the erase. Right and bottom are
    // exclusive, hence the - 1 in the last check.
    RECT all{0, 0, rc.right, rc.bottom};
    ::FillRect(hDC, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(label.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC)));
    EXPECT_EQ(::GetPixel(hDC, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(hDC, rc.right - 1, rc.bottom - 1), RGB(255, 255, 255));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
}

TEST_F(UrlLabelFixture, ChangedColoursShowInTheLink)
{
    label.SetColors(RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3));
    EXPECT_EQ(TextColour(), RGB(1, 1, 1));
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(TextColour(), RGB(3, 3, 3));
}
