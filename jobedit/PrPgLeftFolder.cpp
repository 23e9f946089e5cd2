/*
 * Lets the user type or browse for the left folder and holds the wizard on this page while
 * FolderOnNext returns an empty path. The text stays in m_editFolder, where the right page's Next
 * compares it with the right folder and Finish reads it. Changing it after a step back is covered
 * too, since the way forward leads through the right page again.
 */
#include "jobedit/PrPgLeftFolder.h"

#include "classlib/AfxMsgMap.h"
#include "jobedit/PrPgFolderBrowse.h"
#include "jobedit/PrPgJobName.h"
#include "jobedit/PrptySheetJob.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPrPgLeftFolder, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrPgLeftFolder, CPropertyPage)
    ON_BN_CLICKED(IDC_WIZARD_BROWSE, &CPrPgLeftFolder::OnBrowse)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace
{
// Where the browser opens next time: the folder picked or typed last, for the program's run.
CString g_strBrowseStart;
}  // namespace

CPrPgLeftFolder::CPrPgLeftFolder() : CPropertyPage(IDD_WIZARD_LEFT_FOLDER) {}

void CPrPgLeftFolder::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_FOLDER, m_editFolder);
}

BOOL CPrPgLeftFolder::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The member pointer tells the shared helper which of the job's two folders belongs to this
    // page.
    SetUpFolderPage(this, m_btnBrowse, m_editFolder, &CSettings::m_strLeftFolder);
    return TRUE;
}

BOOL CPrPgLeftFolder::OnSetActive()
{
    CPrptySheetJob::PostWizardButtons(this, PSWIZB_BACK | PSWIZB_NEXT);
    CPropertyPage::OnSetActive();
    return TRUE;
}

LRESULT CPrPgLeftFolder::OnWizardNext()
{
    // A result of -1 keeps the wizard on this page.
    if (FolderOnNext(this, m_editFolder).IsEmpty())
        return -1;
    return CPropertyPage::OnWizardNext();
}

void CPrPgLeftFolder::OnBrowse()
{
    BrowseForFolder(this, m_editFolder, g_strBrowseStart, IDS_BROWSE_LEFT_FOLDER);
}

HBRUSH CPrPgLeftFolder::OnCtlColor(CDC*, CWnd*, UINT)
{
    return CPrPgJobName::PageBrush(this);
}
