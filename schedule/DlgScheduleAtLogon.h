#pragma once
// The panel of the kinds that need no settings: at system start and at logon.
#include "schedule/DlgChild.h"
#include "schedule/SchedulePanel.h"

class CDlgScheduleAtLogon : public CDlgChild
{
public:
    explicit CDlgScheduleAtLogon(CWnd* pParent = nullptr);
};
