/*
 * Declares a panel with two separate pickers: a full start moment takes its date from GetDate and
 * its hour and minute from GetStartTime.
 */
#pragma once
// The one-time panel: the date and the start time.
#include "schedule/DlgChild.h"
#include "schedule/SchedulePanel.h"

class CDlgScheduleOnce : public CDlgChild
{
public:
    explicit CDlgScheduleOnce(CWnd* pParent = nullptr);

    SYSTEMTIME GetStartTime() const { return ReadStartTime(m_timeStart); }
    SYSTEMTIME GetDate() const;

    CDateTimeCtrl m_timeStart;
    CDateTimeCtrl m_dateStart;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
