#include "jobedit/PrPgRightFolder.h"

#include "classlib/AfxMsgMap.h"
#include "jobedit/PrPgJobName.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPrPgRightFolder, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrPgRightFolder, CPropertyPage)
    ON_BN_CLICKED(IDC_WIZARD_BROWSE, &CPrPgRightFolder::OnBrowse)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPrPgRightFolder::CPrPgRightFolder() : CPropertyPage(IDD_WIZARD_RIGHT_FOLDER) {}

void CPrPgRightFolder::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_FOLDER, m_editFolder);
}

BOOL CPrPgRightFolder::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    return TRUE;
}

BOOL CPrPgRightFolder::OnSetActive()
{
    return CPropertyPage::OnSetActive();
}

LRESULT CPrPgRightFolder::OnWizardNext()
{
    return CPropertyPage::OnWizardNext();
}

void CPrPgRightFolder::OnBrowse() {}

HBRUSH CPrPgRightFolder::OnCtlColor(CDC*, CWnd*, UINT)
{
    return CPrPgJobName::PageBrush(this);
}
