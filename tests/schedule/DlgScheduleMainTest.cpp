// The new-task dialog: the kinds and their panels, what OK makes of each kind in the Task
// Scheduler (read back field by field), the refusals with their messages and focus, the
// account and password, the advanced options and the task's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/DlgScheduleDaily.h"
#include "schedule/DlgScheduleWeekly.h"
#include "schedule/TaskScheduler.h"
#include "schedule/UserProfile.h"
#include "tests/schedule/ScheduleDialogFixture.h"

using namespace scheduletest;

namespace
{
// The values are positions in the kind combo and numbers of the panels: tests hand them to Choose,
// Panel and ReadTrigger as they are. They must keep the order of the strings from
// IDS_SCHEDULE_KIND_DAILY to IDS_SCHEDULE_KIND_ON_IDLE, or a case would fill one kind and check
// another.
enum
{
    kDaily,
    kWeekly,
    kMonthly,
    kOnce,
    kAtSystemStart,
    kAtLogon,
    kOnIdle
};

// Takes off one pair of surrounding quotes and leaves other text as it is. The length check keeps
// a text of a single quote, which is both its front and its back, from reaching substr with a
// negative length.
std::wstring Unquoted(const std::wstring& text)
{
    return text.size() >= 2 && text.front() == L'"' && text.back() == L'"' ? text.substr(1, text.size() - 2) : text;
}

// Compares only year, month and day, so a Date made with a time of day can be passed as well.
bool SameDay(const TASK_TRIGGER& t, const SYSTEMTIME& day)
{
    return t.wBeginYear == day.wYear && t.wBeginMonth == day.wMonth && t.wBeginDay == day.wDay;
}

// Gives these tests a suite name of their own; the two parameterized suites below build on it too.
class DlgScheduleMain : public ScheduleDialogTest
{
};

// ---- what OK makes of each kind ----

struct KindCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    int nKind;
    // Runs while the dialog is open, after the kind was chosen and before OK is pressed.
    std::function<void(CDlgScheduleMain&, CWnd& panel)> fill;
    // Runs after the dialog has closed, on the task as the scheduler gives it back. The day passed
    // in is the one to expect from kinds that have no date of their own.
    std::function<void(const TaskReadBack&, const SYSTEMTIME& today)> check;
};

// Replaces the whole text in one go, so an empty string clears the field; the refusal cases rely
// on that.
void Type(CWnd& panel, int nID, const wchar_t* text) { ::SetWindowTextW(Item(panel, nID), text); }

const KindCase kKindCases[] = {
    {"Daily", kDaily,
     [](CDlgScheduleMain&, CWnd& p) {
         // The 30 seconds have no place in a TASK_TRIGGER, which holds hour and minute only; 7:45
         // is what must come back.
         SetPicker(p, IDC_SCHED_START_TIME, Date(2027, 5, 6, 7, 45, 30));
         Type(p, IDC_SCHED_NUMBER, L"3");
     },
     [](const TaskReadBack& b, const SYSTEMTIME&) {
         // A failed ASSERT leaves only this lambda, which is enough here: it keeps the lines below
         // from reading the first element of an empty vector.
         ASSERT_EQ(b.triggers.size(), 1u);
         const TASK_TRIGGER& t = b.triggers[0];
         EXPECT_EQ(t.TriggerType, TASK_TIME_TRIGGER_DAILY);
         EXPECT_TRUE(SameDay(t, Date(2027, 5, 6)));
         EXPECT_EQ(t.wStartHour, 7);
         EXPECT_EQ(t.wStartMinute, 45);
         EXPECT_EQ(t.Type.Daily.DaysInterval, 3);
     }},
    {"Weekly", kWeekly,
     [](CDlgScheduleMain&, CWnd& p) {
         SetPicker(p, IDC_SCHED_START_TIME, Date(2027, 5, 6, 9, 5));
         Type(p, IDC_SCHED_WEEKS, L"2");
         // The three days are not next to each other, so a bit shifted by one place would show in
         // the mask that is checked below.
         SetChecked(p, IDC_SCHED_MONDAY, true);
         SetChecked(p, IDC_SCHED_WEDNESDAY, true);
         SetChecked(p, IDC_SCHED_SUNDAY, true);
     },
     [](const TaskReadBack& b, const SYSTEMTIME&) {
         ASSERT_EQ(b.triggers.size(), 1u);
         const TASK_TRIGGER& t = b.triggers[0];
         EXPECT_EQ(t.TriggerType, TASK_TIME_TRIGGER_WEEKLY);
         EXPECT_TRUE(SameDay(t, Date(2027, 5, 6)));
         EXPECT_EQ(t.wStartHour, 9);
         EXPECT_EQ(t.wStartMinute, 5);
         EXPECT_EQ(t.Type.Weekly.WeeksInterval, 2);
         // The mask starts with Sunday in bit 0: Sunday 0x1, Monday 0x2 and Wednesday 0x8 add up
         // to 0xB.
         EXPECT_EQ(t.Type.Weekly.rgfDaysOfTheWeek, 0xB);
     }},
    {"MonthlyOnADay", kMonthly,
     [](CDlgScheduleMain&, CWnd& p) {
         // Only the time of this value reaches the trigger. Its date, 6 May 2027, must not turn up
         // in the begin date.
         SetPicker(p, IDC_SCHED_START_TIME, Date(2027, 5, 6, 8, 30));
         Type(p, IDC_SCHED_NUMBER, L"15");
     },
     [](const TaskReadBack& b, const SYSTEMTIME&) {
         ASSERT_EQ(b.triggers.size(), 1u);
         const TASK_TRIGGER& t = b.triggers[0];
         EXPECT_EQ(t.TriggerType, TASK_TIME_TRIGGER_MONTHLYDATE);
         // The day travels in a start date of January 2004.
         EXPECT_TRUE(SameDay(t, Date(2004, 1, 15)));
         EXPECT_EQ(t.wStartHour, 8);
         EXPECT_EQ(t.wStartMinute, 30);
         // Bit 0 stands for day 1, so day 15 is bit 14.
         EXPECT_EQ(t.Type.MonthlyDate.rgfDays, 1u << 14);
         // Twelve set bits, one for each month: the task runs in every month of the year.
         EXPECT_EQ(t.Type.MonthlyDate.rgfMonths, 0xFFF);
     }},
    {"MonthlyOnAWeekday", kMonthly,
     [](CDlgScheduleMain&, CWnd& p) {
         SetPicker(p, IDC_SCHED_START_TIME, Date(2027, 5, 6, 18, 0));
         // The day variant is switched off before the weekday variant goes on, so that OK does not
         // find both of them checked.
         SetChecked(p, IDC_SCHED_ON_DAY, false);
         SetChecked(p, IDC_SCHED_ON_WEEKDAY, true);
         ::SendMessageW(Item(p, IDC_SCHED_WEEK), CB_SETCURSEL, 4, 0);     // the last week
         ::SendMessageW(Item(p, IDC_SCHED_WEEKDAY), CB_SETCURSEL, 6, 0);  // Sunday
     },
     [](const TaskReadBack& b, const SYSTEMTIME&) {
         ASSERT_EQ(b.triggers.size(), 1u);
         const TASK_TRIGGER& t = b.triggers[0];
         EXPECT_EQ(t.TriggerType, TASK_TIME_TRIGGER_MONTHLYDOW);
         // Unlike the variant for a fixed day, this one keeps the date of the picker as its begin
         // date.
         EXPECT_TRUE(SameDay(t, Date(2027, 5, 6)));
         EXPECT_EQ(t.wStartHour, 18);
         // The combo counts the weeks from 0 and the trigger from 1: entry 4 becomes week 5, which
         // the Task Scheduler takes as the last one of the month.
         EXPECT_EQ(t.Type.MonthlyDOW.wWhichWeek, 5);
         // The combo ends with Sunday as entry 6, but the mask begins with it. The entry must wrap
         // round to bit 0; a plain shift by 6 would give 0x40, which is Saturday.
         EXPECT_EQ(t.Type.MonthlyDOW.rgfDaysOfTheWeek, 0x1);
         EXPECT_EQ(t.Type.MonthlyDOW.rgfMonths, 0xFFF);
     }},
    {"Once", kOnce,
     [](CDlgScheduleMain&, CWnd& p) {
         // Each picker carries a date and a time, and only one half of each counts: the time 22:10
         // from this one and the day 3 March 2027 from the next. Since all the halves differ,
         // reading the wrong picker shows up as 19 December or 6:01.
         SetPicker(p, IDC_SCHED_START_TIME, Date(2026, 12, 19, 22, 10, 40));
         SetPicker(p, IDC_SCHED_DATE, Date(2027, 3, 3, 6, 1, 2));
     },
     [](const TaskReadBack& b, const SYSTEMTIME&) {
         ASSERT_EQ(b.triggers.size(), 1u);
         const TASK_TRIGGER& t = b.triggers[0];
         EXPECT_EQ(t.TriggerType, TASK_TIME_TRIGGER_ONCE);
         EXPECT_TRUE(SameDay(t, Date(2027, 3, 3)));
         EXPECT_EQ(t.wStartHour, 22);
         EXPECT_EQ(t.wStartMinute, 10);
     }},
    {"AtSystemStart", kAtSystemStart, [](CDlgScheduleMain&, CWnd&) {},
     [](const TaskReadBack& b, const SYSTEMTIME& today) {
         ASSERT_EQ(b.triggers.size(), 1u);
         const TASK_TRIGGER& t = b.triggers[0];
         EXPECT_EQ(t.TriggerType, TASK_EVENT_TRIGGER_AT_SYSTEMSTART);
         // The panel asks for no date, so the begin date is the day on which the task was made.
         EXPECT_TRUE(SameDay(t, today));
         EXPECT_EQ(t.wStartHour, 0);
         EXPECT_EQ(t.wStartMinute, 0);
     }},
    {"AtLogon", kAtLogon, [](CDlgScheduleMain&, CWnd&) {},
     [](const TaskReadBack& b, const SYSTEMTIME& today) {
         ASSERT_EQ(b.triggers.size(), 1u);
         EXPECT_EQ(b.triggers[0].TriggerType, TASK_EVENT_TRIGGER_AT_LOGON);
         EXPECT_TRUE(SameDay(b.triggers[0], today));
     }},
    {"WhenIdle", kOnIdle,
     [](CDlgScheduleMain& dlg, CWnd& p) {
         Type(p, IDC_SCHED_IDLE_MINUTES, L"25");
         // Wine's Task Scheduler keeps no idle wait, so the trigger's is looked at here too.
         SCHEDULE_TRIGGER trigger;
         trigger.Clear();
         // The trigger is read straight from the dialog here, because the panel must still exist
         // for it. This covers the minutes even where the check after OK has to leave them out.
         EXPECT_TRUE(dlg.ReadTrigger(kOnIdle, trigger));
         EXPECT_EQ(trigger.m_nTriggerKind, tkOnIdle);
         EXPECT_EQ(trigger.m_wIdleMinutes, 25);
         // The test enters no deadline, so this 1 is the dialog's own value and not something
         // typed.
         EXPECT_EQ(trigger.m_wIdleDeadline, 1);
     },
     [](const TaskReadBack& b, const SYSTEMTIME&) {
         ASSERT_EQ(b.triggers.size(), 1u);
         EXPECT_EQ(b.triggers[0].TriggerType, TASK_EVENT_TRIGGER_ON_IDLE);
         // Where the scheduler drops the idle wait, only the kind of the trigger is checked on the
         // task itself.
         if (IdleWaitIsKept()) {
             EXPECT_EQ(b.idleMinutes, 25);
             EXPECT_EQ(b.idleDeadline, 1);
         }
     }},
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class NewTaskKind : public DlgScheduleMain, public testing::WithParamInterface<KindCase>
{
};
}  // namespace

// Drives the dialog from inside m_onMain, which is called while RunMain holds it open. The lambda
// ends with OK so that RunMain returns; the checks that follow look at the stored task and at the
// job loaded afresh.
TEST_P(NewTaskKind, OkCreatesTheTaskThatRunsTheJob)
{
    const KindCase& c = GetParam();
    // The date is taken before the dialog opens and again after it has closed, because a run
    // across midnight may give the task either day.
    SYSTEMTIME today = {};
    ::GetLocalTime(&today);
    m_onMain = [&](CDlgScheduleMain& dlg) {
        // Daily is not chosen, so that case also shows that the panel the dialog opens with works
        // without a selection being made.
        if (c.nKind != kDaily)
            Choose(dlg, IDC_SCHEDULE_KIND, c.nKind);
        c.fill(dlg, Panel(dlg, c.nKind));
        Press(dlg, IDOK);
    };
    EXPECT_EQ(RunMain(), IDOK);
    SYSTEMTIME after = {};
    ::GetLocalTime(&after);
    EXPECT_TRUE(m_boxes.empty());

    const TaskReadBack back = ReadTask(m_baseName);
    // Without a task that could be opened the fields below mean nothing, so the test stops here.
    ASSERT_TRUE(SUCCEEDED(back.activated));
    // The program is compared without quotes, so either form passes, while the parameters and the
    // working folder must have their quotes exactly as written.
    EXPECT_EQ(Unquoted(back.application), GetModulePath(false).str());
    EXPECT_EQ(back.parameters, L"-j \"" + m_jobName + L"\"");
    const std::wstring program = GetModulePath(false).str();
    // Cuts at the last backslash and drops it too: a program C:\A\b.exe gives the folder "C:\A",
    // with the quotes as part of the text.
    EXPECT_EQ(back.workingDir, L"\"" + program.substr(0, program.rfind(L'\\')) + L"\"");
    EXPECT_EQ(back.comment, LoadResString(IDS_TASK_COMMENT).str());
    // No password: interactive, and only while the user is logged on.
    EXPECT_EQ(back.flags, 0x2001u);
    // A task that starts at midnight may be dated the day after the one the test began on.
    c.check(back, back.triggers.empty() || SameDay(back.triggers[0], today) ? today : after);
    // The task belongs to the job: loading the job finds it.
    CSettings job;
    ASSERT_TRUE(LoadJobByName(m_jobName.c_str(), job).Succeeded());
    ASSERT_EQ(job.m_arrSchedules.size(), 1u);
    // The name listed in the job may carry the file extension, which the base name does not have,
    // so it is taken off before comparing.
    EXPECT_EQ(TaskNameWithoutExtension(job.m_arrSchedules[0].m_strTaskName).str(), m_baseName);
}

INSTANTIATE_TEST_SUITE_P(Table, NewTaskKind, testing::ValuesIn(kKindCases),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// ---- refusals ----

struct RefusalCase
{
    const char* name;
    int nKind;
    std::function<void(CWnd& panel)> fill;
    // The string resource of the message; when there are two numbers in args it is used as a
    // format for them.
    UINT nMessage;
    std::vector<int> args;  // the message's numbers
    int nFocus;             // the panel's control that gets the focus; 0: the focus stays
};

// WeeklyNoWeekday has a good interval, so only the missing weekday can be the cause.
// WeeklyEmptyIntervalFirst has both mistakes and expects the message about the interval, which
// fixes the order of the two checks: interval first, then weekdays.
const RefusalCase kRefusalCases[] = {
    {"DailyEmptyInterval", kDaily, [](CWnd& p) { Type(p, IDC_SCHED_NUMBER, L""); }, IDS_ERR_NUMBER_RANGE,
     {1, 999}, IDC_SCHED_NUMBER},
    {"WeeklyNoWeekday", kWeekly, [](CWnd& p) { Type(p, IDC_SCHED_WEEKS, L"2"); }, IDS_ERR_NO_WEEKDAY, {}, 0},
    {"WeeklyEmptyIntervalFirst", kWeekly, [](CWnd& p) { Type(p, IDC_SCHED_WEEKS, L""); }, IDS_ERR_NUMBER_RANGE,
     {1, 999}, IDC_SCHED_WEEKS},
    {"MonthlyEmptyDay", kMonthly, [](CWnd& p) { Type(p, IDC_SCHED_NUMBER, L""); }, IDS_ERR_NUMBER_RANGE, {1, 31},
     IDC_SCHED_NUMBER},
    {"MonthlyWeekdayVariantEmptyDay", kMonthly,
     [](CWnd& p) {
         SetChecked(p, IDC_SCHED_ON_DAY, false);
         SetChecked(p, IDC_SCHED_ON_WEEKDAY, true);
         // The day number plays no part in the weekday variant, yet an empty one is still refused,
         // with the same range of 1 to 31 and the focus on its field.
         Type(p, IDC_SCHED_NUMBER, L"");
     },
     IDS_ERR_NUMBER_RANGE, {1, 31}, IDC_SCHED_NUMBER},
    {"IdleEmptyMinutes", kOnIdle, [](CWnd& p) { Type(p, IDC_SCHED_IDLE_MINUTES, L""); }, IDS_ERR_NUMBER_RANGE,
     {1, 999}, IDC_SCHED_IDLE_MINUTES},
};

class NewTaskRefusal : public DlgScheduleMain, public testing::WithParamInterface<RefusalCase>
{
};

// Presses OK on bad input, notes whether the dialog is still there, and then cancels. The result
// of RunMain must therefore be IDCANCEL: an accepted OK would have ended the dialog with IDOK.
TEST_P(NewTaskRefusal, ShowsTheMessageKeepsTheDialogOpenAndCreatesNothing)
{
    const RefusalCase& c = GetParam();
    bool bStillOpen = false;
    HWND hFocusBefore = nullptr, hExpectedFocus = nullptr;
    m_onMain = [&](CDlgScheduleMain& dlg) {
        Choose(dlg, IDC_SCHEDULE_KIND, c.nKind);
        CWnd& panel = Panel(dlg, c.nKind);
        c.fill(panel);
        ::SetFocus(Item(dlg, IDC_SCHEDULE_KIND));
        // The focus is first put on the kind combo, which is outside the panel, so a focus moved
        // to a panel field can be told from one that stayed. The window is asked for with
        // GetFocus, so the value is the one that really holds it.
        hFocusBefore = ::GetFocus();
        hExpectedFocus = c.nFocus != 0 ? Item(panel, c.nFocus) : hFocusBefore;
        Press(dlg, IDOK);
        bStillOpen = dlg.IsWindowVisible() != FALSE;
        // The refused OK leaves the dialog running, so it has to be cancelled for RunMain to
        // return.
        Press(dlg, IDCANCEL);
    };
    EXPECT_EQ(RunMain(), IDCANCEL);
    EXPECT_TRUE(bStillOpen);
    ASSERT_EQ(m_boxes.size(), 1u);
    CString expected = LoadResString(c.nMessage);
    if (c.args.size() == 2)
        expected.Format(LoadResString(c.nMessage).GetString(), c.args[0], c.args[1]);
    EXPECT_EQ(m_boxes[0].text, expected.str());
    // If both handles were null the comparison below would pass without any focus having been
    // seen.
    EXPECT_NE(hExpectedFocus, nullptr);
    EXPECT_EQ(m_boxes[0].focus, hExpectedFocus);
    EXPECT_FALSE(TaskExists(m_baseName));
}

INSTANTIATE_TEST_SUITE_P(Table, NewTaskRefusal, testing::ValuesIn(kRefusalCases),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// ---- the dialog as it opens, and its panels ----

TEST_F(DlgScheduleMain, OpensOnTheDailyPanelInTheFrameWithTheSevenKinds)
{
    // The windows exist only while the dialog runs, so the lambda just collects values and the
    // checks come after RunMain.
    std::vector<std::wstring> kinds;
    int nSelected = -1;
    std::vector<bool> visible;
    RECT rcFrame = {}, rcDaily = {};
    std::wstring caption;
    m_onMain = [&](CDlgScheduleMain& dlg) {
        const HWND hCombo = Item(dlg, IDC_SCHEDULE_KIND);
        const int count = static_cast<int>(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // CB_GETLBTEXT is given no buffer size, so each kind's text must fit in 127 characters
            // and its terminator.
            wchar_t text[128] = {};
            ::SendMessageW(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            kinds.push_back(text);
        }
        nSelected = static_cast<int>(::SendMessageW(hCombo, CB_GETCURSEL, 0, 0));
        for (int i = 0; i < 7; ++i)
            visible.push_back(Panel(dlg, i).IsWindowVisible() != FALSE);
        ::GetWindowRect(Item(dlg, IDC_SCHEDULE_FRAME), &rcFrame);
        // Both rectangles are in screen coordinates, so their corners can be compared directly.
        Panel(dlg, kDaily).GetWindowRect(&rcDaily);
        caption = TextOf(Item(dlg, IDC_SCHEDULE_JOB_NAME));
        Press(dlg, IDCANCEL);
    };
    EXPECT_EQ(RunMain(), IDCANCEL);
    std::vector<std::wstring> expected;
    // The expected texts come from the same string resources, in the order of their numbers, so
    // the test does not depend on the wording. The count checked below keeps two empty lists from
    // passing as equal.
    LoadResStringsToVector(IDS_SCHEDULE_KIND_DAILY, IDS_SCHEDULE_KIND_ON_IDLE, expected);
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(kinds.size(), 7u);
    EXPECT_EQ(nSelected, 0);
    EXPECT_EQ(visible, (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(rcDaily.left, rcFrame.left);
    EXPECT_EQ(rcDaily.top, rcFrame.top);
    EXPECT_NE(caption.find(m_jobName), std::wstring::npos);
    EXPECT_FALSE(TaskExists(m_baseName));
}

TEST_F(DlgScheduleMain, IsDrawnOnWhiteLikeItsPanels)
{
    std::vector<COLORREF> colours;
    m_onMain = [&](CDlgScheduleMain& dlg) {
        // Sends the dialog the colour messages that Windows sends before drawing and looks at the
        // brush it answers with. The number 0 stands for the dialog itself, which has no control
        // number.
        for (const auto& [message, nID] : {std::pair{WM_CTLCOLORDLG, 0}, std::pair{WM_CTLCOLORSTATIC, IDC_SCHEDULE_JOB_NAME},
                                           std::pair{WM_CTLCOLOREDIT, IDC_SCHEDULE_ACCOUNT}}) {
            const HWND hControl = nID != 0 ? Item(dlg, nID) : dlg.m_hWnd;
            const HDC hdc = ::GetDC(hControl);
            const auto hBrush = reinterpret_cast<HBRUSH>(
                dlg.SendMessage(message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hControl)));
            ::ReleaseDC(hControl, hdc);
            LOGBRUSH lb = {};
            // A missing or bad brush is noted as CLR_INVALID; a LOGBRUSH left at zero would read
            // as black. The brush is only looked at and not deleted, as it belongs to the dialog.
            colours.push_back(::GetObjectW(hBrush, sizeof(lb), &lb) != 0 ? lb.lbColor : CLR_INVALID);
        }
        Press(dlg, IDCANCEL);
    };
    RunMain();
    EXPECT_EQ(colours, std::vector<COLORREF>(3, RGB(255, 255, 255)));
}

TEST_F(DlgScheduleMain, AChosenKindShowsItsPanelAloneAndWhatWasTypedSurvivesTheSwitch)
{
    std::vector<bool> weekly;
    std::wstring dailyBack;
    m_onMain = [&](CDlgScheduleMain& dlg) {
        // A number that is typed, left behind by the switch to Weekly and read again after
        // switching back. It survives only if the hidden panel keeps its controls and is not
        // filled anew when shown.
        Type(Panel(dlg, kDaily), IDC_SCHED_NUMBER, L"42");
        Choose(dlg, IDC_SCHEDULE_KIND, kWeekly);
        for (int i = 0; i < 7; ++i)
            weekly.push_back(Panel(dlg, i).IsWindowVisible() != FALSE);
        Choose(dlg, IDC_SCHEDULE_KIND, kDaily);
        dailyBack = TextOf(Item(Panel(dlg, kDaily), IDC_SCHED_NUMBER));
        Press(dlg, IDCANCEL);
    };
    RunMain();
    EXPECT_EQ(weekly, (std::vector<bool>{false, true, false, false, false, false, false}));
    EXPECT_EQ(dailyBack, L"42");
}

TEST_F(DlgScheduleMain, TheAccountNamesTheLoggedOnUserAndThePasswordIsHidden)
{
    std::wstring account, password;
    LONG_PTR passwordStyle = 0;
    m_onMain = [&](CDlgScheduleMain& dlg) {
        account = TextOf(Item(dlg, IDC_SCHEDULE_ACCOUNT));
        password = TextOf(Item(dlg, IDC_SCHEDULE_PASSWORD));
        passwordStyle = ::GetWindowLongPtrW(Item(dlg, IDC_SCHEDULE_PASSWORD), GWL_STYLE);
        Press(dlg, IDCANCEL);
    };
    RunMain();
    wchar_t user[CUserProfile::kBufferLength] = {}, domain[CUserProfile::kBufferLength] = {},
            server[CUserProfile::kBufferLength] = {};
    // The expected account depends on the machine: domain and user joined by a backslash, the user
    // alone if the domain is empty, and an empty field if the user cannot be found out.
    if (GetUserProfile().GetLogonUser(user, domain, server).Succeeded()) {
        const std::wstring expected = domain[0] != 0 ? std::wstring(domain) + L"\\" + user : std::wstring(user);
        EXPECT_EQ(account, expected);
        EXPECT_FALSE(account.empty());
    } else {
        EXPECT_EQ(account, L"");
    }
    EXPECT_EQ(password, L"");
    EXPECT_NE(passwordStyle & ES_PASSWORD, 0);
}

TEST_F(DlgScheduleMain, APasswordLetsTheTaskRunWhileNobodyIsLoggedOn)
{
    std::wstring account;
    m_onMain = [&](CDlgScheduleMain& dlg) {
        Choose(dlg, IDC_SCHEDULE_KIND, kAtLogon);
        ::SetWindowTextW(Item(dlg, IDC_SCHEDULE_PASSWORD), L"secret");
        account = TextOf(Item(dlg, IDC_SCHEDULE_ACCOUNT));
        Press(dlg, IDOK);
    };
    EXPECT_EQ(RunMain(), IDOK);
    const TaskReadBack back = ReadTask(m_baseName);
    ASSERT_TRUE(SUCCEEDED(back.activated));
    // Compared with a task without a password, 0x2000 is gone, the flag that ties a task to the
    // user being logged on. Interactive, 0x1, stays.
    EXPECT_EQ(back.flags, 0x1u);
    // Wine keeps no account with a task; where one is kept it is the account shown.
    if (SUCCEEDED(back.accountResult)) {
        EXPECT_EQ(back.account, account);
    }
}

TEST_F(DlgScheduleMain, TheAdvancedOptionsGoIntoTheTasksFlagsAndItsCommandLine)
{
    // Set before RunMain, but called only when the main lambda presses the Advanced button. Its OK
    // returns control to the main lambda, which then finds the choices in the main dialog's
    // members.
    m_onAdvanced = [&](CDlgScheduleAdvnaced& dlg) {
        Click(dlg, IDC_ADV_NO_BATTERIES);
        Click(dlg, IDC_ADV_WAKE);
        Click(dlg, IDC_ADV_POWER);
        Click(dlg, IDC_ADV_STANDBY);
        Press(dlg, IDOK);
    };
    bool bNoBatteries = false, bWake = false;
    int nAction = -1;
    m_onMain = [&](CDlgScheduleMain& dlg) {
        Choose(dlg, IDC_SCHEDULE_KIND, kAtSystemStart);
        Press(dlg, IDC_SCHEDULE_ADVANCED);
        // Read between the two OKs: the choices must already be in the main dialog here, before
        // its own OK turns them into a task.
        bNoBatteries = dlg.m_bNoStartOnBatteries;
        bWake = dlg.m_bWakeToRun;
        nAction = dlg.m_nPowerAction;
        Press(dlg, IDOK);
    };
    EXPECT_EQ(RunMain(), IDOK);
    EXPECT_TRUE(bNoBatteries);
    EXPECT_TRUE(bWake);
    EXPECT_EQ(nAction, 2);
    const TaskReadBack back = ReadTask(m_baseName);
    ASSERT_TRUE(SUCCEEDED(back.activated));
    // Power action 2 becomes the switch -s, placed after the quoted job name.
    EXPECT_EQ(back.parameters, L"-j \"" + m_jobName + L"\" -s");
    // To the flags of a task without a password come 0x40, not started on batteries, and 0x1000,
    // waking the computer: 0x3041 in all.
    EXPECT_EQ(back.flags, 0x2001u | 0x40u | 0x1000u);
}

TEST_F(DlgScheduleMain, TheNewTaskTakesTheFirstFreeNumberAmongTheJobsTasks)
{
    // The job gets a task with the plain base name and one with number 2, so 3 is the first number
    // free. There is no number 1: the plain name takes its place.
    AddJobTask(L"");
    AddJobTask(L" (2)");
    ReloadDocument();
    m_onMain = [&](CDlgScheduleMain& dlg) {
        Choose(dlg, IDC_SCHEDULE_KIND, kAtLogon);
        Press(dlg, IDOK);
    };
    EXPECT_EQ(RunMain(), IDOK);
    EXPECT_TRUE(TaskExists(m_baseName + L" (3)"));
}

TEST_F(DlgScheduleMain, ATaskThatCannotBeWrittenIsReportedAndTheDialogStillCloses)
{
    // A task of that name that is not the job's, whose file cannot be replaced.
    const std::wstring name = m_baseName;
    Track(name);
    // The program is the right one but the parameters name another job, so the task does not count
    // as one of this job's. The search for a free name therefore picks the very name that is
    // taken.
    ASSERT_EQ(S_OK, MakeTask(name, kQuotedProgram, L"-j \"someone else\"", {EventTrigger(tkAtLogon)}));
    const std::wstring file = GetTasksFolder().str() + name + L".job";
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    m_onMain = [&](CDlgScheduleMain& dlg) {
        Choose(dlg, IDC_SCHEDULE_KIND, kAtLogon);
        Press(dlg, IDOK);
    };
    // The result is kept and the file made writable again before the first check, so a failed
    // ASSERT cannot leave a read-only file behind.
    const INT_PTR result = RunMain();
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(m_boxes.size(), 1u);
    // Only the first 20 characters of the message are compared, as a prefix: rfind starting at 0
    // can match nowhere but at the beginning.
    EXPECT_EQ(m_boxes[0].text.rfind(LoadResString(IDS_ERR_CREATE_TASK).Left(20).str(), 0), 0u) << m_boxes[0].text;
    // The task of that name is left as it was.
    EXPECT_EQ(ReadTask(name).parameters, L"-j \"someone else\"");
}

// ---- the pieces of the task ----

TEST(TaskCommandLine, NamesTheJobInQuotesAndAddsThePowerActionsSwitch)
{
    EXPECT_EQ(MakeTaskParameters(L"Daily backup", 0).str(), L"-j \"Daily backup\"");
    // The empty first entry keeps the index equal to the action number; the loop starts at 1, and
    // action 0 is checked above.
    const wchar_t* const switches[] = {L"", L" -d", L" -s", L" -h", L" -l"};
    for (int action = 1; action <= 4; ++action)
        EXPECT_EQ(MakeTaskParameters(L"Daily backup", action).str(), std::wstring(L"-j \"Daily backup\"") + switches[action]);
}

TEST(TaskCommandLine, TheWorkingFolderIsTheProgramsFolderInQuotes)
{
    // The quotes of the program are taken off first and put round the folder afterwards, with no
    // backslash before the closing one.
    EXPECT_EQ(MakeTaskWorkingFolder(L"\"D:\\Tools\\sync.exe\"").str(), L"\"D:\\Tools\"");
}

struct NameCase
{
    std::vector<const wchar_t*> existing;  // after the base name
    // Also a suffix to the base name, but without an extension: MakeNewTaskName gives a bare name
    // even though the listed ones end in .job.
    const wchar_t* expected;
};

class NewTaskName : public testing::TestWithParam<NameCase>
{
};

TEST_P(NewTaskName, IsTheBaseNameOrTheFirstFreeNumberIgnoringCase)
{
    // The job is built in memory only; MakeNewTaskName works from its name and its list of
    // schedules.
    CSettings job;
    job.m_strName = L"Backup";
    const std::wstring base = GetTaskBaseName(L"Backup").str();
    for (const wchar_t* suffix : GetParam().existing) {
        CScheduleInfo info;
        info.m_strTaskName = (base + suffix).c_str();
        job.m_arrSchedules.push_back(info);
    }
    EXPECT_EQ(MakeNewTaskName(job).str(), base + GetParam().expected);
}

// The lowest free name wins, not the one after the highest: with only " (2)" taken the plain name
// is used, and with the plain name and " (3)" taken the result is " (2)".
INSTANTIATE_TEST_SUITE_P(Table, NewTaskName,
                         testing::Values(NameCase{{}, L""}, NameCase{{L".job"}, L" (2)"},
                                         NameCase{{L".job", L" (2).job"}, L" (3)"},
                                         NameCase{{L" (2).job"}, L""}, NameCase{{L".JOB", L" (3).job"}, L" (2)"}));

// The table above changes only the case of the extension. Here the base name itself is in capitals
// and must still count as taken, giving " (2)".
TEST(NameOfANewTask, ComparesWithoutRegardToCase)
{
    CSettings job;
    job.m_strName = L"Backup";
    CScheduleInfo info;
    CString upper = GetTaskBaseName(L"Backup");
    upper.MakeUpper();
    info.m_strTaskName = upper + L".job";
    job.m_arrSchedules.push_back(info);
    EXPECT_EQ(MakeNewTaskName(job).str(), GetTaskBaseName(L"Backup").str() + L" (2)");
}
