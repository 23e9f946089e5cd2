/*
 * Shows the job's log level and recycle bin setting, and at Finish gathers the values of all five
 * pages into the sheet's m_job and stores it. OnInitDialog has to run first, as it finds the sheet
 * that the other handlers reach through m_pSheet. A confirmed power action enters m_job at once,
 * while the pages' controls are read only in OnWizardFinish. There the run state picks the path: a
 * new job is saved and appended to the document, an edited one is renamed, saved and then copied
 * over its entry.
 */
#include "jobedit/PrPgJobOptions.h"

#include "classlib/AfxMessageBox.h"
#include "classlib/AfxMsgMap.h"
#include "classlib/AfxSeams.h"
#include "common/ErrorInfo.h"
#include "common/ValueSets.h"
#include "common/VastrelAppBase.h"
#include "jobedit/DlgPowerOptions.h"
#include "jobedit/JobFilterDlg.h"
#include "jobedit/PrPgFolderBrowse.h"
#include "jobedit/PrPgJobName.h"
#include "jobedit/PrptySheetJob.h"
#include "jobs/JobNotify.h"
#include "jobs/JobStore.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/JobsListView.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPrPgJobOptions, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrPgJobOptions, CPropertyPage)
    ON_BN_CLICKED(IDC_WIZARD_FILTERS, &CPrPgJobOptions::OnFilters)
    ON_REGISTERED_MESSAGE(WM_URLLABEL_CLICKED, &CPrPgJobOptions::OnPowerOptions)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace
{
// A folder as the job stores it: no white space around it and no final backslash (only the
// last one goes, so "D:\" is stored as "D:").
CString StoredFolder(const CWnd& edit)
{
    CString folder = TrimmedText(edit);
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == L'\\')
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

COleDateTime NowToTheSecond()
{
    SYSTEMTIME now{};
    AfxGetCurrentLocalTime(now);
    now.wMilliseconds = 0;
    return COleDateTime(now);
}

// False also for a null pointer or a control without a window, so Finish can pass the method
// page's m_pMirrorCheck as it is. An indeterminate box counts as checked.
bool IsChecked(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->m_hWnd != nullptr && pWnd->SendMessage(BM_GETCHECK) != BST_UNCHECKED;
}

void ShowFailure(const CErrorInfo& result)
{
    AfxMessageBox(result.m_szMessage, MB_OK);
}
}  // namespace

CPrPgJobOptions::CPrPgJobOptions() : CPropertyPage(IDD_WIZARD_JOB_OPTIONS) {}

void CPrPgJobOptions::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_PICTURE, m_picImage);
    DDX_Control(pDX, IDC_WIZARD_POWER_OPTIONS, m_lnkPowerOptions);
    DDX_Control(pDX, IDC_WIZARD_LOG_ALL, m_radLogAll);
    DDX_Control(pDX, IDC_WIZARD_LOG_ERRORS, m_radLogErrors);
    DDX_Control(pDX, IDC_WIZARD_RECYCLE_BIN, m_chkRecycleBin);
}

BOOL CPrPgJobOptions::OnInitDialog()
{
    // The base call attaches the control members through DoDataExchange; the calls below need
    // their windows.
    CPropertyPage::OnInitDialog();
    m_lnkPowerOptions.SetColors(RGB(33, 93, 198), RGB(33, 93, 198), RGB(66, 142, 255));
    m_lnkPowerOptions.SetBkColor(RGB(255, 255, 255));
    m_pSheet = dynamic_cast<CPrptySheetJob*>(GetParent());
    if (m_pSheet == nullptr)
        return TRUE;

    const CSettings& job = m_pSheet->m_job;
    if (CPrptySheetJob::GetMode() == asJobDialog)
        m_chkRecycleBin.SetCheck(job.m_bRecycleBin ? BST_CHECKED : BST_UNCHECKED);
    // Any other level selects neither button here, and Finish writes the level only when one of
    // the two is checked.
    if (job.m_nLogLevel == llAll)
        m_radLogAll.SetCheck(BST_CHECKED);
    else if (job.m_nLogLevel == llErrorsOnly)
        m_radLogErrors.SetCheck(BST_CHECKED);
    return TRUE;
}

BOOL CPrPgJobOptions::OnSetActive()
{
    CPrptySheetJob::PostWizardButtons(this, PSWIZB_BACK | PSWIZB_FINISH);
    CPropertyPage::OnSetActive();
    return TRUE;
}

// The last handle test matters before the link has a window: two null handles would otherwise
// compare equal and pass for the link.
HBRUSH CPrPgJobOptions::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The link paints its own white background.
    if (pWnd != nullptr && pWnd->m_hWnd == m_lnkPowerOptions.m_hWnd && pWnd->m_hWnd != nullptr)
        return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    return CPrPgJobName::PageBrush(this);
}

void CPrPgJobOptions::OnFilters()
{
    CJobFilterDlg dlg;
    if (m_pSheet != nullptr)
        dlg.m_pJob = &m_pSheet->m_job;
    dlg.DoModal();
}

LRESULT CPrPgJobOptions::OnPowerOptions(WPARAM, LPARAM)
{
    if (m_pSheet == nullptr)
        return 0;
    // The action goes through the dialog's own field and is taken back only on OK, so Cancel
    // leaves m_job as it was.
    CDlgPowerOptions dlg;
    dlg.m_nPowerAction = m_pSheet->m_job.m_nPowerAction;
    if (dlg.DoModal() == IDOK)
        m_pSheet->m_job.m_nPowerAction = dlg.m_nPowerAction;
    return 0;
}

// Returning FALSE keeps the wizard open, which this code does only after a failed folder rename.
// In a run state other than new or edit, m_job is filled but not stored.
BOOL CPrPgJobOptions::OnWizardFinish()
{
    if (m_pSheet == nullptr)
        return CPropertyPage::OnWizardFinish();
    CPrptySheetJob& sheet = *m_pSheet;
    CSettings& job = sheet.m_job;
    // Taken before the page's text replaces it: it is the former name when no listed job is
    // selected, and it undoes a refused rename.
    const CString nameBefore = job.m_strName;

    job.m_strName = TrimmedText(sheet.m_pgName.m_editName);
    job.m_bSubFolders = sheet.m_pgName.m_bIncludeSubFolders != FALSE;
    job.m_strLeftFolder = StoredFolder(sheet.m_pgLeftFolder.m_editFolder);
    job.m_strRightFolder = StoredFolder(sheet.m_pgRightFolder.m_editFolder);
    {
        CPrPgJobMethod& method = sheet.m_pgMethod;
        // Local copies, because the conversion takes pointers: whatever it writes there leaves the
        // page's own values alone.
        int nDirection = method.m_nDirection;
        int nRule = method.m_cboRule.m_hWnd != nullptr ? method.m_cboRule.GetCurSel() : CB_ERR;
        bool bMirror = IsChecked(method.m_pMirrorCheck);
        CSettings::ConvertSyncMethod(true, &job.m_nMethod, &nDirection, &nRule, &bMirror);
    }
    job.m_bRecycleBin = IsChecked(&m_chkRecycleBin);
    if (IsChecked(&m_radLogAll))
        job.m_nLogLevel = llAll;
    else if (IsChecked(&m_radLogErrors))
        job.m_nLogLevel = llErrorsOnly;

    CVastrelDoc* pDoc = CPrptySheetJob::GetJobsDocument();
    CJobsListView* pList = CPrptySheetJob::GetJobsListView();
    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hMainWnd = pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
    const LONG nState = CPrptySheetJob::GetMode();

    if (nState == asNewJobWizard)
    {
        job.m_nStatus = lrsNeverRun;
        job.m_dtCreated = NowToTheSecond();
        // The notice goes out only after a successful save, with an empty second name as there is
        // no former one.
        const CErrorInfo saved = job.Save();
        if (!saved.Succeeded())
            ShowFailure(saved);
        else if (CVastrelAppBase* pApp = GetVastrelApp())
            pApp->PostJobNotify(JOB_NOTIFY(L'I', job.m_strName, L""), hMainWnd);
        // Also a job that could not be saved stays in the list for this run of the program.
        if (pDoc != nullptr)
        {
            pDoc->m_arrJobs.push_back(job);
            if (pList != nullptr)
                pList->AddJobRow(pDoc->m_arrJobs.back());
        }
    }
    else if (nState == asJobDialog)
    {
        job.m_dtModified = NowToTheSecond();
        const int nIndex = pDoc != nullptr ? pDoc->GetSelectedJobIndex() : -1;
        const CString formerName = nIndex >= 0 ? pDoc->m_arrJobs[static_cast<size_t>(nIndex)].m_strName : nameBefore;

        // Equal names return at once with message id 0, so an edit without a rename goes straight
        // to the save. Only a folder failure stops here: when just the tasks could not be renamed,
        // the folder already has the new name and the job file must follow it.
        const CErrorInfo renamed = RenameJob(job.m_strName, formerName);
        if (renamed.m_nMessageId == IDS_ERR_RENAME_JOB_FOLDER)
        {
            // The folder keeps the former name: saving under the new name would write a second
            // job, or over the job file of a folder that has that name already. The wizard
            // stays, so that another name can be given or the edit cancelled.
            ShowFailure(renamed);
            // Without a selected job the next Finish takes its former name from m_job. If "A" to
            // "B" was refused and "B" stayed here, that Finish would compare "B" with "B", skip
            // the rename and save a second job.
            job.m_strName = nameBefore;
            return FALSE;
        }
        const CErrorInfo saved = job.Save();
        if (!saved.Succeeded())
        {
            ShowFailure(saved);
            // The stored job goes back under its former name, as the list still shows it.
            RenameJob(formerName, job.m_strName);
        }
        else
        {
            // Both names go along: after a rename from "A" to "B" the notice holds "B" and then
            // "A"; without a rename it holds the same name twice.
            if (CVastrelAppBase* pApp = GetVastrelApp())
                pApp->PostJobNotify(JOB_NOTIFY(L'U', job.m_strName, formerName), hMainWnd);
            if (nIndex >= 0)
            {
                // Overwritten in place, so the other jobs keep their indexes. The record is found
                // by nIndex, its row by m_nSelectedItem.
                CSettings& listed = pDoc->m_arrJobs[static_cast<size_t>(nIndex)];
                listed = job;
                if (pList != nullptr)
                    pList->UpdateJobRow(listed, pDoc->m_nSelectedItem);
                pDoc->UpdateAllViews(nullptr);
            }
        }
    }
    return CPropertyPage::OnWizardFinish();
}
