#pragma once
// The wizard's last page: the recycle bin, the log detail, the filters and the power action;
// its Finish stores the job, tells the other instances and updates the document and the list.
#include "classlib/AfxControls.h"
#include "classlib/AfxPropSheet.h"
#include "controls/TransparentBitmap.h"
#include "controls/UrlLabel.h"

class CPrptySheetJob;

class CPrPgJobOptions : public CPropertyPage
{
    DECLARE_DYNAMIC(CPrPgJobOptions)

public:
    CPrPgJobOptions();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

    CPrptySheetJob* m_pSheet = nullptr;
    CTransparentBitmap m_picImage;
    CUrlLabel m_lnkPowerOptions;
    CButton m_radLogAll;
    CButton m_radLogErrors;
    CButton m_chkRecycleBin;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnFilters();
    afx_msg LRESULT OnPowerOptions(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
