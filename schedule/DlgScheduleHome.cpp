#include "schedule/DlgScheduleHome.h"

#include "res/resource.h"

BEGIN_MESSAGE_MAP(CDlgScheduleHome, CDlgChild)
    ON_NOTIFY(NM_CLICK, IDC_SCHEDULE_TASKS, &CDlgScheduleHome::OnClickTaskList)
    ON_BN_CLICKED(IDC_SCHEDULE_NEW, &CDlgScheduleHome::OnNewTask)
    ON_BN_CLICKED(IDC_SCHEDULE_EDIT, &CDlgScheduleHome::OnEditTask)
    ON_BN_CLICKED(IDC_SCHEDULE_DELETE, &CDlgScheduleHome::OnDeleteTask)
    ON_BN_CLICKED(IDCANCEL, &CDlgScheduleHome::OnClose)
END_MESSAGE_MAP()

CDlgScheduleHome::CDlgScheduleHome(CWnd* pParent) : CDlgChild(IDD_SCHEDULE_HOME, pParent) {}

void CDlgScheduleHome::DoDataExchange(CDataExchange* pDX) { CDlgChild::DoDataExchange(pDX); }

BOOL CDlgScheduleHome::OnInitDialog()
{
    CDlgChild::OnInitDialog();
    return TRUE;
}

void CDlgScheduleHome::FillTaskList() {}
void CDlgScheduleHome::OnClickTaskList(NMHDR*, LRESULT* pResult) { *pResult = 0; }
void CDlgScheduleHome::OnNewTask() {}
void CDlgScheduleHome::OnEditTask() {}
void CDlgScheduleHome::OnDeleteTask() {}
void CDlgScheduleHome::OnClose() { CDialog::OnCancel(); }
