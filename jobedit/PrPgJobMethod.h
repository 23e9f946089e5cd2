#pragma once
// The wizard's method page: the direction (left to right, right to left, both ways), the
// mirror box of the one-way directions and the rule of the two-way direction. Finish reads it.
#include "classlib/AfxControls.h"
#include "classlib/AfxPropSheet.h"

class CPrPgJobMethod : public CPropertyPage
{
    DECLARE_DYNAMIC(CPrPgJobMethod)

public:
    CPrPgJobMethod();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    CWnd* m_pRuleLabel = nullptr;
    // 0 left to right, 1 right to left, 2 both ways.
    int m_nDirection = 0;
    CWnd* m_pMirrorCheck = nullptr;
    CComboBox m_cboRule;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDirectionClicked(UINT id);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};
