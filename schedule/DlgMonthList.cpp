/*
 * Turns the month bits into twelve check boxes and back. OnInitDialog spreads m_nMonths over
 * m_nMonthChecks, DoDataExchange moves the checks to or from the boxes, and OnOK gathers the bits
 * again; kMonthBoxes ties each check to its box and its bit.
 */
#include "schedule/DlgMonthList.h"

#include "common/ErrorInfo.h"
#include "res/resource.h"

namespace
{
struct MonthBox
{
    int nID;
    int nMonth;  // 0 January .. 11 December
};
// In the order of m_nMonthChecks.
const MonthBox kMonthBoxes[12] = {
    {IDC_MONTH_JANUARY, 0}, {IDC_MONTH_OCTOBER, 9}, {IDC_MONTH_NOVEMBER, 10}, {IDC_MONTH_DECEMBER, 11},
    {IDC_MONTH_FEBRUARY, 1}, {IDC_MONTH_MARCH, 2},  {IDC_MONTH_APRIL, 3},     {IDC_MONTH_MAY, 4},
    {IDC_MONTH_JUNE, 5},     {IDC_MONTH_JULY, 6},   {IDC_MONTH_AUGUST, 7},    {IDC_MONTH_SEPTEMBER, 8},
};
}  // namespace

CDlgMonthList::CDlgMonthList(CWnd* pParent) : CDialog(IDD_MONTH_LIST, pParent) {}

void CDlgMonthList::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 12; ++i)
        DDX_Check(pDX, kMonthBoxes[i].nID, m_nMonthChecks[i]);
}

BOOL CDlgMonthList::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Bits 0x201 are January and October, which tick slots 0 and 1, not 0 and 9.
    for (int i = 0; i < 12; ++i)
        m_nMonthChecks[i] = (m_nMonths >> kMonthBoxes[i].nMonth) & 1u ? 1 : 0;
    UpdateData(FALSE);
    return TRUE;
}

void CDlgMonthList::OnOK()
{
    UpdateData(TRUE);
    DWORD months = 0;
    for (int i = 0; i < 12; ++i)
        if (m_nMonthChecks[i] == 1)
            months |= 1u << kMonthBoxes[i].nMonth;
    m_nMonths = months;
    // With no month ticked the dialog stays open, so IDOK comes with at least one bit set.
    if (months == 0)
    {
        MessageBoxById(IDS_ERR_NO_MONTH);
        return;
    }
    EndDialog(IDOK);
}
