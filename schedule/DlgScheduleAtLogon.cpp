/*
 * Ties the panel to its template; CDlgChild supplies the behaviour.
 */
#include "schedule/DlgScheduleAtLogon.h"

#include "res/resource.h"

CDlgScheduleAtLogon::CDlgScheduleAtLogon(CWnd* pParent) : CDlgChild(IDD_SCHEDULE_AT_LOGON, pParent) {}
