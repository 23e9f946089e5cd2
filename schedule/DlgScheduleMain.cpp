/*
 * Creates a new scheduled task that runs this program for one job. OnInitDialog builds one panel
 * for each kind and lays them over the same frame; the combo's index, KIND_INDEX and the panel's
 * index in m_host must be the same number, because OnKindChange shows a panel and ReadTrigger
 * casts it by that number. OnAdvanced keeps its choices in members until OnOK, which reads the
 * chosen panel into a trigger, fills the task and creates it. Input that ReadTrigger refuses
 * leaves the dialog open.
 */
#include "schedule/DlgScheduleMain.h"

#include <string>
#include <vector>

#include "classlib/AfxDateTime.h"
#include "common/ErrorInfo.h"
#include "common/PowerSwitches.h"
#include "common/ProgramFile.h"
#include "common/ResStrings.h"
#include "common/TaskNames.h"
#include "res/resource.h"
#include "schedule/DlgScheduleAdvnaced.h"
#include "schedule/DlgScheduleAtLogon.h"
#include "schedule/DlgScheduleDaily.h"
#include "schedule/DlgScheduleHome.h"
#include "schedule/DlgScheduleIdle.h"
#include "schedule/DlgScheduleMonthly.h"
#include "schedule/DlgScheduleOnce.h"
#include "schedule/DlgScheduleWeekly.h"
#include "schedule/ScheduleService.h"
#include "schedule/ScheduleTask.h"
#include "schedule/ScheduleTrigger.h"
#include "schedule/UserProfile.h"

namespace
{
// The combo's kinds in order, each with the panel's template.
enum KIND_INDEX { kiDaily, kiWeekly, kiMonthly, kiOnce, kiAtSystemStart, kiAtLogon, kiOnIdle, kiCount };

// An empty number edit of a panel is refused with its range, the focus in the edit.
template <typename Panel>
bool RefuseEmptyNumber(Panel& panel)
{
    CString text;
    panel.m_editNumber.GetWindowText(text);
    if (!text.IsEmpty())
        return false;
    panel.m_editNumber.SetFocus();
    MessageBoxById(IDS_ERR_NUMBER_RANGE, panel.m_nMin, panel.m_nMax);
    return true;
}
}  // namespace

// For the job Photos and no power action this gives -j "Photos"; the quotes keep a name with
// spaces in one piece. Another action appends a space, a dash and its switch.
CString MakeTaskParameters(const CString& jobName, int nPowerAction)
{
    CString parameters;
    parameters.Format(L"-%s \"%s\"", L"j", jobName.GetString());
    if (nPowerAction != 0) {
        parameters += L" -";
        parameters += GetPowerActionSwitch(nPowerAction);
    }
    return parameters;
}

// Takes a path in quotes. Cutting at the last backslash also loses the closing quote, which is
// added again: "C:\Tools\app.exe" becomes "C:\Tools".
CString MakeTaskWorkingFolder(const CString& quotedProgram)
{
    const int slash = quotedProgram.ReverseFind(L'\\');
    return (slash < 0 ? quotedProgram : quotedProgram.Left(slash)) + L"\"";
}

CString MakeNewTaskName(const CSettings& job)
{
    std::vector<CString> names;
    // The names go in without their extensions; the second format below puts a number in brackets
    // after the base name.
    for (const CScheduleInfo& info : job.m_arrSchedules)
        names.push_back(TaskNameWithoutExtension(info.m_strTaskName));
    return MakeUniqueName(names, GetTaskBaseName(job.m_strName), L"%s", L"%s (%d)");
}

BEGIN_MESSAGE_MAP(CDlgScheduleMain, CDialog)
    ON_CBN_SELCHANGE(IDC_SCHEDULE_KIND, &CDlgScheduleMain::OnKindChange)
    ON_BN_CLICKED(IDC_SCHEDULE_ADVANCED, &CDlgScheduleMain::OnAdvanced)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDlgScheduleMain::CDlgScheduleMain(CWnd* pParent) : CDialog(IDD_SCHEDULE_MAIN, pParent)
{
    m_brBackground.CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
}

void CDlgScheduleMain::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCHEDULE_KIND, m_comboKind);
    DDX_Control(pDX, IDC_SCHEDULE_ACCOUNT, m_editAccount);
    DDX_Control(pDX, IDC_SCHEDULE_PASSWORD, m_editPassword);
    DDX_Control(pDX, IDC_SCHEDULE_ADVANCED, m_btnAdvanced);
}

BOOL CDlgScheduleMain::OnInitDialog()
{
    CDialog::OnInitDialog();
    FormatJobNameInto(*this, IDC_SCHEDULE_JOB_NAME, m_job.m_strName);

    std::vector<std::wstring> kinds;
    // The string ids run from the daily to the idle kind and must follow KIND_INDEX, as the place
    // of each text becomes its combo index.
    LoadResStringsToVector(IDS_SCHEDULE_KIND_DAILY, IDS_SCHEDULE_KIND_ON_IDLE, kinds);
    for (const std::wstring& kind : kinds)
        m_comboKind.AddString(kind.c_str());

    // Must come before AddChild, which places each panel by this screen rectangle.
    if (CWnd* pFrame = GetDlgItem(IDC_SCHEDULE_FRAME))
        pFrame->GetWindowRect(&m_host.m_rcFrame);
    m_host.m_bCentre = false;
    // m_host owns the panels. Their order is that of KIND_INDEX, and ReadTrigger's casts rely on
    // it; system start and logon each get a panel of the same class, so that the indexes stay in
    // line.
    m_host.AddChild(new CDlgScheduleDaily(this), IDD_SCHEDULE_DAILY, this);
    m_host.AddChild(new CDlgScheduleWeekly(this), IDD_SCHEDULE_WEEKLY, this);
    m_host.AddChild(new CDlgScheduleMonthly(this), IDD_SCHEDULE_MONTHLY, this);
    m_host.AddChild(new CDlgScheduleOnce(this), IDD_SCHEDULE_ONCE, this);
    m_host.AddChild(new CDlgScheduleAtLogon(this), IDD_SCHEDULE_AT_LOGON, this);
    m_host.AddChild(new CDlgScheduleAtLogon(this), IDD_SCHEDULE_AT_LOGON, this);
    m_host.AddChild(new CDlgScheduleIdle(this), IDD_SCHEDULE_IDLE, this);
    // The panels come after the frame they sit in, so that Tab goes from the kind of schedule
    // into the shown panel and from there on to the account.
    if (CWnd* pFrame = GetDlgItem(IDC_SCHEDULE_FRAME)) {
        // Each panel goes directly behind the frame and pushes back those placed before it, so the
        // loop runs backwards: placing 2, 1, 0 leaves the order 0, 1, 2.
        for (int i = m_host.GetCount() - 1; i >= 0; --i)
            if (CDialog* pPanel = m_host.GetChild(i); pPanel->GetSafeHwnd() != nullptr)
                ::SetWindowPos(pPanel->m_hWnd, pFrame->m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // With no child shown yet, -1 picks the first, the daily panel. SetCurSel sends no selection
    // notice, so the panel and the combo are set separately.
    m_host.ShowChild(-1);
    m_comboKind.SetCurSel(kiDaily);

    wchar_t user[CUserProfile::kBufferLength] = {};
    wchar_t domain[CUserProfile::kBufferLength] = {};
    wchar_t server[CUserProfile::kBufferLength] = {};
    if (GetUserProfile().GetLogonUser(user, domain, server).Succeeded()) {
        CString account = domain;
        if (!account.IsEmpty())
            account += L"\\";
        account += user;
        m_editAccount.SetWindowText(account.GetString());
    }
    return TRUE;
}

void CDlgScheduleMain::OnKindChange() { m_host.ShowChild(m_comboKind.GetCurSel()); }

void CDlgScheduleMain::OnAdvanced()
{
    CDlgScheduleAdvnaced dlg;
    dlg.m_bNoStartOnBatteries = m_bNoStartOnBatteries;
    dlg.m_bWakeToRun = m_bWakeToRun;
    dlg.m_nPowerAction = m_nPowerAction;
    // Cancel leaves the earlier choices in force.
    if (dlg.DoModal() != IDOK)
        return;
    m_bNoStartOnBatteries = dlg.m_bNoStartOnBatteries;
    m_bWakeToRun = dlg.m_bWakeToRun;
    m_nPowerAction = dlg.m_nPowerAction;
}

HBRUSH CDlgScheduleMain::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        // The brush from the base call is not used; white is returned for every control type.
        CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    return m_brBackground;
}

// False keeps the dialog open; where the user has to correct something, the message has been shown
// by then. Only the fields that the kind needs are set, so the caller clears the trigger first.
bool CDlgScheduleMain::ReadTrigger(int nKind, SCHEDULE_TRIGGER& trigger)
{
    switch (nKind) {
    case kiDaily: {
        auto& panel = static_cast<CDlgScheduleDaily&>(*GetPanel(nKind));
        if (RefuseEmptyNumber(panel))
            return false;
        trigger.SetKind(tkDaily);
        trigger.SetStart(panel.GetStartTime());
        trigger.SetInterval(panel.GetInterval());
        return true;
    }
    case kiWeekly: {
        auto& panel = static_cast<CDlgScheduleWeekly&>(*GetPanel(nKind));
        if (RefuseEmptyNumber(panel))
            return false;
        const WORD days = panel.GetDaysOfWeek();
        if (days == 0) {
            MessageBoxById(IDS_ERR_NO_WEEKDAY);
            return false;
        }
        trigger.SetKind(tkWeekly);
        trigger.SetStart(panel.GetStartTime());
        trigger.SetInterval(panel.GetInterval());
        trigger.SetDaysOfWeek(days);
        return true;
    }
    case kiMonthly: {
        auto& panel = static_cast<CDlgScheduleMonthly&>(*GetPanel(nKind));
        if (RefuseEmptyNumber(panel))
            return false;
        const SYSTEMTIME start = panel.GetStartTime();
        if (panel.GetTriggerKind() == tkMonthlyDate) {
            // The Task Scheduler takes the day of the month from the start date.
            trigger.SetKind(tkMonthlyDate);
            // January has 31 days, so each day from 1 to 31 gives a valid date here; the months in
            // which the task runs come from SetMonths. The -1 leaves daylight saving to the time
            // library.
            trigger.SetStart(CTime(2004, 1, panel.GetDay(), start.wHour, start.wMinute, start.wSecond, -1));
        } else {
            trigger.SetKind(tkMonthlyDow);
            trigger.SetStart(start);
            trigger.SetDaysOfWeek(panel.GetDaysOfWeek());
            trigger.SetWeek(panel.GetWeek());
        }
        trigger.SetMonths(static_cast<WORD>(panel.GetMonths()));
        return true;
    }
    case kiOnce: {
        auto& panel = static_cast<CDlgScheduleOnce&>(*GetPanel(nKind));
        // The date comes from one control and the time from another: 12 May with 14:30:45 gives 12
        // May 14:30:00.
        SYSTEMTIME start = panel.GetDate();
        const SYSTEMTIME time = panel.GetStartTime();
        start.wHour = time.wHour;
        start.wMinute = time.wMinute;
        start.wSecond = 0;
        trigger.SetKind(tkOnce);
        trigger.SetStart(start);
        return true;
    }
    case kiAtSystemStart:
        trigger.SetKind(tkAtSystemStart);
        return true;
    case kiAtLogon:
        trigger.SetKind(tkAtLogon);
        return true;
    case kiOnIdle: {
        auto& panel = static_cast<CDlgScheduleIdle&>(*GetPanel(nKind));
        if (RefuseEmptyNumber(panel))
            return false;
        trigger.SetKind(tkOnIdle);
        trigger.SetIdleWait(panel.GetIdleMinutes(), 1);
        return true;
    }
    default:
        return false;
    }
}

void CDlgScheduleMain::OnOK()
{
    EnsureScheduleServiceRunning();
    CScheduleTask task;
    SCHEDULE_TRIGGER trigger;
    trigger.Clear();
    const int nKind = m_comboKind.GetCurSel();
    // A combo without a selection gives -1, which must not be used as a panel index.
    if (nKind < 0 || nKind >= m_host.GetCount() || !ReadTrigger(nKind, trigger))
        return;

    const CString program = GetModulePath(true);
    task.SetApplication(program.GetString());
    task.SetParameters(MakeTaskParameters(m_job.m_strName, m_nPowerAction).GetString());
    task.SetWorkingDirectory(MakeTaskWorkingFolder(program).GetString());
    task.SetComment(LoadResString(IDS_TASK_COMMENT).GetString());
    task.SetWakeToRun(m_bWakeToRun);
    task.SetNoStartOnBatteries(m_bNoStartOnBatteries);
    // The account is passed on only where IsNtPlatform holds; elsewhere both edits are ignored.
    if (IsNtPlatform()) {
        CString account, password;
        m_editAccount.GetWindowText(account);
        m_editPassword.GetWindowText(password);
        task.SetAccount(account, password);
    }
    task.AddTrigger(trigger);

    const HRESULT hr = task.Create(MakeNewTaskName(m_job).GetString(), FALSE);
    // Success codes other than S_OK are reported too.
    if (hr != S_OK) {
        CErrorInfo info;
        info.Set(IDS_ERR_CREATE_TASK, L"", static_cast<DWORD>(hr));
        ShowErrorInfo(info);
    }
    // IDOK makes the task list reload the job and tell the other instances.
    EndDialog(IDOK);
}
