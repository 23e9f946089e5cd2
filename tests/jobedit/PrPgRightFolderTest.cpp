// Next on the folder pages: an empty folder on either page, and two folders of which one lies
// inside the other, refused with their messages and the focus left in the folder edit; folders
// the shell cannot find are not tested for nesting.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/jobedit/WizardTestSupport.h"

using namespace wizardtest;

namespace
{
// One pair of folder entries and what Next must do with it. nMessage picks the branch of the test,
// and nStaysOn is compared only when nMessage is not 0, so the accepted rows leave it at 0.
struct FolderCase
{
    // Ends the name of the generated test, so it must be unique among the rows and free of spaces
    // and punctuation.
    const char* label;
    // "<root>" stands for a scratch folder that holds Work, Work\Sub and Workshop.
    std::wstring left;
    std::wstring right;
    UINT nMessage;   // 0: accepted, the method page shows
    int nStaysOn;    // the page that refuses
};

std::ostream& operator<<(std::ostream& os, const FolderCase& c) { return os << c.label; }

// Text without the mark comes back unchanged, so an empty or blank entry reaches the edit exactly
// as its row has it. In "  <root>\Work  " only the mark is replaced, and the blanks on both sides
// stay.
std::wstring Expand(const std::wstring& text, const std::wstring& root)
{
    std::wstring result = text;
    const std::wstring mark = L"<root>";
    // The search goes on behind the inserted root, so a mark inside the root itself could not make
    // the loop run forever.
    for (size_t at = result.find(mark); at != std::wstring::npos; at = result.find(mark, at + root.size()))
        result.replace(at, mark.size(), root);
    return result;
}

class FoldersOnNext : public testing::TestWithParam<FolderCase>
{
};
}  // namespace

TEST_P(FoldersOnNext, RefusesWithItsMessageAndKeepsTheFocusInTheFolderOrGoesOn)
{
    const FolderCase& c = GetParam();
    WizardRun run(asNewJobWizard);
    const std::wstring root = testsupport::NewScratchFolder(L"nest");
    // Work comes before Work\Sub, because CreateDirectoryW makes only the last level of a path.
    for (const wchar_t* sub : {L"\\Work", L"\\Work\\Sub", L"\\Workshop"})
        ::CreateDirectoryW((root + sub).c_str(), nullptr);

    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    int nIndexAfter = -1;
    run.Run(sheet, [&](CWnd* pSheet) {
        PassFirstPages(pSheet, Entries{L"Job", Expand(c.left, root), Expand(c.right, root)});
        // Taken while the sheet is still open; the checks follow after the run.
        nIndexAfter = ActiveIndex(pSheet);
        Cancel(pSheet);
    });
    if (c.nMessage == 0)
    {
        EXPECT_TRUE(run.m_boxes.empty()) << (run.m_boxes.empty() ? L"" : run.m_boxes[0].text);
        // Pages count from 0: name 0, left folder 1, right folder 2, method 3.
        EXPECT_EQ(nIndexAfter, 3);
    }
    else
    {
        // Both folder pages use the same control id for their edit, so the focus alone does not
        // tell which page refused; the page index below does. Comparing the whole list also rules
        // out a second message.
        EXPECT_EQ(run.m_boxes, (std::vector<Box>{{Res(c.nMessage), IDC_WIZARD_FOLDER}}));
        EXPECT_EQ(nIndexAfter, c.nStaysOn);
    }
    testsupport::RemoveTree(root);
}

// Nesting is refused on page 2 in both directions, since the right folder is not entered before.
// Workshop begins with Work but is no folder inside it, so comparing the starts of the paths would
// wrongly refuse that row. Work\Missing is never created, so it passes although its path lies
// below Work.
INSTANTIATE_TEST_SUITE_P(
    Folders, FoldersOnNext,
    testing::Values(
        FolderCase{"LeftEmpty", L"", L"<root>\\Work", IDS_ERR_FOLDER_EMPTY, 1},
        FolderCase{"LeftBlanksOnly", L"   ", L"<root>\\Work", IDS_ERR_FOLDER_EMPTY, 1},
        FolderCase{"RightEmpty", L"<root>\\Work", L"", IDS_ERR_FOLDER_EMPTY, 2},
        FolderCase{"RightBlanksOnlyWhateverTheLeft", L"<root>\\Work\\Sub", L" \t ", IDS_ERR_FOLDER_EMPTY, 2},
        FolderCase{"RightInsideLeft", L"<root>\\Work", L"<root>\\Work\\Sub", IDS_ERR_FOLDERS_NESTED, 2},
        FolderCase{"LeftInsideRight", L"<root>\\Work\\Sub", L"<root>\\Work", IDS_ERR_FOLDERS_NESTED, 2},
        FolderCase{"RightDeepInsideLeft", L"<root>", L"<root>\\Work\\Sub", IDS_ERR_FOLDERS_NESTED, 2},
        FolderCase{"WithFinalBackslash", L"<root>\\Work\\", L"<root>\\Work\\Sub", IDS_ERR_FOLDERS_NESTED, 2},
        FolderCase{"LetterCaseDiffers", L"<root>\\WORK", L"<root>\\work\\Sub", IDS_ERR_FOLDERS_NESTED, 2},
        FolderCase{"RightWithBlanksAround", L"<root>\\Work", L"  <root>\\Work\\Sub  ", IDS_ERR_FOLDERS_NESTED, 2},
        // Finish stores the left folder without the blanks, so they hide no nesting either.
        FolderCase{"LeftWithBlanksAround", L"  <root>\\Work  ", L"<root>\\Work\\Sub", IDS_ERR_FOLDERS_NESTED, 2},
        FolderCase{"SameStartOfName", L"<root>\\Work", L"<root>\\Workshop", 0, 0},
        FolderCase{"Siblings", L"<root>\\Work\\Sub", L"<root>\\Workshop", 0, 0},
        FolderCase{"RightMissing", L"<root>\\Work", L"<root>\\Work\\Missing", 0, 0},
        FolderCase{"LeftMissing", L"<root>\\Work\\Missing", L"<root>\\Work", 0, 0}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.label); });

// The expected outcome is not fixed here: it is asked of FoldersNested for the same path twice,
// and the wizard must agree with that answer.
TEST(PrPgRightFolder, TheSameFolderOnBothSidesFollowsTheShellsNestingTest)
{
    WizardRun run(asNewJobWizard);
    const std::wstring root = testsupport::NewScratchFolder(L"same");
    const std::wstring folder = root + L"\\Work";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const bool bNested = FoldersNested(folder.c_str(), folder.c_str());

    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    int nIndexAfter = -1;
    run.Run(sheet, [&](CWnd* pSheet) {
        PassFirstPages(pSheet, Entries{L"Job", folder, folder});
        nIndexAfter = ActiveIndex(pSheet);
        Cancel(pSheet);
    });
    // A nested answer keeps the wizard on the right folder page with one message, otherwise it
    // reaches the method page without one.
    EXPECT_EQ(nIndexAfter, bNested ? 2 : 3);
    if (bNested)
        EXPECT_EQ(run.m_boxes, (std::vector<Box>{{Res(IDS_ERR_FOLDERS_NESTED), IDC_WIZARD_FOLDER}}));
    else
        EXPECT_TRUE(run.m_boxes.empty());
    testsupport::RemoveTree(root);
}
