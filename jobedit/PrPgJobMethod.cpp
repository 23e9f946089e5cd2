/*
 * Shows a job's synchronisation method as a direction plus either a mirror box or a rule list.
 * OnInitDialog fills the list, lays it over the mirror box, sets the controls from the defaults or
 * from the job's single method number, and then calls OnDirectionClicked to show the right half.
 * Later clicks on the direction radios come to the same handler. The page only reads the job and
 * writes nothing into it.
 */
#include "jobedit/PrPgJobMethod.h"

#include <string>
#include <vector>

#include "classlib/AfxMsgMap.h"
#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "common/ValueSets.h"
#include "jobedit/PrPgJobName.h"
#include "jobedit/PrptySheetJob.h"
#include "jobs/Settings.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPrPgJobMethod, CPropertyPage)

BEGIN_MESSAGE_MAP(CPrPgJobMethod, CPropertyPage)
    ON_COMMAND_RANGE(IDC_WIZARD_LEFT_TO_RIGHT, IDC_WIZARD_BOTH_WAYS, &CPrPgJobMethod::OnDirectionClicked)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPrPgJobMethod::CPrPgJobMethod() : CPropertyPage(IDD_WIZARD_JOB_METHOD) {}

void CPrPgJobMethod::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZARD_RULE, m_cboRule);
    // DDX_Radio turns the group's checked button into its position counted from the first, which
    // gives the 0, 1 or 2 of m_nDirection.
    DDX_Radio(pDX, IDC_WIZARD_LEFT_TO_RIGHT, m_nDirection);
}

BOOL CPrPgJobMethod::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pRuleLabel = GetDlgItem(IDC_WIZARD_RULE_LABEL);
    m_pMirrorCheck = GetDlgItem(IDC_WIZARD_MIRROR);

    std::vector<std::wstring> rules;
    {
        CResourceHandleGuard guard(GetResourceLibrary());
        LoadResStringsToVector(IDS_TWO_WAY_RULE_COPY_MISSING, IDS_TWO_WAY_RULE_LARGER_WINS, rules);
    }
    // Entry i stands for rule i whatever the list's sort style.
    for (size_t i = 0; i < rules.size(); ++i)
        m_cboRule.SendMessage(CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(rules[i].c_str()));

    // The rule list with its label takes the row of the mirror box: only one of them shows.
    if (m_pMirrorCheck != nullptr && m_pRuleLabel != nullptr)
    {
        CRect rcMirror;
        m_pMirrorCheck->GetWindowRect(&rcMirror);
        // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its
        // parent's client coordinates, so the rectangles are converted first.
        ScreenToClient(&rcMirror);
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_cboRule), m_pRuleLabel})
        {
            CRect rc;
            pWnd->GetWindowRect(&rc);
            ScreenToClient(&rc);
            rc.top = rcMirror.top;
            pWnd->MoveWindow(&rc, FALSE);
        }
    }

    const LONG nState = CPrptySheetJob::GetMode();
    if (nState == asNewJobWizard)
    {
        m_nDirection = 0;
        CheckDlgButton(IDC_WIZARD_MIRROR, BST_UNCHECKED);
        if (!rules.empty())
            m_cboRule.SendMessage(CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(rules[0].c_str()));
    }
    else if (auto* pSheet = dynamic_cast<CPrptySheetJob*>(GetParent()); nState == asJobDialog && pSheet != nullptr)
    {
        // The conversion gets the address of a local copy, so the job's own method cannot change
        // here.
        int nMethod = pSheet->m_job.m_nMethod;
        int nRule = 0;
        bool bMirror = false;
        CSettings::ConvertSyncMethod(false, &nMethod, &m_nDirection, &nRule, &bMirror);
        // A method the program never writes shows left to right without mirroring, so that a
        // Finish makes of it the one-way method that deletes nothing.
        if (nMethod < smTwoWayCopyMissing || nMethod > smRightToLeftMirror)
        {
            m_nDirection = 0;
            bMirror = false;
        }
        CheckDlgButton(IDC_WIZARD_MIRROR, bMirror ? BST_CHECKED : BST_UNCHECKED);
        m_cboRule.SetCurSel(nRule);
    }
    // This checks the radio for m_nDirection, so it has to follow the branches that set it.
    UpdateData(FALSE);
    // Checking a radio from code sends no click, so the handler is called directly. The three ids
    // must be consecutive in the order of m_nDirection: 2 gives IDC_WIZARD_BOTH_WAYS, which hides
    // the mirror box and shows the rules.
    OnDirectionClicked(IDC_WIZARD_LEFT_TO_RIGHT + static_cast<UINT>(m_nDirection));
    return TRUE;
}

BOOL CPrPgJobMethod::OnSetActive()
{
    CPrptySheetJob::PostWizardButtons(this, PSWIZB_BACK | PSWIZB_NEXT);
    CPropertyPage::OnSetActive();
    return TRUE;
}

void CPrPgJobMethod::OnDirectionClicked(UINT id)
{
    // The message map passes on every id in the range, so one that is not a direction is ignored
    // here.
    if (id != IDC_WIZARD_LEFT_TO_RIGHT && id != IDC_WIZARD_RIGHT_TO_LEFT && id != IDC_WIZARD_BOTH_WAYS)
        return;
    const bool bBothWays = id == IDC_WIZARD_BOTH_WAYS;
    if (m_pMirrorCheck != nullptr)
        m_pMirrorCheck->ShowWindow(bBothWays ? SW_HIDE : SW_SHOWNA);
    m_cboRule.ShowWindow(bBothWays ? SW_SHOWNA : SW_HIDE);
    if (m_pRuleLabel != nullptr)
        m_pRuleLabel->ShowWindow(bBothWays ? SW_SHOWNA : SW_HIDE);
}

HBRUSH CPrPgJobMethod::OnCtlColor(CDC*, CWnd*, UINT)
{
    // The brush belongs to the sheet and is only lent to the page, so it must not be deleted here.
    return CPrPgJobName::PageBrush(this);
}
