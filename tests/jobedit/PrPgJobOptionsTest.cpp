// The wizard's options page and what Finish makes of the five pages: the recycle bin and log
// detail shown and stored, the power options and filter dialogs changing only the wizard's
// record, the folders stored without their final backslash, the method from the method page.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "classlib/AfxSeams.h"
#include "jobedit/DlgPowerOptions.h"
#include "jobedit/JobFilterDlg.h"
#include "tests/jobedit/WizardTestSupport.h"
#include "tests/support/FileTree.h"

using namespace wizardtest;
using jobedittest::Checked;
using jobedittest::Click;

namespace
{
// The mode, recycle bin and log level go into the wizard; the last three fields are what the
// options page should then show.
struct OptionsCase
{
    const char* label;
    LONG nState;
    bool bRecycleBin;
    int nLogLevel;
    bool bRecycleShown;
    bool bLogAll;
    bool bLogErrors;
};

std::ostream& operator<<(std::ostream& os, const OptionsCase& c) { return os << c.label; }

class OptionsShown : public testing::TestWithParam<OptionsCase>
{
};

// Goes to the options page of a wizard in the run's mode.
bool ToOptions(CWnd* pSheet)
{
    // Returns false instead of failing the test itself, so each caller decides; the tests here
    // assert on the result before they touch the page.
    if (!PassFirstPages(pSheet, Entries{L"Job", L"C:\\Quoril test\\Left", L"C:\\Quoril test\\Right"}))
        return false;
    Next(pSheet);
    // The pages count from 0: name, left folder, right folder, method, options. A Next that was
    // refused leaves a lower index and gives false.
    return ActiveIndex(pSheet) == 4;
}
}  // namespace

TEST_P(OptionsShown, ShowTheJobsRecycleBinAndLogDetail)
{
    const OptionsCase& c = GetParam();
    WizardRun run(c.nState);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    sheet.m_job.m_strName = L"Job";
    sheet.m_job.m_bRecycleBin = c.bRecycleBin;
    sheet.m_job.m_nLogLevel = c.nLogLevel;
    // An ASSERT inside the callback leaves only the callback, and the comparisons after Run still
    // take place. Starting from the opposite values makes them fail as well if nothing was read.
    bool bRecycle = !c.bRecycleShown, bAll = !c.bLogAll, bErrors = !c.bLogErrors;
    run.Run(sheet, [&](CWnd* pSheet) {
        ASSERT_TRUE(ToOptions(pSheet));
        bRecycle = Checked(&sheet.m_pgOptions, IDC_WIZARD_RECYCLE_BIN);
        bAll = Checked(&sheet.m_pgOptions, IDC_WIZARD_LOG_ALL);
        bErrors = Checked(&sheet.m_pgOptions, IDC_WIZARD_LOG_ERRORS);
        Cancel(pSheet);
    });
    EXPECT_EQ(bRecycle, c.bRecycleShown);
    EXPECT_EQ(bAll, c.bLogAll);
    EXPECT_EQ(bErrors, c.bLogErrors);
}

// The log detail comes from the record in both modes, unlike the recycle bin: a new job with level
// 1 opens on errors only. A level the page does not know, such as 7, leaves both radio buttons
// unchecked.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsShown,
    testing::Values(
        // A new job keeps the template's recycle-bin box, whatever the record holds.
        OptionsCase{"NewJob", asNewJobWizard, true, 0, false, true, false},
        OptionsCase{"NewJobErrorsOnly", asNewJobWizard, false, 1, false, false, true},
        OptionsCase{"EditRecycleBinEveryOperation", asJobDialog, true, 0, true, true, false},
        OptionsCase{"EditNoRecycleBinErrorsOnly", asJobDialog, false, 1, false, false, true},
        OptionsCase{"EditUnknownLogLevel", asJobDialog, true, 7, true, false, false}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.label); });

// Both cases choose hibernate in the dialog and differ only in the button that closes it. OK turns
// the stand-by of the record into hibernate; Cancel leaves stand-by.
TEST(PrPgJobOptions, ThePowerOptionsLinkEditsTheWizardsActionOnOkOnly)
{
    struct Case
    {
        int nButton;
        int nExpected;
    };
    for (const Case c : {Case{IDOK, paHibernate}, Case{IDCANCEL, paStandBy}})
    {
        WizardRun run(asJobDialog);
        CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
        sheet.m_job.m_strName = L"Job";
        sheet.m_job.m_nPowerAction = paStandBy;
        int nShown = -1;
        int nAfter = -1;
        run.Run(
            sheet,
            [&](CWnd* pSheet) {
                ASSERT_TRUE(ToOptions(pSheet));
                // A click on the link as the link reports it.
                sheet.m_pgOptions.m_lnkPowerOptions.NotifyParent();
                // The dialog opens and closes inside the notification, so its outcome can be read
                // from the record straight afterwards, while the wizard is still open.
                nAfter = sheet.m_job.m_nPowerAction;
                Cancel(pSheet);
            },
            [&](CWnd* pDlg) {
                // The second callback works the dialog that opens over the wizard. The cast makes
                // sure that it is the power options dialog before its members are used.
                auto* pPower = dynamic_cast<CDlgPowerOptions*>(pDlg);
                ASSERT_NE(pPower, nullptr);
                // Read before the click, so this is the action the dialog was opened with.
                nShown = pPower->m_nPowerAction;
                Click(pDlg, IDC_POWER_HIBERNATE);
                jobedittest::Press(pDlg, c.nButton);
            });
        EXPECT_EQ(nShown, paStandBy);
        EXPECT_EQ(nAfter, c.nExpected);
        // Cancelling the wizard stores nothing.
        EXPECT_FALSE(testsupport::PathExists(WizardRun::DataFolder() + L"\\Job"));
    }
}

// The pattern goes from the record into the dialog's edit and, after OK, back into the same
// record: *.txt is shown and *.doc is found afterwards.
TEST(PrPgJobOptions, TheFiltersButtonOpensTheFilterDialogOnTheWizardsJob)
{
    WizardRun run(asJobDialog);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    sheet.m_job.m_strName = L"Job";
    sheet.m_job.m_strIncludeFiles = L"*.txt";
    std::wstring shown;
    std::wstring after;
    run.Run(
        sheet,
        [&](CWnd* pSheet) {
            ASSERT_TRUE(ToOptions(pSheet));
            jobedittest::Press(&sheet.m_pgOptions, IDC_WIZARD_FILTERS);
            // Pressing the button returns only when the second callback has closed the dialog, so
            // the record already holds the new pattern.
            after = sheet.m_job.m_strIncludeFiles.str();
            Cancel(pSheet);
        },
        [&](CWnd* pDlg) {
            ASSERT_NE(dynamic_cast<CJobFilterDlg*>(pDlg), nullptr);
            shown = jobedittest::TextOf(pDlg, IDC_FILTER_INCLUDE_FILES);
            jobedittest::SetText(pDlg, IDC_FILTER_INCLUDE_FILES, L"*.doc");
            jobedittest::Press(pDlg, IDOK);
        });
    EXPECT_EQ(shown, L"*.txt");
    EXPECT_EQ(after, L"*.doc");
    // OK in the filter dialog changes the record in memory only; the job gets no folder on disk as
    // long as the wizard itself is cancelled.
    EXPECT_FALSE(testsupport::PathExists(WizardRun::DataFolder() + L"\\Job"));
}

TEST(PrPgJobOptions, ANewJobLeftAtTheDefaultsIsStoredWithThem)
{
    WizardRun run(asNewJobWizard);
    // The fields run year, month, day of the week, day, hour, minute, second, millisecond. This is
    // 3 February 2026, 04:05:06; the 0 is the weekday.
    SYSTEMTIME now{2026, 2, 0, 3, 4, 5, 6, 789};
    // A fixed clock makes the creation time predictable. The source captures the local time
    // variable by reference, so it must not stay installed after this test.
    AfxLocalTimeSource previousClock = AfxSetLocalTimeSource([&](SYSTEMTIME& st) { st = now; });
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    INT_PTR nResult = run.Run(sheet, [&](CWnd* pSheet) {
        ASSERT_TRUE(PassFirstPages(pSheet, Entries{L"Daily", L"C:\\Quoril test\\Left", L"C:\\Quoril test\\Right"}));
        Next(pSheet);
        Finish(pSheet);
    });
    // Put back before the first assertion that can leave the test early, so later tests do not run
    // on this clock.
    AfxSetLocalTimeSource(previousClock);
    // A wizard closed with Finish returns the id of that button instead of IDOK.
    EXPECT_EQ(nResult, ID_WIZFINISH);
    EXPECT_TRUE(run.m_boxes.empty());

    // The job is loaded from its file into a fresh record, so the checks cover what was written
    // and not just what the sheet holds in memory.
    CSettings stored;
    ASSERT_TRUE(stored.Load(WizardRun::JobFile(L"Daily")).Succeeded());
    // A default record supplies the expected filter values, so the test need not repeat them and
    // follows a change of the defaults.
    const CSettings defaults;
    EXPECT_STREQ(stored.m_strName, L"Daily");
    EXPECT_STREQ(stored.m_strLeftFolder, L"C:\\Quoril test\\Left");
    EXPECT_STREQ(stored.m_strRightFolder, L"C:\\Quoril test\\Right");
    EXPECT_EQ(stored.m_nMethod, smLeftToRightUpdate);
    EXPECT_EQ(stored.m_nLogLevel, llAll);
    EXPECT_TRUE(stored.m_bSubFolders);
    EXPECT_FALSE(stored.m_bRecycleBin);
    EXPECT_EQ(stored.m_nPowerAction, paNone);
    EXPECT_EQ(stored.m_nStatus, lrsNeverRun);
    // The record keeps whole seconds: the 789 milliseconds of the clock do not appear in the
    // expected time.
    EXPECT_EQ(stored.m_dtCreated, COleDateTime(2026, 2, 3, 4, 5, 6));
    EXPECT_STREQ(stored.m_strIncludeFiles, defaults.m_strIncludeFiles);
    EXPECT_STREQ(stored.m_strExcludeFiles, defaults.m_strExcludeFiles);
    EXPECT_EQ(stored.m_bDateFilter, defaults.m_bDateFilter);
    EXPECT_EQ(stored.m_bSizeFilter, defaults.m_bSizeFilter);
    // Without a main window there is no sender.
    const auto notices = testsupport::TestApp().PostedNotices();
    // Storing one new job posts exactly one notice, with the job's name in the first name field.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first.nCode, 'I');
    EXPECT_STREQ(notices[0].first.szName, L"Daily");
    EXPECT_STREQ(notices[0].first.szName2, L"");
}

namespace
{
struct FolderCase
{
    const char* label;
    std::wstring typed;
    std::wstring stored;
};

std::ostream& operator<<(std::ostream& os, const FolderCase& c) { return os << c.label; }

class FolderStored : public testing::TestWithParam<FolderCase>
{
};
}  // namespace

// The typed text passes through the left folder page and Finish; the right folder stays the same
// in all cases.
TEST_P(FolderStored, WithoutBlanksAroundAndWithoutItsLastBackslash)
{
    const FolderCase& c = GetParam();
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    run.Run(sheet, [&](CWnd* pSheet) {
        // The same text on both sides would be refused as nested where it can be found.
        ASSERT_TRUE(PassFirstPages(pSheet, Entries{L"Job", c.typed, L"Q:\\Quoril test\\Other"}));
        Next(pSheet);
        Finish(pSheet);
    });
    // The record in memory and the file are both checked, so a folder cleaned on its way to the
    // disk only would fail here.
    EXPECT_STREQ(sheet.m_job.m_strLeftFolder, c.stored.c_str());
    CSettings stored;
    ASSERT_TRUE(stored.Load(WizardRun::JobFile(L"Job")).Succeeded());
    EXPECT_STREQ(stored.m_strLeftFolder, c.stored.c_str());
}

// Just one backslash goes: two at the end leave one, and a drive root becomes the bare D: without
// it. In the last case the blanks have to be removed first, since the backslash is not the final
// character until they are gone.
INSTANTIATE_TEST_SUITE_P(Folders, FolderStored,
                         testing::Values(FolderCase{"Plain", L"D:\\Data", L"D:\\Data"},
                                         FolderCase{"FinalBackslash", L"D:\\Data\\", L"D:\\Data"},
                                         FolderCase{"DriveRoot", L"D:\\", L"D:"},
                                         FolderCase{"Share", L"\\\\server\\share\\", L"\\\\server\\share"},
                                         FolderCase{"TwoFinalBackslashes", L"D:\\Data\\\\", L"D:\\Data\\"},
                                         FolderCase{"BlanksAround", L"  D:\\Data\\  ", L"D:\\Data"}),
                         [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.label); });

namespace
{
// The method page's test has a struct of the same name; the anonymous namespaces keep the two
// apart when both are linked into one program.
struct MethodCase
{
    const char* label;
    LONG nState;
    int nStoredMethod;  // the record's method before the wizard
    int nDirection;     // -1: leave the page as it opens
    int nMirrorClicks;
    int nRule;          // kLeave: leave the list as it is; CB_ERR: no rule chosen
    int nExpected;
};

std::ostream& operator<<(std::ostream& os, const MethodCase& c) { return os << c.label; }

class MethodStored : public testing::TestWithParam<MethodCase>
{
};

// -1 is taken by CB_ERR, which is a real choice in these cases (clear the selection), so leaving
// the list alone needs another value.
constexpr int kLeave = -2;
// nDirection indexes this array, so the order has to stay left to right, right to left, both ways.
const int kDirectionIds[] = {IDC_WIZARD_LEFT_TO_RIGHT, IDC_WIZARD_RIGHT_TO_LEFT, IDC_WIZARD_BOTH_WAYS};
}  // namespace

TEST_P(MethodStored, FinishMakesTheMethodOfTheChosenDirectionMirrorAndRule)
{
    const MethodCase& c = GetParam();
    WizardRun run(c.nState);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    sheet.m_job.m_strName = L"Job";
    sheet.m_job.m_nMethod = c.nStoredMethod;
    run.Run(sheet, [&](CWnd* pSheet) {
        ASSERT_TRUE(PassFirstPages(pSheet, Entries{L"Job", L"C:\\Quoril test\\Left", L"C:\\Quoril test\\Right"}));
        CPrPgJobMethod& page = sheet.m_pgMethod;
        if (c.nDirection >= 0)
            Click(&page, kDirectionIds[c.nDirection]);
        // Each click flips the box, so the result depends on how the page opened: one click ticks
        // it for a new job but clears it for a two-way job.
        for (int i = 0; i < c.nMirrorClicks; ++i)
            Click(&page, IDC_WIZARD_MIRROR);
        // Works on a hidden list too, which lets a case choose a rule while one direction shows.
        // CB_ERR removes the selection.
        if (c.nRule != kLeave)
            page.m_cboRule.SetCurSel(c.nRule);
        Next(pSheet);
        Finish(pSheet);
    });
    EXPECT_EQ(sheet.m_job.m_nMethod, c.nExpected);
}

// An unmirrored result from a two-way job needs one click: smTwoWayOlderWins opens with the box
// ticked, left to right alone gives the mirror method, and the click turns that into the update
// method. A one-way job switched to both ways finds the list on row 0 and so gets
// smTwoWayCopyMissing.
INSTANTIATE_TEST_SUITE_P(
    Methods, MethodStored,
    testing::Values(MethodCase{"NewLeftToRight", asNewJobWizard, 0, -1, 0, kLeave, smLeftToRightUpdate},
                    MethodCase{"NewLeftToRightMirror", asNewJobWizard, 0, 0, 1, kLeave, smLeftToRightMirror},
                    MethodCase{"NewRightToLeft", asNewJobWizard, 0, 1, 0, kLeave, smRightToLeftUpdate},
                    MethodCase{"NewRightToLeftMirror", asNewJobWizard, 0, 1, 1, kLeave, smRightToLeftMirror},
                    MethodCase{"NewBothWaysFirstRule", asNewJobWizard, 0, 2, 0, kLeave, smTwoWayCopyMissing},
                    MethodCase{"NewBothWaysLargerWins", asNewJobWizard, 0, 2, 0, 4, smTwoWayLargerWins},
                    // A rule chosen while one way shows does not count for that direction.
                    MethodCase{"NewBothWaysAfterMirror", asNewJobWizard, 0, -1, 1, 2, smLeftToRightMirror},
                    // With no rule chosen both ways keeps the record's method.
                    MethodCase{"BothWaysWithoutRule", asJobDialog, smRightToLeftMirror, 2, 0, CB_ERR,
                               smRightToLeftMirror},
                    // A two-way job opens with the mirror box ticked.
                    MethodCase{"EditTwoWayToLeftToRight", asJobDialog, smTwoWayOlderWins, 0, 0, kLeave,
                               smLeftToRightMirror},
                    MethodCase{"EditTwoWayToLeftToRightUnmirrored", asJobDialog, smTwoWayOlderWins, 0, 1, kLeave,
                               smLeftToRightUpdate},
                    MethodCase{"EditKeepsItsRule", asJobDialog, smTwoWaySmallerWins, -1, 0, kLeave, smTwoWaySmallerWins},
                    MethodCase{"EditOneWayToBothWays", asJobDialog, smRightToLeftUpdate, 2, 0, kLeave,
                               smTwoWayCopyMissing}),
    [](const testing::TestParamInfo<MethodCase>& info) { return std::string(info.param.label); });

// The record starts without the recycle bin and with full logging, and both are changed on the
// page, so neither stored value can be a leftover of the start.
TEST(PrPgJobOptions, FinishStoresTheChosenRecycleBinAndLogDetail)
{
    WizardRun run(asJobDialog);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    sheet.m_job.m_strName = L"Job";
    sheet.m_job.m_bRecycleBin = false;
    sheet.m_job.m_nLogLevel = llAll;
    run.Run(sheet, [&](CWnd* pSheet) {
        ASSERT_TRUE(ToOptions(pSheet));
        Click(&sheet.m_pgOptions, IDC_WIZARD_RECYCLE_BIN);
        Click(&sheet.m_pgOptions, IDC_WIZARD_LOG_ERRORS);
        Finish(pSheet);
    });
    CSettings stored;
    ASSERT_TRUE(stored.Load(WizardRun::JobFile(L"Job")).Succeeded());
    EXPECT_TRUE(stored.m_bRecycleBin);
    EXPECT_EQ(stored.m_nLogLevel, llErrorsOnly);
}

TEST(PrPgJobOptions, ShowsItsPictureAndThePowerOptionsLink)
{
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    HANDLE hImage = nullptr;
    std::wstring link;
    bool bLinkNotifies = false;
    run.Run(sheet, [&](CWnd* pSheet) {
        ASSERT_TRUE(ToOptions(pSheet));
        // STM_GETIMAGE returns the picture that the control holds; the handle is only compared
        // with null and stays with the control.
        hImage = reinterpret_cast<HANDLE>(
            ::SendMessageW(jobedittest::Item(&sheet.m_pgOptions, IDC_WIZARD_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0));
        link = jobedittest::TextOf(&sheet.m_pgOptions, IDC_WIZARD_POWER_OPTIONS);
        // Without SS_NOTIFY a static control sends its parent no click, and the link would do
        // nothing.
        bLinkNotifies = (::GetWindowLongW(sheet.m_pgOptions.m_lnkPowerOptions.m_hWnd, GWL_STYLE) & SS_NOTIFY) != 0;
        // Checked while the wizard is open: the page has to point back to the sheet that owns the
        // record.
        EXPECT_EQ(sheet.m_pgOptions.m_pSheet, &sheet);
        Cancel(pSheet);
    });
    EXPECT_NE(hImage, nullptr);
    EXPECT_FALSE(link.empty());
    EXPECT_TRUE(bLinkNotifies);
}
