#include "schedule/JobTasks.h"

#include <shlwapi.h>

#include "schedule/ComPtr.h"
#include "schedule/TaskScheduler.h"

namespace {

// The task enumeration of a new scheduler object, with COM initialised around it.
class CJobTaskWalk {
public:
    HRESULT Start()
    {
        if (FAILED(m_com.Result())) {
            return m_com.Result();
        }
        HRESULT hr = CreateTaskScheduler(m_scheduler);
        if (SUCCEEDED(hr)) {
            hr = m_scheduler->Enum(m_items.Put());
        }
        return hr;
    }

    // The tasks of the job, one by one.
    HRESULT ForEachJobTask(const CString& jobName, const CString& modulePath,
                           const std::function<HRESULT(LPCWSTR name, ITask* task, const CString& parameters)>& visit)
    {
        return ::ForEachJobTask(m_scheduler.Get(), m_items.Get(), jobName, modulePath, visit);
    }

    ITaskScheduler* Scheduler() const { return m_scheduler.Get(); }

private:
    // Declared first so that COM goes last, after every interface was released.
    CComInitialize m_com;
    ComPtr<ITaskScheduler> m_scheduler;
    ComPtr<IEnumWorkItems> m_items;
};

}  // namespace

CString RenameJobInParameters(const CString& parameters, const CString& oldName, const CString& newName)
{
    const CString needle = MakeJobNeedle(oldName);
    const int at = UpperAscii(parameters).Find(needle);
    if (at < 0) {
        return parameters;
    }
    CString renamed = parameters.Left(at + 1);
    renamed += newName;
    renamed += parameters.Mid(at + 1 + oldName.GetLength());
    return renamed;
}

CString RenameJobInTaskFileName(const CString& fileName, const CString& oldName, const CString& newName)
{
    // The program names a job's tasks by a prefix ending in " - ", the job's name and, for
    // the second and later, " (N)"; the files add ".job". Only that job's part changes: the
    // same letters in the prefix ("Q" in "Quoril") or in the extension are not the job.
    static const wchar_t kExtension[] = L".job";
    const int extLength = static_cast<int>(wcslen(kExtension));
    const bool hasExtension =
        fileName.GetLength() > extLength && _wcsicmp(fileName.Right(extLength), kExtension) == 0;
    const CString stem = hasExtension ? fileName.Left(fileName.GetLength() - extLength) : fileName;
    const CString jobPart = L" - " + oldName;
    auto endsWithJobPart = [&](int length) {
        return length >= jobPart.GetLength() && stem.Mid(length - jobPart.GetLength(), jobPart.GetLength()) == jobPart;
    };
    int jobEnd = stem.GetLength();
    if (!endsWithJobPart(jobEnd)) {
        // " (N)" after the job's name.
        int open = jobEnd - 1;
        if (open < 0 || stem[open] != L')') {
            return fileName;
        }
        while (open > 0 && stem[open - 1] >= L'0' && stem[open - 1] <= L'9') {
            --open;
        }
        if (open == jobEnd - 1 || open < 3 || stem[open - 1] != L'(' || stem[open - 2] != L' ') {
            return fileName;
        }
        jobEnd = open - 2;
        if (!endsWithJobPart(jobEnd)) {
            return fileName;
        }
    }
    return stem.Left(jobEnd - oldName.GetLength()) + newName + fileName.Mid(jobEnd);
}

CString GetTasksFolder()
{
    wchar_t folder[MAX_PATH + 8] = {};
    GetWindowsDirectoryW(folder, MAX_PATH);
    PathAddBackslashW(folder);
    CString tasks = folder;
    tasks += L"Tasks\\";
    return tasks;
}

HRESULT RenameJobTasks(CString newName, CString oldName, CString modulePath)
{
    if (newName.Compare(oldName) == 0) {
        return S_OK;
    }
    CJobTaskWalk walk;
    HRESULT hr = walk.Start();
    if (FAILED(hr)) {
        return hr;
    }
    const CString folder = GetTasksFolder();
    return walk.ForEachJobTask(oldName, modulePath, [&](LPCWSTR name, ITask* task, const CString& parameters) {
        HRESULT result = task->SetParameters(RenameJobInParameters(parameters, oldName, newName));
        if (FAILED(result)) {
            return result;
        }
        {
            ComPtr<IPersistFile> file;
            if (FAILED(result = task->QueryInterface(IID_IPersistFile, file.PutVoid()))) {
                return result;
            }
            if (FAILED(result = RetryWhileTaskFileInUse([&] { return file->Save(nullptr, TRUE); }))) {
                return result;
            }
        }
        const CString newFileName = RenameJobInTaskFileName(name, oldName, newName);
        // A task whose name does not carry the job's name keeps its file, and so does one whose
        // new name the Task Scheduler would refuse: under that name it could never be opened
        // or deleted again. Its parameters name the job, so it stays the job's task.
        if (newFileName.Compare(name) == 0 || IsRefusedTaskName(newFileName)) {
            return S_OK;
        }
        const CString from = folder + name;
        const CString to = folder + newFileName;
        return RetryWhileTaskFileInUse([&]() -> HRESULT {
            return MoveFileW(from, to) ? S_OK : static_cast<HRESULT>(GetLastError());
        });
    });
}

HRESULT DeleteJobTasks(CString jobName, CString modulePath)
{
    CJobTaskWalk walk;
    HRESULT hr = walk.Start();
    if (FAILED(hr)) {
        return hr;
    }
    // The walk goes on past a task that cannot be deleted, so that as few as possible are left.
    HRESULT failed = S_OK;
    hr = walk.ForEachJobTask(jobName, modulePath, [&](LPCWSTR name, ITask*, const CString&) {
        const HRESULT deleted = DeleteTaskByName(walk.Scheduler(), name);
        if (FAILED(deleted) && deleted != HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) && SUCCEEDED(failed)) {
            failed = deleted;
        }
        return S_OK;
    });
    return FAILED(hr) ? hr : failed;
}
