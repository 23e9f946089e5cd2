#include "schedule/DlgScheduleAtLogon.h"

#include "res/resource.h"

CDlgScheduleAtLogon::CDlgScheduleAtLogon(CWnd* pParent) : CSchedulePanel(IDD_SCHEDULE_AT_LOGON, pParent) {}
