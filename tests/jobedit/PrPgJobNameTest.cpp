// The wizard's name page: what it shows for a new and an edited job, and the names Next
// refuses, with the message and the focus left in the name edit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/jobedit/WizardTestSupport.h"

using namespace wizardtest;

namespace
{
// The label also becomes the test's name, so it must be unique and made of letters and digits.
struct NameCase
{
    const char* label;
    std::wstring name;
    UINT nMessage;  // 0: accepted
};

std::ostream& operator<<(std::ostream& os, const NameCase& c) { return os << c.label; }

class NameOnNext : public testing::TestWithParam<NameCase>
{
};
}  // namespace

TEST_P(NameOnNext, RefusesWithItsMessageAndKeepsTheFocusInTheNameOrGoesOn)
{
    const NameCase& c = GetParam();
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    // -1 is no page's index, so a callback that never ran cannot pass for a refusal, which leaves
    // index 0.
    int nIndexAfter = -1;
    std::wstring nameAfter;
    run.Run(sheet, [&](CWnd* pSheet) {
        SetPageText(pSheet, IDC_WIZARD_JOB_NAME, c.name);
        Next(pSheet);
        nIndexAfter = ActiveIndex(pSheet);
        // The edit is read from the name page itself, because after an accepted name the active
        // page is already the left folder page.
        nameAfter = jobedittest::TextOf(&sheet.m_pgName, IDC_WIZARD_JOB_NAME);
        Cancel(pSheet);
    });
    // An accepted name shows no box and leads to the page with index 1; a refused one stays on
    // index 0.
    if (c.nMessage == 0)
    {
        EXPECT_TRUE(run.m_boxes.empty());
        EXPECT_EQ(nIndexAfter, 1);
    }
    else
    {
        // Comparing the whole list also fails when the message appears twice. The box's second
        // value is the name edit's id, which stands for the focus.
        EXPECT_EQ(run.m_boxes, (std::vector<Box>{{Res(c.nMessage), IDC_WIZARD_JOB_NAME}}));
        EXPECT_EQ(nIndexAfter, 0);
    }
    // A refusal leaves the text as typed.
    EXPECT_EQ(nameAfter, c.name);
}

// Blanks and tabs alone count as an empty name. Blanks around a name are accepted and still stand
// in the edit after Next, while a tab inside a name is refused. In the control character case the
// letter after the escape is z because a hex escape swallows each hex digit that follows, and a b
// there would have become part of the character.
INSTANTIATE_TEST_SUITE_P(
    Names, NameOnNext,
    testing::Values(NameCase{"Empty", L"", IDS_ERR_JOB_NAME_EMPTY},
                    NameCase{"BlanksOnly", L"   ", IDS_ERR_JOB_NAME_EMPTY},
                    NameCase{"TabsAndBlanksOnly", L"\t \t", IDS_ERR_JOB_NAME_EMPTY},
                    NameCase{"FullStop", L"Backup.old", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"Parentheses", L"Copy (2)", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"OpeningParenthesis", L"a(b", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"ClosingParenthesis", L"a)b", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"Colon", L"a:b", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"Asterisk", L"a*b", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"Backslash", L"a\\b", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"Slash", L"a/b", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"QuestionMark", L"a?b", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"DoubleQuote", L"a\"b", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"LessThan", L"a<b", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"GreaterThan", L"a>b", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"VerticalBar", L"a|b", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"DotsOnly", L"..", IDS_ERR_JOB_NAME_CHARACTERS},
                    // A control character cannot be in a folder's name.
                    NameCase{"ControlCharacterInside", L"a\x01z", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"TabInside", L"Daily\tBackup", IDS_ERR_JOB_NAME_CHARACTERS},
                    NameCase{"Plain", L"Daily Backup", 0},
                    NameCase{"BlanksAround", L"  Daily Backup  ", 0},
                    NameCase{"OtherPunctuation", L"Photos & Music, 2024-05_#1 [old]", 0},
                    NameCase{"Letters", L"Sicherung \x00FC\x00DF", 0}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

// The record is filled with the opposite of what a new job should show, so values taken from it
// would be noticed.
TEST(PrPgJobName, ANewJobStartsWithAnEmptyNameAndSubFoldersIncluded)
{
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    sheet.m_job.m_strName = L"Left over";
    sheet.m_job.m_bSubFolders = false;
    // Both variables start with values the test does not expect, so they have to be set by the
    // callback.
    std::wstring name = L"?";
    bool bSubFolders = false;
    run.Run(sheet, [&](CWnd* pSheet) {
        name = PageText(pSheet, IDC_WIZARD_JOB_NAME);
        bSubFolders = jobedittest::Checked(&sheet.m_pgName, IDC_WIZARD_SUB_FOLDERS);
        Cancel(pSheet);
    });
    EXPECT_EQ(name, L"");
    EXPECT_TRUE(bSubFolders);
}

TEST(PrPgJobName, AnEditShowsTheJobsNameAndSubFolderChoice)
{
    struct Case
    {
        bool bSubFolders;
    };
    // Each choice gets a wizard of its own, because a record is shown when its sheet opens.
    for (const Case c : {Case{false}, Case{true}})
    {
        WizardRun run(asJobDialog);
        CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
        sheet.m_job.m_strName = L"Music";
        sheet.m_job.m_bSubFolders = c.bSubFolders;
        std::wstring name;
        // Starts as the opposite of the expected state, so the comparison cannot pass without the
        // box being read.
        bool bChecked = !c.bSubFolders;
        run.Run(sheet, [&](CWnd* pSheet) {
            name = PageText(pSheet, IDC_WIZARD_JOB_NAME);
            bChecked = jobedittest::Checked(&sheet.m_pgName, IDC_WIZARD_SUB_FOLDERS);
            Cancel(pSheet);
        });
        EXPECT_EQ(name, L"Music");
        EXPECT_EQ(bChecked, c.bSubFolders);
    }
}

// The path is name, left folder, right folder (index 2), two steps back to the name (index 0),
// then a Next that the changed name blocks, which leaves index 0 again.
TEST(PrPgJobName, GoingBackAndOnAgainRepeatsTheChecks)
{
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    std::vector<int> indexes;
    run.Run(sheet, [&](CWnd* pSheet) {
        SetPageText(pSheet, IDC_WIZARD_JOB_NAME, L"Good");
        Next(pSheet);
        SetPageText(pSheet, IDC_WIZARD_FOLDER, L"C:\\Left");
        Next(pSheet);
        indexes.push_back(ActiveIndex(pSheet));
        Back(pSheet);
        Back(pSheet);
        indexes.push_back(ActiveIndex(pSheet));
        // The full stop makes this name invalid, although the same page let the earlier name pass.
        SetPageText(pSheet, IDC_WIZARD_JOB_NAME, L"Not.good");
        Next(pSheet);
        indexes.push_back(ActiveIndex(pSheet));
        Cancel(pSheet);
    });
    EXPECT_EQ(indexes, (std::vector<int>{2, 0, 0}));
    // Back itself checks nothing: the one box is the refusal of the changed name.
    EXPECT_EQ(run.m_boxes, (std::vector<Box>{{Res(IDS_ERR_JOB_NAME_CHARACTERS), IDC_WIZARD_JOB_NAME}}));
}

TEST(PrPgJobName, TheSubFolderChoiceIsKeptWhenThePageIsLeft)
{
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    // A new job opens with the box ticked, so one click clears it; starting from TRUE means the
    // page has to deliver the cleared value.
    BOOL bAfterNext = TRUE;
    run.Run(sheet, [&](CWnd* pSheet) {
        SetPageText(pSheet, IDC_WIZARD_JOB_NAME, L"Job");
        jobedittest::Click(&sheet.m_pgName, IDC_WIZARD_SUB_FOLDERS);
        Next(pSheet);
        // The member is read after Next and before Cancel, so it shows what leaving the page alone
        // has stored, without a Finish.
        bAfterNext = sheet.m_pgName.m_bIncludeSubFolders;
        Cancel(pSheet);
    });
    EXPECT_FALSE(bAfterNext);
}
