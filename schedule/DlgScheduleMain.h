#pragma once
// The new-task dialog: the kind of schedule, the panel of that kind, the account the task runs
// under and the advanced options; OK creates the task in the Task Scheduler.
#include "classlib/AfxControls.h"
#include "classlib/AfxDialog.h"
#include "classlib/AfxGdi.h"
#include "jobs/Settings.h"
#include "schedule/ChildDlgHost.h"

class CScheduleTask;

class CDlgScheduleMain : public CDialog
{
public:
    explicit CDlgScheduleMain(CWnd* pParent = nullptr);

    CChildDlgHost m_host;
    CBrush m_brBackground;
    CComboBox m_comboKind;
    CEdit m_editAccount;
    CEdit m_editPassword;
    CButton m_btnAdvanced;
    CSettings m_job;
    bool m_bNoStartOnBatteries = false;
    bool m_bWakeToRun = false;
    int m_nPowerAction = 0;

    // The panel of combo index nKind (0 daily ... 6 idle), as the host holds it.
    CDialog* GetPanel(int nKind) const { return m_host.GetChild(nKind); }
    // Checks the panel of kind nKind and fills the trigger from it; false after a refusal,
    // with the message shown and the focus where the user has to act.
    bool ReadTrigger(int nKind, struct SCHEDULE_TRIGGER& trigger);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnKindChange();
    afx_msg void OnAdvanced();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};

// What a scheduled task of the job runs: the program in double quotes, the switch -j with the
// job's name in double quotes and, for a power action, its switch; the program's folder in
// double quotes, without a trailing backslash.
CString MakeTaskParameters(const CString& jobName, int nPowerAction);
CString MakeTaskWorkingFolder(const CString& quotedProgram);
// The name of the job's next task: the base name of the job's tasks, made unique against the
// names the job's tasks have (compared without regard to case).
CString MakeNewTaskName(const CSettings& job);
