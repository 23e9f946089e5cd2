/*
 * Sets up the daily panel's controls and guards the day count on each change of its edit. Binding
 * in DoDataExchange must come before the setup in OnInitDialog.
 */
#include "schedule/DlgScheduleDaily.h"

#include "res/resource.h"

namespace
{
// One text for all daily panels of the process, passed to GuardNumberEdit on each change.
CString s_strLastAccepted;
}

BEGIN_MESSAGE_MAP(CDlgScheduleDaily, CDlgChild)
    ON_EN_CHANGE(IDC_SCHED_NUMBER, &CDlgScheduleDaily::OnNumberChange)
END_MESSAGE_MAP()

CDlgScheduleDaily::CDlgScheduleDaily(CWnd* pParent) : CDlgChild(IDD_SCHEDULE_DAILY, pParent) {}

void CDlgScheduleDaily::DoDataExchange(CDataExchange* pDX)
{
    CDlgChild::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCHED_START_TIME, m_timeStart);
    DDX_Control(pDX, IDC_SCHED_NUMBER_SPIN, m_spinNumber);
    DDX_Control(pDX, IDC_SCHED_NUMBER, m_editNumber);
}

BOOL CDlgScheduleDaily::OnInitDialog()
{
    CDlgChild::OnInitDialog();
    // Both limits must fit a short.
    m_spinNumber.SetRange(static_cast<short>(m_nMin), static_cast<short>(m_nMax));
    SetNumberEdit(m_editNumber, m_nMin);
    SetStartTimeFormat(m_timeStart);
    return TRUE;
}

void CDlgScheduleDaily::OnNumberChange() { GuardNumberEdit(m_editNumber, m_nMin, m_nMax, s_strLastAccepted); }
