/*
 * Attaches the date and time pickers of the one-time panel and reads the chosen date straight from
 * the control.
 */
#include "schedule/DlgScheduleOnce.h"

#include "res/resource.h"

CDlgScheduleOnce::CDlgScheduleOnce(CWnd* pParent) : CDlgChild(IDD_SCHEDULE_ONCE, pParent) {}

SYSTEMTIME CDlgScheduleOnce::GetDate() const
{
    SYSTEMTIME date = {};
    m_dateStart.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
    return date;
}

void CDlgScheduleOnce::DoDataExchange(CDataExchange* pDX)
{
    CDlgChild::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCHED_START_TIME, m_timeStart);
    DDX_Control(pDX, IDC_SCHED_DATE, m_dateStart);
}

BOOL CDlgScheduleOnce::OnInitDialog()
{
    CDlgChild::OnInitDialog();
    // The exchange in the base call must have attached the picker before a format can be sent to
    // it.
    SetStartTimeFormat(m_timeStart);
    return TRUE;
}
