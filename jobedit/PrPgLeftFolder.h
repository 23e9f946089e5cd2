#pragma once
// The wizard's page of the left folder: a path typed or found with the folder browser.
#include "classlib/AfxControls.h"
#include "classlib/AfxPropSheet.h"
#include "controls/ImageButton.h"

class CPrPgLeftFolder : public CPropertyPage
{
    DECLARE_DYNAMIC(CPrPgLeftFolder)

public:
    CPrPgLeftFolder();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CEdit m_editFolder;
    CImageButton m_btnBrowse;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnBrowse();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};
