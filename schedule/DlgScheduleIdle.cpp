/*
 * Runs the idle panel's minute edit and its spin button, both limited by m_nMin and m_nMax.
 * OnInitDialog starts the edit at the lower limit, and later changes go through GuardNumberEdit.
 */
#include "schedule/DlgScheduleIdle.h"

#include "res/resource.h"

namespace
{
// Lives outside the dialog, so its text outlasts the panel.
CString s_strLastAccepted;
}

BEGIN_MESSAGE_MAP(CDlgScheduleIdle, CDlgChild)
    ON_EN_CHANGE(IDC_SCHED_IDLE_MINUTES, &CDlgScheduleIdle::OnNumberChange)
END_MESSAGE_MAP()

CDlgScheduleIdle::CDlgScheduleIdle(CWnd* pParent) : CDlgChild(IDD_SCHEDULE_IDLE, pParent) {}

void CDlgScheduleIdle::DoDataExchange(CDataExchange* pDX)
{
    CDlgChild::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCHED_IDLE_SPIN, m_spinNumber);
    DDX_Control(pDX, IDC_SCHED_IDLE_MINUTES, m_editNumber);
}

BOOL CDlgScheduleIdle::OnInitDialog()
{
    CDlgChild::OnInitDialog();
    m_spinNumber.SetRange(static_cast<short>(m_nMin), static_cast<short>(m_nMax));
    SetNumberEdit(m_editNumber, m_nMin);
    return TRUE;
}

void CDlgScheduleIdle::OnNumberChange() { GuardNumberEdit(m_editNumber, m_nMin, m_nMax, s_strLastAccepted); }
