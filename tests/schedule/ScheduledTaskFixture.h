#pragma once
// Tasks of the Task Scheduler for tests: created under names unique to the test program's
// process (other test programs share the Wine prefix and its Tasks folder), read back field
// by field, and removed when the test ends.
#include <gtest/gtest.h>
#include <windows.h>
#include <mstask.h>

#include <fstream>
#include <string>
#include <vector>

#include "schedule/ComPtr.h"
#include "schedule/JobTasks.h"
#include "schedule/ScheduleTask.h"
#include "schedule/TaskScheduler.h"

namespace scheduletest {

inline const wchar_t kProgramPath[] = L"C:\\Program Files\\Quoril 2\\Quoril.exe";
inline const wchar_t kQuotedProgram[] = L"\"C:\\Program Files\\Quoril 2\\Quoril.exe\"";
inline const wchar_t kProgramFolder[] = L"\"C:\\Program Files\\Quoril 2\"";

// What the Task Scheduler holds for one task.
struct TaskReadBack {
    HRESULT activated = E_FAIL;
    std::wstring application, parameters, workingDir, comment, account;
    HRESULT accountResult = E_FAIL;
    DWORD flags = 0;
    WORD idleMinutes = 0, idleDeadline = 0;
    std::vector<TASK_TRIGGER> triggers;
};

inline TaskReadBack ReadTask(const std::wstring& name)
{
    TaskReadBack back;
    ComPtr<ITaskScheduler> scheduler;
    if (FAILED(CreateTaskScheduler(scheduler))) {
        return back;
    }
    ComPtr<ITask> task;
    back.activated = ActivateTask(scheduler.Get(), name.c_str(), task);
    if (FAILED(back.activated)) {
        return back;
    }
    CoTaskText text;
    if (SUCCEEDED(task->GetApplicationName(text.Put()))) back.application = text.GetOrEmpty();
    if (SUCCEEDED(task->GetParameters(text.Put()))) back.parameters = text.GetOrEmpty();
    if (SUCCEEDED(task->GetWorkingDirectory(text.Put()))) back.workingDir = text.GetOrEmpty();
    if (SUCCEEDED(task->GetComment(text.Put()))) back.comment = text.GetOrEmpty();
    back.accountResult = task->GetAccountInformation(text.Put());
    if (SUCCEEDED(back.accountResult)) back.account = text.GetOrEmpty();
    task->GetFlags(&back.flags);
    task->GetIdleWait(&back.idleMinutes, &back.idleDeadline);
    WORD count = 0;
    task->GetTriggerCount(&count);
    for (WORD i = 0; i < count; ++i) {
        ComPtr<ITaskTrigger> trigger;
        TASK_TRIGGER data{};
        data.cbTriggerSize = sizeof(data);
        if (SUCCEEDED(task->GetTrigger(i, trigger.Put())) && SUCCEEDED(trigger->GetTrigger(&data))) {
            back.triggers.push_back(data);
        }
    }
    return back;
}

// Every task name of the Task Scheduler's enumeration, in the order it delivers them.
inline std::vector<std::wstring> EnumeratedTaskNames()
{
    std::vector<std::wstring> names;
    ComPtr<ITaskScheduler> scheduler;
    ComPtr<IEnumWorkItems> items;
    if (FAILED(CreateTaskScheduler(scheduler)) || FAILED(scheduler->Enum(items.Put()))) {
        return names;
    }
    LPWSTR* batch = nullptr;
    ULONG fetched = 0;
    while (SUCCEEDED(items->Next(5, &batch, &fetched)) && fetched > 0) {
        for (ULONG i = 0; i < fetched; ++i) {
            names.push_back(batch[i]);
            CoTaskMemFree(batch[i]);
        }
        CoTaskMemFree(batch);
    }
    return names;
}

// Whether the Task Scheduler keeps an idle wait at all (Wine's does not).
inline bool IdleWaitIsKept()
{
    ComPtr<ITaskScheduler> scheduler;
    ComPtr<ITask> task;
    if (FAILED(CreateTaskScheduler(scheduler)) ||
        FAILED(scheduler->NewWorkItem(L"QT idle probe", CLSID_CTask, IID_ITask, task.PutUnknown()))) {
        return false;
    }
    return task->SetIdleWait(10, 1) != E_NOTIMPL;
}

inline SYSTEMTIME Date(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0,
                       WORD milliseconds = 0)
{
    SYSTEMTIME t{};
    t.wSecond = second;
    t.wMilliseconds = milliseconds;
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    return t;
}

inline SCHEDULE_TRIGGER OnceAt(const SYSTEMTIME& when)
{
    SCHEDULE_TRIGGER trigger;
    trigger.SetKind(tkOnce);
    trigger.SetStart(when);
    return trigger;
}

inline SCHEDULE_TRIGGER EventTrigger(int kind)
{
    SCHEDULE_TRIGGER trigger;
    trigger.SetKind(kind);
    return trigger;
}

// Files in the Tasks folder that the enumeration lists but the Task Scheduler cannot open.
enum class Unopenable { DamagedFile, NameWithADot };

inline const char* UnopenableName(const testing::TestParamInfo<Unopenable>& info)
{
    return info.param == Unopenable::DamagedFile ? "DamagedFile" : "NameWithADot";
}

// A fixture with COM initialised on the test's thread, as the program's start-up does, and
// every task it made deleted at the end.
class ScheduledTaskTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(m_com.Result())); }
    void TearDown() override
    {
        for (const std::wstring& name : m_created) {
            DeleteScheduledTask(name.c_str());
        }
        for (const std::wstring& path : m_files) {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
    }

    // A name no other test program or test uses: the process id and a text of the test.
    std::wstring Unique(const std::wstring& text) const
    {
        return L"QT" + std::to_wstring(GetCurrentProcessId()) + L" " + text;
    }

    // Remembers a task name (without ".job") for the clean-up.
    void Track(const std::wstring& name) { m_created.push_back(name); }

    // A task of 'application' with 'parameters' and the given triggers.
    HRESULT MakeTask(const std::wstring& name, const std::wstring& application, const std::wstring& parameters,
                     const std::vector<SCHEDULE_TRIGGER>& triggers)
    {
        Track(name);
        CScheduleTask task;
        task.SetApplication(application.c_str());
        task.SetParameters(parameters.c_str());
        task.SetWorkingDirectory(kProgramFolder);
        task.SetAccount(L"", L"");
        for (const SCHEDULE_TRIGGER& trigger : triggers) {
            task.AddTrigger(trigger);
        }
        return task.Create(name.c_str(), FALSE);
    }

    // A task of the program for 'job', at system start.
    HRESULT MakeJobTask(const std::wstring& name, const std::wstring& job)
    {
        return MakeTask(name, kQuotedProgram, L"-j \"" + job + L"\" -s", {EventTrigger(tkAtSystemStart)});
    }

    // The path of a file in the Tasks folder, removed when the test ends.
    std::wstring TaskFile(const std::wstring& fileName)
    {
        m_files.push_back(GetTasksFolder().str() + fileName);
        return m_files.back();
    }

    // Lays such a file of this test into the Tasks folder. The task behind a name with a dot
    // is a whole task of another job: only a Task Scheduler that refuses such names (Wine's)
    // cannot open it.
    void PlaceUnopenableTask(Unopenable kind)
    {
        if (kind == Unopenable::DamagedFile) {
            std::ofstream(TaskFile(Unique(L"damaged.job")).c_str(), std::ios::binary) << "damaged";
            return;
        }
        const std::wstring whole = Unique(L"whole task");
        ASSERT_EQ(S_OK, MakeJobTask(whole, Unique(L"other job")));
        const std::wstring folder = GetTasksFolder().str();
        ASSERT_TRUE(CopyFileW((folder + whole + L".job").c_str(), TaskFile(Unique(L"v1.2.job")).c_str(), FALSE));
    }

    CComInitialize m_com;
    std::vector<std::wstring> m_created;
    std::vector<std::wstring> m_files;
};


}  // namespace scheduletest
