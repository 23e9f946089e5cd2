/*
 * Reads both values straight from the controls, so the getters need the panel's window to exist;
 * the limits feed the spin range, the edit's guard and the message for an empty number.
 */
#pragma once
// The daily panel: start time and every N days.
#include "schedule/DlgChild.h"
#include "schedule/SchedulePanel.h"

class CDlgScheduleDaily : public CDlgChild
{
public:
    explicit CDlgScheduleDaily(CWnd* pParent = nullptr);

    SYSTEMTIME GetStartTime() const { return ReadStartTime(m_timeStart); }
    WORD GetInterval() const { return ReadNumberEdit(m_editNumber); }

    CDateTimeCtrl m_timeStart;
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
