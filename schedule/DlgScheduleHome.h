#pragma once
// The scheduled tasks of one job, with New, Edit and Delete.
#include "classlib/AfxControls.h"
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

    afx_msg void OnClickTaskList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNewTask();
    afx_msg void OnEditTask();
    afx_msg void OnDeleteTask();
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()
};
