#pragma once
// The scheduled tasks of one job, rewritten when the job is renamed and deleted with the job.
// Both initialise COM themselves for their duration.
#include <windows.h>

#include "classlib/AfxString.h"

// Rewrites the job name in the parameters of the job's tasks and renames their files in the
// Tasks folder of the Windows directory (a file whose new name the Task Scheduler refuses
// keeps its name). 0 on success, else the failing call's HRESULT, or
// the Win32 error of a failed file move.
HRESULT RenameJobTasks(CString newName, CString oldName, CString modulePath);
// Deletes every task of the job; a task that cannot be deleted is passed over and its failure
// is the result once the walk is done. 0 on success, else the HRESULT that stopped the walk or
// the first failed deletion (a task gone meanwhile counts as deleted).
HRESULT DeleteJobTasks(CString jobName, CString modulePath);

// The parameters with the job name between the quotes of the first "oldName" (letters
// compared without regard to case) replaced by newName; unchanged when there is none.
CString RenameJobInParameters(const CString& parameters, const CString& oldName, const CString& newName);
// The task's file name with the job's part, oldName (case-sensitive) after " - " at the end of
// the name or before its " (N)", replaced by newName; unchanged when the name has no such
// part. The ".job" extension is left as it is.
CString RenameJobInTaskFileName(const CString& fileName, const CString& oldName, const CString& newName);
// The folder of the task files: the Windows directory, "Tasks" and a backslash.
CString GetTasksFolder();
