#include "schedule/TaskScheduler.h"

#include <cwchar>

namespace {

constexpr wchar_t kTaskFileExtension[] = L".job";

bool EndsWithTaskExtension(LPCWSTR name)
{
    const size_t length = wcslen(name);
    const size_t extLength = wcslen(kTaskFileExtension);
    // The name must be strictly longer than the extension, so a bare ".job" does not count and the
    // shortened name is never empty. Case is ignored.
    return length > extLength && _wcsicmp(name + length - extLength, kTaskFileExtension) == 0;
}

CString WithoutTaskExtension(LPCWSTR name)
{
    // Only for names that passed EndsWithTaskExtension; a name shorter than the extension would
    // give a wrong length. "Backup.job" has 10 characters, so 10 - 4 = 6 keeps "Backup".
    return CString(name, static_cast<int>(wcslen(name) - wcslen(kTaskFileExtension)));
}

}  // namespace

HRESULT CreateTaskScheduler(ComPtr<ITaskScheduler>& scheduler)
{
    return CoCreateInstance(CLSID_CTaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskScheduler,
                            scheduler.PutVoid());
}

HRESULT ActivateTask(ITaskScheduler* scheduler, LPCWSTR name, ComPtr<ITask>& task)
{
    HRESULT hr = RetryWhileTaskFileInUse([&] { return scheduler->Activate(name, IID_ITask, task.PutUnknown()); });
    // Any failure leads to the second try, not just a missing task, and each try has its own full
    // round of waiting for the file.
    if (FAILED(hr) && EndsWithTaskExtension(name)) {
        const CString plain = WithoutTaskExtension(name);
        const HRESULT second =
            RetryWhileTaskFileInUse([&] { return scheduler->Activate(plain, IID_ITask, task.PutUnknown()); });
        // Where the extension was refused, the answer for the plain name is the one that counts.
        hr = second;
    }
    return hr;
}

HRESULT RetryWhileTaskFileInUse(const std::function<HRESULT()>& call)
{
    HRESULT hr = call();
    // Up to 41 calls with 50 ms between them, so the thread can block for about two seconds; after
    // that the sharing violation itself is returned.
    for (int attempt = 0; attempt < 40; ++attempt) {
        // The bare code 32 is positive and would pass SUCCEEDED, so it has to be recognised here
        // as well as in its HRESULT form.
        if (hr != HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) && hr != static_cast<HRESULT>(ERROR_SHARING_VIOLATION)) {
            break;
        }
        Sleep(50);
        hr = call();
    }
    return hr;
}

HRESULT DeleteTaskByName(ITaskScheduler* scheduler, LPCWSTR name)
{
    HRESULT hr = RetryWhileTaskFileInUse([&] { return scheduler->Delete(name); });
    if (FAILED(hr) && EndsWithTaskExtension(name)) {
        const CString plain = WithoutTaskExtension(name);
        const HRESULT second = RetryWhileTaskFileInUse([&] { return scheduler->Delete(plain); });
        // Where the extension was refused, the answer for the plain name is the one that counts.
        hr = second;
    }
    return hr;
}

HRESULT ForEachTaskName(IEnumWorkItems* items, const std::function<HRESULT(LPCWSTR)>& visit)
{
    HRESULT result = S_OK;
    for (;;) {
        LPWSTR* names = nullptr;
        ULONG fetched = 0;
        const HRESULT hr = items->Next(5, &names, &fetched);
        // A batch of fewer than five names is still handed out; the walk ends at the next fetch
        // that yields nothing.
        if (FAILED(hr) || fetched == 0 || names == nullptr) {
            CoTaskMemFree(names);
            break;
        }
        // Every name of the batch is freed, also those after a visit that stopped the walk.
        for (ULONG i = fetched; i-- > 0;) {
            if (result == S_OK) {
                result = visit(names[i]);
            }
            CoTaskMemFree(names[i]);
        }
        CoTaskMemFree(names);
        if (result != S_OK) {
            break;
        }
    }
    return result;
}

CString UpperAscii(const CString& text)
{
    CString upper = text;
    for (int i = 0; i < upper.GetLength(); ++i) {
        const wchar_t ch = upper[i];
        if (ch >= L'a' && ch <= L'z') {
            upper.SetAt(i, static_cast<wchar_t>(ch - L'a' + L'A'));
        }
    }
    return upper;
}

CString MakeJobNeedle(const CString& jobName)
{
    // The quotes keep a job name from matching inside a longer one: the needle "BACK", quotes
    // included, is not found in parameters that hold "BACKUP" in quotes.
    CString needle = L"\"";
    needle += jobName;
    needle += L"\"";
    return UpperAscii(needle);
}

bool TaskBelongsToJob(const CString& parameters, const CString& application, const CString& modulePath,
                      const CString& jobNeedle)
{
    CString program = application;
    // The length check keeps a lone quote character from counting as both ends of a pair.
    if (program.GetLength() >= 2 && program[0] == L'"' && program[program.GetLength() - 1] == L'"') {
        program = program.Mid(1, program.GetLength() - 2);
    }
    if (_wcsicmp(program, modulePath) != 0) {
        return false;
    }
    // Both sides went through UpperAscii, so the case of a to z does not matter, while accented
    // letters still have to match exactly.
    return UpperAscii(parameters).Find(jobNeedle) >= 0;
}

void ReadTaskCommand(ITask* task, CString& parameters, CString& application)
{
    CoTaskText text;
    parameters = SUCCEEDED(task->GetParameters(text.Put())) ? CString(text.GetOrEmpty()) : CString();
    application = SUCCEEDED(task->GetApplicationName(text.Put())) ? CString(text.GetOrEmpty()) : CString();
}

HRESULT ForEachJobTask(ITaskScheduler* scheduler, IEnumWorkItems* items, const CString& jobName,
                       const CString& modulePath,
                       const std::function<HRESULT(LPCWSTR name, ITask* task, const CString& parameters)>& visit)
{
    const CString needle = MakeJobNeedle(jobName);
    return ForEachTaskName(items, [&](LPCWSTR name) -> HRESULT {
        ComPtr<ITask> task;
        if (FAILED(ActivateTask(scheduler, name, task))) {
            return S_OK;
        }
        CString parameters;
        CString application;
        ReadTaskCommand(task.Get(), parameters, application);
        if (!TaskBelongsToJob(parameters, application, modulePath, needle)) {
            return S_OK;
        }
        return visit(name, task.Get(), parameters);
    });
}

bool IsRunningOnWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine exports this function from its ntdll and Windows does not, so its presence is the test.
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool IsRefusedTaskName(LPCWSTR name)
{
    const CString plain = EndsWithTaskExtension(name) ? WithoutTaskExtension(name) : CString(name);
    return plain.Find(L'.') >= 0 && IsRunningOnWine();
}

namespace {

// Wine's next-run computation never returns for a weekly trigger of more than one week.
bool NextRunWouldHang(ITask* task)
{
    if (!IsRunningOnWine()) {
        return false;
    }
    WORD count = 0;
    // When the triggers cannot be counted the answer is false, so the next-run query still goes
    // ahead.
    if (FAILED(task->GetTriggerCount(&count))) {
        return false;
    }
    for (WORD i = 0; i < count; ++i) {
        ComPtr<ITaskTrigger> trigger;
        if (FAILED(task->GetTrigger(i, trigger.Put()))) {
            continue;
        }
        TASK_TRIGGER data{};
        data.cbTriggerSize = sizeof(data);
        if (SUCCEEDED(trigger->GetTrigger(&data)) && data.TriggerType == TASK_TIME_TRIGGER_WEEKLY &&
            data.Type.Weekly.WeeksInterval > 1) {
            return true;
        }
    }
    return false;
}

}  // namespace

HRESULT ReadTaskNextRun(ITask* task, SYSTEMTIME& nextRun)
{
    nextRun = SYSTEMTIME{};
    // Has to come before GetNextRunTime, since for such a task that call would not come back.
    if (NextRunWouldHang(task)) {
        return E_NOTIMPL;
    }
    SYSTEMTIME time{};
    const HRESULT hr = task->GetNextRunTime(&time);
    // S_OK only: the other success codes (no trigger, disabled, ...) leave the time undefined.
    if (hr == S_OK) {
        nextRun = time;
    }
    return hr;
}

HRESULT DeleteScheduledTask(LPCWSTR name)
{
    if (name == nullptr || *name == L'\0') {
        return E_FAIL;
    }
    ComPtr<ITaskScheduler> scheduler;
    HRESULT hr = CreateTaskScheduler(scheduler);
    if (FAILED(hr)) {
        return hr;
    }
    return DeleteTaskByName(scheduler.Get(), name);
}

BOOL EditScheduledTask(LPCWSTR name)
{
    ComPtr<ITaskScheduler> scheduler;
    if (name == nullptr || FAILED(CreateTaskScheduler(scheduler))) {
        return FALSE;
    }
    ComPtr<ITask> task;
    if (FAILED(ActivateTask(scheduler.Get(), name, task))) {
        return FALSE;
    }
    // What the user does in the sheet (and whether the sheet exists at all) does not change
    // the answer.
    task->EditWorkItem(nullptr, 0);
    return TRUE;
}
