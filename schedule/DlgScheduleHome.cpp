/*
 * Lists one job's scheduled tasks and creates, edits or deletes them. A change takes one path: the
 * task is changed first, Reload then fetches the job anew and refills the list, and Broadcast
 * posts the notice that Reload made. Edit and Delete take the selected row's index before the
 * reload, because refilling the list drops the selection, and give it to SelectTask afterwards.
 * The list's click and selection notices switch the Edit and Delete buttons.
 */
#include "schedule/DlgScheduleHome.h"

#include "classlib/AfxFrame.h"
#include "common/VastrelAppBase.h"
#include "jobs/JobNotify.h"
#include "jobs/JobStore.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/MainFrame.h"
#include "res/resource.h"
#include "schedule/DlgScheduleMain.h"
#include "schedule/ScheduleService.h"
#include "schedule/TaskScheduler.h"

BEGIN_MESSAGE_MAP(CDlgScheduleHome, CDlgChild)
    ON_NOTIFY(NM_CLICK, IDC_SCHEDULE_TASKS, &CDlgScheduleHome::OnClickTaskList)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_SCHEDULE_TASKS, &CDlgScheduleHome::OnTaskSelectionChange)
    ON_BN_CLICKED(IDC_SCHEDULE_NEW, &CDlgScheduleHome::OnNewTask)
    ON_BN_CLICKED(IDC_SCHEDULE_EDIT, &CDlgScheduleHome::OnEditTask)
    ON_BN_CLICKED(IDC_SCHEDULE_DELETE, &CDlgScheduleHome::OnDeleteTask)
    ON_BN_CLICKED(IDCANCEL, &CDlgScheduleHome::OnClose)
END_MESSAGE_MAP()

CString TaskNameWithoutExtension(const CString& taskName)
{
    // Only the last dot counts: "Backup.v2.job" gives "Backup.v2", and a name without a dot comes
    // back whole.
    const int dot = taskName.ReverseFind(L'.');
    return dot < 0 ? taskName : taskName.Left(dot);
}

void FormatJobNameInto(CWnd& dialog, int nID, const CString& jobName)
{
    // The item's text is read as the format and then replaced, so this can run only once for an
    // item; a second call would take the finished text for the format.
    wchar_t format[261] = {};
    ::GetDlgItemTextW(dialog.m_hWnd, nID, format, 261);
    CString text;
    text.Format(format, jobName.GetString());
    dialog.SetDlgItemText(nID, text.GetString());
}

namespace
{
// The document of this instance, which the notices of the task list go to; null without one.
CVastrelDoc* FindVastrelDoc()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    // The program's main window knows its document by its view groups; its active view may be
    // none while a group's views sit in a splitter.
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(pMainWnd)) {
        if (CVastrelDoc* pDoc = pMainFrame->GetVastrelDoc())
            return pDoc;
    }
    // Other frames offer only their active document, whose class is checked before the cast.
    auto* pFrame = dynamic_cast<CFrameWnd*>(pMainWnd);
    if (pFrame == nullptr)
        return nullptr;
    CDocument* pDoc = pFrame->GetActiveDocument();
    return pDoc != nullptr && pDoc->IsKindOf(RUNTIME_CLASS(CVastrelDoc)) ? static_cast<CVastrelDoc*>(pDoc) : nullptr;
}
}  // namespace

CDlgScheduleHome::CDlgScheduleHome(CWnd* pParent) : CDlgChild(IDD_SCHEDULE_HOME, pParent) {}

void CDlgScheduleHome::DoDataExchange(CDataExchange* pDX)
{
    CDlgChild::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCHEDULE_TASKS, m_listTasks);
    DDX_Control(pDX, IDC_SCHEDULE_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_SCHEDULE_EDIT, m_btnEdit);
}

BOOL CDlgScheduleHome::OnInitDialog()
{
    CDlgChild::OnInitDialog();
    FormatJobNameInto(*this, IDC_SCHEDULE_JOB_NAME, m_job.m_strName);

    RECT rcList = {};
    m_listTasks.GetClientRect(&rcList);
    CVastrelAppBase* pApp = GetVastrelApp();
    const CString header = pApp != nullptr ? pApp->GetResString(IDS_TASK_LIST_HEADER) : CString();
    m_listTasks.InsertColumn(0, header.GetString(), LVCFMT_LEFT, rcList.right - rcList.left);

    FillTaskList();
    return TRUE;
}

void CDlgScheduleHome::FillTaskList()
{
    m_listTasks.DeleteAllItems();
    for (const CScheduleInfo& info : m_job.m_arrSchedules)
        m_listTasks.InsertItem(m_listTasks.GetItemCount(), TaskNameWithoutExtension(info.m_strTaskName).GetString());
    // With rows in the list the buttons keep their state here; the click and selection handlers
    // set it.
    if (m_listTasks.GetItemCount() == 0) {
        m_btnEdit.EnableWindow(FALSE);
        m_btnDelete.EnableWindow(FALSE);
    }
}

void CDlgScheduleHome::OnClickTaskList(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The list tells where the click was; whether it hit a row is the list's own hit test.
    const auto* pClick = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    // A click below the last row hits no item and turns both buttons off.
    LVHITTESTINFO hit = {};
    hit.pt = pClick->ptAction;
    const BOOL bOnItem = m_listTasks.HitTest(&hit) >= 0 && (hit.flags & LVHT_ONITEM) != 0;
    m_btnEdit.EnableWindow(bOnItem);
    m_btnDelete.EnableWindow(bOnItem);
    *pResult = 0;
}

void CDlgScheduleHome::OnTaskSelectionChange(NMHDR* pNMHDR, LRESULT* pResult)
{
    // A row chosen with the keyboard can be edited and deleted as well as a clicked one.
    const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // Old and new state differ in the selected bit only when a row gains or loses the selection; a
    // change of focus alone is passed over. A notice that comes before the buttons are bound is
    // passed over too.
    if ((pChange->uChanged & LVIF_STATE) != 0 && ((pChange->uOldState ^ pChange->uNewState) & LVIS_SELECTED) != 0 &&
        m_btnEdit.GetSafeHwnd() != nullptr && m_btnDelete.GetSafeHwnd() != nullptr) {
        // The list is asked, not the notice, since moving the selection also reports the row that
        // lost it.
        const BOOL bSelected = m_listTasks.GetNextItem(-1, LVNI_SELECTED) >= 0;
        m_btnEdit.EnableWindow(bSelected);
        m_btnDelete.EnableWindow(bSelected);
    }
    *pResult = 0;
}

JOB_NOTIFY CDlgScheduleHome::Reload()
{
    // The document reloads the job from its folder, which lists its tasks anew, and hands the
    // fresh copy back; without a document the job is read here the same way.
    JOB_NOTIFY notice(L'U', m_job.m_strName.GetString(), L"");
    if (CVastrelDoc* pDoc = FindVastrelDoc()) {
        pDoc->OnJobNotify(notice, m_job);
    } else {
        // Read into a local first, so a failed load leaves m_job as it was.
        CSettings job;
        if (LoadJobByName(m_job.m_strName, job).Succeeded())
            m_job = job;
    }
    FillTaskList();
    return notice;
}

void CDlgScheduleHome::Broadcast(const JOB_NOTIFY& notice)
{
    if (CVastrelAppBase* pApp = GetVastrelApp()) {
        CWnd* pMainWnd = AfxGetMainWnd();
        pApp->PostJobNotify(notice, pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr);
    }
}

void CDlgScheduleHome::SelectTask(int nItem)
{
    const int nCount = m_listTasks.GetItemCount();
    // An index of -1 means that no row was selected before the reload.
    if (nItem < 0 || nCount == 0)
        return;
    // After row 2 of three is deleted, two rows are left and row 1 is selected.
    if (nItem >= nCount)
        nItem = nCount - 1;
    // The new state comes back as a notice to OnTaskSelectionChange, which turns the buttons on.
    m_listTasks.SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CDlgScheduleHome::OnNewTask()
{
    CDlgScheduleMain dlg;
    // The dialog needs the job's name and its task list, from which it makes an unused task name.
    dlg.m_job = m_job;
    if (dlg.DoModal() != IDOK)
        return;
    Broadcast(Reload());
}

void CDlgScheduleHome::OnEditTask()
{
    EnsureScheduleServiceRunning();
    const int nItem = m_listTasks.GetNextItem(-1, LVNI_SELECTED);
    if (nItem >= 0)
        EditScheduledTask(m_listTasks.GetItemText(nItem, 0).GetString());
    const JOB_NOTIFY notice = Reload();
    SelectTask(nItem);
    Broadcast(notice);
}

void CDlgScheduleHome::OnDeleteTask()
{
    const int nItem = m_listTasks.GetNextItem(-1, LVNI_SELECTED);
    if (nItem >= 0)
        DeleteScheduledTask(m_listTasks.GetItemText(nItem, 0).GetString());
    const JOB_NOTIFY notice = Reload();
    SelectTask(nItem);
    Broadcast(notice);
}

// CDlgChild::OnCancel is empty, so the CDialog version is called by name; without that the dialog
// would stay open.
void CDlgScheduleHome::OnClose() { CDialog::OnCancel(); }
