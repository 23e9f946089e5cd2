#pragma once
// The run logs of one job, newest first: open one in the browser, delete one or all of them
// (for good, without asking).
#include <vector>

#include "classlib/AfxDialog.h"
#include "jobs/LogFileEntry.h"
#include "jobs/Settings.h"

class CDlgReports : public CDialog
{
    DECLARE_DYNAMIC(CDlgReports)

public:
    // pSelectedJob: the job selected in the jobs list, copied; null when none is selected
    // (the list stays empty).
    explicit CDlgReports(const CSettings* pSelectedJob);
    ~CDlgReports() override;

    // The list view's sort callback: the two item data are entries, the third the dialog.
    static int CALLBACK CompareReportTimes(LPARAM item1, LPARAM item2, LPARAM dialog);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void FillReportList();
    // Deletes the file of the item; on failure shows why and answers false.
    bool DeleteReport(int nItem);

    afx_msg void OnView();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemActivate(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);

    std::vector<CLogFileEntry> m_arrLogs;
    CListCtrl m_listReports;
    bool m_bAscending = false;
    bool m_bHasJob = false;
    CSettings m_job;
    CButton m_btnView;
    CButton m_btnDelete;
    CButton m_btnDeleteAll;

    DECLARE_MESSAGE_MAP()
};
