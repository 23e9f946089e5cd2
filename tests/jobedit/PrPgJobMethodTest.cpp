// The wizard's method page: the direction, mirror box and two-way rule it shows for each
// stored method, the rule list's texts, and which of the mirror box and the rule list shows
// for each direction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/jobedit/WizardTestSupport.h"

using namespace wizardtest;
using jobedittest::Checked;
using jobedittest::Click;
using jobedittest::Visible;

namespace
{
// The position in this array is the direction number used throughout: 0 left to right, 1 right to
// left, 2 both ways. Look() reports that index, and OneWay() and TwoWay() expect it, so reordering
// the entries changes the meaning of all expected values.
const int kDirections[] = {IDC_WIZARD_LEFT_TO_RIGHT, IDC_WIZARD_RIGHT_TO_LEFT, IDC_WIZARD_BOTH_WAYS};

// A snapshot of the page as one value, so that a test compares everything at once and a failure
// prints all of it.
struct Shown
{
    int nDirection = -1;  // index of the checked radio, -1 none
    bool bMirror = false;
    // -2 is neither a list row nor CB_ERR (-1), so a snapshot that was never taken differs from a
    // page whose list has no selection.
    int nRule = -2;
    bool bMirrorVisible = false;
    bool bRuleVisible = false;
    bool bRuleLabelVisible = false;
    // The defaulted comparison picks up a new field by itself; the printing operator below has to
    // be extended by hand.
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    return os << "direction " << s.nDirection << " mirror " << s.bMirror << " rule " << s.nRule << " visible "
              << s.bMirrorVisible << s.bRuleVisible << s.bRuleLabelVisible;
}

Shown Look(CWnd* pPage)
{
    Shown shown;
    for (int i = 0; i < 3; ++i)
        if (Checked(pPage, kDirections[i]))
            shown.nDirection = i;
    shown.bMirror = Checked(pPage, IDC_WIZARD_MIRROR);
    // A hidden list still answers with its row, which is how the tests see that a rule survives a
    // switch to one direction. With no row selected the result is CB_ERR, -1.
    shown.nRule = static_cast<int>(::SendMessageW(jobedittest::Item(pPage, IDC_WIZARD_RULE), CB_GETCURSEL, 0, 0));
    shown.bMirrorVisible = Visible(pPage, IDC_WIZARD_MIRROR);
    shown.bRuleVisible = Visible(pPage, IDC_WIZARD_RULE);
    shown.bRuleLabelVisible = Visible(pPage, IDC_WIZARD_RULE_LABEL);
    return shown;
}

// The method page of a wizard on a job with that method; 'act' works the page.
void OnMethodPage(LONG nState, int nMethod, const std::function<void(CWnd* pSheet, CPrPgJobMethod& page)>& act)
{
    WizardRun run(nState);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    sheet.m_job.m_strName = L"Job";
    sheet.m_job.m_nMethod = nMethod;
    run.Run(sheet, [&](CWnd* pSheet) {
        // The pages before this one refuse bad entries, so reaching it is checked first; 'act' is
        // skipped otherwise, and the test fails with a clear message.
        if (PassFirstPages(pSheet, Entries{L"Job", L"C:\\Quoril test\\Left", L"C:\\Quoril test\\Right"}))
            act(pSheet, sheet.m_pgMethod);
        else
            ADD_FAILURE() << "the method page was not reached";
        // Both branches come through here, so the wizard is closed even when the method page was
        // not reached.
        Cancel(pSheet);
    });
}

struct MethodCase
{
    int nMethod;
    Shown shown;
};

class MethodShown : public testing::TestWithParam<MethodCase>
{
};

// A one-way method leaves the hidden rule list on row 0. OneWay(1, true) is right to left, box
// ticked and visible, list and label hidden.
constexpr Shown OneWay(int nDirection, bool bMirror) { return Shown{nDirection, bMirror, 0, true, false, false}; }
// A two-way method opens with the hidden mirror box ticked, so the mirror value is true here
// although nobody can see it. TwoWay(3) is direction 2 with row 3 selected.
constexpr Shown TwoWay(int nRule) { return Shown{2, true, nRule, false, true, true}; }
}  // namespace

TEST_P(MethodShown, AnEditShowsTheJobsMethod)
{
    const MethodCase& c = GetParam();
    Shown shown;
    OnMethodPage(asJobDialog, c.nMethod, [&](CWnd*, CPrPgJobMethod& page) { shown = Look(&page); });
    EXPECT_EQ(shown, c.shown);
}

// The two-way methods stand for list rows 0 to 4; the one-way methods stand for a direction plus
// the mirror box.
INSTANTIATE_TEST_SUITE_P(EveryMethod, MethodShown,
                         testing::Values(MethodCase{smTwoWayCopyMissing, TwoWay(0)}, MethodCase{smTwoWayNewerWins, TwoWay(1)},
                                         MethodCase{smTwoWayOlderWins, TwoWay(2)}, MethodCase{smTwoWaySmallerWins, TwoWay(3)},
                                         MethodCase{smTwoWayLargerWins, TwoWay(4)},
                                         MethodCase{smLeftToRightUpdate, OneWay(0, false)},
                                         MethodCase{smLeftToRightMirror, OneWay(0, true)},
                                         MethodCase{smRightToLeftUpdate, OneWay(1, false)},
                                         MethodCase{smRightToLeftMirror, OneWay(1, true)},
                                         // Nothing writes these; the page shows the one-way
                                         // method that deletes nothing.
                                         MethodCase{9, OneWay(0, false)}, MethodCase{-1, OneWay(0, false)}));

// In an edit this record would show TwoWay(4), so seeing OneWay(0, false) proves that the page did
// not read it.
TEST(PrPgJobMethod, ANewJobStartsLeftToRightWithoutMirrorAndTheFirstRule)
{
    Shown shown;
    // The record's own method does not matter for a new job.
    OnMethodPage(asNewJobWizard, smTwoWayLargerWins, [&](CWnd*, CPrPgJobMethod& page) { shown = Look(&page); });
    EXPECT_EQ(shown, OneWay(0, false));
}

TEST(PrPgJobMethod, TheRuleListHoldsTheRulesInTheirOrder)
{
    std::vector<std::wstring> texts;
    OnMethodPage(asNewJobWizard, 0, [&](CWnd*, CPrPgJobMethod& page) {
        for (int i = 0; i < page.m_cboRule.GetCount(); ++i)
        {
            // CB_GETLBTEXT is given no buffer size, so a rule's text may have at most 255
            // characters besides the terminator.
            wchar_t text[256] = {};
            page.m_cboRule.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            texts.emplace_back(text);
        }
    });
    std::vector<std::wstring> expected;
    // This needs the string ids to be consecutive and in the order of the list, with both ends
    // included.
    for (UINT id = IDS_TWO_WAY_RULE_COPY_MISSING; id <= IDS_TWO_WAY_RULE_LARGER_WINS; ++id)
        expected.push_back(Res(id));
    EXPECT_EQ(texts, expected);
    // Two lists of empty texts would also compare equal, so the texts are checked for content too.
    for (const std::wstring& text : texts)
        EXPECT_FALSE(text.empty());
}

TEST(PrPgJobMethod, EachDirectionShowsEitherTheMirrorBoxOrTheRuleListAndKeepsTheOthersChoice)
{
    std::vector<Shown> seen;
    OnMethodPage(asNewJobWizard, 0, [&](CWnd*, CPrPgJobMethod& page) {
        Click(&page, IDC_WIZARD_MIRROR);
        Click(&page, IDC_WIZARD_BOTH_WAYS);
        // SetCurSel sends the page no CBN_SELCHANGE, so the later snapshots show what the list
        // itself kept.
        page.m_cboRule.SetCurSel(3);
        seen.push_back(Look(&page));
        Click(&page, IDC_WIZARD_RIGHT_TO_LEFT);
        seen.push_back(Look(&page));
        Click(&page, IDC_WIZARD_BOTH_WAYS);
        seen.push_back(Look(&page));
        Click(&page, IDC_WIZARD_LEFT_TO_RIGHT);
        seen.push_back(Look(&page));
    });
    // Mirror stays ticked and the rule stays 3 in all four snapshots; only the direction and the
    // visibility change.
    EXPECT_EQ(seen, (std::vector<Shown>{Shown{2, true, 3, false, true, true}, Shown{1, true, 3, true, false, false},
                                        Shown{2, true, 3, false, true, true}, Shown{0, true, 3, true, false, false}}));
}

TEST(PrPgJobMethod, TheRuleListAndItsLabelShareTheMirrorBoxsRow)
{
    // Converts the control's screen rectangle to the page's client coordinates, mapping both
    // corners as two points, so the results do not depend on where the wizard stands.
    auto top = [](CWnd* pPage, int nID) {
        RECT rc{};
        ::GetWindowRect(jobedittest::Item(pPage, nID), &rc);
        ::MapWindowPoints(nullptr, pPage->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    RECT mirror{}, rule{}, label{};
    OnMethodPage(asNewJobWizard, 0, [&](CWnd*, CPrPgJobMethod& page) {
        mirror = top(&page, IDC_WIZARD_MIRROR);
        rule = top(&page, IDC_WIZARD_RULE);
        label = top(&page, IDC_WIZARD_RULE_LABEL);
    });
    EXPECT_EQ(rule.top, mirror.top);
    EXPECT_EQ(label.top, mirror.top);
    // Only the top edge moved: the list keeps its place on the row.
    EXPECT_GT(rule.left, label.left);
    // A label squeezed to no height would still pass the comparison of the top edges.
    EXPECT_GT(label.bottom, label.top);
}

TEST(PrptySheetJob, EachPageOffersItsWizardButtons)
{
    struct Buttons
    {
        bool bBack, bNext, bFinish;
        bool operator==(const Buttons&) const = default;
    };
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    std::vector<Buttons> seen;
    auto look = [&](CWnd* pSheet) {
        // PropSheet_SetWizButtons posts its message, so waiting messages are handled before the
        // buttons are read.
        Pump();
        // A button counts as offered only when it exists, is enabled and is visible.
        auto usable = [&](int nID) {
            HWND hButton = ::GetDlgItem(pSheet->m_hWnd, nID);
            return hButton != nullptr && ::IsWindowEnabled(hButton) && ::IsWindowVisible(hButton);
        };
        seen.push_back(Buttons{usable(ID_WIZBACK), usable(ID_WIZNEXT), usable(ID_WIZFINISH)});
    };
    run.Run(sheet, [&](CWnd* pSheet) {
        look(pSheet);
        // Both arrays run in step. The null entry is the method page, which needs no text. Four
        // moves after the first look give five sets of buttons.
        const wchar_t* texts[] = {L"Job", L"C:\\Quoril test\\Left", L"C:\\Quoril test\\Right", nullptr};
        const int ids[] = {IDC_WIZARD_JOB_NAME, IDC_WIZARD_FOLDER, IDC_WIZARD_FOLDER, 0};
        for (int i = 0; i < 4; ++i)
        {
            if (texts[i] != nullptr)
                SetPageText(pSheet, ids[i], texts[i]);
            Next(pSheet);
            look(pSheet);
        }
        Cancel(pSheet);
    });
    const Buttons backNext{true, true, false};
    EXPECT_EQ(seen, (std::vector<Buttons>{{false, true, false}, backNext, backNext, backNext, {true, false, true}}));
}
