// The run summary: what it shows of the engine's last synchronisation, in which colours, and
// what it tells its caller when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/AfxModalHook.h"
#include "common/VastrelAppBase.h"
#include "engine/SyncEngine.h"
#include "jobs/Settings.h"
#include "reports/JobRunBriefDlg.h"
#include "res/resource.h"
#include "tests/reports/DialogTestSupport.h"

using namespace reportstest;

namespace
{
// Puts the engine's figures of a run in place and takes them away again.
struct EngineRun
{
    // Must be created before a test changes the engine, since it saves what it finds. The
    // destructor puts the status and both times back even when an assertion leaves the test early.
    EngineRun() { Save(); }
    ~EngineRun() { Restore(); }

    void Save()
    {
        savedStatus = g_SyncEngine.m_job.m_nStatus;
        savedStart = g_SyncEngine.m_dtSyncStart;
        savedEnd = g_SyncEngine.m_dtSyncEnd;
    }
    void Restore()
    {
        g_SyncEngine.m_job.m_nStatus = savedStatus;
        g_SyncEngine.m_dtSyncStart = savedStart;
        g_SyncEngine.m_dtSyncEnd = savedEnd;
    }
    int savedStatus = 0;
    COleDateTime savedStart, savedEnd;
};

// Expected texts come from the same resources as the dialog's, so the tests do not depend on the
// wording.
std::wstring Res(UINT id) { return GetVastrelApp()->GetResString(id).str(); }
}  // namespace

TEST(JobRunBriefDlg, ShowsEveryCounterOfTheEngineBesideItsLabel)
{
    EngineRun run;
    CSyncEngine& e = g_SyncEngine;
    e.m_job.m_nStatus = lrsSynchronized;
    // Nearly all the figures differ, so a counter shown in the wrong control is noticed. The two
    // zeros show that an empty counter appears as "0" and not as a blank, and the seven-digit one
    // that no thousands separators are inserted.
    e.m_nFailedFileOps = 7;
    e.m_nLeftFiles = 101;
    e.m_nRightFiles = 102;
    e.m_nLeftFolders = 103;
    e.m_nRightFolders = 104;
    e.m_nCopiedToLeft = 105;
    e.m_nCopiedToRight = 106;
    e.m_nDeletedLeftFiles = 107;
    e.m_nDeletedRightFiles = 108;
    e.m_nMovedToLeft = 0;
    e.m_nMovedToRight = 0;
    e.m_nOverwrittenLeft = 109;
    e.m_nOverwrittenRight = 110;
    e.m_nCreatedFoldersLeft = 111;
    e.m_nCreatedFoldersRight = 112;
    e.m_nRemovedFoldersLeft = 113;
    e.m_nRemovedFoldersRight = 1234567;
    // From 10:00:00 to 11:02:05 on the following day is 1 day, 1 hour, 2 minutes and 5 seconds,
    // the span expected below.
    e.m_dtSyncStart = COleDateTime(2024, 3, 5, 10, 0, 0);
    e.m_dtSyncEnd = COleDateTime(2024, 3, 6, 11, 2, 5);

    struct Shown
    {
        int nID;
        std::wstring expected;
    };
    // The times are formatted with the user's locale and the duration with the resource format, so
    // these entries are computed instead of being written as literals.
    const std::vector<Shown> cases = {
        {IDC_BRIEF_SKIPPED_FILES, L"7"},
        {IDC_BRIEF_SYNC_STARTED, e.m_dtSyncStart.Format(0, LANG_USER_DEFAULT).str()},
        {IDC_BRIEF_SYNC_ENDED, e.m_dtSyncEnd.Format(0, LANG_USER_DEFAULT).str()},
        {IDC_BRIEF_SYNC_TIME, COleDateTimeSpan(1, 1, 2, 5).Format(GetVastrelApp()->GetResString(IDS_ELAPSED_TIME_FORMAT)).str()},
        {IDC_BRIEF_LEFT_FILES, L"101"},
        {IDC_BRIEF_RIGHT_FILES, L"102"},
        {IDC_BRIEF_LEFT_FOLDERS, L"103"},
        {IDC_BRIEF_RIGHT_FOLDERS, L"104"},
        {IDC_BRIEF_COPIED_TO_LEFT, L"105"},
        {IDC_BRIEF_COPIED_TO_RIGHT, L"106"},
        {IDC_BRIEF_DELETED_LEFT_FILES, L"107"},
        {IDC_BRIEF_DELETED_RIGHT_FILES, L"108"},
        {IDC_BRIEF_MOVED_TO_LEFT, L"0"},
        {IDC_BRIEF_MOVED_TO_RIGHT, L"0"},
        {IDC_BRIEF_OVERWRITTEN_LEFT, L"109"},
        {IDC_BRIEF_OVERWRITTEN_RIGHT, L"110"},
        {IDC_BRIEF_CREATED_FOLDERS_LEFT, L"111"},
        {IDC_BRIEF_CREATED_FOLDERS_RIGHT, L"112"},
        {IDC_BRIEF_REMOVED_FOLDERS_LEFT, L"113"},
        {IDC_BRIEF_REMOVED_FOLDERS_RIGHT, L"1234567"},
    };
    std::vector<std::wstring> shown;
    CJobRunBriefDlg dlg;
    // The hook must be in place before DoModal, which does not return until the dialog is closed.
    // The lambda therefore reads the controls first and presses OK last.
    CModalHookScope hook([&](CWnd* pModal) {
        for (const Shown& c : cases)
            shown.push_back(TextOf(pModal, c.nID));
        Press(pModal, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Guards the indexing below, and also fails if the hook was never called and nothing was
    // collected.
    ASSERT_EQ(shown.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(shown[i], cases[i].expected) << "control " << cases[i].nID;
    // The box was not touched, so closing with OK alone must not ask for the log.
    EXPECT_EQ(dlg.m_bShowReport, 0);
}

TEST(JobRunBriefDlg, ADurationIsCountedInWholeSecondsAndARunOfNoTimeShowsNone)
{
    EngineRun run;
    // Two seconds before midnight, so that adding 3.4 seconds changes the date as well.
    const COleDateTime start(2024, 3, 5, 23, 59, 58);
    struct Case
    {
        double addedSeconds;
        COleDateTimeSpan expected;
    };
    // The last case separates rounding from cutting off: 59.6 seconds become 60 and show as one
    // minute, whereas truncation would show 59 seconds. 3.4 seconds become 3 either way.
    const Case cases[] = {
        {0.0, COleDateTimeSpan(0, 0, 0, 0)},
        {3.4, COleDateTimeSpan(0, 0, 0, 3)},  // across midnight
        {59.6, COleDateTimeSpan(0, 0, 1, 0)},
    };
    for (const Case& c : cases) {
        g_SyncEngine.m_dtSyncStart = start;
        // The date value counts days, so seconds are divided by the 86400 of a day. Working on the
        // raw value keeps the fractions that the constructor with whole seconds cannot express.
        g_SyncEngine.m_dtSyncEnd = COleDateTime(start.m_dt + c.addedSeconds / 86400.0);
        std::wstring shown;
        // Dialog and hook are made anew in each round, so every case is shown by a dialog opened
        // after its times were set.
        CJobRunBriefDlg dlg;
        CModalHookScope hook([&](CWnd* pModal) {
            shown = TextOf(pModal, IDC_BRIEF_SYNC_TIME);
            Press(pModal, IDOK);
        });
        dlg.DoModal();
        EXPECT_EQ(shown, c.expected.Format(GetVastrelApp()->GetResString(IDS_ELAPSED_TIME_FORMAT)).str()) << c.addedSeconds;
    }
}

struct StatusCase
{
    int nStatus;
    bool bRed;
};

class JobRunBriefStatus : public testing::TestWithParam<StatusCase>
{
};

TEST_P(JobRunBriefStatus, ShowsTheReportFormOfTheStatusInBoldAndRedWhenItFailed)
{
    EngineRun run;
    g_SyncEngine.m_job.m_nStatus = GetParam().nStatus;
    std::wstring text;
    ColourAnswer answer;
    // Zeroed, so that a font that cannot be read leaves the weight at 0 and fails the check for
    // bold.
    LOGFONTW font{};
    CJobRunBriefDlg dlg;
    CModalHookScope hook([&](CWnd* pModal) {
        // Text, colour and font are taken while the dialog is open, because its controls are
        // destroyed when it closes.
        HWND hStatus = ::GetDlgItem(pModal->m_hWnd, IDC_BRIEF_STATUS);
        text = TextOf(hStatus);
        answer = AskColour(pModal->m_hWnd, hStatus, WM_CTLCOLORSTATIC);
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(hStatus, WM_GETFONT, 0, 0)), sizeof(font), &font);
        Press(pModal, IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(text, Res(CSettings::GetStatusTextId(GetParam().nStatus, true)));
    // Two empty strings would pass the comparison above, for instance if the status had no text.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(answer.crText, GetParam().bRed ? RGB(255, 0, 0) : RGB(0, 0, 0));
    EXPECT_EQ(font.lfWeight, FW_BOLD);
}

// Red marks the failed root folder and both results with failures. A run stopped by the user
// counts as no failure and stays black, as does a job that never ran.
INSTANTIATE_TEST_SUITE_P(Statuses, JobRunBriefStatus,
                         testing::Values(StatusCase{lrsNeverRun, false}, StatusCase{lrsRootFolderFailed, true},
                                         StatusCase{lrsSynchronized, false}, StatusCase{lrsStoppedByUser, false},
                                         StatusCase{lrsSynchronizedWithFailures, true},
                                         StatusCase{lrsSynchronizedUnattendedWithFailures, true}));

TEST(JobRunBriefDlg, IsWhiteThroughoutWithGreyBoldCaptions)
{
    EngineRun run;
    struct Asked
    {
        int nID;  // 0: the dialog itself
        UINT message;
        COLORREF crText;  // CLR_INVALID: not examined
    };
    // The check box is asked with the message for static controls because Windows sends that one
    // for check boxes too; only push buttons use the button message.
    const Asked cases[] = {
        {0, WM_CTLCOLORDLG, CLR_INVALID},
        {IDC_BRIEF_STATUS_CAPTION, WM_CTLCOLORSTATIC, RGB(90, 90, 90)},
        {IDC_BRIEF_SUMMARY_CAPTION, WM_CTLCOLORSTATIC, RGB(90, 90, 90)},
        {IDC_BRIEF_LEFT_FILES, WM_CTLCOLORSTATIC, CLR_INVALID},
        {IDC_BRIEF_SHOW_REPORT, WM_CTLCOLORSTATIC, CLR_INVALID},
        {IDOK, WM_CTLCOLORBTN, CLR_INVALID},
    };
    std::vector<ColourAnswer> answers;
    std::vector<int> captionWeights;
    CJobRunBriefDlg dlg;
    CModalHookScope hook([&](CWnd* pModal) {
        for (const Asked& c : cases) {
            HWND hCtrl = c.nID == 0 ? pModal->m_hWnd : ::GetDlgItem(pModal->m_hWnd, c.nID);
            answers.push_back(AskColour(pModal->m_hWnd, hCtrl, c.message));
        }
        // The caption fonts are read from the live controls, and each weight is added in the order
        // in which it is compared at the end.
        for (int nID : {IDC_BRIEF_STATUS_CAPTION, IDC_BRIEF_SUMMARY_CAPTION}) {
            LOGFONTW font{};
            ::GetObjectW(reinterpret_cast<HFONT>(pModal->GetDlgItem(nID)->SendMessage(WM_GETFONT)), sizeof(font), &font);
            captionWeights.push_back(font.lfWeight);
        }
        Press(pModal, IDOK);
    });
    dlg.DoModal();
    ASSERT_EQ(answers.size(), std::size(cases));
    for (size_t i = 0; i < answers.size(); ++i) {
        // The brush is examined after the window has gone, so it must outlive the window; the
        // dialog object itself is still in scope.
        EXPECT_EQ(BrushColour(answers[i].hBrush), RGB(255, 255, 255)) << "control " << cases[i].nID;
        // Text drawn in opaque mode would fill its own background, so the static controls must
        // answer with transparent mode for the white to show through.
        if (cases[i].message == WM_CTLCOLORSTATIC) {
            EXPECT_EQ(answers[i].nBkMode, TRANSPARENT) << "control " << cases[i].nID;
        }
        if (cases[i].crText != CLR_INVALID) {
            EXPECT_EQ(answers[i].crText, cases[i].crText) << "control " << cases[i].nID;
        }
    }
    EXPECT_EQ(captionWeights, (std::vector<int>{FW_BOLD, FW_BOLD}));
}

struct CloseCase
{
    const char* name;
    // Whether the box for showing the log is ticked before the dialog is closed.
    bool bCheck;
    int nHow;  // 0 Done, 1 Esc, 2 the close box
    INT_PTR nResult;
    int nShowReport;
};

class JobRunBriefClose : public testing::TestWithParam<CloseCase>
{
};

TEST_P(JobRunBriefClose, OnlyDoneTellsTheCallerToOpenTheLog)
{
    EngineRun run;
    const CloseCase& c = GetParam();
    CJobRunBriefDlg dlg;
    // Clicks are sent to the box and to Done so that the controls react as they do to the mouse.
    // Windows dialogs turn Esc into the IDCANCEL command, which is sent directly here, while the
    // close box is tried through its system command.
    CModalHookScope hook([&](CWnd* pModal) {
        if (c.bCheck)
            ::SendMessageW(::GetDlgItem(pModal->m_hWnd, IDC_BRIEF_SHOW_REPORT), BM_CLICK, 0, 0);
        if (c.nHow == 0)
            ::SendMessageW(::GetDlgItem(pModal->m_hWnd, IDOK), BM_CLICK, 0, 0);
        else if (c.nHow == 1)
            Press(pModal, IDCANCEL);
        else
            pModal->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(dlg.DoModal(), c.nResult);
    // The tick counts only together with Done: in "EscChecked" the box is ticked, yet the value
    // stays 0. The caller can thus rely on this member without looking at the result of DoModal.
    EXPECT_EQ(dlg.m_bShowReport, c.nShowReport);
}

INSTANTIATE_TEST_SUITE_P(Ways, JobRunBriefClose,
                         testing::Values(CloseCase{"DoneChecked", true, 0, IDOK, 1},
                                         CloseCase{"DoneUnchecked", false, 0, IDOK, 0},
                                         CloseCase{"EscChecked", true, 1, IDCANCEL, 0},
                                         CloseCase{"CloseBoxChecked", true, 2, IDCANCEL, 0}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });
