#pragma once
// The monthly panel: start time; a day of the month or a weekday of a week; the months.
#include "schedule/DlgChild.h"
#include "schedule/SchedulePanel.h"

class CDlgScheduleMonthly : public CDlgChild
{
public:
    explicit CDlgScheduleMonthly(CWnd* pParent = nullptr);

    SYSTEMTIME GetStartTime() const { return ReadStartTime(m_timeStart); }
    WORD GetDay() const { return ReadNumberEdit(m_editNumber); }
    // tkMonthlyDate when the day of the month is chosen, tkMonthlyDow otherwise.
    int GetTriggerKind();
    // 1 to 4 for the first to the fourth week, 5 for the last.
    WORD GetWeek();
    // The Task Scheduler's bit of the chosen weekday.
    WORD GetDaysOfWeek();
    DWORD GetMonths() const { return m_nMonths; }

    CDateTimeCtrl m_timeStart;
    int m_nVariant = 0;
    int m_nMin = 1;
    int m_nMax = 31;
    CSpinButtonCtrl m_spinNumber;
    DWORD m_nMonths = 0xFFF;
    CEdit m_editNumber;
    int m_nWeekIndex = 0;
    int m_nWeekdayIndex = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnNumberChange();
    afx_msg void OnMonths();

    DECLARE_MESSAGE_MAP()
};
