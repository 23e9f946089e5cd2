/*
 * Runs the weekly panel: seven check boxes become one weekday mask, and the week interval is held
 * inside its range while the user types. kDayBoxes ties each box to its bit and to its slot in
 * m_nDayChecks, so the exchange and GetDaysOfWeek walk the same table.
 */
#include "schedule/DlgScheduleWeekly.h"

#include "res/resource.h"

namespace
{
CString s_strLastAccepted;

struct DayBox
{
    int nID;
    WORD wBit;
};
// In the order of m_nDayChecks.
const DayBox kDayBoxes[7] = {
    {IDC_SCHED_TUESDAY, 0x4},  {IDC_SCHED_WEDNESDAY, 0x8}, {IDC_SCHED_FRIDAY, 0x20},  {IDC_SCHED_MONDAY, 0x2},
    {IDC_SCHED_SATURDAY, 0x40}, {IDC_SCHED_SUNDAY, 0x1},   {IDC_SCHED_THURSDAY, 0x10},
};
}  // namespace

BEGIN_MESSAGE_MAP(CDlgScheduleWeekly, CDlgChild)
    ON_EN_CHANGE(IDC_SCHED_WEEKS, &CDlgScheduleWeekly::OnNumberChange)
END_MESSAGE_MAP()

CDlgScheduleWeekly::CDlgScheduleWeekly(CWnd* pParent) : CDlgChild(IDD_SCHEDULE_WEEKLY, pParent) {}

WORD CDlgScheduleWeekly::GetDaysOfWeek()
{
    UpdateData(TRUE);
    WORD days = 0;
    // Monday and Friday checked set slots 3 and 2, giving 0x2 | 0x20 = 0x22.
    for (int i = 0; i < 7; ++i)
        if (m_nDayChecks[i] == 1)
            days |= kDayBoxes[i].wBit;
    return days;
}

void CDlgScheduleWeekly::DoDataExchange(CDataExchange* pDX)
{
    CDlgChild::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCHED_WEEKS, m_editNumber);
    for (int i = 0; i < 7; ++i)
        DDX_Check(pDX, kDayBoxes[i].nID, m_nDayChecks[i]);
    DDX_Control(pDX, IDC_SCHED_START_TIME, m_timeStart);
    DDX_Control(pDX, IDC_SCHED_WEEKS_SPIN, m_spinNumber);
}

BOOL CDlgScheduleWeekly::OnInitDialog()
{
    CDlgChild::OnInitDialog();
    m_spinNumber.SendMessage(UDM_SETBASE, 10);
    m_spinNumber.SetRange32(1, 999);
    // Comes after the base call has attached the edit; the change it fires makes "1" the first
    // accepted text.
    SetNumberEdit(m_editNumber, m_nMin);
    SetStartTimeFormat(m_timeStart);
    return TRUE;
}

void CDlgScheduleWeekly::OnNumberChange() { GuardNumberEdit(m_editNumber, m_nMin, m_nMax, s_strLastAccepted); }
