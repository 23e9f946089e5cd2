// The trigger panels of the new-task dialog and the month picker: what each panel opens with,
// what its readers give for the controls' state, how a number edit keeps inside its range, and
// what the month picker hands back or refuses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/AfxMessageBox.h"
#include "classlib/AfxModalHook.h"
#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "res/resource.h"
#include "schedule/DlgMonthList.h"
#include "schedule/DlgScheduleAtLogon.h"
#include "schedule/DlgScheduleDaily.h"
#include "schedule/DlgScheduleIdle.h"
#include "schedule/DlgScheduleMonthly.h"
#include "schedule/DlgScheduleOnce.h"
#include "schedule/DlgScheduleWeekly.h"
#include "schedule/ScheduleTrigger.h"
#include "tests/support/TestApp.h"

namespace
{
HWND Item(CWnd* pDlg, int nID) { return ::GetDlgItem(pDlg->m_hWnd, nID); }
std::wstring TextOf(CWnd* pDlg, int nID)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(Item(pDlg, nID), text, 256);
    return text;
}
// As the user's typing ends: the edit changes and tells its panel.
void Type(CWnd* pDlg, int nID, const wchar_t* text) { ::SetWindowTextW(Item(pDlg, nID), text); }
// BM_SETCHECK sends no click to the panel and does not clear the other buttons of a radio group,
// so a test that changes a choice has to clear the old button and set the new one itself.
void SetCheck(CWnd* pDlg, int nID, bool bChecked)
{
    ::SendMessageW(Item(pDlg, nID), BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}
bool Checked(CWnd* pDlg, int nID) { return ::SendMessageW(Item(pDlg, nID), BM_GETCHECK, 0, 0) == BST_CHECKED; }
// Sends the button's click notification straight to the dialog and returns when the handler has. A
// button that opens a modal dialog therefore holds the caller until that dialog is closed.
void Press(CWnd* pDlg, int nID)
{
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(Item(pDlg, nID)));
}

// The new-task dialog's stand-in: a hidden window the panels are children of, with the
// resource library as the current resource module where the templates are.
class PanelHost : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::TestApp().m_hResDll, nullptr);
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"Panels", WS_OVERLAPPEDWINDOW, 0, 0, 500, 300, nullptr, nullptr));
    }
    // The panels' windows go before their parent, since destroying the host first would take its
    // child windows along. The panel objects themselves stay in m_panels until the fixture is
    // destroyed.
    void TearDown() override
    {
        for (auto& panel : m_panels)
            if (panel->m_hWnd != nullptr)
                panel->DestroyWindow();
        m_host.DestroyWindow();
    }
    // Creates a panel whose type is known at compile time. m_panels owns it from before Create on,
    // even if Create fails, and the caller gets a borrowed pointer. The check is an EXPECT because
    // googletest's ASSERT cannot be used in a function that returns a value.
    template <typename T>
    T* Make(UINT nIDTemplate)
    {
        auto panel = std::make_unique<T>(&m_host);
        T* p = panel.get();
        m_panels.push_back(std::move(panel));
        EXPECT_TRUE(p->Create(nIDTemplate, &m_host));
        return p;
    }

    // Declared first, so it is constructed before the host window and the panels and destroyed
    // after them.
    CResourceHandleGuard m_guard{testsupport::TestApp().m_hResDll};
    CWnd m_host;
    std::vector<std::unique_ptr<CDialog>> m_panels;
};

// One number edit of one panel and the texts it receives; the edit is compared after the last
// text, not after each.
struct GuardCase
{
    const char* name;
    UINT nTemplate;
    int nEdit;
    std::vector<const wchar_t*> typed;  // the texts typed one after the other
    const wchar_t* expected;            // what the edit holds at the end
};

// Chooses the class for a template id at run time, where Make needs the type itself. The caller
// owns the result. An id that is not listed gives the logon panel.
CDialog* MakePanel(UINT nTemplate, CWnd* pParent)
{
    switch (nTemplate)
    {
    case IDD_SCHEDULE_DAILY: return new CDlgScheduleDaily(pParent);
    case IDD_SCHEDULE_WEEKLY: return new CDlgScheduleWeekly(pParent);
    case IDD_SCHEDULE_MONTHLY: return new CDlgScheduleMonthly(pParent);
    case IDD_SCHEDULE_IDLE: return new CDlgScheduleIdle(pParent);
    case IDD_SCHEDULE_ONCE: return new CDlgScheduleOnce(pParent);
    default: return new CDlgScheduleAtLogon(pParent);
    }
}

class NumberGuard : public PanelHost, public testing::WithParamInterface<GuardCase>
{
};
}  // namespace

// A bad number is replaced by the last good one, while an empty text is left standing and does not
// count as a number. After 100, an empty text and 5000 the edit holds 100; with 0 as the first
// text it holds 1, the value it opened with.
TEST_P(NumberGuard, KeepsTheNumberEditInsideItsRange)
{
    const GuardCase& c = GetParam();
    m_panels.emplace_back(MakePanel(c.nTemplate, &m_host));
    CDialog* pPanel = m_panels.back().get();
    ASSERT_TRUE(pPanel->Create(c.nTemplate, &m_host));
    EXPECT_EQ(TextOf(pPanel, c.nEdit), L"1");
    for (const wchar_t* text : c.typed)
        Type(pPanel, c.nEdit, text);
    EXPECT_EQ(TextOf(pPanel, c.nEdit), c.expected);
}

// The limits are 1 to 999, and 1 to 31 for the day of the month. 65537 is 0x10001, with 1 in its
// low 16 bits, and 65551 is 0x1000F, with 15 there. Both would look valid once cut to a WORD, so
// the range has to be checked on the whole number.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberGuard,
    testing::Values(
        GuardCase{"DailyTooBig", IDD_SCHEDULE_DAILY, IDC_SCHED_NUMBER, {L"100", L"1000"}, L"100"},
        GuardCase{"DailyZero", IDD_SCHEDULE_DAILY, IDC_SCHED_NUMBER, {L"100", L"0"}, L"100"},
        GuardCase{"DailyEmptied", IDD_SCHEDULE_DAILY, IDC_SCHED_NUMBER, {L"100", L""}, L""},
        GuardCase{"DailyEmptiedThenValid", IDD_SCHEDULE_DAILY, IDC_SCHED_NUMBER, {L"100", L"", L"7"}, L"7"},
        GuardCase{"DailyEmptiedThenTooBigKeepsLast", IDD_SCHEDULE_DAILY, IDC_SCHED_NUMBER, {L"100", L"", L"5000"}, L"100"},
        GuardCase{"DailyFirstTypedBadGivesOne", IDD_SCHEDULE_DAILY, IDC_SCHED_NUMBER, {L"0"}, L"1"},
        GuardCase{"DailyTop", IDD_SCHEDULE_DAILY, IDC_SCHED_NUMBER, {L"999"}, L"999"},
        GuardCase{"MonthlyDay32", IDD_SCHEDULE_MONTHLY, IDC_SCHED_NUMBER, {L"3", L"32"}, L"3"},
        GuardCase{"MonthlyDay31", IDD_SCHEDULE_MONTHLY, IDC_SCHED_NUMBER, {L"3", L"31"}, L"31"},
        GuardCase{"WeeklyTooBig", IDD_SCHEDULE_WEEKLY, IDC_SCHED_WEEKS, {L"100", L"1000"}, L"100"},
        GuardCase{"IdleTooBig", IDD_SCHEDULE_IDLE, IDC_SCHED_IDLE_MINUTES, {L"100", L"1000"}, L"100"},
        GuardCase{"IdleZero", IDD_SCHEDULE_IDLE, IDC_SCHED_IDLE_MINUTES, {L"45", L"0"}, L"45"},
        // A pasted number whose low 16 bits fall inside the range is still out of it.
        GuardCase{"DailyPastedPast16Bits", IDD_SCHEDULE_DAILY, IDC_SCHED_NUMBER, {L"100", L"65537"}, L"100"},
        GuardCase{"MonthlyPastedPast16Bits", IDD_SCHEDULE_MONTHLY, IDC_SCHED_NUMBER, {L"3", L"65551"}, L"3"},
        GuardCase{"IdlePastedFarPast16Bits", IDD_SCHEDULE_IDLE, IDC_SCHED_IDLE_MINUTES, {L"45", L"99999999999999999990"}, L"45"}),
    [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

struct NumberCase
{
    const wchar_t* text;
    WORD expected;
};

class LeadingNumber : public testing::TestWithParam<NumberCase>
{
};

// Leading spaces and a sign are accepted, reading stops at the first character that is no digit,
// and a text without a number gives 0. No panel's range is applied here.
TEST_P(LeadingNumber, ReadsTheLeadingDecimalNumberCutTo16Bits)
{
    EXPECT_EQ(ReadLeadingNumber(GetParam().text), GetParam().expected);
}

// -3 wraps to 65536 - 3 = 0xFFFD, and 65537 to 1. The twenty nines give 0xFFFF whether the value
// wraps or is held at an integer type's maximum, as 10 to the 20th is a multiple of 65536.
INSTANTIATE_TEST_SUITE_P(Table, LeadingNumber,
                         testing::Values(NumberCase{L"42", 42}, NumberCase{L"  42x", 42}, NumberCase{L"+7", 7},
                                         NumberCase{L"-3", 0xFFFD}, NumberCase{L"abc", 0}, NumberCase{L"", 0},
                                         NumberCase{L"65537", 1}, NumberCase{L"12 34", 12},
                                         NumberCase{L"99999999999999999999", 0xFFFF}));

// The getters follow the edit's text at the moment of the call. An emptied edit gives 0, which
// lies below the range the edit enforces, so a caller has to expect it.
TEST_F(PanelHost, NumberReadersTakeTheEditsCurrentText)
{
    auto* daily = Make<CDlgScheduleDaily>(IDD_SCHEDULE_DAILY);
    auto* weekly = Make<CDlgScheduleWeekly>(IDD_SCHEDULE_WEEKLY);
    auto* monthly = Make<CDlgScheduleMonthly>(IDD_SCHEDULE_MONTHLY);
    auto* idle = Make<CDlgScheduleIdle>(IDD_SCHEDULE_IDLE);
    EXPECT_EQ(daily->GetInterval(), 1);
    Type(daily, IDC_SCHED_NUMBER, L"12");
    Type(weekly, IDC_SCHED_WEEKS, L"3");
    Type(monthly, IDC_SCHED_NUMBER, L"28");
    Type(idle, IDC_SCHED_IDLE_MINUTES, L"15");
    EXPECT_EQ(daily->GetInterval(), 12);
    EXPECT_EQ(weekly->GetInterval(), 3);
    EXPECT_EQ(monthly->GetDay(), 28);
    EXPECT_EQ(idle->GetIdleMinutes(), 15);
    Type(daily, IDC_SCHED_NUMBER, L"");
    EXPECT_EQ(daily->GetInterval(), 0);
}

struct DaysCase
{
    std::vector<int> checked;
    WORD expected;
};

class WeeklyDays : public PanelHost, public testing::WithParamInterface<DaysCase>
{
};

TEST_P(WeeklyDays, GivesTheTaskSchedulersBitsOfTheCheckedWeekdays)
{
    auto* weekly = Make<CDlgScheduleWeekly>(IDD_SCHEDULE_WEEKLY);
    for (int nID : GetParam().checked)
        SetCheck(weekly, nID, true);
    EXPECT_EQ(weekly->GetDaysOfWeek(), GetParam().expected);
}

// Sunday is 0x1, Monday 0x2 and so on to Saturday 0x40, while the panel's ids start with Monday.
// Monday, Wednesday and Sunday give 0x2 + 0x8 + 0x1 = 0xB. The single-day rows catch two swapped
// days, which the full week would hide.
INSTANTIATE_TEST_SUITE_P(
    Table, WeeklyDays,
    testing::Values(DaysCase{{}, 0}, DaysCase{{IDC_SCHED_MONDAY, IDC_SCHED_WEDNESDAY, IDC_SCHED_SUNDAY}, 0xB},
                    DaysCase{{IDC_SCHED_MONDAY}, 0x2}, DaysCase{{IDC_SCHED_TUESDAY}, 0x4},
                    DaysCase{{IDC_SCHED_WEDNESDAY}, 0x8}, DaysCase{{IDC_SCHED_THURSDAY}, 0x10},
                    DaysCase{{IDC_SCHED_FRIDAY}, 0x20}, DaysCase{{IDC_SCHED_SATURDAY}, 0x40},
                    DaysCase{{IDC_SCHED_SUNDAY}, 0x1},
                    DaysCase{{IDC_SCHED_MONDAY, IDC_SCHED_TUESDAY, IDC_SCHED_WEDNESDAY, IDC_SCHED_THURSDAY,
                              IDC_SCHED_FRIDAY, IDC_SCHED_SATURDAY, IDC_SCHED_SUNDAY},
                             0x7F}));

TEST_F(PanelHost, WeeklyOpensWithNoWeekdayChecked)
{
    auto* weekly = Make<CDlgScheduleWeekly>(IDD_SCHEDULE_WEEKLY);
    // Depends on the seven ids being consecutive from Monday to Sunday.
    for (int nID = IDC_SCHED_MONDAY; nID <= IDC_SCHED_SUNDAY; ++nID)
        EXPECT_FALSE(Checked(weekly, nID)) << nID;
}

// The combo indexes start at 0, with -1 for no selection; wWeek counts from 1 and wDays is a
// single weekday bit.
struct MonthlyCase
{
    int nWeekIndex;
    int nWeekdayIndex;
    WORD wWeek;
    WORD wDays;
};

class MonthlyWeekday : public PanelHost, public testing::WithParamInterface<MonthlyCase>
{
};

TEST_P(MonthlyWeekday, MapsTheCombosToWeekAndWeekdayBit)
{
    auto* monthly = Make<CDlgScheduleMonthly>(IDD_SCHEDULE_MONTHLY);
    ::SendMessageW(Item(monthly, IDC_SCHED_WEEK), CB_SETCURSEL, GetParam().nWeekIndex, 0);
    ::SendMessageW(Item(monthly, IDC_SCHED_WEEKDAY), CB_SETCURSEL, GetParam().nWeekdayIndex, 0);
    EXPECT_EQ(monthly->GetWeek(), GetParam().wWeek);
    EXPECT_EQ(monthly->GetDaysOfWeek(), GetParam().wDays);
}

// Week index 4 is week 5, and weekday index 6 is Sunday, bit 0x1, as the combo starts with Monday.
// With nothing selected the readers fall back to the first week and Monday, 1 and 0x2.
INSTANTIATE_TEST_SUITE_P(Table, MonthlyWeekday,
                         testing::Values(MonthlyCase{0, 0, 1, 0x2}, MonthlyCase{4, 6, 5, 0x1},
                                         MonthlyCase{1, 1, 2, 0x4}, MonthlyCase{2, 2, 3, 0x8},
                                         MonthlyCase{3, 3, 4, 0x10}, MonthlyCase{3, 4, 4, 0x20},
                                         MonthlyCase{0, 5, 1, 0x40}, MonthlyCase{-1, -1, 1, 0x2}));

TEST_F(PanelHost, MonthlyOpensOnTheDayOfMonthWithFirstWeekMondayAndAllMonths)
{
    auto* monthly = Make<CDlgScheduleMonthly>(IDD_SCHEDULE_MONTHLY);
    EXPECT_EQ(::SendMessageW(Item(monthly, IDC_SCHED_WEEK), CB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(::SendMessageW(Item(monthly, IDC_SCHED_WEEKDAY), CB_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(monthly->GetTriggerKind(), tkMonthlyDate);
    EXPECT_EQ(monthly->GetWeek(), 1);
    EXPECT_EQ(monthly->GetDaysOfWeek(), 0x2);
    EXPECT_EQ(monthly->GetMonths(), 0xFFFu);
    // Every control stays usable whichever variant is chosen.
    EXPECT_TRUE(::IsWindowEnabled(Item(monthly, IDC_SCHED_WEEK)));
    EXPECT_TRUE(::IsWindowEnabled(Item(monthly, IDC_SCHED_NUMBER)));

    SetCheck(monthly, IDC_SCHED_ON_DAY, false);
    SetCheck(monthly, IDC_SCHED_ON_WEEKDAY, true);
    EXPECT_EQ(monthly->GetTriggerKind(), tkMonthlyDow);
}

TEST_F(PanelHost, StartTimeReadFromAnyPickerHasSecondZero)
{
    // Pairs each panel with its reader so that one loop serves four classes. The lambdas copy the
    // pointers, which m_panels keeps valid until the test is over.
    std::vector<std::pair<CWnd*, std::function<SYSTEMTIME()>>> pickers;
    auto* daily = Make<CDlgScheduleDaily>(IDD_SCHEDULE_DAILY);
    auto* weekly = Make<CDlgScheduleWeekly>(IDD_SCHEDULE_WEEKLY);
    auto* monthly = Make<CDlgScheduleMonthly>(IDD_SCHEDULE_MONTHLY);
    auto* once = Make<CDlgScheduleOnce>(IDD_SCHEDULE_ONCE);
    pickers.emplace_back(daily, [=] { return daily->GetStartTime(); });
    pickers.emplace_back(weekly, [=] { return weekly->GetStartTime(); });
    pickers.emplace_back(monthly, [=] { return monthly->GetStartTime(); });
    pickers.emplace_back(once, [=] { return once->GetStartTime(); });
    // The members are year, month, day of the week, day, hour, minute, second and milliseconds: 14
    // March 2026, 17:25:45. The 45 seconds are there to be dropped; the day shows that the date
    // part is kept.
    SYSTEMTIME set = {2026, 3, 0, 14, 17, 25, 45, 0};
    for (auto& [pPanel, read] : pickers)
    {
        ::SendMessageW(Item(pPanel, IDC_SCHED_START_TIME), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&set));
        const SYSTEMTIME got = read();
        EXPECT_EQ(got.wSecond, 0);
        EXPECT_EQ(got.wHour, 17);
        EXPECT_EQ(got.wMinute, 25);
        EXPECT_EQ(got.wDay, 14);
    }
}

TEST_F(PanelHost, OnceGivesThePickedDate)
{
    auto* once = Make<CDlgScheduleOnce>(IDD_SCHEDULE_ONCE);
    SYSTEMTIME set = {2027, 11, 0, 5, 0, 0, 0, 0};
    ::SendMessageW(Item(once, IDC_SCHED_DATE), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&set));
    const SYSTEMTIME got = once->GetDate();
    EXPECT_EQ(got.wYear, 2027);
    EXPECT_EQ(got.wMonth, 11);
    EXPECT_EQ(got.wDay, 5);
}

// Enter and Esc reach a dialog as WM_COMMAND with IDOK and IDCANCEL. A panel is a child inside a
// larger window, so it has to swallow them instead of closing itself.
TEST_F(PanelHost, EnterOrEscInAPanelDoesNotCloseIt)
{
    auto* daily = Make<CDlgScheduleDaily>(IDD_SCHEDULE_DAILY);
    daily->SendMessage(WM_COMMAND, IDOK);
    daily->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(daily->IsWindow());
    auto* logon = Make<CDlgScheduleAtLogon>(IDD_SCHEDULE_AT_LOGON);
    logon->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(logon->IsWindow());
}

namespace
{
// The position in the array is the month's bit number: January at 0 is 0x001, December at 11 is
// 0x800. The loops depend on this order, not on the values of the ids.
const int kMonthIds[12] = {IDC_MONTH_JANUARY, IDC_MONTH_FEBRUARY, IDC_MONTH_MARCH,     IDC_MONTH_APRIL,
                           IDC_MONTH_MAY,     IDC_MONTH_JUNE,     IDC_MONTH_JULY,      IDC_MONTH_AUGUST,
                           IDC_MONTH_SEPTEMBER, IDC_MONTH_OCTOBER, IDC_MONTH_NOVEMBER, IDC_MONTH_DECEMBER};

struct PickerCase
{
    const char* name;
    DWORD nOpenedWith;
    DWORD nChosen;  // the months checked before OK
};

class MonthPicker : public testing::TestWithParam<PickerCase>
{
protected:
    CResourceHandleGuard m_guard{testsupport::TestApp().m_hResDll};
};
}  // namespace

// DoModal does not return until the dialog is closed, so the hook does the user's part while it is
// open: it notes the months shown, sets its own and presses OK.
TEST_P(MonthPicker, ShowsTheOpenersMonthsAndGivesBackTheCheckedOnes)
{
    const PickerCase& c = GetParam();
    CDlgMonthList dlg;
    dlg.m_nMonths = c.nOpenedWith;
    DWORD shown = 0;
    CModalHookScope hook([&](CWnd* pModal) {
        for (int m = 0; m < 12; ++m)
        {
            if (Checked(pModal, kMonthIds[m]))
                shown |= 1u << m;
            // Each box is set one way or the other, so a month that was shown but not chosen gets
            // cleared.
            SetCheck(pModal, kMonthIds[m], (c.nChosen >> m) & 1u);
        }
        Press(pModal, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, c.nOpenedWith);
    EXPECT_EQ(dlg.m_nMonths, c.nChosen);
}

// 0x801 is January and December; 0xE00 | 0x100 = 0xF00 is September to December. 0x555 and 0xAAA
// are complements within twelve bits, so each box is seen changing from on to off or from off to
// on.
INSTANTIATE_TEST_SUITE_P(Table, MonthPicker,
                         testing::Values(PickerCase{"JanuaryAndDecember", 0xFFF, 0x801},
                                         PickerCase{"AllKept", 0xFFF, 0xFFF},
                                         PickerCase{"OctoberToSeptember", 0x005, 0xE00 | 0x100},
                                         PickerCase{"EachOfTheTwelve", 0x555, 0xAAA}),
                         [](const testing::TestParamInfo<PickerCase>& info) { return std::string(info.param.name); });

TEST(MonthPickerRefusal, NoMonthCheckedIsRefusedAndThePickerStaysOpen)
{
    CResourceHandleGuard guard(testsupport::TestApp().m_hResDll);
    std::vector<CString> texts;
    // Answers in place of a real message box, which would wait for a person, and keeps the text
    // for the check at the end.
    AfxMessageBoxHook previous = AfxSetMessageBoxHook([&](HWND, const CString& text, const CString&, UINT) {
        texts.push_back(text);
        return IDOK;
    });
    CDlgMonthList dlg;
    dlg.m_nMonths = 0x3;
    bool bOpenAfterRefusal = false;
    CModalHookScope hook([&](CWnd* pModal) {
        for (int nID : kMonthIds)
            SetCheck(pModal, nID, false);
        Press(pModal, IDOK);
        // Looked at inside the hook, because the window is gone once DoModal has returned.
        bOpenAfterRefusal = pModal->IsWindow() && pModal->IsWindowVisible();
        // Cancel ends the modal loop; without it the refused picker would stay open and DoModal
        // would not return.
        Press(pModal, IDCANCEL);
    });
    const INT_PTR result = dlg.DoModal();
    // Restored ahead of the assertions: a failing ASSERT leaves the function, and the hook would
    // then still refer to the destroyed vector.
    AfxSetMessageBoxHook(previous);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(bOpenAfterRefusal);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], LoadResString(IDS_ERR_NO_MONTH));
}

struct MonthsButtonCase
{
    const char* name;
    int nAnswer;
    DWORD nChosen;
    DWORD nExpected;
};

class MonthsButton : public PanelHost, public testing::WithParamInterface<MonthsButtonCase>
{
};

TEST_P(MonthsButton, TakesThePickersMonthsOnlyOnOk)
{
    const MonthsButtonCase& c = GetParam();
    auto* monthly = Make<CDlgScheduleMonthly>(IDD_SCHEDULE_MONTHLY);
    DWORD shown = 0;
    CModalHookScope hook([&](CWnd* pModal) {
        for (int m = 0; m < 12; ++m)
        {
            if (Checked(pModal, kMonthIds[m]))
                shown |= 1u << m;
            SetCheck(pModal, kMonthIds[m], (c.nChosen >> m) & 1u);
        }
        Press(pModal, c.nAnswer);
    });
    // Opens the picker modally and comes back when the hook above has answered it. The months
    // noted there show that the picker opened with the panel's own choice, all twelve.
    Press(monthly, IDC_SCHED_MONTHS);
    EXPECT_EQ(shown, 0xFFFu);
    EXPECT_EQ(monthly->GetMonths(), c.nExpected);
}

// Both rows check the same two months, 0x801; the cancelled one must leave the panel at 0xFFF.
INSTANTIATE_TEST_SUITE_P(Table, MonthsButton,
                         testing::Values(MonthsButtonCase{"Ok", IDOK, 0x801, 0x801},
                                         MonthsButtonCase{"Cancel", IDCANCEL, 0x801, 0xFFF}),
                         [](const testing::TestParamInfo<MonthsButtonCase>& info) { return std::string(info.param.name); });

struct SpinCase
{
    const char* name;
    UINT nTemplate;
    int nSpin;
    int nLow;
    int nHigh;
};

class SpinRange : public PanelHost, public testing::WithParamInterface<SpinCase>
{
};

TEST_P(SpinRange, UpDownControlStepsOnlyInsideTheNumbersRange)
{
    const SpinCase& c = GetParam();
    m_panels.emplace_back(MakePanel(c.nTemplate, &m_host));
    CDialog* pPanel = m_panels.back().get();
    ASSERT_TRUE(pPanel->Create(c.nTemplate, &m_host));
    // Both start at -1, outside the ranges in the table, so limits the control did not write are
    // noticed.
    int nLow = -1;
    int nHigh = -1;
    ::SendMessageW(Item(pPanel, c.nSpin), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLow), reinterpret_cast<LPARAM>(&nHigh));
    EXPECT_EQ(nLow, c.nLow);
    EXPECT_EQ(nHigh, c.nHigh);
}

// The arrows have the same limits that the number edits enforce on typed text: 31 for the day of
// the month and 999 elsewhere. If one changes, the other has to follow.
INSTANTIATE_TEST_SUITE_P(
    Table, SpinRange,
    testing::Values(SpinCase{"Daily", IDD_SCHEDULE_DAILY, IDC_SCHED_NUMBER_SPIN, 1, 999},
                    SpinCase{"Weekly", IDD_SCHEDULE_WEEKLY, IDC_SCHED_WEEKS_SPIN, 1, 999},
                    SpinCase{"Monthly", IDD_SCHEDULE_MONTHLY, IDC_SCHED_NUMBER_SPIN, 1, 31},
                    SpinCase{"Idle", IDD_SCHEDULE_IDLE, IDC_SCHED_IDLE_SPIN, 1, 999}),
    [](const testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.name); });
