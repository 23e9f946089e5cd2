/*
 * Shows the results of the last synchronisation in an all-white dialog. OnInitDialog reads the
 * global engine once, turns its status, times and counters into texts and puts them into static
 * controls, so later changes in the engine do not appear. Values and controls are matched by array
 * index alone: kValueIds gives the order for both the binding in DoDataExchange and the filling in
 * OnInitDialog.
 */
#include "reports/JobRunBriefDlg.h"

#include <cmath>

#include "classlib/AfxDateTime.h"
#include "common/VastrelAppBase.h"
#include "engine/SyncEngine.h"
#include "jobs/Settings.h"
#include "res/resource.h"

namespace
{
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCaptionText = RGB(90, 90, 90);
constexpr COLORREF kFailingText = RGB(255, 0, 0);

// The value statics in the order they are filled.
constexpr int kValueIds[CJobRunBriefDlg::kValueCount] = {
    IDC_BRIEF_SKIPPED_FILES,        IDC_BRIEF_SYNC_STARTED,          IDC_BRIEF_SYNC_ENDED,
    IDC_BRIEF_SYNC_TIME,            IDC_BRIEF_LEFT_FILES,            IDC_BRIEF_RIGHT_FILES,
    IDC_BRIEF_LEFT_FOLDERS,         IDC_BRIEF_RIGHT_FOLDERS,         IDC_BRIEF_COPIED_TO_LEFT,
    IDC_BRIEF_COPIED_TO_RIGHT,      IDC_BRIEF_DELETED_LEFT_FILES,    IDC_BRIEF_DELETED_RIGHT_FILES,
    IDC_BRIEF_MOVED_TO_LEFT,        IDC_BRIEF_MOVED_TO_RIGHT,        IDC_BRIEF_OVERWRITTEN_LEFT,
    IDC_BRIEF_OVERWRITTEN_RIGHT,    IDC_BRIEF_CREATED_FOLDERS_LEFT,  IDC_BRIEF_CREATED_FOLDERS_RIGHT,
    IDC_BRIEF_REMOVED_FOLDERS_LEFT, IDC_BRIEF_REMOVED_FOLDERS_RIGHT,
};

CString Number(long long value)
{
    CString text;
    text.Format(L"%lld", value);
    return text;
}

// The duration in whole seconds, as the run log shows it.
CString Elapsed(const COleDateTime& start, const COleDateTime& end, const CString& format)
{
    // The span is in days, and a day has 86400 seconds. Rounding to whole seconds before
    // formatting keeps fractions out of the shown time: 90.6 seconds become 91, and 90.4 become
    // 90.
    const double seconds = std::round((end - start).m_span * 86400.0);
    return COleDateTimeSpan(seconds / 86400.0).Format(format);
}

// Statuses that tell of something gone wrong are shown in red.
bool IsFailingStatus(int status)
{
    return status == 1 || status == 4 || status == 6;
}
}  // namespace

IMPLEMENT_DYNAMIC(CJobRunBriefDlg, CDialog)

BEGIN_MESSAGE_MAP(CJobRunBriefDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CJobRunBriefDlg::CJobRunBriefDlg() : CDialog(IDD_RUN_BRIEF), m_brWhite(kWhite) {}

CJobRunBriefDlg::~CJobRunBriefDlg() = default;

void CJobRunBriefDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BRIEF_STATUS_CAPTION, m_lblStatusCaption);
    DDX_Control(pDX, IDC_BRIEF_SUMMARY_CAPTION, m_lblSummaryCaption);
    DDX_Control(pDX, IDC_BRIEF_STATUS, m_lblStatus);
    // Control i of kValueIds is bound to m_stcValues[i], which fixes the index under which
    // OnInitDialog must supply its text.
    for (int i = 0; i < kValueCount; ++i)
        DDX_Control(pDX, kValueIds[i], m_stcValues[i]);
    // When Done closes the dialog, this exchange copies the box into m_bShowReport, where the
    // caller can still read it after the window is gone.
    DDX_Check(pDX, IDC_BRIEF_SHOW_REPORT, m_bShowReport);
}

BOOL CJobRunBriefDlg::OnInitDialog()
{
    // The base call binds the labels and value statics through DoDataExchange, so it has to come
    // before they are coloured or filled.
    CDialog::OnInitDialog();

    for (CColorLabel* caption : {&m_lblStatusCaption, &m_lblSummaryCaption}) {
        caption->SetTextColor(kCaptionText);
        caption->SetBkColor(kWhite);
        caption->SetBold(true);
    }

    const CSyncEngine& engine = g_SyncEngine;
    CVastrelAppBase& app = *GetVastrelApp();
    m_lblStatus.SetBkColor(kWhite);
    // The status is taken from the engine's own copy of the job. Only a failing status sets a text
    // colour; the others keep the label's default.
    const CString status = app.GetResString(CSettings::GetStatusTextId(engine.m_job.m_nStatus, true));
    if (IsFailingStatus(engine.m_job.m_nStatus))
        m_lblStatus.SetTextColor(kFailingText);
    // The text is set again after the bold face so the label is measured in it.
    m_lblStatus.SetWindowText(status);
    m_lblStatus.SetBold(true);
    m_lblStatus.SetWindowText(status);

    // The order must be that of kValueIds, since nothing else links a value to its control. Index
    // 3, for example, is the elapsed time here and IDC_BRIEF_SYNC_TIME there. A new value needs an
    // entry at the same index in both arrays and a higher kValueCount.
    const CString values[kValueCount] = {
        Number(engine.m_nFailedFileOps),
        engine.m_dtSyncStart.Format(0, LANG_USER_DEFAULT),
        engine.m_dtSyncEnd.Format(0, LANG_USER_DEFAULT),
        Elapsed(engine.m_dtSyncStart, engine.m_dtSyncEnd, app.GetResString(IDS_ELAPSED_TIME_FORMAT)),
        Number(engine.m_nLeftFiles.load()),
        Number(engine.m_nRightFiles.load()),
        Number(engine.m_nLeftFolders.load()),
        Number(engine.m_nRightFolders.load()),
        Number(engine.m_nCopiedToLeft),
        Number(engine.m_nCopiedToRight),
        Number(engine.m_nDeletedLeftFiles),
        Number(engine.m_nDeletedRightFiles),
        Number(engine.m_nMovedToLeft),
        Number(engine.m_nMovedToRight),
        Number(engine.m_nOverwrittenLeft),
        Number(engine.m_nOverwrittenRight),
        Number(engine.m_nCreatedFoldersLeft),
        Number(engine.m_nCreatedFoldersRight),
        Number(engine.m_nRemovedFoldersLeft),
        Number(engine.m_nRemovedFoldersRight),
    };
    for (int i = 0; i < kValueCount; ++i)
        m_stcValues[i].SetWindowText(values[i]);
    return TRUE;
}

HBRUSH CJobRunBriefDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The whole dialog is white; statics (the check box asks as one too) draw their texts
    // without a background of their own, and the colour labels still choose their colours.
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        // Called only for what it does to the device context; the brush it returns is dropped in
        // favour of the white one.
        CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    // The brush is a member because Windows goes on using the handle after this returns, so it
    // must live as long as the dialog.
    return m_brWhite;
}
