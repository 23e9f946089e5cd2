// The job's scheduled tasks, found by asking the Task Scheduler for every task when the job
// is loaded.
#include "jobs/Settings.h"

#include "res/resource.h"
#include "schedule/ComPtr.h"
#include "schedule/TaskScheduler.h"
#include "schedule/TriggerText.h"

namespace {

bool IsZeroTime(const SYSTEMTIME& time)
{
    // The day of the week is not looked at: it says nothing about whether there is a time.
    return time.wYear == 0 && time.wMonth == 0 && time.wDay == 0 && time.wHour == 0 && time.wMinute == 0 &&
           time.wSecond == 0 && time.wMilliseconds == 0;
}

// Lowers 'earliest' to 'candidate' when that is a time and an earlier one.
void KeepEarliest(SYSTEMTIME& earliest, const SYSTEMTIME& candidate)
{
    if (IsZeroTime(candidate)) {
        return;
    }
    if (IsZeroTime(earliest)) {
        earliest = candidate;
        return;
    }
    FILETIME current{};
    FILETIME other{};
    if (SystemTimeToFileTime(&earliest, &current) && SystemTimeToFileTime(&candidate, &other) &&
        CompareFileTime(&other, &current) == -1) {
        earliest = candidate;
    }
}

CScheduleInfo ReadScheduleInfo(LPCWSTR name, ITask* task)
{
    CScheduleInfo info;
    info.m_strTaskName = name;
    ReadTaskNextRun(task, info.m_stNextRunTime);
    WORD count = 0;
    if (FAILED(task->GetTriggerCount(&count))) {
        count = 0;
    }
    for (WORD i = 0; i < count; ++i) {
        CString description;
        // A trigger without a text keeps its place with an empty one.
        GetTaskTriggerText(task, i, description);
        CString text;
        text.Format(L"%d. %s", static_cast<int>(i), description);
        info.m_arrTriggerTexts.push_back(text);
    }
    return info;
}

}  // namespace

CErrorInfo CSettings::LoadScheduleInfo(const CString& jobName, const CString& modulePath)
{
    CErrorInfo result;
    const CComInitialize com;
    if (FAILED(com.Result())) {
        result.Set(IDS_ERR_TASK_SCHEDULER, L"", static_cast<DWORD>(com.Result()));
        return result;
    }
    ComPtr<ITaskScheduler> scheduler;
    HRESULT hr = CreateTaskScheduler(scheduler);
    ComPtr<IEnumWorkItems> items;
    if (SUCCEEDED(hr)) {
        hr = scheduler->Enum(items.Put());
    }
    if (SUCCEEDED(hr)) {
        hr = ForEachJobTask(scheduler.Get(), items.Get(), jobName, modulePath,
                            [&](LPCWSTR name, ITask* task, const CString&) -> HRESULT {
                                m_arrSchedules.push_back(ReadScheduleInfo(name, task));
                                KeepEarliest(m_stNextRun, m_arrSchedules.back().m_stNextRunTime);
                                return S_OK;
                            });
    }
    if (FAILED(hr)) {
        result.Set(IDS_ERR_TASK_SCHEDULER, L"", static_cast<DWORD>(hr));
    }
    return result;
}
