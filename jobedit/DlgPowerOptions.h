#pragma once
// What the computer does after a synchronisation of the job: nothing, or shut down, stand by,
// hibernate or log off. The caller puts the job's action into m_nPowerAction before DoModal
// and takes it back only when DoModal answers IDOK.
#include "classlib/AfxDialog.h"

class CDlgPowerOptions : public CDialog
{
    DECLARE_DYNAMIC(CDlgPowerOptions)

public:
    explicit CDlgPowerOptions(CWnd* pParent = nullptr);

    // Runs with the resource library as the current resource module, where the template is.
    INT_PTR DoModal() override;

    CButton m_chkPerformAction;
    CButton m_radShutDown;
    CButton m_radStandBy;
    CButton m_radHibernate;
    CButton m_radLogOff;
    // The action edited (JOB_POWER_ACTION).
    int m_nPowerAction = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPowerCheck();

    DECLARE_MESSAGE_MAP()
};
