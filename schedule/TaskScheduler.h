#pragma once
// The Task Scheduler 1.0 as the program uses it: the scheduler object, tasks activated and
// deleted by name, the walk over every task, the rule that tells a job's tasks, and the
// deletion and editing of one task by name.
#include <windows.h>
#include <mstask.h>

#include <functional>

#include "classlib/AfxString.h"
#include "schedule/ComPtr.h"

// A new scheduler object (in-process server).
HRESULT CreateTaskScheduler(ComPtr<ITaskScheduler>& scheduler);

// The task of that name. The enumeration gives names with the ".job" extension of the task
// files, which some Task Schedulers refuse to activate: a failed name ending in ".job" is
// tried once more without it.
HRESULT ActivateTask(ITaskScheduler* scheduler, LPCWSTR name, ComPtr<ITask>& task);
// ITaskScheduler::Delete with the same second try as ActivateTask.
HRESULT DeleteTaskByName(ITaskScheduler* scheduler, LPCWSTR name);

// Hands every task name of the enumeration to 'visit', fetching five names at a time and
// taking each batch from its last name to its first. A visit that returns anything but S_OK
// ends the walk and is the result; a failing fetch ends it without an error.
HRESULT ForEachTaskName(IEnumWorkItems* items, const std::function<HRESULT(LPCWSTR)>& visit);

// The letters a to z as A to Z, every other character unchanged (so the length is kept).
CString UpperAscii(const CString& text);
// The needle that names a job in a task's parameters: the upper-cased job name in double
// quotes.
CString MakeJobNeedle(const CString& jobName);
// Whether a task with these parameters and this application runs the program at modulePath
// for the job whose needle (MakeJobNeedle) is given. The application may be reported with or
// without one pair of double quotes around it.
bool TaskBelongsToJob(const CString& parameters, const CString& application, const CString& modulePath,
                      const CString& jobNeedle);

// The task's parameters and application name; empty texts for what cannot be read.
void ReadTaskCommand(ITask* task, CString& parameters, CString& application);

// Hands every task of the enumeration that belongs to the job (TaskBelongsToJob) to 'visit',
// with its name as enumerated, the task and its parameters, in ForEachTaskName's order. A
// task that cannot be activated is no task of the job and is passed over: a damaged file in
// the tasks folder, a name the Task Scheduler refuses, or a task deleted since it was listed
// must not hide the job's other tasks. A visit that returns anything but S_OK ends the walk.
HRESULT ForEachJobTask(ITaskScheduler* scheduler, IEnumWorkItems* items, const CString& jobName,
                       const CString& modulePath,
                       const std::function<HRESULT(LPCWSTR name, ITask* task, const CString& parameters)>& visit);

// The task's next run time (local), all zero when there is none or it cannot be known.
HRESULT ReadTaskNextRun(ITask* task, SYSTEMTIME& nextRun);

// Makes 'call' again for a short while as long as it fails because the task's file is in
// use: the scheduler's service reads a task file as soon as it was written and holds it open
// for a moment. A result of ERROR_SHARING_VIOLATION counts as a Win32 code or as an HRESULT.
HRESULT RetryWhileTaskFileInUse(const std::function<HRESULT()>& call);

// Whether the program runs on Wine, whose Task Scheduler lacks some pieces.
bool IsRunningOnWine();
// Whether the Task Scheduler refuses to make, open or delete a task of that name (given with
// or without the ".job" extension): Wine's refuses every name that holds a dot.
bool IsRefusedTaskName(LPCWSTR name);

// The HRESULT of the deletion; E_FAIL for an empty name.
HRESULT DeleteScheduledTask(LPCWSTR name);
// Shows the system's property sheet of the task; FALSE when there is no scheduler or no such
// task.
BOOL EditScheduledTask(LPCWSTR name);
