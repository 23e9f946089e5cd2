#include "jobedit/PrptySheetJob.h"

#include "classlib/AfxMsgMap.h"

IMPLEMENT_DYNAMIC(CPrptySheetJob, CPropertySheet)

BEGIN_MESSAGE_MAP(CPrptySheetJob, CPropertySheet)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPrptySheetJob::CPrptySheetJob(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    AddPages();
    m_brBackground.CreateSolidBrush(RGB(255, 255, 255));
}

CPrptySheetJob::~CPrptySheetJob() = default;

void CPrptySheetJob::AddPages()
{
    AddPage(&m_pgName);
    AddPage(&m_pgLeftFolder);
    AddPage(&m_pgRightFolder);
    AddPage(&m_pgMethod);
    AddPage(&m_pgOptions);
    m_psh.dwFlags |= PSH_WIZARD;
}

BOOL CPrptySheetJob::OnInitDialog()
{
    return CPropertySheet::OnInitDialog();
}

HBRUSH CPrptySheetJob::OnCtlColor(CDC*, CWnd*, UINT)
{
    return m_brBackground;
}
