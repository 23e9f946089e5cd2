#pragma once
// The scheduled tasks of one job, with New, Edit and Delete.
#include "classlib/AfxControls.h"
#include "jobs/JobNotify.h"
#include "jobs/Settings.h"
#include "schedule/DlgChild.h"

class CDlgScheduleHome : public CDlgChild
{
public:
    explicit CDlgScheduleHome(CWnd* pParent = nullptr);

    CListCtrl m_listTasks;
    CSettings m_job;
    CButton m_btnDelete;
    CButton m_btnEdit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void FillTaskList();
    // The job read again after a change of its tasks (through the document, which lists the
    // job's tasks anew) and the list filled from it; the notice 'U' that told the document.
    JOB_NOTIFY Reload();
    // Tells the other running instances.
    void Broadcast(const JOB_NOTIFY& notice);
    // Selects row nItem again, or the last row when the list has become shorter.
    void SelectTask(int nItem);

    afx_msg void OnClickTaskList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTaskSelectionChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNewTask();
    afx_msg void OnEditTask();
    afx_msg void OnDeleteTask();
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()
};

// A task's name as the dialogs show it: up to, not including, its last ".".
CString TaskNameWithoutExtension(const CString& taskName);
// The dialog item's template text (up to 260 characters) used as the format of the job's name.
void FormatJobNameInto(CWnd& dialog, int nID, const CString& jobName);
