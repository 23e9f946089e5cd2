#include "jobedit/PrPgJobMethod.h"

#include "classlib/AfxMsgMap.h"
#include "jobedit/PrPgJobName.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPrPgJobMethod, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrPgJobMethod, CPropertyPage)
    ON_COMMAND_RANGE(IDC_WIZARD_LEFT_TO_RIGHT, IDC_WIZARD_BOTH_WAYS, &CPrPgJobMethod::OnDirectionClicked)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPrPgJobMethod::CPrPgJobMethod() : CPropertyPage(IDD_WIZARD_JOB_METHOD) {}

void CPrPgJobMethod::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_RULE, m_cboRule);
    DDX_Radio(pDX, IDC_WIZARD_LEFT_TO_RIGHT, m_nDirection);
}

BOOL CPrPgJobMethod::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    return TRUE;
}

BOOL CPrPgJobMethod::OnSetActive()
{
    return CPropertyPage::OnSetActive();
}

void CPrPgJobMethod::OnDirectionClicked(UINT) {}

HBRUSH CPrPgJobMethod::OnCtlColor(CDC*, CWnd*, UINT)
{
    return CPrPgJobName::PageBrush(this);
}
