#include "jobedit/DlgPowerOptions.h"

#include "classlib/AfxMsgMap.h"
#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "common/ValueSets.h"
#include "res/resource.h"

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

BOOL CDlgPowerOptions::OnInitDialog()
{
    CDialog::OnInitDialog();

    // Only the one radio is set: a value outside the set leaves all of them as the template has
    // them, and "no action" still shows shut down as the choice the check box would bring.
    switch (m_nPowerAction)
    {
    case paNone:
        m_chkPerformAction.SetCheck(BST_UNCHECKED);
        m_radShutDown.SetCheck(BST_CHECKED);
        break;
    case paShutDown:
        m_chkPerformAction.SetCheck(BST_CHECKED);
        m_radShutDown.SetCheck(BST_CHECKED);
        break;
    case paStandBy:
        m_chkPerformAction.SetCheck(BST_CHECKED);
        m_radStandBy.SetCheck(BST_CHECKED);
        break;
    case paHibernate:
        m_chkPerformAction.SetCheck(BST_CHECKED);
        m_radHibernate.SetCheck(BST_CHECKED);
        break;
    case paLogOff:
        m_chkPerformAction.SetCheck(BST_CHECKED);
        m_radLogOff.SetCheck(BST_CHECKED);
        break;
    default:
        break;
    }
    OnPowerCheck();
    return TRUE;
}

void CDlgPowerOptions::OnPowerCheck()
{
    const BOOL bEnable = m_chkPerformAction.GetCheck() == BST_CHECKED;
    for (CButton* pRadio : {&m_radShutDown, &m_radStandBy, &m_radHibernate, &m_radLogOff})
        pRadio->EnableWindow(bEnable);
}

void CDlgPowerOptions::OnOK()
{
    if (m_chkPerformAction.GetCheck() != BST_CHECKED)
    {
        m_nPowerAction = paNone;
    }
    else
    {
        const struct
        {
            CButton* pRadio;
            int nAction;
        } choices[] = {{&m_radShutDown, paShutDown}, {&m_radStandBy, paStandBy}, {&m_radHibernate, paHibernate}, {&m_radLogOff, paLogOff}};
        // With none checked the action stays as the caller gave it.
        for (const auto& choice : choices)
        {
            if (choice.pRadio->GetCheck() != 0)
            {
                m_nPowerAction = choice.nAction;
                break;
            }
        }
    }
    CDialog::OnOK();
}
