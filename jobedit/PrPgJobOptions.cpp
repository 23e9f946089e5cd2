#include "jobedit/PrPgJobOptions.h"

#include "classlib/AfxMsgMap.h"
#include "jobedit/PrPgJobName.h"
#include "jobedit/PrptySheetJob.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPrPgJobOptions, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrPgJobOptions, CPropertyPage)
    ON_BN_CLICKED(IDC_WIZARD_FILTERS, &CPrPgJobOptions::OnFilters)
    ON_REGISTERED_MESSAGE(WM_URLLABEL_CLICKED, &CPrPgJobOptions::OnPowerOptions)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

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
    CPropertyPage::OnInitDialog();
    return TRUE;
}

BOOL CPrPgJobOptions::OnSetActive()
{
    return CPropertyPage::OnSetActive();
}

BOOL CPrPgJobOptions::OnWizardFinish()
{
    return CPropertyPage::OnWizardFinish();
}

void CPrPgJobOptions::OnFilters() {}

LRESULT CPrPgJobOptions::OnPowerOptions(WPARAM, LPARAM)
{
    return 0;
}

HBRUSH CPrPgJobOptions::OnCtlColor(CDC*, CWnd*, UINT)
{
    return CPrPgJobName::PageBrush(this);
}
