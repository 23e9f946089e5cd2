#pragma once
// The filters of the job in the job wizard: the four mask texts, the modification-date filter
// and the size filter. A new-job wizard always opens it on the defaults; an edit opens it on
// the job. OK checks the bounds and writes everything into the job at once; Cancel changes
// nothing.
#include "classlib/AfxDialog.h"
#include "controls/CheckableGroupBox.h"
#include "jobs/Settings.h"

class CJobFilterDlg : public CDialog
{
    DECLARE_DYNAMIC(CJobFilterDlg)

public:
    explicit CJobFilterDlg(CWnd* pParent = nullptr);

    // Runs with the resource library as the current resource module, where the template is.
    INT_PTR DoModal() override;

    // The job being edited: the wizard sheet's m_job, set by whoever opens the dialog. Without
    // one the dialog shows the defaults and stores nothing.
    CSettings* m_pJob = nullptr;

    CEdit m_editIncludeFiles;
    CEdit m_editExcludeFiles;
    CEdit m_editIncludeFolders;
    CEdit m_editExcludeFolders;
    CCheckableGroupBox m_grpDateFilter;
    CCheckableGroupBox m_grpSizeFilter;
    CComboBox m_cboDateMode;
    CComboBox m_cboSizeMode;
    CComboBox m_cboSizeUnit1;
    CComboBox m_cboSizeUnit2;
    CDateTimeCtrl m_dtpDate1;
    CDateTimeCtrl m_dtpTime1;
    CDateTimeCtrl m_dtpDate2;
    CDateTimeCtrl m_dtpTime2;
    CStatic m_lblDateBound2;
    CStatic m_lblSizeBound2;
    CEdit m_editSize1;
    CEdit m_editSize2;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDateModeChange();
    afx_msg void OnSizeModeChange();

private:
    void ShowDateBound2();
    void ShowSizeBound2();
    void ShowOnlyInMode2(const CComboBox& mode, std::initializer_list<CWnd*> controls);
    // The date of one picker with the time of day of the other; invalid when either is.
    static COleDateTime BoundOf(const CDateTimeCtrl& date, const CDateTimeCtrl& time);
    static CString TrimmedText(const CWnd& edit);

    DECLARE_MESSAGE_MAP()
};
