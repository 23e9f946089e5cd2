// The power options dialog: what it shows for the job's action, how the check box governs the
// four choices, and what it hands back on OK and Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/AfxModalHook.h"
#include "jobedit/DlgPowerOptions.h"
#include "res/resource.h"
#include "tests/jobedit/JobEditTestSupport.h"

using namespace jobedittest;

namespace
{
// Opens the real power options dialog with DoModal and works it from a callback that
// CModalHookScope runs while the dialog is up. Each callback looks at the controls or clicks them
// and ends by pressing OK or Cancel, which lets DoModal return; the test then checks
// m_nPowerAction. Actions 1 to 4 stand for the four choices in the order of this array and 0 for
// none. The lists of marks and enabled states in the tests follow the same order.
const int kRadios[] = {IDC_POWER_SHUT_DOWN, IDC_POWER_STAND_BY, IDC_POWER_HIBERNATE, IDC_POWER_LOG_OFF};

// What the controls show at one moment. It has to be taken inside the callback, because the
// controls are gone once DoModal has returned.
struct Seen
{
    bool bPerform = false;
    std::vector<bool> checked;
    std::vector<bool> enabled;
};

Seen Look(CWnd* pDlg)
{
    Seen seen;
    seen.bPerform = Checked(pDlg, IDC_POWER_PERFORM_ACTION);
    for (int nID : kRadios)
    {
        seen.checked.push_back(Checked(pDlg, nID));
        seen.enabled.push_back(Enabled(pDlg, nID));
    }
    return seen;
}

struct OpenCase
{
    int nAction;
    bool bPerform;
    std::vector<bool> checked;  // shut down, stand by, hibernate, log off
};

class PowerOptionsOpen : public testing::TestWithParam<OpenCase>
{
};
}  // namespace

// The four choices must be enabled or disabled together with the check box, so one flag gives the
// expected state of all of them. Cancel must leave the action as it was, also for values the
// dialog does not know.
TEST_P(PowerOptionsOpen, ShowsTheJobsActionWithTheChoicesUsableOnlyWhenAnActionIsOn)
{
    const OpenCase& c = GetParam();
    CDlgPowerOptions dlg;
    dlg.m_nPowerAction = c.nAction;
    Seen seen;
    CModalHookScope hook([&](CWnd* pModal) {
        seen = Look(pModal);
        Press(pModal, IDCANCEL);
    });
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(seen.bPerform, c.bPerform);
    EXPECT_EQ(seen.checked, c.checked);
    EXPECT_EQ(seen.enabled, std::vector<bool>(4, c.bPerform));
    EXPECT_EQ(dlg.m_nPowerAction, c.nAction);
}

// Action 0 shows shut down as marked although the choices are disabled, so ticking the box has a
// choice ready. The values 5 and -1 lie outside the known range and show no mark and a cleared
// box.
INSTANTIATE_TEST_SUITE_P(EveryAction, PowerOptionsOpen,
                         testing::Values(OpenCase{0, false, {true, false, false, false}},
                                         OpenCase{1, true, {true, false, false, false}},
                                         OpenCase{2, true, {false, true, false, false}},
                                         OpenCase{3, true, {false, false, true, false}},
                                         OpenCase{4, true, {false, false, false, true}},
                                         OpenCase{5, false, {false, false, false, false}},
                                         OpenCase{-1, false, {false, false, false, false}}));

namespace
{
struct OkCase
{
    const char* name;
    int nAction;
    // Clicked in this order on the open dialog; a click on the check box toggles it, so its effect
    // depends on the starting action.
    std::vector<int> clicks;
    int nExpected;
};

class PowerOptionsOk : public testing::TestWithParam<OkCase>
{
};
}  // namespace

TEST_P(PowerOptionsOk, OkHandsBackTheChosenAction)
{
    const OkCase& c = GetParam();
    CDlgPowerOptions dlg;
    dlg.m_nPowerAction = c.nAction;
    CModalHookScope hook([&](CWnd* pModal) {
        for (int nID : c.clicks)
            Click(pModal, nID);
        Press(pModal, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nPowerAction, c.nExpected);
}

// The check box outranks the choices: starting from 1, choosing log off and then clearing the box
// gives 0. Action 9 opens with the box clear, so a plain OK gives 0; ticking the box without a
// choice leaves nothing marked and keeps 9, and marking hibernate makes it 3.
INSTANTIATE_TEST_SUITE_P(
    Choices, PowerOptionsOk,
    testing::Values(OkCase{"NoActionUnchanged", 0, {}, 0},
                    OkCase{"TickingTheBoxGivesShutDown", 0, {IDC_POWER_PERFORM_ACTION}, 1},
                    OkCase{"TickingTheBoxThenStandBy", 0, {IDC_POWER_PERFORM_ACTION, IDC_POWER_STAND_BY}, 2},
                    OkCase{"HibernateUnchanged", 3, {}, 3},
                    OkCase{"ClearingTheBoxGivesNone", 3, {IDC_POWER_PERFORM_ACTION}, 0},
                    OkCase{"ChoosingLogOff", 1, {IDC_POWER_LOG_OFF}, 4},
                    OkCase{"ChoosingShutDownAfterHibernate", 3, {IDC_POWER_SHUT_DOWN}, 1},
                    OkCase{"ClearedBoxWithLogOffChosenGivesNone", 1, {IDC_POWER_LOG_OFF, IDC_POWER_PERFORM_ACTION}, 0},
                    OkCase{"UnknownActionClearedGivesNone", 9, {}, 0},
                    OkCase{"UnknownActionTickedWithoutChoiceKeepsIt", 9, {IDC_POWER_PERFORM_ACTION}, 9},
                    OkCase{"UnknownActionTickedAndHibernateChosen", 9, {IDC_POWER_PERFORM_ACTION, IDC_POWER_HIBERNATE}, 3}),
    [](const testing::TestParamInfo<OkCase>& info) { return std::string(info.param.name); });

// Changes both the choice and the check box first, so that Cancel has something to discard.
TEST(PowerOptions, CancelLeavesTheActionTheCallerGave)
{
    CDlgPowerOptions dlg;
    dlg.m_nPowerAction = 2;
    CModalHookScope hook([&](CWnd* pModal) {
        Click(pModal, IDC_POWER_LOG_OFF);
        Click(pModal, IDC_POWER_PERFORM_ACTION);
        Press(pModal, IDCANCEL);
    });
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nPowerAction, 2);
}

// Clearing the box only disables the choices. Hibernate, the third one, stays marked and is the
// active choice again when the box is ticked once more.
TEST(PowerOptions, ClearingTheBoxDisablesTheChoicesAndKeepsTheirMarks)
{
    CDlgPowerOptions dlg;
    dlg.m_nPowerAction = 3;
    Seen cleared, ticked;
    CModalHookScope hook([&](CWnd* pModal) {
        Click(pModal, IDC_POWER_PERFORM_ACTION);
        cleared = Look(pModal);
        Click(pModal, IDC_POWER_PERFORM_ACTION);
        ticked = Look(pModal);
        Press(pModal, IDCANCEL);
    });
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(cleared.bPerform);
    EXPECT_EQ(cleared.enabled, std::vector<bool>(4, false));
    EXPECT_EQ(cleared.checked, (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(ticked.bPerform);
    EXPECT_EQ(ticked.enabled, std::vector<bool>(4, true));
    EXPECT_EQ(ticked.checked, (std::vector<bool>{false, false, true, false}));
}
