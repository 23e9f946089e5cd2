/*
 * Shows the mask texts, date filter and size filter of a job and takes them back on OK.
 * OnInitDialog first fills the lists, then loads values according to the application's run state,
 * and last hides the second bounds that the chosen modes do not need. OnOK runs its checks before
 * it writes the first field, so a refused input leaves both the dialog open and the job as it was.
 * The lists work by position: the selected index itself is what the job stores.
 */
#include "jobedit/JobFilterDlg.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "classlib/AfxMsgMap.h"
#include "common/ErrorInfo.h"
#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "common/ValueSets.h"
#include "common/VastrelAppBase.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CJobFilterDlg, CDialog)

BEGIN_MESSAGE_MAP(CJobFilterDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_FILTER_DATE_MODE, &CJobFilterDlg::OnDateModeChange)
    ON_CBN_SELCHANGE(IDC_FILTER_SIZE_MODE, &CJobFilterDlg::OnSizeModeChange)
END_MESSAGE_MAP()

namespace
{
// Without an application object the state counts as idle, so OnInitDialog takes neither of its two
// loading branches.
LONG AppState()
{
    CVastrelAppBase* pApp = GetVastrelApp();
    return pApp != nullptr ? pApp->m_nAppState.load() : static_cast<LONG>(asIdle);
}

// Entry i of each list is value i of the value set; the lists start on the first text.
void FillChoices(UINT firstId, UINT lastId, std::initializer_list<CComboBox*> lists)
{
    std::vector<std::wstring> texts;
    {
        // The resource library is current only while the texts are loaded; the inner block ends
        // the guard before the lists are filled.
        CResourceHandleGuard guard(GetResourceLibrary());
        LoadResStringsToVector(firstId, lastId, texts);
    }
    for (CComboBox* pList : lists)
    {
        for (size_t i = 0; i < texts.size(); ++i)
            pList->InsertString(static_cast<int>(i), texts[i].c_str());
        if (!texts.empty())
            pList->SelectString(0, texts[0].c_str());
    }
}
}  // namespace

CJobFilterDlg::CJobFilterDlg(CWnd* pParent) : CDialog(IDD_JOB_FILTER, pParent) {}

INT_PTR CJobFilterDlg::DoModal()
{
    CResourceHandleGuard guard(GetResourceLibrary());
    return CDialog::DoModal();
}

void CJobFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILTER_INCLUDE_FILES, m_editIncludeFiles);
    DDX_Control(pDX, IDC_FILTER_EXCLUDE_FILES, m_editExcludeFiles);
    DDX_Control(pDX, IDC_FILTER_INCLUDE_FOLDERS, m_editIncludeFolders);
    DDX_Control(pDX, IDC_FILTER_EXCLUDE_FOLDERS, m_editExcludeFolders);
    DDX_Control(pDX, IDC_FILTER_DATE_GROUP, m_grpDateFilter);
    DDX_Control(pDX, IDC_FILTER_SIZE_GROUP, m_grpSizeFilter);
    DDX_Control(pDX, IDC_FILTER_DATE_MODE, m_cboDateMode);
    DDX_Control(pDX, IDC_FILTER_SIZE_MODE, m_cboSizeMode);
    DDX_Control(pDX, IDC_FILTER_SIZE_UNIT1, m_cboSizeUnit1);
    DDX_Control(pDX, IDC_FILTER_SIZE_UNIT2, m_cboSizeUnit2);
    DDX_Control(pDX, IDC_FILTER_DATE1, m_dtpDate1);
    DDX_Control(pDX, IDC_FILTER_TIME1, m_dtpTime1);
    DDX_Control(pDX, IDC_FILTER_DATE2, m_dtpDate2);
    DDX_Control(pDX, IDC_FILTER_TIME2, m_dtpTime2);
    DDX_Control(pDX, IDC_FILTER_DATE_BOUND2_LABEL, m_lblDateBound2);
    DDX_Control(pDX, IDC_FILTER_SIZE_BOUND2_LABEL, m_lblSizeBound2);
    DDX_Control(pDX, IDC_FILTER_SIZE1, m_editSize1);
    DDX_Control(pDX, IDC_FILTER_SIZE2, m_editSize2);
}

BOOL CJobFilterDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The title check box is where Tab stops for each filter, or the keyboard could never
    // switch a filter on.
    for (CCheckableGroupBox* pGroup : {&m_grpDateFilter, &m_grpSizeFilter})
    {
        pGroup->CreateTitleButton(BS_AUTOCHECKBOX);
        if (pGroup->GetTitleButton().m_hWnd != nullptr)
            pGroup->GetTitleButton().ModifyStyle(0, WS_TABSTOP);
    }

    // The lists must be filled before the job is loaded, because SetCurSel on an empty list
    // selects nothing. Each call serves two lists from one run of string ids, so the ids have to
    // stay consecutive and in the order of the stored values.
    FillChoices(IDS_FILTER_MODE_LESS, IDS_FILTER_MODE_BETWEEN, {&m_cboDateMode, &m_cboSizeMode});
    FillChoices(IDS_SIZE_UNIT_BYTES, IDS_SIZE_UNIT_GB, {&m_cboSizeUnit1, &m_cboSizeUnit2});

    const LONG nState = AppState();
    if (nState == asNewJobWizard)
    {
        // A new job starts from the defaults every time, whatever an earlier OK stored.
        m_editIncludeFiles.SetWindowText(L"*.*");
        m_editIncludeFolders.SetWindowText(L"*.*");
        m_grpDateFilter.SetCheck(0);
        m_grpSizeFilter.SetCheck(0);
    }
    else if (nState == asJobDialog && m_pJob != nullptr)
    {
        const CSettings& job = *m_pJob;
        m_editIncludeFiles.SetWindowText(job.m_strIncludeFiles);
        m_editExcludeFiles.SetWindowText(job.m_strExcludeFiles);
        m_editIncludeFolders.SetWindowText(job.m_strIncludeFolders);
        m_editExcludeFolders.SetWindowText(job.m_strExcludeFolders);
        m_grpDateFilter.SetCheck(job.m_bDateFilter ? 1 : 0);
        m_grpSizeFilter.SetCheck(job.m_bSizeFilter ? 1 : 0);
        m_cboDateMode.SetCurSel(job.m_nDateMode);
        m_cboSizeMode.SetCurSel(job.m_nSizeMode);
        m_cboSizeUnit1.SetCurSel(job.m_nSizeUnit1);
        m_cboSizeUnit2.SetCurSel(job.m_nSizeUnit2);
        // Each stored bound goes whole into both of its pickers, one for the day and one for the
        // time of day. BoundOf later takes only the matching half from each, so the half a picker
        // does not contribute may go stale unnoticed.
        m_dtpDate1.SetTime(job.m_dtDate1);
        m_dtpTime1.SetTime(job.m_dtDate1);
        m_dtpDate2.SetTime(job.m_dtDate2);
        m_dtpTime2.SetTime(job.m_dtDate2);
        m_editSize1.SetWindowText(job.m_strSize1);
        m_editSize2.SetWindowText(job.m_strSize2);
    }
    // DoDataExchange has only DDX_Control entries, so this carries no values and leaves the texts
    // set above alone.
    UpdateData(FALSE);
    // SetCurSel sends no CBN_SELCHANGE, so the second bounds are shown or hidden by hand here.
    ShowDateBound2();
    ShowSizeBound2();
    return TRUE;
}

void CJobFilterDlg::OnDateModeChange() { ShowDateBound2(); }

void CJobFilterDlg::OnSizeModeChange() { ShowSizeBound2(); }

void CJobFilterDlg::ShowDateBound2() { ShowOnlyInMode2(m_cboDateMode, {&m_dtpDate2, &m_dtpTime2, &m_lblDateBound2}); }

void CJobFilterDlg::ShowSizeBound2() { ShowOnlyInMode2(m_cboSizeMode, {&m_cboSizeUnit2, &m_editSize2, &m_lblSizeBound2}); }

void CJobFilterDlg::ShowOnlyInMode2(const CComboBox& mode, std::initializer_list<CWnd*> controls)
{
    // SW_SHOWNA shows a control without activating it. Hidden controls keep their contents, and
    // OnOK stores those too.
    const int nShow = mode.GetCurSel() == fmBetween ? SW_SHOWNA : SW_HIDE;
    for (CWnd* pControl : controls)
        pControl->ShowWindow(nShow);
}

// Joins two pickers into one moment: with 5 March 2021 in the date picker and 14:30:00 in the time
// picker, the bound is 5 March 2021 14:30:00, whatever time the first and whatever day the second
// carries besides.
COleDateTime CJobFilterDlg::BoundOf(const CDateTimeCtrl& date, const CDateTimeCtrl& time)
{
    COleDateTime dtDate, dtTime;
    // A picker without a valid value gives -1 for its parts, which makes the bound invalid.
    if (!date.GetTime(dtDate))
        dtDate.SetStatus(COleDateTime::invalid);
    if (!time.GetTime(dtTime))
        dtTime.SetStatus(COleDateTime::invalid);
    // The parts are read only from a valid value; one bad picker is enough to spoil the whole
    // bound, since its three parts all become -1.
    const bool bDate = dtDate.GetStatus() == COleDateTime::valid;
    const bool bTime = dtTime.GetStatus() == COleDateTime::valid;
    COleDateTime bound;
    bound.SetDateTime(bDate ? dtDate.GetYear() : -1, bDate ? dtDate.GetMonth() : -1, bDate ? dtDate.GetDay() : -1,
                      bTime ? dtTime.GetHour() : -1, bTime ? dtTime.GetMinute() : -1, bTime ? dtTime.GetSecond() : -1);
    return bound;
}

CString CJobFilterDlg::TrimmedText(const CWnd& edit)
{
    CString text;
    edit.GetWindowText(text);
    text.Trim();
    return text;
}

void CJobFilterDlg::OnOK()
{
    const COleDateTime dtBound1 = BoundOf(m_dtpDate1, m_dtpTime1);
    const COleDateTime dtBound2 = BoundOf(m_dtpDate2, m_dtpTime2);
    // Day and time are compared together, so the same day passes when the times differ: 08:00 and
    // 17:00 on 5 March are two bounds. In the other modes the second bound is hidden and is not
    // checked.
    if (m_grpDateFilter.GetCheck() != 0 && m_cboDateMode.GetCurSel() == fmBetween && dtBound1 == dtBound2)
    {
        MessageBoxById(IDS_ERR_FILTER_SAME_DATES);
        return;
    }

    const CString strSize1 = TrimmedText(m_editSize1);
    const CString strSize2 = TrimmedText(m_editSize2);
    // With the size filter off, the size texts are stored unchecked, so an empty or half-typed
    // size does not keep the user from closing the dialog.
    if (m_grpSizeFilter.GetCheck() != 0)
    {
        // The first size is needed in every mode, the second only in the between mode. Each
        // refusal moves the focus to the control to correct.
        if (strSize1.IsEmpty())
        {
            MessageBoxById(IDS_ERR_FILTER_SIZE_MISSING);
            m_editSize1.SetFocus();
            return;
        }
        if (m_cboSizeMode.GetCurSel() == fmBetween)
        {
            if (strSize2.IsEmpty())
            {
                MessageBoxById(IDS_ERR_FILTER_SIZE_MISSING);
                m_editSize2.SetFocus();
                return;
            }
            // Numbers are compared only in the same unit; text without digits reads as 0.
            const long nSize1 = _wtol(strSize1);
            const long nSize2 = _wtol(strSize2);
            // Equal sizes are refused as well: 10 to 10 in the same unit fails, 10 to 20 passes.
            // With different units this test is skipped and the next one looks at the units alone.
            if (nSize1 >= nSize2 && m_cboSizeUnit1.GetCurSel() == m_cboSizeUnit2.GetCurSel())
            {
                MessageBoxById(IDS_ERR_FILTER_SIZE_ORDER);
                m_editSize2.SetFocus();
                return;
            }
            // The unit list runs from bytes up to GB, so a lower index is a smaller unit. For 2 MB
            // to 900 KB the numbers are not compared, and the range is refused here because KB
            // comes before MB.
            if (m_cboSizeUnit2.GetCurSel() < m_cboSizeUnit1.GetCurSel())
            {
                MessageBoxById(IDS_ERR_FILTER_SIZE_ORDER);
                m_cboSizeUnit1.SetFocus();
                return;
            }
        }
    }

    if (m_pJob != nullptr)
    {
        CSettings& job = *m_pJob;
        job.m_strIncludeFiles = TrimmedText(m_editIncludeFiles);
        job.m_strExcludeFiles = TrimmedText(m_editExcludeFiles);
        job.m_strIncludeFolders = TrimmedText(m_editIncludeFolders);
        job.m_strExcludeFolders = TrimmedText(m_editExcludeFolders);
        job.m_bDateFilter = m_grpDateFilter.GetCheck() != 0;
        job.m_bSizeFilter = m_grpSizeFilter.GetCheck() != 0;
        // Mode, bounds and units are stored even while their filter is off, so a later edit of the
        // job shows them again.
        job.m_nDateMode = m_cboDateMode.GetCurSel();
        job.m_dtDate1 = dtBound1;
        job.m_dtDate2 = dtBound2;
        job.m_nSizeMode = m_cboSizeMode.GetCurSel();
        job.m_strSize1 = strSize1;
        job.m_strSize2 = strSize2;
        job.m_nSizeUnit1 = m_cboSizeUnit1.GetCurSel();
        job.m_nSizeUnit2 = m_cboSizeUnit2.GetCurSel();
    }
    // The base class closes the dialog with IDOK, so this comes after the last refusal and after
    // the job is written.
    CDialog::OnOK();
}
