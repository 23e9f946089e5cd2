#pragma once
// The panel of the kinds that need no settings: at system start and at logon.
#include "schedule/SchedulePanel.h"

class CDlgScheduleAtLogon : public CSchedulePanel
{
public:
    explicit CDlgScheduleAtLogon(CWnd* pParent = nullptr);
};
