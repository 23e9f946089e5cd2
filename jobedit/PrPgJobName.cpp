#include "jobedit/PrPgJobName.h"

#include "classlib/AfxMsgMap.h"
#include "jobedit/PrptySheetJob.h"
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
    return TRUE;
}

BOOL CPrPgJobName::OnSetActive()
{
    return CPropertyPage::OnSetActive();
}

LRESULT CPrPgJobName::OnWizardNext()
{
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
