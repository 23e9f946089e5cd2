#pragma once
// The About box: the program's picture, its version and two links to the maker's web site.
#include "classlib/AfxDialog.h"
#include "classlib/AfxGdi.h"
#include "controls/LinkLabel.h"

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    CBrush m_brBackground;
    CLinkLabel m_lnkHomePage;
    CLinkLabel m_lnkSupport;
    CStatic m_stcVersion;

    DECLARE_MESSAGE_MAP()
};
