#pragma once
// The advanced options of a new task: do not start on batteries, wake the computer to run it,
// and the power action after the run.
#include "classlib/AfxControls.h"
#include "classlib/AfxDialog.h"
#include "schedule/PowerActionChoice.h"

class CDlgScheduleAdvnaced : public CDialog
{
public:
    explicit CDlgScheduleAdvnaced(CWnd* pParent = nullptr);

    CButton m_chkNoStartOnBatteries;
    CButton m_chkWakeToRun;
    CButton m_chkPowerAction;
    CButton m_radShutDown;
    CButton m_radStandBy;
    CButton m_radHibernate;
    CButton m_radLogOff;
    bool m_bNoStartOnBatteries = false;
    bool m_bWakeToRun = false;
    int m_nPowerAction = 0;  // a JOB_POWER_ACTION: 0 none, 1 shut down ... 4 log off

protected:
    // The box and the four radios of the power action, bound to this dialog's controls.
    CPowerActionChoice PowerChoice();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPowerCheck();

    DECLARE_MESSAGE_MAP()
};
