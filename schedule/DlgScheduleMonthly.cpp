/*
 * Runs the monthly panel: it fills the week and weekday combos, keeps the day number inside
 * m_nMin..m_nMax and turns the choices into the values of a monthly trigger. The getters defined
 * here first call UpdateData(TRUE), so the index members are as fresh as the controls. The month
 * mask is different: here it changes only through the month list dialog.
 */
#include "schedule/DlgScheduleMonthly.h"

#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "res/resource.h"
#include "schedule/DlgMonthList.h"
#include "schedule/ScheduleTrigger.h"

namespace
{
// The text GuardNumberEdit puts back after an out-of-range entry; being file-wide, it outlives a
// single panel.
CString s_strLastAccepted;

// Weekday bits in the order of the weekday combo: Monday first.
const WORD kWeekdayBits[7] = {0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x1};

void FillCombo(HWND hCombo, const CString& item)
{
    ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
}
}  // namespace

BEGIN_MESSAGE_MAP(CDlgScheduleMonthly, CDlgChild)
    ON_EN_CHANGE(IDC_SCHED_NUMBER, &CDlgScheduleMonthly::OnNumberChange)
    ON_BN_CLICKED(IDC_SCHED_MONTHS, &CDlgScheduleMonthly::OnMonths)
END_MESSAGE_MAP()

CDlgScheduleMonthly::CDlgScheduleMonthly(CWnd* pParent) : CDlgChild(IDD_SCHEDULE_MONTHLY, pParent) {}

int CDlgScheduleMonthly::GetTriggerKind()
{
    UpdateData(TRUE);
    return m_nVariant == 0 ? tkMonthlyDate : tkMonthlyDow;
}

WORD CDlgScheduleMonthly::GetWeek()
{
    UpdateData(TRUE);
    // Index 0 to 4 becomes week 1 to 5; no selection (-1) counts as the first week.
    return m_nWeekIndex >= 0 && m_nWeekIndex <= 4 ? static_cast<WORD>(m_nWeekIndex + 1) : 1;
}

WORD CDlgScheduleMonthly::GetDaysOfWeek()
{
    UpdateData(TRUE);
    return m_nWeekdayIndex >= 0 && m_nWeekdayIndex <= 6 ? kWeekdayBits[m_nWeekdayIndex] : 0x2;
}

void CDlgScheduleMonthly::DoDataExchange(CDataExchange* pDX)
{
    CDlgChild::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCHED_START_TIME, m_timeStart);
    DDX_Radio(pDX, IDC_SCHED_ON_DAY, m_nVariant);
    DDX_Control(pDX, IDC_SCHED_NUMBER_SPIN, m_spinNumber);
    DDX_Control(pDX, IDC_SCHED_NUMBER, m_editNumber);
    DDX_CBIndex(pDX, IDC_SCHED_WEEK, m_nWeekIndex);
    DDX_CBIndex(pDX, IDC_SCHED_WEEKDAY, m_nWeekdayIndex);
}

BOOL CDlgScheduleMonthly::OnInitDialog()
{
    // The combos' items must be there before the exchange selects them.
    const HWND hWeek = ::GetDlgItem(m_hWnd, IDC_SCHED_WEEK);
    for (UINT id = IDS_TRIGGER_WEEK_FIRST; id <= IDS_TRIGGER_WEEK_LAST; ++id)
        FillCombo(hWeek, LoadResString(id));
    const HWND hWeekday = ::GetDlgItem(m_hWnd, IDC_SCHED_WEEKDAY);
    // LOCALE_SDAYNAME1 is Monday, so the item order matches kWeekdayBits: index 6 is Sunday, 0x1.
    for (LCTYPE day = LOCALE_SDAYNAME1; day <= LOCALE_SDAYNAME7; ++day)
    {
        wchar_t name[80] = {};
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, day, name, 80);
        FillCombo(hWeekday, CString(name));
    }

    CDlgChild::OnInitDialog();
    m_spinNumber.SetRange(static_cast<short>(m_nMin), static_cast<short>(m_nMax));
    // Needs the edit attached by the exchange in the base call; the change it causes also seeds
    // s_strLastAccepted.
    SetNumberEdit(m_editNumber, m_nMin);
    SetStartTimeFormat(m_timeStart);
    return TRUE;
}

void CDlgScheduleMonthly::OnNumberChange() { GuardNumberEdit(m_editNumber, m_nMin, m_nMax, s_strLastAccepted); }

void CDlgScheduleMonthly::OnMonths()
{
    CResourceHandleGuard guard(GetResourceLibrary());
    CDlgMonthList dlg;
    dlg.m_nMonths = m_nMonths;
    // The list works on its own copy of the mask, so Cancel leaves m_nMonths as it was.
    if (dlg.DoModal() == IDOK)
        m_nMonths = dlg.m_nMonths;
}
