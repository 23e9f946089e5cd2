/*
 * Lets the user choose one of four power actions, or none, and holds the choice in a single
 * integer. Opening turns m_nPowerAction into a check box and four radios, OK turns the controls
 * back into the integer, and a click on the box refreshes the radios. All three go through
 * ChoiceOf, so the mapping is kept in one place.
 */
#include "jobedit/DlgPowerOptions.h"

#include "classlib/AfxMsgMap.h"
#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "res/resource.h"
#include "schedule/PowerActionChoice.h"

IMPLEMENT_DYNAMIC(CDlgPowerOptions, CDialog)

BEGIN_MESSAGE_MAP(CDlgPowerOptions, CDialog)
    ON_BN_CLICKED(IDC_POWER_PERFORM_ACTION, &CDlgPowerOptions::OnPowerCheck)
END_MESSAGE_MAP()

CDlgPowerOptions::CDlgPowerOptions(CWnd* pParent) : CDialog(IDD_POWER_OPTIONS, pParent) {}

INT_PTR CDlgPowerOptions::DoModal()
{
    CResourceHandleGuard guard(GetResourceLibrary());
    return CDialog::DoModal();
}

void CDlgPowerOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_POWER_PERFORM_ACTION, m_chkPerformAction);
    DDX_Control(pDX, IDC_POWER_SHUT_DOWN, m_radShutDown);
    DDX_Control(pDX, IDC_POWER_STAND_BY, m_radStandBy);
    DDX_Control(pDX, IDC_POWER_HIBERNATE, m_radHibernate);
    DDX_Control(pDX, IDC_POWER_LOG_OFF, m_radLogOff);
}

namespace
{
CPowerActionChoice ChoiceOf(CDlgPowerOptions& dlg)
{
    return {dlg.m_chkPerformAction, {&dlg.m_radShutDown, &dlg.m_radStandBy, &dlg.m_radHibernate, &dlg.m_radLogOff}};
}
}  // namespace

BOOL CDlgPowerOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    ChoiceOf(*this).Show(m_nPowerAction);
    // Setting a check box from code sends no BN_CLICKED, so the handler is called by hand.
    OnPowerCheck();
    return TRUE;
}

void CDlgPowerOptions::OnPowerCheck()
{
    ChoiceOf(*this).EnableRadios();
}

void CDlgPowerOptions::OnOK()
{
    m_nPowerAction = ChoiceOf(*this).Read(m_nPowerAction);
    CDialog::OnOK();
}
