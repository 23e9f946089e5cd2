// The white child dialog under the task list and the trigger panels: everything drawn on
// white, and a panel that Enter or Esc cannot end.
#include <gtest/gtest.h>

#include "schedule/DlgScheduleDaily.h"
#include "tests/schedule/ScheduleDialogFixture.h"

using namespace scheduletest;

namespace
{
// The parent is created without WS_VISIBLE and stays hidden. IsWindowVisible would therefore be
// false for the panel even after ShowWindow, and a test has to read the panel's own style bit.
class DlgChild : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, L"Panels", WS_OVERLAPPEDWINDOW, 0, 0, 500, 300, nullptr, nullptr));
        ASSERT_TRUE(m_panel.Create(IDD_SCHEDULE_DAILY, &m_parent));
        m_panel.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp has failed, and then the panel may have no
        // window.
        if (m_panel.GetSafeHwnd() != nullptr)
            m_panel.DestroyWindow();
        m_parent.DestroyWindow();
    }

    CResourceHandleGuard m_guard{testsupport::TestApp().m_hResDll};
    CWnd m_parent;
    CDlgScheduleDaily m_panel;
};

COLORREF BrushColour(HBRUSH hBrush)
{
    // Zeroed first, so a handle that GetObject cannot read gives black and fails the comparison
    // with white.
    LOGBRUSH lb = {};
    ::GetObjectW(hBrush, sizeof(lb), &lb);
    return lb.lbColor;
}

struct ColourCase
{
    const char* name;
    UINT message;
    int nControl;  // 0: the dialog itself, -1: its first control (a label)
};

class WhiteBackground : public DlgChild, public testing::WithParamInterface<ColourCase>
{
};
}  // namespace

TEST_P(WhiteBackground, TheDialogAndItsControlsAreDrawnOnWhite)
{
    const ColourCase& c = GetParam();
    // Any value besides 0 and -1 is a control ID, looked up in the panel.
    const HWND hControl = c.nControl == 0    ? m_panel.m_hWnd
                          : c.nControl == -1 ? ::GetWindow(m_panel.m_hWnd, GW_CHILD)
                                             : Item(m_panel, c.nControl);
    ASSERT_NE(hControl, nullptr);
    const HDC hdc = ::GetDC(hControl);
    // A WM_CTLCOLOR message carries the device context and the control's handle, and its result is
    // the background brush. Sending it directly gives that brush without waiting for a repaint.
    const auto hBrush = reinterpret_cast<HBRUSH>(
        m_panel.SendMessage(c.message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hControl)));
    ::ReleaseDC(hControl, hdc);
    ASSERT_NE(hBrush, nullptr);
    // The handles are compared first: the answer has to be the panel's own brush, and another
    // white one would not do.
    EXPECT_EQ(hBrush, static_cast<HBRUSH>(m_panel.m_brBackground));
    EXPECT_EQ(BrushColour(hBrush), RGB(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Table, WhiteBackground,
                         testing::Values(ColourCase{"Dialog", WM_CTLCOLORDLG, 0},
                                         ColourCase{"Label", WM_CTLCOLORSTATIC, -1},
                                         ColourCase{"Edit", WM_CTLCOLOREDIT, IDC_SCHED_NUMBER},
                                         ColourCase{"Button", WM_CTLCOLORBTN, IDC_SCHED_NUMBER_SPIN},
                                         ColourCase{"ListOrScrollBar", WM_CTLCOLORSCROLLBAR, IDC_SCHED_NUMBER_SPIN}),
                         [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(DlgChild, EnterAndEscapeDoNotEndAPanel)
{
    // The default handlers of a CDialog call EndDialog, which hides a modeless dialog without
    // destroying it. That is why the window's existence and its visible bit are both checked
    // below.
    Press(m_panel, IDOK);
    Press(m_panel, IDCANCEL);
    EXPECT_TRUE(::IsWindow(m_panel.m_hWnd));
    EXPECT_NE(::GetWindowLongPtrW(m_panel.m_hWnd, GWL_STYLE) & WS_VISIBLE, 0);
}
