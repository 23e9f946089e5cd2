// The checkable group box: its title check box switches the controls inside its frame,
// nested groups follow their own titles, and clicks reach the owner as a button's would.
#include <gtest/gtest.h>

#include <vector>

#include "controls/CheckableGroupBox.h"
#include "tests/controls/ControlsTest.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controlstest;

namespace
{
// Runs the group box on a real modeless dialog and reads the enabled state that Windows holds for
// the controls around it. The fixture subclasses three group boxes, which stay plain until a test
// calls CreateTitleButton. The title is then switched by SetCheck, by button messages or by a
// simulated click, and the dialog records each click notice that arrives. The date group encloses
// the nested one; the size group stands apart and serves as the second member of a radio group.
class CGroupsDlg : public CDialog
{
public:
    std::vector<UINT> m_clicks;            // ids of the BN_CLICKED notices
    // Filled in step with the other two vectors, so one index describes one notice.
    std::vector<HWND> m_senders;
    std::vector<BOOL> m_insideAtNotice;    // was the inside edit enabled when the notice came

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // OK and Cancel are left to CDialog, which keeps their usual handling.
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) {
            m_clicks.push_back(LOWORD(wParam));
            m_senders.push_back(reinterpret_cast<HWND>(lParam));
            // Read while the notice is being handled; after the click has returned, the order of
            // switching and telling could no longer be seen.
            m_insideAtNotice.push_back(::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_INSIDE_EDIT)));
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

struct GroupBoxFixture : testing::Test
{
    // Declared before the dialog, so the test program is already the resource module when SetUp
    // loads the template.
    TestTemplates templates;
    CGroupsDlg dlg;
    CCheckableGroupBox date;
    CCheckableGroupBox nested;
    CCheckableGroupBox size;
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS_GROUPS));
        ASSERT_TRUE(date.SubclassDlgItem(IDC_GROUP_DATE, &dlg));
        ASSERT_TRUE(nested.SubclassDlgItem(IDC_GROUP_NESTED, &dlg));
        ASSERT_TRUE(size.SubclassDlgItem(IDC_GROUP_SIZE, &dlg));
    }
    // The windows go while the box objects still exist, since members are destroyed only after
    // TearDown.
    void TearDown() override { dlg.DestroyWindow(); }
    // Reports the control's own flag; a disabled parent would not show here.
    BOOL Enabled(UINT nID) { return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, nID)); }
    // BM_CLICK acts as a press and release, so the title changes its own check and notifies its
    // parent, the group box.
    void ClickTitle(CCheckableGroupBox& box) { box.GetTitleButton().SendMessage(BM_CLICK); }
};
}  // namespace

TEST_F(GroupBoxFixture, TheTitleCoversTheCaptionAndIsWiderThanItsText)
{
    date.CreateTitleButton(BS_AUTOCHECKBOX);
    CButton& title = date.GetTitleButton();
    ASSERT_TRUE(title.IsWindow());
    EXPECT_EQ(title.GetDlgCtrlID(), 0xFFFF);
    EXPECT_EQ(::GetParent(title.m_hWnd), date.m_hWnd);
    EXPECT_TRUE(title.IsWindowVisible());
    EXPECT_FALSE(title.GetStyle() & WS_TABSTOP);
    CString text;
    title.GetWindowText(text);
    EXPECT_STREQ(text, L"Date filter");
    EXPECT_EQ(title.SendMessage(WM_GETFONT), date.SendMessage(WM_GETFONT));

    SIZE extent{};
    HDC hDC = ::GetDC(date.m_hWnd);
    // Without the group box's font in the context, the extent would be that of the default font.
    HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HFONT>(date.SendMessage(WM_GETFONT)));
    ::GetTextExtentPoint32W(hDC, L"Date filter", 11, &extent);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(date.m_hWnd, hDC);
    RECT rcBox{}, rcTitle{};
    date.GetWindowRect(&rcBox);
    title.GetWindowRect(&rcTitle);
    EXPECT_EQ(rcTitle.left - rcBox.left, 5);
    EXPECT_EQ(rcTitle.top, rcBox.top);
    // The extra 25 pixels are on top of the text, so a caption 60 pixels wide gives a title of 85.
    EXPECT_EQ(rcTitle.right - rcTitle.left, extent.cx + 25);
    EXPECT_EQ(rcTitle.bottom - rcTitle.top, extent.cy);
}

TEST_F(GroupBoxFixture, ClearingTheTitleDisablesEverythingInsideButNotAnEnclosingFrame)
{
    date.CreateTitleButton(BS_AUTOCHECKBOX);
    date.SetCheck(BST_CHECKED);
    EXPECT_TRUE(Enabled(IDC_INSIDE_EDIT));
    date.SetCheck(BST_UNCHECKED);
    EXPECT_FALSE(Enabled(IDC_INSIDE_EDIT));
    EXPECT_FALSE(Enabled(IDC_PARTLY_EDIT));  // overlaps the frame only partly
    EXPECT_TRUE(Enabled(IDC_OUTER_FRAME));
    EXPECT_TRUE(Enabled(IDC_OUTSIDE_EDIT));
    EXPECT_TRUE(Enabled(IDC_SIZE_EDIT));
    // The group box itself must stay enabled: its title is a child window and would get no clicks
    // under a disabled parent.
    EXPECT_TRUE(date.IsWindowEnabled());
    EXPECT_EQ(date.GetCheck(), BST_UNCHECKED);
    date.SetCheck(BST_CHECKED);
    EXPECT_TRUE(Enabled(IDC_INSIDE_EDIT));
    EXPECT_TRUE(Enabled(IDC_PARTLY_EDIT));
}

TEST_F(GroupBoxFixture, ADisabledGroupKeepsItsInsideDisabledUntilItIsEnabled)
{
    date.CreateTitleButton(BS_AUTOCHECKBOX);
    date.SetCheck(BST_UNCHECKED);
    date.EnableWindow(FALSE);
    EXPECT_FALSE(date.GetTitleButton().IsWindowEnabled());
    // The check is stored but not applied while the group is disabled. Enabling the group below
    // then brings the inside edit back without another SetCheck.
    date.SetCheck(BST_CHECKED);
    EXPECT_FALSE(Enabled(IDC_INSIDE_EDIT));
    date.EnableWindow(TRUE);
    EXPECT_TRUE(date.GetTitleButton().IsWindowEnabled());
    EXPECT_TRUE(Enabled(IDC_INSIDE_EDIT));
}

TEST_F(GroupBoxFixture, ANestedGroupFollowsItsOwnTitle)
{
    date.CreateTitleButton(BS_AUTOCHECKBOX);
    nested.CreateTitleButton(BS_AUTOCHECKBOX);
    nested.SetCheck(BST_UNCHECKED);
    // Switching the outer group on enables the nested group box and its title, but the nested edit
    // still obeys the nested title, which is off.
    date.SetCheck(BST_CHECKED);
    EXPECT_TRUE(nested.IsWindowEnabled());
    EXPECT_TRUE(nested.GetTitleButton().IsWindowEnabled());
    EXPECT_FALSE(Enabled(IDC_NESTED_EDIT));
    EXPECT_TRUE(Enabled(IDC_INSIDE_EDIT));

    date.SetCheck(BST_UNCHECKED);
    EXPECT_FALSE(nested.IsWindowEnabled());
    EXPECT_FALSE(nested.GetTitleButton().IsWindowEnabled());
    EXPECT_FALSE(Enabled(IDC_NESTED_EDIT));

    nested.SetCheck(BST_CHECKED);  // the outer group is off: stays disabled
    EXPECT_FALSE(Enabled(IDC_NESTED_EDIT));
    // The nested check set while the outer group was off takes effect now.
    date.SetCheck(BST_CHECKED);
    EXPECT_TRUE(Enabled(IDC_NESTED_EDIT));
}

TEST_F(GroupBoxFixture, WithoutATitleTheCheckIsUnknownAndSettingItDoesNothing)
{
    // The value -1 differs from both BST_UNCHECKED (0) and BST_CHECKED (1), so "no title" can be
    // told from "off".
    EXPECT_EQ(date.GetCheck(), -1);
    date.SetCheck(BST_UNCHECKED);
    EXPECT_TRUE(Enabled(IDC_INSIDE_EDIT));
    EXPECT_EQ(date.SendMessage(BM_GETCHECK), -1);
}

// WithParamInterface adds only the parameter; TestWithParam would bring in testing::Test a second
// time beside the fixture.
class GroupBoxTitleStyle : public GroupBoxFixture, public testing::WithParamInterface<UINT>
{
};

TEST_P(GroupBoxTitleStyle, AnyOtherStyleLeavesAPlainGroupBox)
{
    date.CreateTitleButton(GetParam());
    EXPECT_FALSE(date.GetTitleButton().IsWindow());
    // No child window of any kind may be left behind, not even a hidden one.
    EXPECT_EQ(::GetWindow(date.m_hWnd, GW_CHILD), nullptr);
    EXPECT_EQ(date.GetCheck(), -1);
}

INSTANTIATE_TEST_SUITE_P(Styles, GroupBoxTitleStyle,
                         testing::Values(BS_PUSHBUTTON, BS_CHECKBOX, BS_3STATE, BS_AUTO3STATE, BS_RADIOBUTTON));

TEST_F(GroupBoxFixture, TheButtonMessagesOfTheGroupBoxReachTheTitle)
{
    date.CreateTitleButton(BS_AUTOCHECKBOX);
    EXPECT_EQ(date.SendMessage(BM_SETCHECK, BST_CHECKED), 0);
    EXPECT_EQ(date.SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_TRUE(Enabled(IDC_INSIDE_EDIT));
    date.SendMessage(BM_SETCHECK, BST_UNCHECKED);
    // Asking the title directly shows that the message was passed on and not just remembered by
    // the group box.
    EXPECT_EQ(date.GetTitleButton().SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_FALSE(Enabled(IDC_INSIDE_EDIT));
}

TEST_F(GroupBoxFixture, AClickOnTheTitleTellsTheOwnerAfterTheControlsAreSwitched)
{
    date.CreateTitleButton(BS_AUTOCHECKBOX);
    date.SetCheck(BST_CHECKED);
    ClickTitle(date);
    EXPECT_EQ(date.GetCheck(), BST_UNCHECKED);
    ASSERT_EQ(dlg.m_clicks.size(), 1u);
    EXPECT_EQ(dlg.m_clicks[0], static_cast<UINT>(IDC_GROUP_DATE));
    // The dialog sees the group box as sender, with the group box's id, not the title and its
    // 0xFFFF.
    EXPECT_EQ(dlg.m_senders[0], date.m_hWnd);
    EXPECT_FALSE(dlg.m_insideAtNotice[0]);
    ClickTitle(date);
    ASSERT_EQ(dlg.m_clicks.size(), 2u);
    EXPECT_TRUE(dlg.m_insideAtNotice[1]);
}

TEST_F(GroupBoxFixture, TheFocusIsHandedToTheTitle)
{
    date.CreateTitleButton(BS_AUTOCHECKBOX);
    date.SetFocus();
    EXPECT_EQ(::GetFocus(), date.GetTitleButton().m_hWnd);
}

TEST_F(GroupBoxFixture, ARadioTitleClearsTheOtherGroupsOfItsRadioGroup)
{
    // Windows clears automatic radio buttons only among siblings. Each title here has its own
    // group box as parent, so the clearing across groups has to go by the radio group number.
    date.CreateTitleButton(BS_AUTORADIOBUTTON);
    size.CreateTitleButton(BS_AUTORADIOBUTTON);
    date.SetRadioGroup(1);
    size.SetRadioGroup(1);
    size.SetCheck(BST_CHECKED);
    EXPECT_TRUE(Enabled(IDC_SIZE_EDIT));
    ClickTitle(date);
    EXPECT_EQ(date.GetCheck(), BST_CHECKED);
    EXPECT_TRUE(Enabled(IDC_INSIDE_EDIT));
    EXPECT_EQ(size.GetCheck(), BST_UNCHECKED);
    EXPECT_FALSE(Enabled(IDC_SIZE_EDIT));

    size.SetRadioGroup(2);  // another radio group is left alone
    size.SetCheck(BST_CHECKED);
    // Date is in group 1 and size now in group 2, so both can be checked at once.
    ClickTitle(date);
    EXPECT_EQ(size.GetCheck(), BST_CHECKED);
}

TEST(CheckableGroupBoxClass, IsKnownByItsRunTimeClass)
{
    CCheckableGroupBox box;
    EXPECT_TRUE(box.IsKindOf(RUNTIME_CLASS(CCheckableGroupBox)));
    EXPECT_TRUE(box.IsKindOf(RUNTIME_CLASS(CButton)));
    EXPECT_STREQ(box.GetRuntimeClass()->m_lpszClassName, "CCheckableGroupBox");
}

// Two frames that partly overlap each take the other for a control inside, and so for a nested
// group: an update must still end, each box updated once, whatever starts it.
namespace
{
enum GroupStep { checkFirst, clearFirst, checkSecond, clearSecond, clickFirst, disableFirst, enableFirst };

struct OverlapCase
{
    const char* name;
    std::vector<GroupStep> steps;
    BOOL firstEdit;   // the edit inside the first frame alone
    BOOL sharedEdit;  // the edit where both frames overlap
    BOOL secondEdit;  // the edit inside the second frame alone
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

class OverlappingGroupBoxes : public testing::TestWithParam<OverlapCase>
{
protected:
    TestTemplates templates;
    CGroupsDlg dlg;
    CCheckableGroupBox first;
    CCheckableGroupBox second;
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS_OVERLAPPING_GROUPS));
        ASSERT_TRUE(first.SubclassDlgItem(IDC_GROUP_FIRST, &dlg));
        ASSERT_TRUE(second.SubclassDlgItem(IDC_GROUP_SECOND, &dlg));
        first.CreateTitleButton(BS_AUTOCHECKBOX);
        second.CreateTitleButton(BS_AUTOCHECKBOX);
    }
    void TearDown() override { dlg.DestroyWindow(); }
    BOOL Enabled(UINT nID) { return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, nID)); }
};
}  // namespace

TEST_P(OverlappingGroupBoxes, EachUpdateEndsAndSwitchesBothFrames)
{
    const OverlapCase& c = GetParam();
    for (GroupStep step : c.steps) {
        switch (step) {
        case checkFirst: first.SetCheck(BST_CHECKED); break;
        case clearFirst: first.SetCheck(BST_UNCHECKED); break;
        case checkSecond: second.SetCheck(BST_CHECKED); break;
        case clearSecond: second.SetCheck(BST_UNCHECKED); break;
        case clickFirst: first.GetTitleButton().SendMessage(BM_CLICK); break;
        case disableFirst: first.EnableWindow(FALSE); break;
        case enableFirst: first.EnableWindow(TRUE); break;
        }
    }
    EXPECT_EQ(Enabled(IDC_FIRST_EDIT), c.firstEdit);
    EXPECT_EQ(Enabled(IDC_SHARED_EDIT), c.sharedEdit);
    EXPECT_EQ(Enabled(IDC_SECOND_EDIT), c.secondEdit);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OverlappingGroupBoxes,
    testing::Values(OverlapCase{"CheckingOne", {checkFirst}, TRUE, FALSE, FALSE},
                    OverlapCase{"CheckingBoth", {checkSecond, checkFirst}, TRUE, TRUE, TRUE},
                    OverlapCase{"ClearingOneOfBoth", {checkSecond, checkFirst, clearFirst}, FALSE, FALSE, FALSE},
                    OverlapCase{"ClearingTheOther", {checkSecond, checkFirst, clearSecond}, FALSE, FALSE, FALSE},
                    OverlapCase{"ClickingTheTitle", {clickFirst}, TRUE, FALSE, FALSE},
                    OverlapCase{"DisablingAndEnablingTheBox", {checkSecond, checkFirst, disableFirst, enableFirst},
                                TRUE, TRUE, TRUE}),
    [](const auto& info) { return std::string(info.param.name); });
