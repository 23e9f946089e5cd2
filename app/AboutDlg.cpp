#include "app/AboutDlg.h"

#include "common/ProgramFile.h"
#include "reports/SiteAddress.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX), m_brBackground(RGB(255, 255, 255)) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_HOME_PAGE, m_lnkHomePage);
    DDX_Control(pDX, IDC_ABOUT_SUPPORT, m_lnkSupport);
    DDX_Control(pDX, IDC_ABOUT_VERSION, m_stcVersion);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // The template's text is the pattern of the version line.
    CString pattern;
    m_stcVersion.GetWindowText(pattern);
    m_stcVersion.SetWindowText(FormatFileVersion(pattern));

    m_lnkHomePage.SetURL(GetSitePageUrl(CString()));
    m_lnkSupport.SetURL(GetSitePageUrl(L"pc_sync_support.htm"));
    m_lnkHomePage.SetUnderline(1);
    m_lnkSupport.SetUnderline(1);
    return TRUE;
}

HBRUSH CAboutDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A control that colours itself (the link labels) keeps its answer; everything else, the
    // dialog included, is white, with its text colour and background mode untouched.
    (void)pDC;
    (void)nCtlColor;
    LRESULT lResult = 0;
    if (pWnd != nullptr && pWnd->m_hWnd != m_hWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult) && lResult != 0)
        return reinterpret_cast<HBRUSH>(lResult);
    return m_brBackground;
}
