/*
 * Edits three task options on copies held in the dialog's members. The caller sets the members
 * before DoModal; OnInitDialog shows them in the controls, and only OnOK writes them back, so
 * after Cancel they still hold the values that came in.
 */
#include "schedule/DlgScheduleAdvnaced.h"

#include "res/resource.h"

BEGIN_MESSAGE_MAP(CDlgScheduleAdvnaced, CDialog)
    ON_BN_CLICKED(IDC_ADV_POWER, &CDlgScheduleAdvnaced::OnPowerCheck)
END_MESSAGE_MAP()

CDlgScheduleAdvnaced::CDlgScheduleAdvnaced(CWnd* pParent) : CDialog(IDD_SCHEDULE_ADVANCED, pParent) {}

void CDlgScheduleAdvnaced::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADV_NO_BATTERIES, m_chkNoStartOnBatteries);
    DDX_Control(pDX, IDC_ADV_WAKE, m_chkWakeToRun);
    DDX_Control(pDX, IDC_ADV_POWER, m_chkPowerAction);
    DDX_Control(pDX, IDC_ADV_SHUTDOWN, m_radShutDown);
    DDX_Control(pDX, IDC_ADV_STANDBY, m_radStandBy);
    DDX_Control(pDX, IDC_ADV_HIBERNATE, m_radHibernate);
    DDX_Control(pDX, IDC_ADV_LOGOFF, m_radLogOff);
}

CPowerActionChoice CDlgScheduleAdvnaced::PowerChoice()
{
    // Built anew for each call around this dialog's own buttons; the radios stand in the order of
    // the actions 1 to 4.
    return {m_chkPowerAction, {&m_radShutDown, &m_radStandBy, &m_radHibernate, &m_radLogOff}};
}

BOOL CDlgScheduleAdvnaced::OnInitDialog()
{
    // The base call comes first: the buttons must be bound before SetCheck can reach them.
    CDialog::OnInitDialog();
    m_chkNoStartOnBatteries.SetCheck(m_bNoStartOnBatteries ? BST_CHECKED : BST_UNCHECKED);
    m_chkWakeToRun.SetCheck(m_bWakeToRun ? BST_CHECKED : BST_UNCHECKED);
    PowerChoice().Show(m_nPowerAction);
    PowerChoice().EnableRadios();
    return TRUE;
}

void CDlgScheduleAdvnaced::OnPowerCheck() { PowerChoice().EnableRadios(); }

void CDlgScheduleAdvnaced::OnOK()
{
    m_bNoStartOnBatteries = m_chkNoStartOnBatteries.GetCheck() == BST_CHECKED;
    m_bWakeToRun = m_chkWakeToRun.GetCheck() == BST_CHECKED;
    m_nPowerAction = PowerChoice().Read(m_nPowerAction);
    EndDialog(IDOK);
}
