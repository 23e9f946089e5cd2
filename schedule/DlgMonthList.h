#pragma once
// The month picker of the monthly panel: the opener puts the month bits (bit 0 January to
// bit 11 December) into m_nMonths, runs it modally and reads m_nMonths back on IDOK.
#include "classlib/AfxDialog.h"

class CDlgMonthList : public CDialog
{
public:
    explicit CDlgMonthList(CWnd* pParent = nullptr);

    DWORD m_nMonths = 0;
    // January, October, November, December, February, ... September: the order of the boxes' ids.
    int m_nMonthChecks[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
