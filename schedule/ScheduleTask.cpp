#include "schedule/ScheduleTask.h"

#include "schedule/ComPtr.h"
#include "schedule/TaskScheduler.h"

// An empty account becomes the current user's name, and stays empty if that cannot be read. After
// the call m_bHasPassword is true exactly when the password is not empty. The result is TRUE in
// either case.
BOOL CScheduleTask::SetAccount(CString account, CString password)
{
    m_bHasPassword = true;
    m_strAccount = account;
    m_strPassword = password;
    if (m_strAccount.IsEmpty()) {
        wchar_t user[1024] = {};
        DWORD size = ARRAYSIZE(user);
        if (GetUserNameW(user, &size)) {
            m_strAccount = user;
        }
    }
    if (m_strPassword.IsEmpty()) {
        m_bHasPassword = false;
    }
    return TRUE;
}

bool IsNtPlatform()
{
    OSVERSIONINFOW info{};
    // GetVersionExW fails unless the size is filled in first.
    info.dwOSVersionInfoSize = sizeof(info);
    return GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

DWORD MakeTaskFlags(BOOL noStartOnBatteries, BOOL wakeToRun, bool ntFamily, bool hasPassword)
{
    DWORD flags = 0;
    if (noStartOnBatteries) {
        flags |= TASK_FLAG_DONT_START_IF_ON_BATTERIES;
    }
    if (wakeToRun) {
        flags |= TASK_FLAG_SYSTEM_REQUIRED;
    }
    if (ntFamily) {
        flags |= TASK_FLAG_INTERACTIVE;
        // A task without a stored password can run only while its user is logged on.
        if (!hasPassword) {
            flags |= TASK_FLAG_RUN_ONLY_IF_LOGGED_ON;
        }
    }
    return flags;
}

namespace {

// The weekday bit (Sunday 0x1 ... Saturday 0x40) of a date.
WORD WeekdayBitOf(const SYSTEMTIME& date)
{
    // Only the date is copied, so the time of day plays no part and the weekday is computed
    // afresh.
    SYSTEMTIME day{};
    day.wYear = date.wYear;
    day.wMonth = date.wMonth;
    day.wDay = date.wDay;
    FILETIME file{};
    SYSTEMTIME withWeekday{};
    if (!SystemTimeToFileTime(&day, &file) || !FileTimeToSystemTime(&file, &withWeekday)) {
        return 0;
    }
    // A Wednesday has wDayOfWeek 3, giving 1 << 3 = 0x8.
    return static_cast<WORD>(1u << withWeekday.wDayOfWeek);
}

void SetBegin(TASK_TRIGGER& data, const SYSTEMTIME& date, WORD hour, WORD minute)
{
    data.wBeginYear = date.wYear;
    data.wBeginMonth = date.wMonth;
    data.wBeginDay = date.wDay;
    data.wStartHour = hour;
    data.wStartMinute = minute;
}

}  // namespace

// Turns one trigger into the Task Scheduler's form. Timed kinds begin at m_stStart; the logon,
// idle and system start kinds have no time of their own and begin today at 0:00.
TASK_TRIGGER MakeTaskTrigger(const SCHEDULE_TRIGGER& trigger, const SYSTEMTIME& today)
{
    TASK_TRIGGER data{};
    data.cbTriggerSize = sizeof(TASK_TRIGGER);
    const SYSTEMTIME& start = trigger.m_stStart;
    switch (trigger.m_nTriggerKind) {
    case tkOnce:
        data.TriggerType = TASK_TIME_TRIGGER_ONCE;
        SetBegin(data, start, start.wHour, start.wMinute);
        break;
    case tkDaily:
        data.TriggerType = TASK_TIME_TRIGGER_DAILY;
        SetBegin(data, start, start.wHour, start.wMinute);
        data.Type.Daily.DaysInterval = trigger.m_wInterval;
        break;
    case tkWeekly:
        data.TriggerType = TASK_TIME_TRIGGER_WEEKLY;
        SetBegin(data, start, start.wHour, start.wMinute);
        data.Type.Weekly.WeeksInterval = trigger.m_wInterval;
        // With no weekday given, the task runs on the weekday of its start date.
        data.Type.Weekly.rgfDaysOfTheWeek = trigger.m_wDaysOfWeek != 0 ? trigger.m_wDaysOfWeek : WeekdayBitOf(start);
        break;
    case tkMonthlyDate:
        data.TriggerType = TASK_TIME_TRIGGER_MONTHLYDATE;
        SetBegin(data, start, start.wHour, start.wMinute);
        // Bit 0 is day 1, so day 15 sets 1 << 14 = 0x4000. The remainder keeps the shift below 32,
        // as a wider one is undefined.
        data.Type.MonthlyDate.rgfDays = 1u << ((start.wDay - 1u) % 32u);
        data.Type.MonthlyDate.rgfMonths = trigger.m_wMonths;
        break;
    case tkMonthlyDow:
        data.TriggerType = TASK_TIME_TRIGGER_MONTHLYDOW;
        SetBegin(data, start, start.wHour, start.wMinute);
        data.Type.MonthlyDOW.wWhichWeek = trigger.m_wWeek;
        data.Type.MonthlyDOW.rgfDaysOfTheWeek = trigger.m_wDaysOfWeek;
        data.Type.MonthlyDOW.rgfMonths = trigger.m_wMonths;
        break;
    case tkAtLogon:
        data.TriggerType = TASK_EVENT_TRIGGER_AT_LOGON;
        SetBegin(data, today, 0, 0);
        break;
    case tkOnIdle:
        data.TriggerType = TASK_EVENT_TRIGGER_ON_IDLE;
        SetBegin(data, today, 0, 0);
        break;
    case tkAtSystemStart:
        data.TriggerType = TASK_EVENT_TRIGGER_AT_SYSTEMSTART;
        SetBegin(data, today, 0, 0);
        break;
    default:
        break;
    }
    // Year 0 means no end date; the end fields count only with the flag set.
    if (trigger.m_stEnd.wYear != 0) {
        data.rgFlags = TASK_TRIGGER_FLAG_HAS_END_DATE;
        data.wEndYear = trigger.m_stEnd.wYear;
        data.wEndMonth = trigger.m_stEnd.wMonth;
        data.wEndDay = trigger.m_stEnd.wDay;
    }
    return data;
}

HRESULT CScheduleTask::Create(LPCWSTR name, BOOL failIfExists)
{
    // Without a trigger nothing would be written: the task of that name would only be
    // deleted, and the caller told that a schedule was saved.
    if (name == nullptr || *name == L'\0' || m_strApplication.IsEmpty() || m_triggers.empty()) {
        return E_FAIL;
    }
    ComPtr<ITaskScheduler> scheduler;
    HRESULT hr = CreateTaskScheduler(scheduler);
    if (FAILED(hr)) {
        return hr;
    }
    {
        ComPtr<ITask> existing;
        if (SUCCEEDED(ActivateTask(scheduler.Get(), name, existing))) {
            existing.Reset();
            if (failIfExists) {
                return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
            }
            hr = DeleteScheduledTask(name);
            if (FAILED(hr)) {
                return hr;
            }
        }
    }

    ComPtr<ITask> task;
    hr = scheduler->NewWorkItem(name, CLSID_CTask, IID_ITask, task.PutUnknown());
    if (FAILED(hr)) {
        return hr;
    }
    if (FAILED(hr = task->SetApplicationName(m_strApplication))) {
        return hr;
    }
    if (!m_strParameters.IsEmpty() && FAILED(hr = task->SetParameters(m_strParameters))) {
        return hr;
    }
    if (!m_strWorkingDir.IsEmpty() && FAILED(hr = task->SetWorkingDirectory(m_strWorkingDir))) {
        return hr;
    }
    if (!m_strComment.IsEmpty() && FAILED(hr = task->SetComment(m_strComment))) {
        return hr;
    }
    const bool ntFamily = IsNtPlatform();
    if (FAILED(hr = task->SetFlags(MakeTaskFlags(m_bNoStartOnBatteries, m_bWakeToRun, ntFamily,
                                                 !m_strPassword.IsEmpty())))) {
        return hr;
    }
    if (ntFamily &&
        FAILED(hr = task->SetAccountInformation(m_strAccount, m_bHasPassword ? m_strPassword.GetString() : nullptr))) {
        return hr;
    }

    SYSTEMTIME today{};
    GetLocalTime(&today);
    for (const SCHEDULE_TRIGGER& trigger : m_triggers) {
        if (trigger.m_nTriggerKind == tkOnIdle) {
            hr = task->SetIdleWait(trigger.m_wIdleMinutes, trigger.m_wIdleDeadline);
            // Wine's Task Scheduler keeps no idle wait; the trigger is still worth saving.
            if (FAILED(hr) && hr != E_NOTIMPL) {
                return hr;
            }
        }
        WORD index = 0;
        ComPtr<ITaskTrigger> taskTrigger;
        if (FAILED(hr = task->CreateTrigger(&index, taskTrigger.Put()))) {
            return hr;
        }
        TASK_TRIGGER data = MakeTaskTrigger(trigger, today);
        if (FAILED(hr = taskTrigger->SetTrigger(&data))) {
            return hr;
        }
        ComPtr<IPersistFile> file;
        if (FAILED(hr = task->QueryInterface(IID_IPersistFile, file.PutVoid()))) {
            return hr;
        }
        if (FAILED(hr = RetryWhileTaskFileInUse([&] { return file->Save(nullptr, FALSE); }))) {
            return hr;
        }
    }
    return S_OK;
}
