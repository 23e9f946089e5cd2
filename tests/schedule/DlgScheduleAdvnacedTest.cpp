// The advanced options of a new task: what the dialog opens with for the options it is given,
// the action radios usable only while the action box is ticked, and what OK hands back.
#include <gtest/gtest.h>

#include <vector>

#include "tests/schedule/ScheduleDialogFixture.h"

using namespace scheduletest;

namespace
{
// The order follows m_nPowerAction: the radio at index i stands for action i + 1, so hibernate at
// index 2 is action 3. The vectors in Look and in the test tables use the same order.
const int kRadios[] = {IDC_ADV_SHUTDOWN, IDC_ADV_STANDBY, IDC_ADV_HIBERNATE, IDC_ADV_LOGOFF};

// A copy of the dialog's state, taken while it is open, because the controls no longer exist once
// DoModal has returned.
struct Look
{
    bool noBatteries = false, wake = false, power = false;
    std::vector<bool> checked, enabled;
};

Look LookAt(CDlgScheduleAdvnaced& dlg)
{
    Look look;
    look.noBatteries = Checked(dlg, IDC_ADV_NO_BATTERIES);
    look.wake = Checked(dlg, IDC_ADV_WAKE);
    look.power = Checked(dlg, IDC_ADV_POWER);
    for (int nID : kRadios) {
        look.checked.push_back(Checked(dlg, nID));
        look.enabled.push_back(::IsWindowEnabled(Item(dlg, nID)) != FALSE);
    }
    return look;
}

// Runs the dialog with the options given, handing it to 'drive', which ends it.
INT_PTR RunAdvanced(CDlgScheduleAdvnaced& dlg, const std::function<void(CDlgScheduleAdvnaced&)>& drive)
{
    CResourceHandleGuard guard(testsupport::TestApp().m_hResDll);
    // The cast is unchecked. It holds because the dialog run by the DoModal below is a
    // CDlgScheduleAdvnaced.
    CModalHookScope hook([&](CWnd* pModal) { drive(*static_cast<CDlgScheduleAdvnaced*>(pModal)); });
    return dlg.DoModal();
}

struct OpenCase
{
    const char* name;
    bool noBatteries, wake;
    int action;
    // The expected state of the action box, not an input: the dialog has to derive it from the
    // action.
    bool power;
    std::vector<bool> checked;
};

class AdvancedOpens : public testing::TestWithParam<OpenCase>
{
};
}  // namespace

TEST_P(AdvancedOpens, WithTheOptionsItWasGiven)
{
    const OpenCase& c = GetParam();
    CDlgScheduleAdvnaced dlg;
    // The options go into the members before DoModal, since the dialog fills its controls from
    // them as it opens.
    dlg.m_bNoStartOnBatteries = c.noBatteries;
    dlg.m_bWakeToRun = c.wake;
    dlg.m_nPowerAction = c.action;
    Look look;
    EXPECT_EQ(RunAdvanced(dlg, [&](CDlgScheduleAdvnaced& d) {
                  look = LookAt(d);
                  Press(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(look.noBatteries, c.noBatteries);
    EXPECT_EQ(look.wake, c.wake);
    EXPECT_EQ(look.power, c.power);
    EXPECT_EQ(look.checked, c.checked);
    // The four radios are enabled or disabled together, following the action box. For action 9 the
    // box is clear, so all four are expected disabled.
    EXPECT_EQ(look.enabled, std::vector<bool>(4, c.power));
    // Cancel hands nothing back.
    EXPECT_EQ(dlg.m_nPowerAction, c.action);
}

// With action 0 the first radio is ticked although it is disabled. Ticking the action box
// therefore gives a valid choice at once, which the ActionFirstRadio case below relies on to get
// action 1.
INSTANTIATE_TEST_SUITE_P(
    Table, AdvancedOpens,
    testing::Values(OpenCase{"None", false, false, 0, false, {true, false, false, false}},
                    OpenCase{"ShutDown", true, false, 1, true, {true, false, false, false}},
                    OpenCase{"StandBy", false, true, 2, true, {false, true, false, false}},
                    OpenCase{"Hibernate", true, true, 3, true, {false, false, true, false}},
                    OpenCase{"LogOff", false, false, 4, true, {false, false, false, true}},
                    // An unknown action leaves the template's states: nothing ticked.
                    OpenCase{"Unknown", false, false, 9, false, {false, false, false, false}}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

struct OkCase
{
    const char* name;
    std::vector<int> clicks;  // in order
    bool noBatteries, wake;
    int action;
};

class AdvancedOk : public testing::TestWithParam<OkCase>
{
};

TEST_P(AdvancedOk, HandsBackWhatIsTicked)
{
    const OkCase& c = GetParam();
    CDlgScheduleAdvnaced dlg;
    EXPECT_EQ(RunAdvanced(dlg, [&](CDlgScheduleAdvnaced& d) {
                  // The order matters, because each click on a check box turns it over and the
                  // radios are usable only while the action box is ticked.
                  for (int nID : c.clicks)
                      Click(d, nID);
                  Press(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(dlg.m_bNoStartOnBatteries, c.noBatteries);
    EXPECT_EQ(dlg.m_bWakeToRun, c.wake);
    EXPECT_EQ(dlg.m_nPowerAction, c.action);
}

// In ActionCleared the first click ticks the box, the second picks stand-by, which would be action
// 2, and the third clears the box. The box outweighs the radio, so the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, AdvancedOk,
    testing::Values(OkCase{"Nothing", {}, false, false, 0},
                    OkCase{"Batteries", {IDC_ADV_NO_BATTERIES}, true, false, 0},
                    OkCase{"Wake", {IDC_ADV_WAKE}, false, true, 0},
                    OkCase{"ActionFirstRadio", {IDC_ADV_POWER}, false, false, 1},
                    OkCase{"Hibernate", {IDC_ADV_POWER, IDC_ADV_HIBERNATE}, false, false, 3},
                    OkCase{"LogOff", {IDC_ADV_POWER, IDC_ADV_LOGOFF}, false, false, 4},
                    // A radio chosen, then the action box cleared: no action.
                    OkCase{"ActionCleared", {IDC_ADV_POWER, IDC_ADV_STANDBY, IDC_ADV_POWER}, false, false, 0}),
    [](const testing::TestParamInfo<OkCase>& info) { return std::string(info.param.name); });

TEST(AdvancedOptions, TheActionBoxSwitchesTheRadiosOnAndOff)
{
    CDlgScheduleAdvnaced dlg;
    // Two copies from one run: the second shows that clearing the box disables the radios again,
    // and not merely that they start out disabled.
    Look ticked, cleared;
    RunAdvanced(dlg, [&](CDlgScheduleAdvnaced& d) {
        Click(d, IDC_ADV_POWER);
        ticked = LookAt(d);
        Click(d, IDC_ADV_POWER);
        cleared = LookAt(d);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(ticked.enabled, std::vector<bool>(4, true));
    EXPECT_EQ(cleared.enabled, std::vector<bool>(4, false));
}
