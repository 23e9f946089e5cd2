// Finish from the main window's New and Edit commands: the job file written, the notice to the
// other instances, the document and the jobs list brought up to date; a name change renames
// the job's folder; a save that fails is shown and loses nothing that was stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/jobedit/WizardFrame.h"
#include "tests/support/FileTree.h"

using namespace wizardtest;

namespace
{
// A posted notice in a form that can be compared and printed. The tests below expect code 'I'
// after New and 'U' after Edit.
struct Notice
{
    int nCode;
    std::wstring name;
    std::wstring name2;
    HWND hSender;
    // Compares all four members, the sender included.
    bool operator==(const Notice&) const = default;
};

// The code is printed as its letter, since the int would show 'I' as 73. The sender is left out,
// so two notices that print alike but compare unequal differ in their sender.
std::ostream& operator<<(std::ostream& os, const Notice& n)
{
    return os << static_cast<char>(n.nCode) << " " << testing::PrintToString(n.name) << " "
              << testing::PrintToString(n.name2);
}

// The fixture's constructor clears the posted notices, so the list holds what this test caused.
// The names become std::wstring here so that they compare by content.
std::vector<Notice> Notices()
{
    std::vector<Notice> notices;
    for (const auto& [notice, hSender] : testsupport::TestApp().PostedNotices())
        notices.push_back(Notice{notice.nCode, notice.szName, notice.szName2, hSender});
    return notices;
}

using WizardFinish = WizardFrameTest;
}  // namespace

TEST_F(WizardFinish, ANewJobIsStoredAnnouncedAndListed)
{
    MakeJob(L"Alpha");
    MakeJob(L"Beta");
    Open();
    // Neither folder is created on disk; the wizard must accept them all the same.
    const std::wstring left = m_root + L"\\Gamma left";
    const std::wstring right = m_root + L"\\Gamma right";
    RunNew([&](CWnd* pSheet, CPrptySheetJob&) {
        ASSERT_TRUE(PassFirstPages(pSheet, Entries{L"Gamma", left, right}));
        // PassFirstPages ends on the method page, so one Next reaches the options page, the last
        // one, where Finish is given.
        Next(pSheet);
        Finish(pSheet);
    });
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(JobNames(), (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma"}));
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma"}));
    // A new job has no earlier name, so the second name is empty. The sender is the main window.
    EXPECT_EQ(Notices(), (std::vector<Notice>{{'I', L"Gamma", L"", m_pFrame->m_hWnd}}));
    const CSettings stored = Stored(L"Gamma");
    EXPECT_STREQ(stored.m_strLeftFolder, left.c_str());
    EXPECT_STREQ(stored.m_strRightFolder, right.c_str());
    // The fixture's clock stands at 14 May 2026, 9:26:53 and 417 milliseconds; the stored time is
    // expected without the milliseconds.
    EXPECT_EQ(stored.m_dtCreated, COleDateTime(2026, 5, 14, 9, 26, 53));
    // The new job is the last in the document, and its time must equal the one in the file.
    EXPECT_EQ(m_pDoc->m_arrJobs.back().m_dtCreated, stored.m_dtCreated);
}

namespace
{
// A name typed on the first page, either for a new job or while editing Data. Music is the other
// job.
struct NameCase
{
    const char* label;
    bool bEdit;
    std::wstring name;
    bool bRefused;
};

std::ostream& operator<<(std::ostream& os, const NameCase& c) { return os << c.label; }

// WizardFrameTest is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WizardName : public WizardFrameTest, public testing::WithParamInterface<NameCase>
{
};
}  // namespace

TEST_P(WizardName, AnotherJobsNameIsRefusedInAnyLetterCase)
{
    const NameCase& c = GetParam();
    MakeJob(L"Data");
    MakeJob(L"Music");
    Open();
    Select(L"Data");
    int nIndex = -1;
    // The same steps serve both commands. Cancel follows in either outcome, so no row stores
    // anything.
    auto act = [&](CWnd* pSheet, CPrptySheetJob&) {
        SetPageText(pSheet, IDC_WIZARD_JOB_NAME, c.name);
        Next(pSheet);
        nIndex = ActiveIndex(pSheet);
        Cancel(pSheet);
    };
    if (c.bEdit)
        RunEdit(act);
    else
        RunNew(act);
    if (c.bRefused)
    {
        // A refusal leaves the focus in the name edit and the wizard on page 0; an accepted name
        // leads to page 1.
        EXPECT_EQ(m_boxes, (std::vector<Box>{{Res(IDS_ERR_JOB_NAME_TAKEN), IDC_WIZARD_JOB_NAME}}));
        EXPECT_EQ(nIndex, 0);
    }
    else
    {
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(nIndex, 1);
    }
}

// "  MUSIC " must meet the stored Music, so neither blanks around the name nor letter case help it
// through. The job being edited does not count as a rival: Data may stay Data or become DATA, but
// not mUSIC.
INSTANTIATE_TEST_SUITE_P(
    Names, WizardName,
    testing::Values(NameCase{"NewSameName", false, L"Data", true}, NameCase{"NewOtherCase", false, L"data", true},
                    NameCase{"NewWithBlanks", false, L"  MUSIC ", true}, NameCase{"NewFreeName", false, L"Photos", false},
                    NameCase{"EditKeepsItsName", true, L"Data", false}, NameCase{"EditChangesCase", true, L"DATA", false},
                    NameCase{"EditTakesAnothersName", true, L"Music", true},
                    NameCase{"EditTakesAnothersNameInOtherCase", true, L"mUSIC", true},
                    NameCase{"EditFreeName", true, L"Photos", false}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST_F(WizardFinish, AnEditWithTheSameNameIsStoredInItsFolderAndAnnouncedWithTheNameTwice)
{
    MakeJob(L"Alpha");
    MakeJob(L"Beta");
    Open();
    Select(L"Beta");
    const std::wstring right = m_root + L"\\Elsewhere";
    RunEdit([&](CWnd* pSheet, CPrptySheetJob& sheet) {
        // The wizard must open on the selected job, not on the first one.
        EXPECT_STREQ(sheet.m_job.m_strName, L"Beta");
        // Two Nexts lead from the name page to the right folder page, and two more behind the new
        // folder lead to the options page.
        Next(pSheet);
        Next(pSheet);
        SetPageText(pSheet, IDC_WIZARD_FOLDER, right);
        Next(pSheet);
        Next(pSheet);
        Finish(pSheet);
    });
    EXPECT_TRUE(m_boxes.empty());
    // The notice of an edit carries the present name first and the former one second, here the
    // same.
    EXPECT_EQ(Notices(), (std::vector<Notice>{{'U', L"Beta", L"Beta", m_pFrame->m_hWnd}}));
    EXPECT_EQ(JobNames(), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    EXPECT_STREQ(m_pDoc->m_arrJobs[1].m_strRightFolder, right.c_str());
    const CSettings stored = Stored(L"Beta");
    EXPECT_STREQ(stored.m_strRightFolder, right.c_str());
    // The time of change comes from the test's clock, while the time of creation below stays the
    // one MakeJob wrote.
    EXPECT_EQ(stored.m_dtModified, COleDateTime(2026, 5, 14, 9, 26, 53));
    // What the edit did not touch stays as it was.
    EXPECT_EQ(stored.m_nMethod, smTwoWayNewerWins);
    EXPECT_EQ(stored.m_dtCreated, COleDateTime(2025, 1, 2, 3, 4, 5));
    // The data folder must hold the two job folders and nothing else, so saving may leave no extra
    // entry behind.
    EXPECT_EQ(testsupport::FolderEntryNames(GetDataFolder()), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
}

namespace
{
struct RenameCase
{
    const char* label;
    std::wstring newName;
};

std::ostream& operator<<(std::ostream& os, const RenameCase& c) { return os << c.label; }

class WizardRename : public WizardFrameTest, public testing::WithParamInterface<RenameCase>
{
};
}  // namespace

// A job's folder bears the job's name, so a rename must move the folder as well as change the
// file, the document and the row.
TEST_P(WizardRename, MovesTheJobToTheFolderOfItsNewNameAndAnnouncesBothNames)
{
    const RenameCase& c = GetParam();
    MakeJob(L"Alpha");
    MakeJob(L"Beta");
    Open();
    Select(L"Alpha");
    RunEdit([&](CWnd* pSheet, CPrptySheetJob&) {
        SetPageText(pSheet, IDC_WIZARD_JOB_NAME, c.newName);
        // Four Nexts lead from the name page, 0, to the options page, 4.
        Next(pSheet);
        Next(pSheet);
        Next(pSheet);
        Next(pSheet);
        Finish(pSheet);
    });
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(Notices(), (std::vector<Notice>{{'U', c.newName, L"Alpha", m_pFrame->m_hWnd}}));
    // The job keeps its place in the document; its row shows its new name.
    EXPECT_EQ(JobNames(), (std::vector<std::wstring>{c.newName, L"Beta"}));
    // Sorted because the place of the renamed row in the list is not what this test fixes.
    std::vector<std::wstring> rows = RowNames();
    std::sort(rows.begin(), rows.end());
    // Sorted as well, since the same list is compared with the folder names: Delta and Beta become
    // Beta and Delta.
    std::vector<std::wstring> expected{c.newName, L"Beta"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
    // The folder has the new spelling, also when only the letter case changed.
    EXPECT_EQ(testsupport::FolderEntryNames(GetDataFolder()), expected);
    EXPECT_STREQ(Stored(c.newName).m_strName, c.newName.c_str());
}

INSTANTIATE_TEST_SUITE_P(Renames, WizardRename,
                         testing::Values(RenameCase{"NewName", L"Delta"}, RenameCase{"LetterCaseOnly", L"ALPHA"}),
                         [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.label); });

// One wizard run with two Finishes: the first meets the foreign folder and must leave the wizard
// open, the second stores the job under a free name.
TEST_F(WizardFinish, ARenameOntoAFolderThatExistsIsShownAndTheWizardStaysForAnotherName)
{
    MakeJob(L"Alpha");
    Open();
    Select(L"Alpha");
    // A folder of that name that is no job of the list.
    const std::wstring other = JobFolder(L"Delta");
    ::CreateDirectoryW(other.c_str(), nullptr);
    // The file shows at the end that the foreign folder was neither replaced nor merged with the
    // job's.
    ASSERT_TRUE(testsupport::WriteFileBytes(other + L"\\keep.txt", "kept"));
    bool bOpenAfterFinish = false;
    std::vector<Notice> noticesWhileOpen;
    RunEdit([&](CWnd* pSheet, CPrptySheetJob&) {
        SetPageText(pSheet, IDC_WIZARD_JOB_NAME, L"Delta");
        for (int i = 0; i < 4; ++i)
            Next(pSheet);
        Finish(pSheet);
        bOpenAfterFinish = SheetOpen(pSheet);
        // Copied between the two Finishes, because the second one posts a notice of its own and
        // would hide a wrong early one.
        noticesWhileOpen = Notices();
        // If the wizard has closed, the steps below would have no sheet to work on; the failure is
        // reported by the check after the run.
        if (!bOpenAfterFinish)
            return;
        // Back from the options page, 4, to the name page, 0.
        for (int i = 0; i < 4; ++i)
            Back(pSheet);
        SetPageText(pSheet, IDC_WIZARD_JOB_NAME, L"Epsilon");
        for (int i = 0; i < 4; ++i)
            Next(pSheet);
        Finish(pSheet);
    });
    ASSERT_EQ(m_boxes.size(), 1u);
    // The message must mention the job by its stored name.
    EXPECT_NE(m_boxes[0].text.find(L"Alpha"), std::wstring::npos) << m_boxes[0].text;
    EXPECT_TRUE(bOpenAfterFinish);
    EXPECT_TRUE(noticesWhileOpen.empty());
    EXPECT_EQ(Notices(), (std::vector<Notice>{{'U', L"Epsilon", L"Alpha", m_pFrame->m_hWnd}}));
    EXPECT_EQ(JobNames(), (std::vector<std::wstring>{L"Epsilon"}));
    // Alpha's folder is gone, Epsilon stands in its place, and Delta is still there beside it.
    EXPECT_EQ(testsupport::FolderEntryNames(GetDataFolder()), (std::vector<std::wstring>{L"Delta", L"Epsilon"}));
    EXPECT_EQ(testsupport::FolderEntryNames(other), (std::vector<std::wstring>{L"keep.txt"}));
}

// A file named Gamma stops the folder of that name from being made, so the save fails after
// Finish.
TEST_F(WizardFinish, ANewJobThatCannotBeSavedIsShownAndStaysInTheListUnannounced)
{
    MakeJob(L"Alpha");
    Open();
    // A file where the job's folder would go.
    ASSERT_TRUE(testsupport::WriteFileBytes(JobFolder(L"Gamma"), "in the way"));
    CSettings finished;
    RunNew([&](CWnd* pSheet, CPrptySheetJob& sheet) {
        ASSERT_TRUE(PassFirstPages(pSheet, Entries{L"Gamma", m_root + L"\\l", m_root + L"\\r"}));
        Next(pSheet);
        Finish(pSheet);
        // Copied inside the callback, where the sheet is at hand; the job is needed again after
        // the run.
        finished = sheet.m_job;
    });
    // Saving a copy of the same job once more meets the same obstacle, so its error gives the
    // expected text without spelling it out here. The blocking file must therefore still be in
    // place.
    const CErrorInfo expected = CSettings(finished).Save();
    ASSERT_FALSE(expected.Succeeded());
    // The focus id is taken from the recorded box itself, so only the text and the number of
    // messages are checked. The test for empty keeps the index valid when no box came.
    EXPECT_EQ(m_boxes, (std::vector<Box>{{expected.m_szMessage, m_boxes.empty() ? 0 : m_boxes[0].nFocusId}}));
    EXPECT_TRUE(Notices().empty());
    // The job stays in the document and the list although nothing of it was stored.
    EXPECT_EQ(JobNames(), (std::vector<std::wstring>{L"Alpha", L"Gamma"}));
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha", L"Gamma"}));
    EXPECT_EQ(testsupport::ReadFileBytes(JobFolder(L"Gamma")), "in the way");
}

namespace
{
// The name given during the edit, either the job's own or a new one; the right folder is changed
// in both rows.
struct FailedEditCase
{
    const char* label;
    std::wstring newName;
};

std::ostream& operator<<(std::ostream& os, const FailedEditCase& c) { return os << c.label; }

class WizardFailedEdit : public WizardFrameTest, public testing::WithParamInterface<FailedEditCase>
{
};
}  // namespace

// Here the failed save ends the wizard, unlike a rename onto an existing folder, which keeps it
// open for another name.
TEST_P(WizardFailedEdit, IsShownAndLeavesTheStoredJobTheDocumentAndTheListAsTheyWere)
{
    const FailedEditCase& c = GetParam();
    MakeJob(L"Alpha");
    MakeJob(L"Beta");
    Open();
    Select(L"Alpha");
    const std::wstring file = JobFolder(L"Alpha") + L"\\SyncJobSettings.snc";
    // The bytes before the edit, compared at the end to show that the file was not touched even in
    // part.
    const std::string before = testsupport::ReadFileBytes(file);
    // Another program holds the job file and lets nobody write it.
    HANDLE hHeld = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The handle shares reading only, so the job can still be loaded for the edit but not written.
    // An open file also keeps Windows from renaming the folder around it, which matters for the
    // row with the new name.
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    RunEdit([&](CWnd* pSheet, CPrptySheetJob&) {
        SetPageText(pSheet, IDC_WIZARD_JOB_NAME, c.newName);
        Next(pSheet);
        Next(pSheet);
        SetPageText(pSheet, IDC_WIZARD_FOLDER, m_root + L"\\Changed");
        Next(pSheet);
        Next(pSheet);
        Finish(pSheet);
        // Cancelling an unexpectedly open wizard lets its modal loop end, so the test fails
        // instead of hanging.
        if (SheetOpen(pSheet))
        {
            ADD_FAILURE() << "the wizard stayed open";
            Cancel(pSheet);
        }
    });
    ::CloseHandle(hHeld);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_FALSE(m_boxes[0].text.empty());
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(JobNames(), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    // The document must not keep the folder typed in the wizard.
    EXPECT_STRNE(m_pDoc->m_arrJobs[0].m_strRightFolder, (m_root + L"\\Changed").c_str());
    EXPECT_EQ(testsupport::FolderEntryNames(GetDataFolder()), (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    EXPECT_EQ(testsupport::ReadFileBytes(file), before);
}

INSTANTIATE_TEST_SUITE_P(Edits, WizardFailedEdit,
                         testing::Values(FailedEditCase{"SameName", L"Alpha"}, FailedEditCase{"Renamed", L"Delta"}),
                         [](const testing::TestParamInfo<FailedEditCase>& info) { return std::string(info.param.label); });

TEST_F(WizardFinish, TheFilterAndPowerDialogsBelongToTheWizardWhichWaitsWhileTheyAreOpen)
{
    MakeJob(L"Alpha");
    Open();
    Select(L"Alpha");
    // What is observed while a dialog is open; once it has closed, the sheet is enabled again and
    // the facts are lost.
    struct Seen
    {
        bool bOwnedBySheet;
        bool bSheetEnabled;
    };
    std::vector<Seen> seen;
    RunEdit([&](CWnd* pSheet, CPrptySheetJob& sheet) {
        for (int i = 0; i < 4; ++i)
            Next(pSheet);
        // Takes the dialogs that the options page opens, until the callback ends. Both are opened
        // by calls that return only when the dialog has closed, so they come one after the other.
        CModalHookScope dialogs([&](CWnd* pModal) {
            // For a popup window GetParent gives the owner. The cancel is posted, not sent, so the
            // dialog handles it in its own message loop.
            seen.push_back(Seen{::GetParent(pModal->m_hWnd) == pSheet->m_hWnd, ::IsWindowEnabled(pSheet->m_hWnd) != FALSE});
            ::PostMessageW(pModal->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        ::SendMessageW(::GetDlgItem(sheet.m_pgOptions.m_hWnd, IDC_WIZARD_FILTERS), BM_CLICK, 0, 0);
        sheet.m_pgOptions.m_lnkPowerOptions.NotifyParent();
        Cancel(pSheet);
    });
    // Both dialogs must have been seen; with an empty list the loop below would pass without
    // checking anything.
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen)
    {
        EXPECT_TRUE(s.bOwnedBySheet);
        EXPECT_FALSE(s.bSheetEnabled);
    }
}
