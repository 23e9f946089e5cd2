#include "jobedit/PrPgRightFolder.h"

#include "classlib/AfxMsgMap.h"
#include "common/ErrorInfo.h"
#include "jobedit/PrPgFolderBrowse.h"
#include "jobedit/PrPgJobName.h"
#include "jobedit/PrptySheetJob.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPrPgRightFolder, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrPgRightFolder, CPropertyPage)
    ON_BN_CLICKED(IDC_WIZARD_BROWSE, &CPrPgRightFolder::OnBrowse)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace
{
// Where the browser opens next time: the folder picked or typed last, for the program's run.
CString g_strBrowseStart;
}  // namespace

CPrPgRightFolder::CPrPgRightFolder() : CPropertyPage(IDD_WIZARD_RIGHT_FOLDER) {}

void CPrPgRightFolder::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_FOLDER, m_editFolder);
}

BOOL CPrPgRightFolder::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetUpFolderPage(this, m_btnBrowse, m_editFolder, &CSettings::m_strRightFolder);
    return TRUE;
}

BOOL CPrPgRightFolder::OnSetActive()
{
    CPrptySheetJob::PostWizardButtons(this, PSWIZB_BACK | PSWIZB_NEXT);
    CPropertyPage::OnSetActive();
    return TRUE;
}

LRESULT CPrPgRightFolder::OnWizardNext()
{
    const CString right = FolderOnNext(this, m_editFolder);
    if (right.IsEmpty())
        return -1;
    if (auto* pSheet = dynamic_cast<CPrptySheetJob*>(GetParent()))
    {
        // The left folder is tested as Finish stores it, without blanks around it: a blank
        // in front would keep the shell from finding it and let a nested pair through.
        const CString left = TrimmedText(pSheet->m_pgLeftFolder.m_editFolder);
        if (!left.IsEmpty() && FoldersNested(left, right))
        {
            MessageBoxById(IDS_ERR_FOLDERS_NESTED);
            return -1;
        }
    }
    return CPropertyPage::OnWizardNext();
}

void CPrPgRightFolder::OnBrowse()
{
    BrowseForFolder(this, m_editFolder, g_strBrowseStart, IDS_BROWSE_RIGHT_FOLDER);
}

HBRUSH CPrPgRightFolder::OnCtlColor(CDC*, CWnd*, UINT)
{
    return CPrPgJobName::PageBrush(this);
}
