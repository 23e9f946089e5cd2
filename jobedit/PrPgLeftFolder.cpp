#include "jobedit/PrPgLeftFolder.h"

#include "classlib/AfxMsgMap.h"
#include "jobedit/PrPgJobName.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPrPgLeftFolder, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrPgLeftFolder, CPropertyPage)
    ON_BN_CLICKED(IDC_WIZARD_BROWSE, &CPrPgLeftFolder::OnBrowse)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPrPgLeftFolder::CPrPgLeftFolder() : CPropertyPage(IDD_WIZARD_LEFT_FOLDER) {}

void CPrPgLeftFolder::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_FOLDER, m_editFolder);
}

BOOL CPrPgLeftFolder::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    return TRUE;
}

BOOL CPrPgLeftFolder::OnSetActive()
{
    return CPropertyPage::OnSetActive();
}

LRESULT CPrPgLeftFolder::OnWizardNext()
{
    return CPropertyPage::OnWizardNext();
}

void CPrPgLeftFolder::OnBrowse() {}

HBRUSH CPrPgLeftFolder::OnCtlColor(CDC*, CWnd*, UINT)
{
    return CPrPgJobName::PageBrush(this);
}
