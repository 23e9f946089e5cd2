#pragma once
// The wizard's first page: the job's name and whether sub-folders take part. Next refuses an
// empty name, a name that cannot be a job folder's name, and the name of another job.
#include "classlib/AfxControls.h"
#include "classlib/AfxPropSheet.h"

class CPrptySheetJob;

class CPrPgJobName : public CPropertyPage
{
    DECLARE_DYNAMIC(CPrPgJobName)

public:
    CPrPgJobName();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    // The brush of the pages with white backgrounds: the sheet's, none without a sheet.
    static HBRUSH PageBrush(const CWnd* pPage);

    CPrptySheetJob* m_pSheet = nullptr;
    CEdit m_editName;
    BOOL m_bIncludeSubFolders = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};
