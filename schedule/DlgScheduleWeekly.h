#pragma once
// The weekly panel: start time, every N weeks and the weekdays.
#include "schedule/DlgChild.h"
#include "schedule/SchedulePanel.h"

class CDlgScheduleWeekly : public CDlgChild
{
public:
    explicit CDlgScheduleWeekly(CWnd* pParent = nullptr);

    SYSTEMTIME GetStartTime() const { return ReadStartTime(m_timeStart); }
    WORD GetInterval() const { return ReadNumberEdit(m_editNumber); }
    // The Task Scheduler's weekday bits of the checked boxes; 0 when none is checked.
    WORD GetDaysOfWeek();

    CEdit m_editNumber;
    // Tuesday, Wednesday, Friday, Monday, Saturday, Sunday, Thursday: the order of the boxes' ids.
    int m_nDayChecks[7] = {};
    CDateTimeCtrl m_timeStart;
    CSpinButtonCtrl m_spinNumber;
    int m_nMin = 1;
    int m_nMax = 999;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnNumberChange();

    DECLARE_MESSAGE_MAP()
};
