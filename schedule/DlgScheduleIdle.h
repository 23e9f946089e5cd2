#pragma once
// The idle panel: how many minutes the computer is idle before the task runs.
#include "schedule/DlgChild.h"
#include "schedule/SchedulePanel.h"

class CDlgScheduleIdle : public CDlgChild
{
public:
    explicit CDlgScheduleIdle(CWnd* pParent = nullptr);

    WORD GetIdleMinutes() const { return ReadNumberEdit(m_editNumber); }

    CSpinButtonCtrl m_spinNumber;
    int m_nMin = 1;
    int m_nMax = 999;
    CEdit m_editNumber;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnNumberChange();

    DECLARE_MESSAGE_MAP()
};
