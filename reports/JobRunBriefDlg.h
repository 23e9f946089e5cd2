#pragma once
// The summary of a finished synchronisation: its status in words, its start, end and duration,
// and the scan and operation counters of both sides, read once from the engine when the
// dialog opens. "Show Detailed Report" tells the caller to open the run's log after Done.
#include <array>

#include "classlib/AfxDialog.h"
#include "classlib/AfxGdi.h"
#include "controls/ColorLabel.h"

class CJobRunBriefDlg : public CDialog
{
    DECLARE_DYNAMIC(CJobRunBriefDlg)

public:
    CJobRunBriefDlg();
    ~CJobRunBriefDlg() override;

    // The state of the "Show Detailed Report" box when Done was pressed; 0 otherwise.
    int m_bShowReport = 0;

    // The number of value statics the dialog fills.
    static constexpr int kValueCount = 20;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    CColorLabel m_lblStatusCaption;
    CColorLabel m_lblSummaryCaption;
    CColorLabel m_lblStatus;
    CBrush m_brWhite;
    std::array<CStatic, kValueCount> m_stcValues;

    DECLARE_MESSAGE_MAP()
};
