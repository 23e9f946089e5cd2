#pragma once
// The job store: one folder per job under the data folder, holding the job file and the job's
// run logs. Nothing here shows a message box but the loading of all jobs and the import of the
// previous version's jobs, which show each job that fails and go on with the next.
#include <vector>

#include "classlib/AfxString.h"
#include "common/ErrorInfo.h"
#include "jobs/Settings.h"

// Loads the job of that name from its folder into 'job', a freshly constructed record (the
// load also looks up the job's scheduled tasks).
CErrorInfo LoadJobByName(const CString& name, CSettings& job);

// Empties 'jobs' and loads every job of the data folder, in the order the folders are found;
// a job that cannot be read is shown and left out. The result is that of the last load.
CErrorInfo LoadAllJobs(std::vector<CSettings>& jobs);

// Deletes the job's scheduled tasks, then its folder with its logs (to the recycle bin or for
// good). When a task cannot be deleted the folder is kept and the result names the job; a
// folder that cannot be deleted still loses the tasks. Only a job's own folder is ever
// deleted: a job whose name is empty or not a plain folder name deletes nothing.
CErrorInfo DeleteJobFolder(const CSettings& job, bool toRecycleBin);

// Renames the folder of the job oldName to newName; equal names do nothing.
CErrorInfo RenameJobFolder(const CString& newName, const CString& oldName);

// Renames the job's folder, then its scheduled tasks; a failed folder rename leaves the tasks
// alone. Equal names do nothing; a change of letter case alone is a rename.
CErrorInfo RenameJob(const CString& newName, const CString& oldName);

// Looks for the jobs of the previous version (never changing them) and, unless checkOnly is
// set, saves each one as a job of this version. True when at least one old job was found.
bool ImportOldJobs(bool checkOnly);

// The offer made at an interactive start: when old jobs exist, asks whether to import them and,
// on Yes, imports them and says so. True when the jobs were imported.
bool OfferImportOldJobs();
