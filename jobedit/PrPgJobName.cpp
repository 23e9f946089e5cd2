#include "jobedit/PrPgJobName.h"

#include "classlib/AfxMsgMap.h"
#include "common/ErrorInfo.h"
#include "common/ValueSets.h"
#include "common/VastrelAppBase.h"
#include "jobedit/PrPgFolderBrowse.h"
#include "jobedit/PrptySheetJob.h"
#include "jobs/Settings.h"
#include "jobs/VastrelDoc.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPrPgJobName, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrPgJobName, CPropertyPage)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPrPgJobName::CPrPgJobName() : CPropertyPage(IDD_WIZARD_JOB_NAME) {}

void CPrPgJobName::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_JOB_NAME, m_editName);
    DDX_Check(pDX, IDC_WIZARD_SUB_FOLDERS, m_bIncludeSubFolders);
}

BOOL CPrPgJobName::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pSheet = dynamic_cast<CPrptySheetJob*>(GetParent());

    const LONG nState = CPrptySheetJob::GetMode();
    if (nState == asNewJobWizard)
    {
        m_editName.SetWindowText(L"");
        m_bIncludeSubFolders = TRUE;
    }
    else if (nState == asJobDialog && m_pSheet != nullptr)
    {
        m_editName.SetWindowText(m_pSheet->m_job.m_strName);
        m_bIncludeSubFolders = m_pSheet->m_job.m_bSubFolders ? TRUE : FALSE;
    }
    UpdateData(FALSE);
    return TRUE;
}

BOOL CPrPgJobName::OnSetActive()
{
    m_pSheet = dynamic_cast<CPrptySheetJob*>(GetParent());
    CPrptySheetJob::PostWizardButtons(this, PSWIZB_NEXT);
    CPropertyPage::OnSetActive();
    return TRUE;
}

LRESULT CPrPgJobName::OnWizardNext()
{
    UpdateData(TRUE);
    m_editName.SetFocus();

    const CString name = TrimmedText(m_editName);
    if (name.IsEmpty())
    {
        MessageBoxById(IDS_ERR_JOB_NAME_EMPTY);
        return -1;
    }
    // The full stop and the parentheses are refused too, although the file system takes them.
    // A name must also be a folder name of its own right below the data folder, or its job
    // file would be written somewhere else.
    if (name.FindOneOf(L"().*\\/:?\"<>|") >= 0 || !CSettings::IsPlainFolderName(name))
    {
        MessageBoxById(IDS_ERR_JOB_NAME_CHARACTERS);
        return -1;
    }
    if (CVastrelDoc* pDoc = CPrptySheetJob::GetJobsDocument())
    {
        // An edit passes over the job it edits, so the job may keep its name or change its
        // letter case.
        const int nEdited = CPrptySheetJob::GetMode() == asJobDialog ? pDoc->GetSelectedJobIndex() : -1;
        for (size_t i = 0; i < pDoc->m_arrJobs.size(); ++i)
        {
            if (static_cast<int>(i) == nEdited)
                continue;
            if (_wcsicmp(pDoc->m_arrJobs[i].m_strName, name) == 0)
            {
                MessageBoxById(IDS_ERR_JOB_NAME_TAKEN);
                return -1;
            }
        }
    }
    return CPropertyPage::OnWizardNext();
}

HBRUSH CPrPgJobName::PageBrush(const CWnd* pPage)
{
    auto* pSheet = dynamic_cast<CPrptySheetJob*>(pPage->GetParent());
    return pSheet != nullptr ? static_cast<HBRUSH>(pSheet->m_brBackground) : nullptr;
}

HBRUSH CPrPgJobName::OnCtlColor(CDC*, CWnd*, UINT)
{
    return PageBrush(this);
}
